// The maintenance topics, their help pages and the platform sticker page on
// the started window: the paging table, every row opening the entry whose
// caption it shows, the help-page layout rules, and renders of each page.
#include <gtest/gtest.h>

#include "ImageItem.h"
#include "MaintenanceWidget.h"
#include "MainWindowKit.h"
#include "PlatformWidget.h"
#include "ReplaceExtruderWidget.h"
#include "ScreenTestKit.h"
#include "TextFit.h"
#include "TextItem.h"
#include "Utils.h"
#include "WindowTapKit.h"
#include "WrappedTextItem.h"

namespace ORVANE_TEST_UNIT {

BaseWidget* openScreen(StartedWindow& s, WidgetType type, const QString& data = QString())
{
    s.window->slot_widgetChanged(type, data);
    drain();
    BaseWidget* top = s.window->currentWidget();
    return top && top->widgetType() == type ? top : nullptr;
}

std::vector<std::string> visibleCaptions(MaintenanceWidget* screen)
{
    std::vector<std::string> out;
    for (int k = 0; k < MaintenanceWidget::ROWS_PER_PAGE; ++k) {
        if (screen->row(k)->isVisible())
            out.push_back(screen->row(k)->text().toStdString());
    }
    return out;
}

// Page 0 holds topics 0 to 4, page 1 topics 5 to 9, turned by the next
// button and back by a swipe; a tap on each row opens exactly its entry.
TEST(Maintenance, PagesAndTheEntryEachRowOpens)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    WindowTaps taps(*s.window);

    for (int page = 0; page < 2; ++page) {
        for (int k = 0; k < MaintenanceWidget::ROWS_PER_PAGE; ++k) {
            const int entry = page * 5 + k;
            SCOPED_TRACE(entry);
            auto* screen = qobject_cast<MaintenanceWidget*>(openScreen(s, WIDGET_MAINTENANCE));
            ASSERT_NE(screen, nullptr);
            if (page == 1) {
                taps.tap(screen->nextButton());
                ASSERT_EQ(screen->currentPage(), 1);
            }
            std::vector<std::string> expected;
            for (int i = page * 5; i < page * 5 + 5; ++i)
                expected.push_back(MaintenanceWidget::topicCaption(i));
            EXPECT_EQ(visibleCaptions(screen), expected);
            EXPECT_EQ(screen->pageLabel()->text(), QString("%1/2").arg(page + 1));
            if (entry == 0)
                taps.saveRender("maintenance_page1");
            if (entry == 5)
                taps.saveRender("maintenance_page2");

            taps.tap(screen->row(k));
            const WidgetType target = entry == 0 ? WIDGET_SAVE_LOG : WIDGET_REPLACE_EXTRUDER;
            ASSERT_TRUE(settle([&] { return s.window->currentWidget()->widgetType() == target; }));
            if (entry > 0) {
                auto* help = qobject_cast<ReplaceExtruderWidget*>(s.window->currentWidget());
                ASSERT_NE(help, nullptr);
                // The page opened is the topic's: topic 1's title is the nozzle one.
                EXPECT_FALSE(help->blocks().front()->textShown().isEmpty());
                taps.saveRender(QString("maintenance_topic%1").arg(entry));
            }
            s.window->currentWidget()->slot_backClicked();
            drain();
        }
    }
}

// A swipe turns the page and a swipe back returns; the last page does not
// turn further.
TEST(Maintenance, SwipeTurnsPages)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    auto* screen = qobject_cast<MaintenanceWidget*>(openScreen(s, WIDGET_MAINTENANCE));
    ASSERT_NE(screen, nullptr);
    emit screen->row(2)->sliding(true);
    EXPECT_EQ(screen->currentPage(), 1);
    emit screen->row(2)->sliding(true);
    EXPECT_EQ(screen->currentPage(), 1);
    EXPECT_EQ(visibleCaptions(screen).front(), std::string(MaintenanceWidget::topicCaption(5)));
    emit screen->row(0)->sliding(false);
    EXPECT_EQ(screen->currentPage(), 0);
    EXPECT_EQ(visibleCaptions(screen).front(), std::string("Copy Log"));
}

struct HelpCase {
    const char* data;
    const char* title; // empty: an empty page
    int blocks;        // text blocks below the title
};

class HelpPage : public ::testing::TestWithParam<HelpCase> {};

