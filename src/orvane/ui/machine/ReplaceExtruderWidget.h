// A maintenance help page: one static page per topic of the maintenance
// list (1 to 9), with a coloured title, one or two text blocks and, for some
// topics, a picture with captions. Other topic numbers give an empty page.
#pragma once
#include <QList>

#include "BaseWidget.h"

class ImageItem;
class WrappedTextItem;

class ReplaceExtruderWidget : public BaseWidget {
    Q_OBJECT
public:
    ReplaceExtruderWidget(unsigned topic, QGraphicsItem* parent = nullptr);
    ~ReplaceExtruderWidget() override;

    // The page's text blocks from the top: the page title first.
    const QList<WrappedTextItem*>& blocks() const { return m_blocks; }
    // The topic's picture, or null.
    ImageItem* picture() const { return m_picture; }

private:
    void buildPage(unsigned topic);

    QList<WrappedTextItem*> m_blocks;
    ImageItem* m_picture = nullptr;
};
