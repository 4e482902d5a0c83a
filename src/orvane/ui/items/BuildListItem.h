// A menu tile: face, an icon, a bold title and a value line under it.
#pragma once
#include "ImageItem.h"

class TextItem;

class BuildListItem : public ImageItem {
    Q_OBJECT
public:
    BuildListItem(const QString& normal, const QString& pressed, const QString& icon,
                  const QString& title, QGraphicsItem* parent = nullptr);

    void setTitleText(const QString& text);
    void setValueText(const QString& text);
    void setTitleFontSize(int pointSize);
    void setIcon(const QString& path) override;

private:
    // The title's size, a smaller one where its longest word would reach the edges.
    void fitTitle();

    ImageItem* iconItem;
    TextItem* titleText;
    TextItem* valueText;
    int m_titlePoints = 20;
};