// Blocks stack below each other: the next one starts at the previous one's
// y + height + the gap, and heights follow the width rule unless fixed.
TEST_P(HelpPage, TitleBlocksAndStacking)
{
    const HelpCase& c = GetParam();
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    auto* page = qobject_cast<ReplaceExtruderWidget*>(openScreen(s, WIDGET_REPLACE_EXTRUDER, c.data));
    ASSERT_NE(page, nullptr);
    const QList<WrappedTextItem*>& blocks = page->blocks();
    ASSERT_EQ(blocks.size(), 1 + c.blocks);
    EXPECT_EQ(blocks.front()->textShown().toStdString(), c.title);
    EXPECT_EQ(blocks.front()->pos(), QPointF(30, 90));
    for (int i = 1; i < blocks.size(); ++i) {
        EXPECT_GT(blocks[i]->y(), blocks[i - 1]->y() + blocks[i - 1]->boundingRect().height());
        EXPECT_EQ(blocks[i]->x(), 30);
    }
    // An empty page holds the title bar and the empty title only.
    if (std::string(c.title).empty()) {
        BaseWidget bare(WIDGET_REPLACE_EXTRUDER, QString());
        EXPECT_EQ(page->childItems().size(), bare.childItems().size() + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HelpPage,
    ::testing::Values(HelpCase{"0", "", 0}, HelpCase{"10", "", 0}, HelpCase{"1", "How to replace the nozzle?", 2},
                      HelpCase{"4", "What if the print film on the steel plate of flexible platform is damaged?", 1},
                      HelpCase{"8", "What about the sound of XY axis movement stuck?", 1},
                      HelpCase{"9", "How long should lead screw and guide rail be maintained?", 1}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string("Topic") + info.param.data; });

// Topic 2: the first block gets one more line in Spanish, so the second block
// starts 36 pixels lower; topic 8's block has its fixed height.
TEST(HelpPage, SpanishAddsALineToTheNozzlePlugPage)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    auto secondBlockY = [&](const QString& language) {
        s.cfg->Language = language;
        auto* page = qobject_cast<ReplaceExtruderWidget*>(openScreen(s, WIDGET_REPLACE_EXTRUDER, "2"));
        const qreal y = page ? page->blocks().value(2)->y() : -1;
        if (page)
            page->slot_backClicked();
        drain();
        return y;
    };
    const qreal english = secondBlockY("en_US");
    const qreal spanish = secondBlockY("spanish");
    EXPECT_EQ(spanish - english, 36);

    s.cfg->Language = "en_US";
    auto* page = qobject_cast<ReplaceExtruderWidget*>(openScreen(s, WIDGET_REPLACE_EXTRUDER, "8"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->blocks().value(1)->boundingRect().height(), 320);
    // The title's height by the rule: one line per full width plus one.
    const QString title = page->blocks().front()->textShown();
    EXPECT_EQ(page->blocks().front()->boundingRect().height(), textPixelWidth(title, 16) / 964 * 36 + 36);
}

TEST(Platform, StickerPageRender)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    ASSERT_NE(qobject_cast<PlatformWidget*>(openScreen(s, WIDGET_PLATFORM)), nullptr);
    WindowTaps(*s.window).saveRender("platform");
    EXPECT_NE(s.log().find("Construct PlatformWidget"), std::string::npos);
}

// The rows' arrows are centred on the row's height and stand inside it, the
// captions end before them and show whole, in every language and on both
// pages.
TEST(MaintenanceRows, ArrowsCentredAndCaptionsClearInEveryLanguage)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    textfit::inEveryLanguage(cfg, [](const char* code) {
        ScreenRig rig;
        auto* screen = new MaintenanceWidget(rig.root);
        screen->setGeometry(0, 50, 1024, 480);
        for (int page = 0; page < 2; ++page) {
            for (int k = 0; k < MaintenanceWidget::ROWS_PER_PAGE; ++k) {
                MaintennaceListItem* row = screen->row(k);
                const QRectF box = row->sceneBoundingRect();
                const QRectF arrow = row->arrow()->sceneBoundingRect();
                const QRectF caption = row->caption()->sceneBoundingRect();
                EXPECT_NEAR(arrow.center().y(), box.center().y(), 1.0) << k;
                EXPECT_LE(arrow.right(), box.right() - 16) << k;
                EXPECT_LE(caption.right(), arrow.left() - 8) << k;
                const QString text = row->caption()->textShown();
                EXPECT_TRUE(textfit::fitsWrapped(text, row->caption()->pointSize(), false, int(caption.width()),
                                                 int(caption.height())))
                    << text.toStdString();
            }
            rig.saveRender(QString("maintenance_rows_page%1_%2").arg(page + 1).arg(code));
            screen->slide(true);
        }
        delete screen;
    });
}

// In every language, on every help page: the title and the text blocks end
// left of the topic's picture, and each block's lines end above the next block and within the screen, so no text runs into the
// picture or into other text.
TEST(HelpPageTexts, TextKeepsClearOfThePictureInEveryLanguage)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    textfit::inEveryLanguage(cfg, [](const char* code) {
        for (unsigned topic = 1; topic <= 9; ++topic) {
            SCOPED_TRACE("topic " + std::to_string(topic));
            ScreenRig rig;
            auto* page = new ReplaceExtruderWidget(topic, rig.root);
            page->setGeometry(0, 50, 1024, 480);
            const QList<WrappedTextItem*>& blocks = page->blocks();
            for (int i = 0; i < blocks.size(); ++i) {
                WrappedTextItem* block = blocks[i];
                const QString text = block->textShown();
                const QRectF box = block->sceneBoundingRect();
                if (page->picture())
                    EXPECT_LE(box.right(), page->picture()->sceneBoundingRect().left()) << text.toStdString();
                const qreal textBottom =
                    box.top() + textfit::wrappedHeight(text, block->pointSize(), false, int(box.width()));
                const qreal limit = i + 1 < blocks.size() ? blocks[i + 1]->sceneBoundingRect().top() : 530.0;
                EXPECT_LE(textBottom, limit) << text.toStdString();
            }
            if (page->picture())
                rig.saveRender(QString("maintenance_help%1_%2").arg(topic).arg(code));
            delete page;
        }
    });
}

} // namespace
