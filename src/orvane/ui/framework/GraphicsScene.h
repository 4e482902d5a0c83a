// The one graphics scene of the touch screen and the view that shows it. The
// panel is mounted upside down, so the view turns the picture by 180 degrees;
// every press and release is reported in screen coordinates (whose axes run
// opposite to the scene's) for the main window's swipe and hold handling.
#pragma once
#include <QGraphicsScene>
#include <QPixmap>

class QGraphicsView;

class GraphicsScene : public QGraphicsScene {
    Q_OBJECT
public:
    GraphicsScene(int width, int height, QObject* parent = nullptr);
    ~GraphicsScene() override;

    void initView(int width, int height);
    void showView();
    void hideView();
    void setBackground(const QString& path);

    QGraphicsView* view() const { return m_view; }

signals:
    void sig_mousePress(int x, int y);
    void sig_mouseRelease(int x, int y);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    QPixmap m_background;
    QGraphicsView* m_view;
};
