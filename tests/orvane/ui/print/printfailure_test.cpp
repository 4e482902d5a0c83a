// A job that fails on a nearly full "/data": the build menu's low-storage
// warning, raised as the menu comes back, does not take the place of the
// reason the job failed: the operator reads both.
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>

#include "MainWidget.h"
#include "PrintScreenRig.h"
#include "WindowTapKit.h"

namespace ORVANE_TEST_UNIT {

PrivateMounts privateMounts;

namespace {

// Short moves, many of them: the job is still running when its file is cut.
std::string movesJob(int moves)
{
    std::string text = ";right_extruder_material: PETG\nM104 S230\nM140 S70\n;layer_count: 2\n;layer:0\nG90\n";
    for (int i = 0; i < moves; ++i)
        text += std::string("G1 X") + (i % 2 ? "20" : "30") + " Y20 F3000\n";
    return text;
}

} // namespace

TEST(PrintFailure, TheReasonStaysBesideTheLowStorageWarning)
{
    // 100 MB: room for the job and the log, less than the 200 MB the build
    // menu asks for.
    PrintScreenRig rig(100 * 1024);
    if (!rig.dataDisk->mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    ASSERT_TRUE(rig.boardUp);
    rig.start();
    const std::string warning =
        "The memory is less than 200M, please manually delete some pictures, videos and model files";
    const std::string reason = "The print file changed while it was printed";
    // The warning the menu shows at the start is read.
    ASSERT_TRUE(rig.waitPopup(warning));
    rig.answerPopup();
    ASSERT_EQ(rig.popup(), nullptr);

    const std::string text = movesJob(5000);
    writeFile(rig.root.path("/data/model/cut.gcode"), text);
    rig.window->slot_widgetChanged(WIDGET_PRINT, QStringLiteral("/data/model/cut.gcode"));
    QPointer<MainWidget> screen = dynamic_cast<MainWidget*>(rig.window->currentWidget());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(settle([&] { return hasLine(rig.board.transcript(), "HC N40 G1 X30 Y20 F3000"); })) << rig.log();
    // The job's own copy is cut to a third while the board holds the line.
    ASSERT_EQ(rig.board.control("ready hold").rfind("ok", 0), 0u);
    {
        QFile copy(QString::fromStdString(rig.root.path("/data/model/history/cut.gcode")));
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copy.resize(qint64(text.size() / 3)));
    }
    ASSERT_EQ(rig.board.control("ready auto").rfind("ok", 0), 0u);

    // The job ends, its screen closes and the build menu is back (and has
    // asked for its warning).
    ASSERT_TRUE(settle([&] {
        drain();
        return screen.isNull() && rig.window->currentWidget()
               && rig.window->currentWidget()->widgetType() == WIDGET_BUILD;
    })) << rig.log();
    drain();
    // The reason was raised before the screen closed; the warning, if the
    // menu raised it again, came on top of it and leaves it as it was.
    if (rig.popupText() == warning) {
        EXPECT_EQ(qmsdk::Singleton<PopupManager>::instance()->popupCount(), 2) << "the warning replaced the reason";
        rig.answerPopup();
    }
    ASSERT_EQ(rig.popupText(), reason);
    WindowTaps(*rig.window).saveRender("popups_print_failure_on_low_storage");
    EXPECT_EQ(rig.popup()->title(), QStringLiteral("Error"));
    rig.answerPopup();
    EXPECT_EQ(rig.popup(), nullptr);
    EXPECT_EQ(qmsdk::Singleton<PopupManager>::instance()->popupCount(), 0);
}

} // namespace ORVANE_TEST_UNIT
