// Maintenance help pages: the pages are a table; the layout stacks each block
// below the previous one, giving a block one 36-pixel line per full width of
// its text plus one unless the table fixes its height. Beside a picture, the
// texts end at least 14 pixels left of its frame.
#include "ReplaceExtruderWidget.h"

#include <QColor>
#include <QtGlobal>

#include "Config.h"
#include "ImageItem.h"
#include "TextItem.h"
#include "Utils.h"
#include "WrappedTextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// The height of one text line. ruleHeight gives whole multiples of it; only Fixed blocks take
// other heights.
const int kLine = 36;
const int kFontSize = 16;
// The title uses this colour; the captions and the note blocks use kNoteColor, and the other
// blocks are white.
const QColor kTitleColor(50, 141, 252);
const QColor kNoteColor(141, 161, 192);

// How a block's height is found.
enum Height {
    ByWidth,        // the rule: full widths of the text x 36 + 36
    ByWidthPlusOne, // the rule + 36
    Fixed,          // the table's value
    SpanishPlusOne, // the rule, + 36 in Spanish
};

// gap is the space in pixels above the block, below the previous item. fixedHeight is read only
// for Fixed, and note chooses the note colour. An empty entry with null text is skipped.
struct Block {
    const char* text;
    int gap;
    int width;
    int alignment;
    Height height;
    int fixedHeight;
    bool note;
};

// Placed at absolute coordinates, beside or over the picture rather than in the stacked column. An
// empty entry with null text is skipped.
struct Caption {
    const char* text;
    int x, y, width, height, alignment;
};

// A page with a null picture shows none, and pictureX and pictureY then go unused. captions and
// blocks hold up to two entries each; the empty {} entries are skipped.
struct Page {
    const char* title;
    int titleWidth;
    const char* picture;
    int pictureX, pictureY;
    Caption captions[2];
    Block blocks[2];
};

