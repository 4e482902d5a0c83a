// Platform sticker page: static texts; the material lists stay untranslated.
#include "PlatformWidget.h"

#include "ImageItem.h"
#include "Utils.h"
#include "WrappedTextItem.h"
#include "qmsdk/Log.h"

namespace {

// Creates one wrapped text block at a fixed place and size, always at font size 18 and not bold.
// The caller keeps no pointer: the parent item owns the block and deletes it with the page, as Qt
// graphics items do with their children.
WrappedTextItem* addText(QGraphicsItem* parent, int x, int y, int width, int height, int alignment,
                         const QString& text)
{
    auto* item = new WrappedTextItem(parent);
    item->setPos(x, y);
    item->setSize(width, height);
    item->setFontSize(18, false);
    item->setAlignment(alignment);
    item->setText(text);
    return item;
}

} // namespace

PlatformWidget::PlatformWidget(QGraphicsItem* parent) : BaseWidget(WIDGET_PLATFORM, tr("Platform"), parent)
{
    // The three texts stack down the left side at y 110, 200 and 324. The third is 90 pixels high
    // and 360 wide, so it has room for more wrapped lines than the two 60-pixel rows above it.
    addText(this, 30, 110, 540, 60, 0x81, tr("PEI Membrane: ") + QStringLiteral("PLA/ABS/PC/PETG/PA-CF"));
    addText(this, 30, 200, 540, 60, 0x21, tr("Bule Membrane: ") + QStringLiteral("PLA/ABS/PA-CF/PA-GF/TPU/TPE"));
    addText(this, 100, 324, 360, 90, 0x81,
            QStringLiteral("Please change the platform sticker according to the steps shown in the picture"));
    // Below the 600-pixel screen: kept for the step the picture would show.
    m_nextButton = new ImageItem(iconResourcePath(QStringLiteral("btn1")), iconResourcePath(QStringLiteral("btn1_press")),
                                 QString(), this);
    m_nextButton->setPos(220, 720);
    m_nextButton->setFont(18, false);
    m_nextButton->setText(tr("Next"));
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct PlatformWidget");
}

PlatformWidget::~PlatformWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Destruct PlatformWidget");
}

void PlatformWidget::slot_buttonClicked() {}
