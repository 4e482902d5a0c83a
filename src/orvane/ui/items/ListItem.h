// The inner part of a settings row: the label (the item's own text), a value
// text on the right and a right-hand icon (switch, "more" arrow or camera).
// It takes no touches itself; the row beneath it does.
#pragma once
#include "TextItem.h"

class ImageItem;

class ListItem : public TextItem {
    Q_OBJECT
public:
    // Row kinds.
    enum { Plain = 0, Switch = 1, More = 2, Camera = 3 };

    explicit ListItem(QGraphicsItem* parent = nullptr);
    ListItem(int kind, const QString& label, QGraphicsItem* parent = nullptr);

    void setType(int kind);
    int kind() const;
    void setValueText(const QString& text);
    QString value();
    void setValueElided(bool on);
    void setRightIcon(const QString& normal, const QString& pressed, const QString& disabled);
    void setSwitchOn(int on);
    int isSwitchOn() const { return switchOn; }
    void setChosen(bool on);
    void toggleSwitch();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void applyKind();

    int switchOn;
    int m_kind;
    TextItem* valueText;
    ImageItem* rightIcon;
};
