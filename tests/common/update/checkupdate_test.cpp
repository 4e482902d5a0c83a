// The update front: paging of the offered version's update log (five lines
// a page, long pages cut near 150 characters, rewinding, logs whose lines
// repeat), and the version checks, one at a time, with their result texts.
#include "CheckUpdate.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

namespace ORVANE_TEST_UNIT {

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

struct Client : UpdateCheckClient {
    bool accept = true;
    int requests = 0;
    bool requestVersionCheck() override
    {
        ++requests;
        return accept;
    }
};

// A check runs until a result that ends it: a second request meanwhile starts
// nothing, and the download and installation news keep it running.
TEST(CheckUpdateCheck, OneCheckAtATimeUntilItsFinalResult)
{
    CheckUpdate update;
    Client client;
    update.setClient(&client);
    QList<int> codes;
    QObject::connect(&update, &CheckUpdate::sig_checkVersionOver, [&](QString, int code) { codes << code; });

    EXPECT_EQ(update.autoCheckUpdate(), 0);
    EXPECT_EQ(update.autoCheckUpdate(), -1);
    EXPECT_EQ(client.requests, 1);
    for (int code : {3, 4, 5}) {
        update.reportResult(code);
        EXPECT_EQ(update.busy(), code != 4) << code;
        if (code == 4)
            EXPECT_EQ(update.autoCheckUpdate(), 0);
    }
    update.reportResult(8);
    EXPECT_FALSE(update.busy());
    EXPECT_EQ(codes, (QList<int>{3, 4, 5, 8}));
    EXPECT_EQ(client.requests, 2);
}

// The operator's consent holds the front from the install's start to its
// final result, whichever it is; a consent while a check runs is refused.
TEST(CheckUpdateCheck, InstallHoldsTheFrontUntilItsFinalResult)
{
    for (int final : {6, 7, 8}) {
        CheckUpdate update;
        Client client;
        update.setClient(&client);
        ASSERT_EQ(update.autoCheckUpdate(), 0);
        EXPECT_FALSE(update.beginInstall()) << final;
        update.reportResult(4);
        ASSERT_TRUE(update.beginInstall()) << final;
        update.reportResult(5);
        EXPECT_TRUE(update.busy()) << final;
        EXPECT_EQ(update.autoCheckUpdate(), -1) << final;
        EXPECT_FALSE(update.beginInstall()) << final;
        update.reportResult(final);
        EXPECT_FALSE(update.busy()) << final;
        EXPECT_EQ(update.autoCheckUpdate(), 0) << final;
        EXPECT_EQ(client.requests, 2) << final;
    }
}

// Without a client (or when it refuses) the check ends as refused, announced
// from the event loop so that a caller connected after asking still hears it.
TEST(CheckUpdateCheck, RefusedRequestIsAnnouncedAsCodeZero)
{
    for (bool withClient : {false, true}) {
        CheckUpdate update;
        Client client;
        client.accept = false;
        if (withClient)
            update.setClient(&client);
        QStringList texts;
        EXPECT_EQ(update.autoCheckUpdate(), 0);
        QObject::connect(&update, &CheckUpdate::sig_checkVersionOver,
                         [&](QString text, int code) { texts << QString::number(code) + " " + text; });
        EXPECT_TRUE(texts.isEmpty());
        QCoreApplication::processEvents();
        EXPECT_EQ(texts, QStringList{"0 Unable to check the update, please check the network"});
        EXPECT_FALSE(update.busy());
    }
}

TEST(CheckUpdateCheck, ResultTexts)
{
    EXPECT_EQ(CheckUpdate::resultText(1), "All packages are lastest versions!");
    EXPECT_EQ(CheckUpdate::resultText(8), "Update failed!");
    EXPECT_EQ(CheckUpdate::resultText(9), "");
    EXPECT_EQ(CheckUpdate::resultText(-1), "");
}

} // namespace
