// The screen base and the paged screen on the real scene: the busy guard's
// allowed and refused screen types in every printer state, the back target,
// the title bar's taps, the network tabs, and the page arithmetic, indicator
// and page turns of the list screens.
#include "ScreenTestKit.h"

#include <set>
#include <vector>

#include "BaseWidget.h"
#include "ImageItem.h"
#include "PagedWidget.h"
#include "PopupManager.h"
#include "Printer.h"
#include "SimRoot.h"
#include "TextFit.h"
#include "TextItem.h"
#include "qmsdk/Singleton.h"

#include <gtest/gtest.h>

namespace ORVANE_TEST_UNIT {

Printer* printer()
{
    return qmsdk::Singleton<Printer>::instance();
}

struct Requests {
    explicit Requests(BaseWidget* screen)
    {
        QObject::connect(screen, &BaseWidget::sig_widgetChanged,
                         [this](WidgetType type, QString data) { list.emplace_back(int(type), data); });
        QObject::connect(qmsdk::Singleton<PopupManager>::instance(), &PopupManager::sig_popupToMainWindow,
                         [this](PopupType type, QString title, QString text) {
                             popups.emplace_back(int(type), title + "|" + text);
                         });
    }
    std::vector<std::pair<int, QString>> list;
    std::vector<std::pair<int, QString>> popups;
};

TEST(ScreenBase, BusyGuardRefusesItsTypesUnlessIdle)
{
    SimRoot root;
    ScreenRig rig;
    auto* screen = new BaseWidget(WIDGET_SETTING, "Settings", rig.root);
    Requests requests(screen);
    const std::set<int> refused{12, 13, 14, 17, 31, 32, 33, 34};

    // Idle (0 and 1): everything passes. Every other state refuses the set.
    for (int status : {0, 1, 2, 3, 4, 5, 6, 8, 10}) {
        printer()->setStatus(status);
        for (int type = 0; type <= 45; ++type) {
            requests.list.clear();
            requests.popups.clear();
            screen->changeWidget(WidgetType(type), "data");
            // The print screen starts a job when the printer is idle or
            // calibrating (10): it asks the gate, which refuses while the
            // machine is not free; otherwise it shows the running job.
            const bool refuse = (status >= 2 && refused.count(type)) || (type == WIDGET_PRINT && status == 10);
            if (refuse) {
                EXPECT_TRUE(requests.list.empty()) << "status " << status << " type " << type;
                ASSERT_EQ(requests.popups.size(), 1u) << "status " << status << " type " << type;
                EXPECT_EQ(requests.popups[0], std::make_pair(0, QString("Warning|printer is busy")));
            } else {
                ASSERT_EQ(requests.list.size(), 1u) << "status " << status << " type " << type;
                EXPECT_EQ(requests.list[0], std::make_pair(type, QString("data")));
                EXPECT_TRUE(requests.popups.empty());
            }
        }
    }
}

TEST(ScreenBase, BackButtonAsksForTheBackTarget)
{
    SimRoot root;
    ScreenRig rig;
    auto* screen = new BaseWidget(WIDGET_ABOUT, "About", rig.root);
    screen->setGeometry(0, 50, 1024, 480);
    Requests requests(screen);
    EXPECT_EQ(screen->backWidgetType(), WIDGET_BUILD);  // none on the stack: home

    rig.tapScene(screen->mapToScene(QPointF(30, 30)));
    ASSERT_EQ(requests.list.size(), 1u);
    EXPECT_EQ(requests.list[0], std::make_pair(1, QString()));

    screen->setBackWidgetType(WIDGET_SETTING);
    screen->goBack();
    ASSERT_EQ(requests.list.size(), 2u);
    EXPECT_EQ(requests.list[1].first, 11);

    // Going back to a guarded screen while printing is refused like any ask.
    printer()->setStatus(4);
    screen->setBackWidgetType(WIDGET_MANUAL);
    screen->goBack();
    EXPECT_EQ(requests.list.size(), 2u);
    EXPECT_EQ(requests.popups.size(), 1u);
}

TEST(ScreenBase, NetworkTabsOnlyWhenShown)
{
    SimRoot root;
    ScreenRig rig;
    auto* screen = new BaseWidget(WIDGET_WLAN, "", rig.root);
    screen->setGeometry(0, 50, 1024, 480);
    Requests requests(screen);
    const QPointF wifi = screen->mapToScene(QPointF(362 + 20, 20));
    const QPointF ethernet = screen->mapToScene(QPointF(472 + 20, 20));
    const QPointF hotspot = screen->mapToScene(QPointF(582 + 20, 20));

    for (QPointF p : {wifi, ethernet, hotspot})
        rig.tapScene(p);
    EXPECT_TRUE(requests.list.empty());

    screen->showNetworkTabs();
    rig.tapScene(wifi);
    rig.tapScene(ethernet);
    rig.tapScene(hotspot);
    ASSERT_EQ(requests.list.size(), 3u);
    EXPECT_EQ(requests.list[0].first, 25);
    EXPECT_EQ(requests.list[1].first, 26);
    EXPECT_EQ(requests.list[2].first, 23);
    EXPECT_TRUE(requests.list[0].second.isNull());
}

TEST(ScreenBase, ToolBarRequestAndTitle)
{
    SimRoot root;
    ScreenRig rig;
    auto* screen = new BaseWidget(WIDGET_UPDATE, "Update", rig.root);
    std::vector<bool> asks;
    QObject::connect(screen, &BaseWidget::sig_toolbarchanged, [&](bool st) { asks.push_back(st); });
    screen->setToolBarVisible(false);
    screen->setToolBarVisible(true);
    EXPECT_EQ(asks, (std::vector<bool>{false, true}));
    EXPECT_FALSE(screen->flag());
    screen->setTitle("Software update");
    screen->refresh();
    screen->slide(true);
    screen->setSplitBarVisible(false);
}

// A list screen of the tests: records which page it was asked to fill.
class NumberList : public PagedWidget {
public:
    NumberList(int perPage, QGraphicsItem* parent) : PagedWidget(perPage, WIDGET_PRINT_LIST, "List", parent) {}
    void fillPage() override { filled.push_back(currentPage()); }
    std::vector<int> filled;
};

TEST(PagedScreen, TwentyEntriesTwoPagesAndSwipesStopAtTheEnds)
{
    SimRoot root;
    ScreenRig rig;
    auto* list = new NumberList(10, rig.root);
    list->setItemCount(20);
    EXPECT_EQ(list->pageLabel()->text(), "1/2");
    EXPECT_TRUE(list->pageLabel()->isVisible());
    EXPECT_FALSE(list->previousButton()->isEnabled());
    EXPECT_TRUE(list->nextButton()->isEnabled());

    list->slide(true);
    EXPECT_EQ(list->pageLabel()->text(), "2/2");
    EXPECT_FALSE(list->nextButton()->isEnabled());
    EXPECT_TRUE(list->previousButton()->isEnabled());
    list->slide(true);
    EXPECT_EQ(list->currentPage(), 1);
    EXPECT_EQ(list->pageLabel()->text(), "2/2");
    list->slide(false);
    list->slide(false);
    EXPECT_EQ(list->currentPage(), 0);
    // Every turn refills, also when the page stayed.
    EXPECT_EQ(list->filled, (std::vector<int>{0, 1, 1, 0, 0}));
}

TEST(PagedScreen, ButtonsTurnPagesByTap)
{
    SimRoot root;
    ScreenRig rig;
    auto* list = new NumberList(10, rig.root);
    list->setGeometry(0, 50, 1024, 480);
    list->setItemCount(21);
    EXPECT_EQ(list->pageCount(), 3);
    rig.tap(list->nextButton());
    rig.tap(list->nextButton());
    EXPECT_EQ(list->pageLabel()->text(), "3/3");
    rig.tap(list->nextButton());  // disabled at the end
    EXPECT_EQ(list->currentPage(), 2);
    rig.tap(list->previousButton());
    EXPECT_EQ(list->pageLabel()->text(), "2/3");
}

// The page count, up to three digits a side, is drawn between the page
// buttons and clear of both.
TEST(PagedScreen, PageCountStaysClearOfTheButtons)
{
    SimRoot root;
    ScreenRig rig;
    auto* list = new NumberList(10, rig.root);
    list->setGeometry(0, 50, 1024, 480);
    for (int items : {20, 2000, 9990}) {
        list->setItemCount(items);
        for (bool last : {false, true}) {
            while (last && list->currentPage() < list->pageCount() - 1)
                list->slide(true);
            TextItem* label = list->pageLabel();
            const int textWidth = textfit::width(label->text(), label->fontSize(), label->isBold());
            const QRectF box = label->sceneBoundingRect();
            const qreal left = box.left() + (label->width() - textWidth) / 2.0;
            const qreal right = left + textWidth;
            EXPECT_GE(left, list->previousButton()->sceneBoundingRect().right()) << label->text().toStdString();
            EXPECT_LE(right, list->nextButton()->sceneBoundingRect().left()) << label->text().toStdString();
            EXPECT_LE(textWidth, label->width()) << label->text().toStdString();
            if (items == 2000)
                rig.saveRender(QString("paged_count_%1").arg(last ? "200_of_200" : "1_of_200"));
        }
        list->resetPage();
    }
}

TEST(PagedScreen, EmptyListHidesTheLabelAndDisablesBoth)
{
    SimRoot root;
    ScreenRig rig;
    auto* list = new NumberList(5, rig.root);
    EXPECT_FALSE(list->pageLabel()->isVisible());
    EXPECT_FALSE(list->previousButton()->isEnabled());
    EXPECT_FALSE(list->nextButton()->isEnabled());
    list->setItemCount(0);
    list->slide(true);
    list->slide(false);
    EXPECT_EQ(list->currentPage(), 0);
    EXPECT_FALSE(list->pageLabel()->isVisible());
    EXPECT_FALSE(list->nextButton()->isEnabled());
}

// A shorter list keeps the page while it still exists and otherwise shows
// the last page that does; an empty list shows the first.
TEST(PagedScreen, SmallerCountShowsTheLastPageThatExists)
{
    SimRoot root;
    ScreenRig rig;
    auto* list = new NumberList(5, rig.root);
    list->setItemCount(12);
    list->slide(true);
    list->slide(true);
    EXPECT_EQ(list->pageLabel()->text(), "3/3");
    list->setItemCount(11);
    EXPECT_EQ(list->pageLabel()->text(), "3/3");
    list->setItemCount(7);
    EXPECT_EQ(list->currentPage(), 1);
    EXPECT_EQ(list->pageLabel()->text(), "2/2");
    EXPECT_EQ(list->filled.back(), 1);
    EXPECT_TRUE(list->previousButton()->isEnabled());
    EXPECT_FALSE(list->nextButton()->isEnabled());
    list->setItemCount(0);
    EXPECT_EQ(list->currentPage(), 0);
    EXPECT_EQ(list->filled.back(), 0);
    EXPECT_FALSE(list->previousButton()->isEnabled());
    list->setItemCount(12);
    list->slide(true);
    list->resetPage();
    EXPECT_EQ(list->currentPage(), 0);
    EXPECT_EQ(list->pageLabel()->text(), "1/3");
    EXPECT_EQ(list->filled.back(), 0);
}

// A list screen with its title bar, network tabs and page indicator, where
// the main window puts a screen while the tool bar shows.
TEST(ScreenBaseRender, TitleBarTabsAndPageIndicator)
{
    SimRoot root;
    ScreenRig rig;
    auto* list = new NumberList(5, rig.root);
    list->setGeometry(0, 50, 1024, 480);
    list->setTitle("Wi-Fi networks");
    list->showNetworkTabs();
    list->setItemCount(12);
    list->slide(true);
    const QImage image = rig.saveRender("screen_paged");
    EXPECT_EQ(list->pageLabel()->text(), "2/3");
    // The back button and the page buttons are drawn in the title row.
    const QColor background(image.pixel(700, 80));
    EXPECT_NE(QColor(image.pixel(list->mapToScene(QPointF(30, 30)).toPoint())), background);
    EXPECT_NE(QColor(image.pixel(list->mapToScene(QPointF(830, 8)).toPoint())), background);
}



} // namespace
