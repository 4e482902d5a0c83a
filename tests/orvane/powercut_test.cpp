// A power cut on the simulated machine during a print: the printing process
// is killed (SIGKILL) while the board is printing, then the program starts
// again on the same machine. It offers to continue the job, and "Yes"
// opens the print screen on the recorded file.
#include <gtest/gtest.h>

#include <QDir>

#include <string>
#include <vector>
#include <QFileInfo>
#include <QRegularExpression>

#include "ChildProcess.h"
#include "MainWindowKit.h"
#include "MainWidget.h"
#include "PowerSavingModeFile.h"

namespace ORVANE_TEST_UNIT {

const char* const kPrintJob = ORVANE_BINARY_DIR "/sim/printjob/orvane-printjob";

// A job long enough to be cut in the middle.
void writeJob(const std::string& path, int lines)
{
    std::string text = ";layer:0\nG90\nG28\n";
    for (int i = 0; i < lines; ++i)
        text += "G1 X" + std::to_string(10 + i % 100) + " Y" + std::to_string(10 + (i * 7) % 100) + " E0.01 F3000\n";
    writeFile(path, text);
}

// The board's printing line as the power-loss record holds it.
int recordedLine(const SimRoot& root)
{
    const std::string rec = readFile(root.path("/data/PowerOff"));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("LineNum:(\\d+)\\r\\n")).match(QString::fromStdString(rec));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The print runs in its own process, its output in a file of the root.
::testing::AssertionResult startPrint(ChildProcess& print, const SimRoot& root, const std::string& file)
{
    ChildLaunch launch;
    launch.program = kPrintJob;
    launch.args = {"--root", root.root(), "--temps", "210,0", file};
    launch.env = {"QT_QPA_PLATFORM=offscreen"};
    launch.stdoutPath = root.path("/var/log/printjob.out");
    launch.stderrPath = launch.stdoutPath;
    return print.start(launch);
}

TEST(ProgramPowerCut, KilledDuringAPrintTheNextStartOffersTheResume)
{
    ASSERT_TRUE(QFileInfo(QString::fromLatin1(kPrintJob)).isExecutable()) << kPrintJob << " is not built";
    SimRoot root;
    BoardSim board(root, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    writeFile(root.path("/opt/etc/config"), "[Printer]\nPowerOff=true\n");
    const std::string job = root.path("/data/model/cube.gcode");
    writeJob(job, 200000);

    // The print runs in its own process, as the program runs it.
    ChildProcess print("the print process");
    ASSERT_TRUE(startPrint(print, root, job));
    const bool printing = waitFor([&] { return recordedLine(root) > 0; }, 120000);
    ASSERT_TRUE(print.kill()); // the power goes
    ASSERT_TRUE(printing) << readFile(root.path("/var/log/printjob.out"));
    ASSERT_TRUE(WIFSIGNALED(print.status())) << "the job ended before the cut";

    FILESNAMESPACE::PowerOffRecord before;
    FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(before);
    ASSERT_EQ(before.PowerFlag, QStringLiteral("ON"));
    ASSERT_FALSE(before.FileName.isEmpty());

    // Power back: the program starts on the same machine.
    Config* cfg = prepareProcess();
    ASSERT_TRUE(cfg->PowerOff);
    TestServices services;
    MainWindow window(&services);
    window.setIntervals(quickIntervals());
    window.start();
    drain();

    ASSERT_TRUE(window.resumeQuestionOpen());
    PopupItem* question = window.currentPopup();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->popupType(), POPUP_QUESTION);
    EXPECT_EQ(question->text(), QStringLiteral("Power failure during last build! Do you want to continue printing?"));
    // The record still names the job; the extruder heats for it.
    FILESNAMESPACE::PowerOffRecord after;
    FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(after);
    EXPECT_EQ(after.PowerFlag, QStringLiteral("ON"));
    EXPECT_EQ(after.FileName, before.FileName);
    EXPECT_EQ(cfg->FileName, before.FileName);

    // "Yes": the print screen on the recorded file.
    emit question->leftButton()->clicked();
    drain();
    EXPECT_EQ(stackTypes(window), (std::vector<int>{1, 0}));
    auto* screen = dynamic_cast<MainWidget*>(window.currentWidget());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(int(screen->widgetType()), 0);
    EXPECT_EQ(screen->fileName(), before.FileName);
    EXPECT_TRUE(settle([&] { return hasLine(board.transcript(), "HC M127 X177.5 Y177.5 Z600.00"); }));
    // The offer was not taken as declined: the record stays for the job.
    FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(after);
    EXPECT_EQ(after.PowerFlag, QStringLiteral("ON"));
}

TEST(ProgramPowerCut, DecliningTheResumeClearsTheRecord)
{
    SimRoot root;
    BoardSim board(root, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    writeFile(root.path("/opt/etc/config"), "[Printer]\nPowerOff=true\n[System]\nPrintingPowerOff=true\n"
                                            "FileName=/data/model/history/cube.gcode\n");
    QDir().mkpath(QString::fromStdString(root.path("/data/model/history")));
    writeFile(root.path("/data/model/history/cube.gcode"), "G28\n");
    writeFile(root.path("/data/PowerOff"),
              "PowerFlag:ON\r\nLineNum:1234\r\nFileName:/data/model/history/cube.gcode\r\nTempRight:210\r\n"
              "TempPlat:60\r\nSpeed:100\r\n");
    prepareProcess();
    TestServices services;
    MainWindow window(&services);
    window.start();
    drain();
    PopupItem* question = window.currentPopup();
    ASSERT_NE(question, nullptr);
    emit question->rightButton()->clicked(); // "No"
    drain();
    EXPECT_FALSE(window.resumeQuestionOpen());
    FILESNAMESPACE::PowerOffRecord after;
    FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(after);
    EXPECT_EQ(after.PowerFlag, QStringLiteral("OFF"));
    EXPECT_EQ(stackTypes(window), std::vector<int>{1});
}



} // namespace
