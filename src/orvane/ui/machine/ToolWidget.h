// The tool menu behind the tool bar's "tool" button: ten tiles, each opening
// one machine or system screen. Any motion is stopped before a screen opens.
#pragma once
#include "BaseWidget.h"
#include "ImageItem.h"

class WrappedTextItem;

// A tile: the tile face, its icon and a word-wrapped caption under it. A
// touch on the icon or the caption belongs to the tile.
class ToolListItem : public ImageItem {
    Q_OBJECT
public:
    ToolListItem(const QString& background, const QString& pressedBackground, const QString& icon,
                 const QString& caption, QGraphicsItem* parent = nullptr);

    ImageItem* icon() const { return m_icon; }
    WrappedTextItem* caption() const { return m_caption; }

private:
    ImageItem* m_icon;
    WrappedTextItem* m_caption;
};

class ToolWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit ToolWidget(QGraphicsItem* parent = nullptr);
    ~ToolWidget() override;

    static constexpr int TILE_COUNT = 10;
    ToolListItem* tile(int i) const { return (i >= 0 && i < TILE_COUNT) ? m_tiles[i] : nullptr; }
    static WidgetType tileTarget(int i);

public slots:
    void slot_buttonClicked();

private:
    ToolListItem* m_tiles[TILE_COUNT];
};
