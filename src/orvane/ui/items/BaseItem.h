// The base of every touchable item on the screen. It turns a finger's press
// and release into the five gestures the screens connect to (press, release,
// tap, long tap, horizontal swipe) and carries the pressed and checked states
// that the concrete items read when they paint. Positions are screen
// coordinates: the view is turned by 180 degrees, so they run opposite to the
// scene's axes.
#pragma once
#include <QGraphicsItem>
#include <QObject>
#include <QPoint>

class QTimer;
class QGraphicsSceneMouseEvent;

class BaseItem : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    explicit BaseItem(QGraphicsItem* parent = nullptr);
    ~BaseItem() override;

    virtual bool isMousePressed();
    virtual bool isChecked();
    virtual void setChecked(bool on);
    virtual bool isPressDisabled();
    virtual void setPressDisabled(bool on);
    virtual void setLongClickEnabled(bool on);
    virtual void setSlidingEnabled(bool on);

signals:
    void mousePressed(QPoint pos);
    void mouseReleased(QPoint pos);
    void sliding(bool towardsGrowingX);
    void clicked();
    void longClicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

protected slots:
    virtual void longPress();

private:
    bool checked;
    bool pressed;
    bool pressDisabled;
    bool longClickEnabled;
    bool longPressed;
    bool slidingEnabled;
    QPoint pressPos;
    QTimer* longPressTimer;
};
