// Paging of the offered version's update log: five lines a page, long pages
// cut near 150 characters, rewinding, and logs whose lines repeat.
#include "CheckUpdate.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList allPages(CheckUpdate& update)
{
    QStringList pages;
    for (QString page = update.takeUpdateLogPage(); !page.isEmpty(); page = update.takeUpdateLogPage())
        pages << page;
    return pages;
}

TEST(CheckUpdateLog, FiveLinesAPageAndTheRestLast)
{
    CheckUpdate update;
    update.setUpdateLog("1\n2\n3\n4\n5\n6\n7\n");
    EXPECT_EQ(allPages(update), (QStringList{"1\n2\n3\n4\n5\n", "6\n7\n"}));
    EXPECT_EQ(update.takeUpdateLogPage(), QString());
}

TEST(CheckUpdateLog, TextWithoutFinalLineBreakIsOnePage)
{
    CheckUpdate update;
    update.setUpdateLog("just one line");
    EXPECT_EQ(allPages(update), QStringList{"just one line"});
}

TEST(CheckUpdateLog, LongPageIsCutAtALineBreakFrom150On)
{
    CheckUpdate update;
    const QString longLine = QString(160, 'a') + "\n";
    const QString shortLine = QString(20, 'b') + "\n";
    // First page: 20 + 160 characters up to the second line break.
    update.setUpdateLog(shortLine + longLine + shortLine + shortLine);
    const QStringList pages = allPages(update);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0], shortLine + longLine);
    EXPECT_EQ(pages[1], shortLine + shortLine);
}

TEST(CheckUpdateLog, LongLineWithoutBreakIsCutAt150)
{
    CheckUpdate update;
    const QString text(400, 'x');
    update.setUpdateLog(text);
    const QStringList pages = allPages(update);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].size(), 150);
    EXPECT_EQ(pages[1].size(), 150);
    EXPECT_EQ(pages[2].size(), 100);
    EXPECT_EQ(pages.join(""), text);
}

TEST(CheckUpdateLog, RepeatedLinesLoseNoPage)
{
    CheckUpdate update;
    const QString block = "- fixes\n- fixes\n- fixes\n- fixes\n- fixes\n";
    update.setUpdateLog(block + block + "- last\n");
    EXPECT_EQ(allPages(update), (QStringList{block, block, "- last\n"}));
}

TEST(CheckUpdateLog, RewindStartsAgainAtTheTop)
{
    CheckUpdate update;
    update.setUpdateLog("1\n2\n3\n4\n5\n6\n");
    EXPECT_EQ(update.takeUpdateLogPage(), "1\n2\n3\n4\n5\n");
    update.rewindUpdateLog();
    EXPECT_EQ(allPages(update), (QStringList{"1\n2\n3\n4\n5\n", "6\n"}));
    EXPECT_EQ(update.updateLog(), "1\n2\n3\n4\n5\n6\n");
}

} // namespace