// Topic n shows kPages[n - 1]. The strings are marked for translation under the class's context,
// so the tr() calls in buildPage find their translations.
const Page kPages[9] = {
    {QT_TRANSLATE_NOOP("ReplaceExtruderWidget", "How to replace the nozzle?"), 620, ":/icon/exchangeExtruder", 800, 80,
     {{QT_TRANSLATE_NOOP("ReplaceExtruderWidget", "Screw"), 675, 185, 120, 32, 0x22}, {}},
     {{QT_TRANSLATE_NOOP("ReplaceExtruderWidget",
                         "1. Loosen the fixing screw according to the picture and remove the nozzle assembly downward"),
       24, 660, 0x81, ByWidth, 0, false},
      {QT_TRANSLATE_NOOP("ReplaceExtruderWidget", "2. Install the new nozzle assembly"), 24, 650, 0x21, Fixed, 36,
       false}}},
    {QT_TRANSLATE_NOOP("ReplaceExtruderWidget", "What about the nozzle plug?"), 964, nullptr, 0, 0, {{}, {}},
     {{QT_TRANSLATE_NOOP("ReplaceExtruderWidget",
                         "Method 1: Preheat the nozzle, heat the nozzle to the temperature of the material used, pull "
                         "out the wire guide tube, press the handle, pull out the wire material, and insert the needle "
                         "into the nozzle for dredging"),
       24, 964, 0x81, SpanishPlusOne, 0, false},
      {QT_TRANSLATE_NOOP("ReplaceExtruderWidget",
                         "Method 2: Method 1 is invalid. Replace the nozzle assembly by referring to the disassembly "
                         "method of the nozzle assembly"),
       24, 964, 0x21, ByWidth, 0, false}}},
    {QT_TRANSLATE_NOOP("ReplaceExtruderWidget", "How to remove flexible platform steel plate?"), 640,
     ":/icon/movePlatform", 686, 90,
     {{QT_TRANSLATE_NOOP("ReplaceExtruderWidget", "Lock"), 800, 135, 200, 32, 0x21},
      {QT_TRANSLATE_NOOP("ReplaceExtruderWidget", "unlock"), 800, 319, 200, 32, 0x21}},
     {{QT_TRANSLATE_NOOP("ReplaceExtruderWidget",
                         "Please rotate the lock by 180 degrees according to the picture to remove the platform steel "
                         "plate"),
       5, 620, 0x21, ByWidth, 0, false},
      {QT_TRANSLATE_NOOP("ReplaceExtruderWidget",
                         "Note: After printing, the printing platform is in a high temperature state due to the "
                         "nozzle, so it is recommended to take the model after cooling. It is recommended to remove "
                         "the model after removing the platform steel plate, and operate it outside the cabin as far "
                         "as possible"),
       5, 620, 0x21, ByWidthPlusOne, 0, true}}},
    {QT_TRANSLATE_NOOP("ReplaceExtruderWidget",
                       "What if the print film on the steel plate of flexible platform is damaged?"),
     964, nullptr, 0, 0, {{}, {}},
     {{QT_TRANSLATE_NOOP("ReplaceExtruderWidget",
                         "The platform plate needs to be replaced completely. Please replace the new flexible platform "
                         "plate"),
       24, 964, 0x21, ByWidth, 0, false},
      {}}},
    {QT_TRANSLATE_NOOP("ReplaceExtruderWidget", "How to place flexible platform steel plate?"), 600,
     ":/icon/exchangePlatform", 644, 90, {{}, {}},
     {{QT_TRANSLATE_NOOP("ReplaceExtruderWidget",
                         "1. Install the flexible steel plate on the platform, and insert four spring buckles into the "
                         "rear end"),
       24, 600, 0x81, ByWidth, 0, false},
      {QT_TRANSLATE_NOOP("ReplaceExtruderWidget", "2. Rotate the lock 90 degrees to press the flexible steel plate"), 24,
       600, 0x21, ByWidth, 0, false}}},
    {QT_TRANSLATE_NOOP("ReplaceExtruderWidget", "How to replace the HEPA air filter?"), 660, ":/icon/hepa", 710, 90,
     {{}, {}},
     {{QT_TRANSLATE_NOOP("ReplaceExtruderWidget",
                         "Please press the handle as shown to open the cover, remove the HEPA filter and put in the "
                         "new filter"),
       24, 660, 0x21, ByWidth, 0, false},
      {QT_TRANSLATE_NOOP("ReplaceExtruderWidget",
                         "Note: If the device is frequently used, it is recommended to replace it every 15 days"),
       24, 660, 0x21, ByWidth, 0, true}}},
    {QT_TRANSLATE_NOOP("ReplaceExtruderWidget", "How to clean the wire debris in the chamber of the equipment?"), 660,
     ":/icon/cleanEquip", 714, 90, {{}, {}},
     {{QT_TRANSLATE_NOOP("ReplaceExtruderWidget",
                         "It is necessary to clean the residual silk material in the cavity in time, because the "
                         "amount of silk material will interfere with the Z axis, which may lead to poor accuracy or "
                         "abnormal printing"),
       24, 660, 0x21, ByWidth, 0, false},
      {QT_TRANSLATE_NOOP("ReplaceExtruderWidget",
                         "1. Move the platform to the top \n2. Clean the debris from the cavity with a cleaning brush"),
       24, 660, 0x21, ByWidthPlusOne, 0, false}}},
    {QT_TRANSLATE_NOOP("ReplaceExtruderWidget", "What about the sound of XY axis movement stuck?"), 964, nullptr, 0, 0,
     {{}, {}},
     {{QT_TRANSLATE_NOOP("ReplaceExtruderWidget",
                         "1. Please first confirm whether the XY axis is abnormal, such as the XY axis is not "
                         "vertical, there is deformation, foreign body stuck \n2. Use lubricating oil smear, move back "
                         "and forth to check whether there is abnormal sound \n3. The above investigation can not be "
                         "done, please shoot relevant video, continuous official after-sales service of local dealers "
                         "or Orvane after-sales service: service@orvane.com"),
       24, 964, 0x21, Fixed, 320, false},
      {}}},
    {QT_TRANSLATE_NOOP("ReplaceExtruderWidget", "How long should lead screw and guide rail be maintained?"), 964,
     nullptr, 0, 0, {{}, {}},
     {{QT_TRANSLATE_NOOP("ReplaceExtruderWidget",
                         "It is recommended to apply lubricating oil to the guide screw every 1 month.Please pay "
                         "attention to whether the guide rail is contaminated with foreign matter before applying, and "
                         "clean it up in advance"),
       24, 964, 0x21, ByWidth, 0, false},
      {}}},
};

