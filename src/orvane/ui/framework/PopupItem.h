// The one dialog of the touch screen: a full-screen item that dims what lies
// beneath and carries a dialog panel whose buttons and controls follow its
// layout (PopupType). The user's choice leaves through `closed`; the popup
// then hides itself and whoever queued it deletes it.
#pragma once
#include <QGraphicsItem>
#include <QObject>
#include <QStringList>

#include "PopupTypes.h"

class ImageItem;
class TextItem;
class WrappedTextItem;

class PopupItem : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    PopupItem(PopupType type, QGraphicsItem* parent = nullptr);
    ~PopupItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

    void setTitle(const QString& title);
    void setText(const QString& text);
    void setType(PopupType type);
    void setValue(int value);
    void setTempType(int kind);
    void setButtonTexts(const QString& left, const QString& right);
    // Enables or disables the centre button of the three-button layout (its
    // caption turns blue or black); nothing without a centre button.
    void setEnabled(bool enabled);
    void loadUpdateLog();

    PopupType popupType() const { return m_type; }
    int value() const { return m_value; }
    // The title, and the message as it is shown (the value text of the
    // stepper, the page of the update log).
    QString title() const;
    QString text() const;
    void setLeftButtonVisible(bool visible);
    // The negated x position of the parent item (0 without one).
    qreal parentOffset() const;

    // The parts a test or a requester may look at; all of them are children
    // of the panel.
    ImageItem* panel() const { return m_background; }
    ImageItem* leftButton() const { return m_left; }
    ImageItem* rightButton() const { return m_right; }
    ImageItem* centreButton() const { return m_centre; }
    ImageItem* nextControl() const { return m_next; }
    ImageItem* previousControl() const { return m_previous; }
    ImageItem* choiceButton(int i) const { return (i >= 0 && i < 6) ? m_choices[i] : nullptr; }
    WrappedTextItem* titleItem() const { return m_title; }
    WrappedTextItem* messageItem() const { return m_message; }
    int logPage() const { return m_logPage; }
    int logPageCount() const { return m_pages.size(); }

signals:
    void closed(PopupCloseType type, int num, QString text);

public slots:
    void slot_buttonClicked();

private:
    void buildBase();
    void rebuild();
    void buildLargeFrame();
    // The previous/next page controls of the update log and the materials.
    void buildPageControls(QPointF previous, QPointF next, bool nextEnabled);
    // Creates a control anew; the one it replaces is hidden and dropped, so
    // that only the newest set is on the panel and answers.
    ImageItem* replaceControl(ImageItem* old, const QString& normal, const QString& pressed,
                              const QString& disabled);
    void showMessage(const QString& text);
    void showValueText();
    void showMaterialPage(int page);
    void showLogPage();
    int stepLimit() const;

    int m_value;
    int m_logPage;
    QStringList m_pages;
    PopupType m_type;
    int m_tempKind;
    ImageItem* m_background;
    WrappedTextItem* m_message;
    ImageItem* m_left;
    ImageItem* m_right;
    ImageItem* m_centre;
    ImageItem* m_next;
    ImageItem* m_previous;
    ImageItem* m_choices[6];
    TextItem* m_logLabel;
    WrappedTextItem* m_title;
    QString m_titleText;
    QString m_messageText;
};