// Integer division counts full widths only. A text 1500 pixels wide in 660 gives 1500 / 660 = 2,
// then 2 x 36 + 36 = 108, which is three lines. A text narrower than the width gets a single line
// of 36.
int ruleHeight(const QString& text, int width)
{
    return textPixelWidth(text, kFontSize) / width * kLine + kLine;
}

} // namespace

ReplaceExtruderWidget::ReplaceExtruderWidget(unsigned topic, QGraphicsItem* parent)
    : BaseWidget(WIDGET_REPLACE_EXTRUDER, tr("Maintenance"), parent)
{
    // The screen title takes the same size 16 as the page texts.
    m_title->setFont(16, false);
    buildPage(topic);
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct ReplaceExtruderWidget");
}

ReplaceExtruderWidget::~ReplaceExtruderWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "DeConstruct ReplaceExtruderWidget");
}

void ReplaceExtruderWidget::buildPage(unsigned topic)
{
    // Topics outside 1..9 leave page null. Only an empty title block, one line high, is made then.
    const Page* page = (topic >= 1 && topic <= 9) ? &kPages[topic - 1] : nullptr;

    auto* title = new WrappedTextItem(this);
    title->setPos(30, 90);
    title->setFontSize(kFontSize, false);
    title->setAlignment(0x21);
    title->setColor(kTitleColor);
    // m_blocks keeps the title first, then each text block in the order it was stacked.
    m_blocks << title;
    if (!page) {
        title->setSize(964, kLine);
        return;
    }
    const QString titleText = tr(page->title);
    // height carries the previous item's height into the block loop, because each block is placed
    // below the one before it.
    int height = ruleHeight(titleText, page->titleWidth);
    title->setSize(page->titleWidth, height);
    title->setText(titleText);

    if (page->picture) {
        m_picture = new ImageItem(QString::fromLatin1(page->picture), QString(), QString(), this);
        m_picture->setPos(page->pictureX, page->pictureY);
        m_picture->setPressDisabled(true);
    }
    for (const Caption& c : page->captions) {
        if (!c.text)
            continue;
        auto* caption = new TextItem(tr(c.text), this);
        caption->setPos(c.x, c.y);
        caption->setSize(c.width, c.height);
        caption->setFont(kFontSize, false);
        caption->setAlignment(c.alignment);
        caption->setColor(kNoteColor);
    }

    // Read once per page; only SpanishPlusOne uses it.
    const bool spanish = qmsdk::Singleton<Config>::instance()->value(&Config::Language) == QLatin1String("spanish");
    // The stacking starts at the title's top, y 90.
    qreal y = title->y();
    for (const Block& b : page->blocks) {
        if (!b.text)
            continue;
        const QString text = tr(b.text);
        // The next top is the previous top plus the previous height plus the gap. A one-line title
        // at 90 with a gap of 24 puts the first block at 150. If that block is 72 high, a second
        // block with a gap of 24 starts at 246.
        y += height + b.gap;
        // All four Height values are handled, so height is always set before it is used.
        switch (b.height) {
        case Fixed: height = b.fixedHeight; break;
        case ByWidthPlusOne: height = ruleHeight(text, b.width) + kLine; break;
        case SpanishPlusOne: height = ruleHeight(text, b.width) + (spanish ? kLine : 0); break;
        case ByWidth: height = ruleHeight(text, b.width); break;
        }
        auto* block = new WrappedTextItem(this);
        block->setPos(30, y);
        block->setSize(b.width, height);
        block->setFontSize(kFontSize, false);
        block->setAlignment(b.alignment);
        // Note blocks take the grey-blue note colour; the other blocks are white.
        block->setColor(b.note ? kNoteColor : whiteColor());
        block->setText(text);
        m_blocks << block;
    }
}
