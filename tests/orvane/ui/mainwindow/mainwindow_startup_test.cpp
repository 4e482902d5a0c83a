// The start-up of the whole system in a fresh simulated root against the
// motion-board simulator: what reaches the board and in which order, the log,
// the first screen (barcode scanner, interrupted job) and the set-up checks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>
#include "GraphicsScene.h"

#include "MainWindowKit.h"
#include "PlaceholderWidget.h"
#include "SmallDisk.h"
#include "TextFit.h"
#include "WindowTouch.h"
#include "PopupItem.h"
#include "PrivateNetwork.h"
#include "SerialNumberWidget.h"
#include "Printer.h"
#include "PowerSavingModeFile.h"

namespace ORVANE_TEST_UNIT {

PrivateMounts privateMounts;

namespace {

// A line the board receives after everything start() sent: once it is in
// the transcript, so is every line sent before it.
// Each channel keeps its order, so a mark sent on each after the start-up
// reaches the board after everything the start-up sent.
bool syncBoard(StartedWindow& s)
{
    Printer* p = qmsdk::Singleton<Printer>::instance();
    p->sendCmd(QStringLiteral("M117 sync"));
    p->sendHcCmd(QStringLiteral("M117 sync"));
    return s.waitForBoard("CX M117 sync") && s.waitForBoard("HC M117 sync");
}

void writeInputName(const SimRoot& root, int n, const std::string& name)
{
    const std::string dir = root.path("/sys/class/input/event" + std::to_string(n) + "/device");
    QDir().mkpath(QString::fromStdString(dir));
    writeFile(dir + "/name", name + "\n");
}

// The version file asks for the resume of an aborted job whose record
// carries the given flag.
// The version file asks for the resume of the record's job; the record is
// that of the job the configuration counted last (7) unless told otherwise.
std::string askForAbortQuitResume(StartedWindow& s, const std::string& flag, const std::string& recordJob = "7")
{
    s.cfg->JobNumber = 7;
    s.cfg->saveSystem();
    writeFile(s.root.path("/opt/version.cfg"), "[VersionInfo]\nAbortFlag=1\n");
    const std::string record =
        "AbortFlag:" + flag + "\r\nLineNum:57\r\nFileName:/data/model/history/cube.gx\r\nCurExtruder:0\r\n"
        "ExtruderFlag:OFF\r\nLastExtruder:1\r\nM3Abort:OFF\r\nSingleStop:0\r\nJobNumber:" + recordJob + "\r\n";
    writeFile(s.root.path("/data/abortQuit"), record);
    return record;
}

size_t posOf(const std::string& text, const std::string& what)
{
    return text.find(what);
}

TEST(MainWindowStartup, FreshRootSendsTheSetUpCodesInOrderAndShowsTheBuildMenu)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    ASSERT_TRUE(syncBoard(s));

    const std::vector<std::string> sent = boardCommands(s.board);
    EXPECT_EQ(onChannel(sent, "HC "), (std::vector<std::string>{"HC M127 X177.5 Y177.5 Z600", "HC M133 S320",
                                                                "HC M301 P200 I0.5 D150", "HC M117 sync"}));
    EXPECT_EQ(onChannel(sent, "CX "), (std::vector<std::string>{"CX M144", "CX M50 S0", "CX M117 sync"}));
    EXPECT_EQ(sent.size(), 7u);

    EXPECT_EQ(stackTypes(*s.window), std::vector<int>{1});
    EXPECT_EQ(int(s.window->currentWidget()->widgetType()), 1);
    EXPECT_TRUE(s.window->currentWidget()->isVisible());
    EXPECT_EQ(s.window->currentPopup(), nullptr);

    // The LAN server's place (loopback on the simulated machine) and the
    // cloud identity.
    EXPECT_EQ(s.services.serverAddress, "127.0.0.1");
    EXPECT_EQ(s.services.serverPort, 8899);
    ASSERT_NE(s.services.cloud, nullptr);
    EXPECT_EQ(s.services.cloud->starts, 0); // the maker cloud is off by default
    EXPECT_EQ(s.services.cloudInfo.Vid, "5C2E");
    EXPECT_EQ(s.services.cloudInfo.Pid, "0019");
    EXPECT_EQ(s.services.cloudInfo.PrinterType, "Orvane");
    EXPECT_EQ(s.services.cloudInfo.Measure, "350X350X600");
    ASSERT_NE(s.services.polar, nullptr);
    EXPECT_TRUE(s.services.polar->calls.isEmpty()); // Polar Cloud off by default

    // The log, in start-up order.
    const std::string log = s.log();
    const size_t probe = posOf(log, "cmdStr = cat ");
    const size_t ip = posOf(log, "ip = 127.0.0.1");
    const size_t ready = posOf(log, "[INFOR] initialize ready");
    const size_t tip = posOf(log, "maintenanceTip----------->0");
    const size_t cloud = posOf(log, "Printer is ok!");
    ASSERT_NE(probe, std::string::npos) << log;
    ASSERT_NE(ip, std::string::npos) << log;
    ASSERT_NE(ready, std::string::npos) << log;
    ASSERT_NE(tip, std::string::npos) << log;
    ASSERT_NE(cloud, std::string::npos) << log;
    EXPECT_LT(probe, ip);
    EXPECT_LT(ip, ready);
    EXPECT_LT(ready, tip);
    EXPECT_LT(tip, cloud);
    // The queue is scanned, then (once it reported) the history.
    EXPECT_TRUE(settle([&] { return s.log().find("printable files in " + s.root.path("/data/model/history"))
                                    != std::string::npos; }));
    EXPECT_LT(s.log().find("printable files in " + s.root.path("/data/model/queue")),
              s.log().find("printable files in " + s.root.path("/data/model/history")));
}

struct ScannerCase {
    const char* name;
    std::vector<std::pair<int, std::string>> inputs;
    const char* device; // empty: no scanner
};

void PrintTo(const ScannerCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScannerProbe : public ::testing::TestWithParam<ScannerCase> {};

TEST_P(ScannerProbe, FirstScreen)
{
    const ScannerCase& c = GetParam();
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    for (const auto& in : c.inputs)
        writeInputName(s.root, in.first, in.second);
    s.start();

    const std::string device = c.device;
    if (device.empty()) {
        EXPECT_EQ(stackTypes(*s.window), std::vector<int>{1});
        return;
    }
    ASSERT_EQ(stackTypes(*s.window), std::vector<int>{3});
    auto* screen = dynamic_cast<SerialNumberWidget*>(s.window->currentWidget());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->devicePath().toStdString(), device);
    EXPECT_FALSE(s.window->toolBar()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScannerProbe,
    ::testing::Values(
        ScannerCase{"ScannerOnEvent2WithoutEvent1", {{2, "Barcode Reader"}}, "/dev/input/event2"},
        ScannerCase{"TouchPanelThenScannerOnEvent3",
                    {{1, "ft5x06_ts"}, {3, "ArteryTek Keyboard in FS Mode"}}, "/dev/input/event3"},
        ScannerCase{"NameWithBlanksAround", {{4, "  Barcode Reader  "}}, "/dev/input/event4"},
        ScannerCase{"FirstOfTwoScanners", {{2, "Barcode Reader"}, {3, "Barcode Reader"}}, "/dev/input/event2"},
        ScannerCase{"OtherLetterCaseIsNoScanner", {{1, "barcode reader"}}, ""},
        ScannerCase{"Event5IsNotLookedAt", {{5, "Barcode Reader"}}, ""},
        ScannerCase{"NoInputDevices", {}, ""}),
    [](const ::testing::TestParamInfo<ScannerCase>& info) { return std::string(info.param.name); });

TEST(MainWindowStartup, ChamberLightOnSendsItsBrightness)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->BoxLight = true;
    s.cfg->LightBrightness = 80;
    s.start();
    ASSERT_TRUE(syncBoard(s));
    const std::vector<std::string> sent = boardCommands(s.board);
    EXPECT_EQ(onChannel(sent, "HC "), (std::vector<std::string>{"HC M127 X177.5 Y177.5 Z600", "HC M133 S320",
                                                                "HC M301 P200 I0.5 D150", "HC M117 sync"}));
    EXPECT_EQ(onChannel(sent, "CX "),
              (std::vector<std::string>{"CX M145", "CX M146 S80", "CX M50 S0", "CX M117 sync"}));
    EXPECT_EQ(sent.size(), 8u);
}

struct HeightCase {
    const char* z;
    bool error;
};

void PrintTo(const HeightCase& c, std::ostream* os)
{
    *os << "Z " << c.z;
}

class BuildHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(BuildHeight, OutsideTheRangeOnlyWarns)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->Z = QString::fromLatin1(GetParam().z);
    s.start();
    PopupItem* popup = s.window->currentPopup();
    if (GetParam().error) {
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->title(), QStringLiteral("Error"));
        EXPECT_EQ(popup->text(), QStringLiteral("buildSize Z is error, please calibration z axis!"));
    } else {
        EXPECT_EQ(popup, nullptr);
    }
    // Start-up goes on with the configured height.
    EXPECT_TRUE(s.waitForBoard(std::string("HC M127 X177.5 Y177.5 Z") + GetParam().z));
    EXPECT_EQ(stackTypes(*s.window), std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(Table, BuildHeight,
                         ::testing::Values(HeightCase{"549.9", true}, HeightCase{"550", false},
                                           HeightCase{"607", false}, HeightCase{"607.1", true},
                                           HeightCase{"abc", true}),
                         [](const ::testing::TestParamInfo<HeightCase>& info) {
                             std::string n = std::string("Z") + info.param.z;
                             for (char& ch : n)
                                 if (ch == '.')
                                     ch = '_';
                             return n;
                         });

// The warning speaks the operator's language: its title and text are the
// language's own (the English text stays as it is).
TEST(BuildHeightWarning, IsInTheOperatorsLanguage)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->Z = QStringLiteral("500");
    s.cfg->Language = QStringLiteral("german");
    ASSERT_TRUE(textfit::useLanguage("german"));
    s.start();
    PopupItem* popup = s.window->currentPopup();
    ASSERT_NE(popup, nullptr);
    const char* const text = "buildSize Z is error, please calibration z axis!";
    EXPECT_EQ(popup->title(), QCoreApplication::translate("MainWindow", "Error"));
    EXPECT_NE(popup->title(), QStringLiteral("Error"));
    EXPECT_EQ(popup->text(), QCoreApplication::translate("MainWindow", text));
    EXPECT_NE(popup->text(), QString::fromLatin1(text)) << "not translated";
    WindowTouch(s.window->scene()).saveRender("build_height_warning_german");
    ASSERT_TRUE(textfit::useLanguage("en_US"));
}

// An aborted job that the version file asks to resume: the print screen comes
// first on that file and the board gets none of the set-up codes.
TEST(MainWindowStartup, AbortQuitResumeOpensThePrintScreenAndSkipsTheSetUp)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    askForAbortQuitResume(s, "ON");
    s.start();
    ASSERT_TRUE(syncBoard(s));

    // The print screen came on the recorded file (the file is not there, so
    // its job has ended again since).
    EXPECT_NE(s.log().find("Construct MainWidget fileName /data/model/history/cube.gx"), std::string::npos);
    // The print screen talks to the board for its job; the start-up's own
    // set-up codes stay out.
    for (const std::string& line : boardCommands(s.board))
        for (const char* setUp : {"HC M127", "CX M144", "CX M145", "HC M133", "HC M301", "CX M50"})
            EXPECT_NE(line.rfind(setUp, 0), 0u) << line;
    EXPECT_EQ(s.log().find("maintenanceTip"), std::string::npos);
    // The version file's flag was acted on.
    EXPECT_NE(readFile(s.root.path("/opt/version.cfg")).find("AbortFlag=0"), std::string::npos);
}

TEST(MainWindowStartup, AbortQuitRecordInLowerCaseOpensNoPrintScreen)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    askForAbortQuitResume(s, "on");
    s.start();
    EXPECT_EQ(stackTypes(*s.window), std::vector<int>{1});
}

// A record of an earlier job than the one that was running (its end could
// not reset it) is not resumed: the build menu stays, the board gets its
// set-up, the operator reads why
// (<build>/renders/mainwindow_resume_record_other_job.png), and the record
// stays as it is.
TEST(MainWindowStartup, AbortQuitRecordOfAnEarlierJobIsRefusedAndTheOperatorReadsWhy)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    const std::string record = askForAbortQuitResume(s, "ON", "6");
    s.start();
    ASSERT_TRUE(syncBoard(s));

    EXPECT_EQ(stackTypes(*s.window), std::vector<int>{1});
    EXPECT_EQ(s.log().find("Construct MainWidget"), std::string::npos);
    EXPECT_TRUE(s.waitForBoard("HC M301 P200 I0.5 D150"));
    PopupItem* popup = s.window->currentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->text().contains(QStringLiteral("belongs to an earlier job"))) << popup->text().toStdString();
    EXPECT_EQ(readFile(s.root.path("/data/abortQuit")), record);
    EXPECT_NE(readFile(s.root.path("/opt/version.cfg")).find("AbortFlag=0"), std::string::npos);

    QImage image(1024, 600, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    s.window->scene()->render(&painter, QRectF(0, 0, 1024, 600), QRectF(0, 0, 1024, 600));
    painter.end();
    const QString dir = QString(ORVANE_BINARY_DIR) + "/renders";
    QDir().mkpath(dir);
    image.save(dir + "/mainwindow_resume_record_other_job.png");
}

TEST(MainWindowStartup, MaintenanceDueAtStartAsksAndTheAnswerIsKept)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->MainCount = 1;
    s.cfg->Maintennace = false;
    writeFile(s.root.path("/data/print-total-minutes"), "60000\r\n");
    s.start();
    ASSERT_TRUE(s.window->maintenanceReminderOpen());
    PopupItem* popup = s.window->currentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->popupType(), POPUP_LARGE_QUESTION);
    EXPECT_TRUE(popup->text().startsWith(QStringLiteral("Please lubricate and oil")));
    // "Yes" of the large question: maintained.
    emit popup->leftButton()->clicked();
    drain();
    EXPECT_FALSE(s.window->maintenanceReminderOpen());
    EXPECT_EQ(s.window->currentPopup(), nullptr);
    EXPECT_TRUE(s.cfg->Maintennace);
    EXPECT_EQ(s.cfg->MainCount, 2);
    EXPECT_NE(readFile(s.root.path("/opt/etc/config")).find("MainCount=2"), std::string::npos);
}

// A due reminder is not skipped for a power-loss record: refused at once
// (its line was never recorded), the reminder comes at the start; offered,
// the reminder comes once the question is answered. One case per process.
class MaintenanceBesideRecord : public ::testing::TestWithParam<bool> {};

TEST_P(MaintenanceBesideRecord, TheDueReminderIsAsked)
{
    const bool offered = GetParam();
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->MainCount = 1;
    s.cfg->Maintennace = false;
    s.cfg->PowerOff = true;
    s.cfg->PrintingPowerOff = true;
    s.cfg->FileName = QStringLiteral("/data/model/x.gx");
    writeFile(s.root.path("/data/print-total-minutes"), "60000\r\n");
    writeFile(s.root.path("/data/model/x.gx"), "G28\n");
    writeFile(s.root.path("/data/PowerOff"), std::string("PowerFlag:ON\r\nLineNum:") + (offered ? "12" : "")
                                                  + "\r\nFileName:/data/model/x.gx\r\nTempRight:0\r\nTempPlat:0\r\n"
                                                    "Speed:100\r\n");
    s.start();
    if (offered) {
        ASSERT_TRUE(s.window->resumeQuestionOpen());
        EXPECT_FALSE(s.window->maintenanceReminderOpen());
        emit s.window->currentPopup()->rightButton()->clicked(); // "No"
        drain();
    }
    EXPECT_TRUE(s.window->maintenanceReminderOpen());
    WindowTouch(s.window->scene())
        .saveRender(QStringLiteral("maintenance_beside_record_") + (offered ? "offered" : "refused"));
}

INSTANTIATE_TEST_SUITE_P(Record, MaintenanceBesideRecord, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Offered" : "Refused");
                         });

// The power-loss question's start-up heat waits until the cut job's file is
// known to fit what the record names: a file of the record's size that now
// holds other bytes, or a record whose line lies past the file's print lines
// (its comments and temperature lines take no number), heats nothing while
// the question waits; the recorded file heats to the record's temperature,
// also when the record names its last print line. One case per process.
struct HeatCase {
    const char* name;
    const char* nowHolds; // the file's bytes at the start; nullptr: the recorded ones
    const char* line;     // the record's line
    bool heats;
};
void PrintTo(const HeatCase& c, std::ostream* os) { *os << c.name; }
const char kRecordedJob[] = "; sliced\nM104 S210\nG90\nG1 X10 Y10 F3000\n"; // two print lines
const HeatCase kHeatCases[] = {
    {"TheRecordedOne", nullptr, "2", true},
    {"OtherBytesOfTheSameSize", "; sliced\nM104 S210\nG90\nG1 X11 Y10 F3000\n", "2", false},
    {"ALineBeyondTheFilesEnd", nullptr, "999999", false},
    {"ALineBeyondItsPrintLines", nullptr, "3", false},
};

class StartupHeat : public ::testing::TestWithParam<HeatCase> {};

TEST_P(StartupHeat, ComesOnlyForTheFileTheRecordNames)
{
    const HeatCase& c = GetParam();
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->PowerOff = true;
    s.cfg->PrintingPowerOff = true;
    s.cfg->FileName = QStringLiteral("/data/model/history/job.gcode");
    QDir().mkpath(QString::fromStdString(s.root.path("/data/model/history")));
    const std::string path = s.root.path("/data/model/history/job.gcode");
    writeFile(path, kRecordedJob);
    QFile recorded(QString::fromStdString(path));
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    const QString content = FILESNAMESPACE::jobContent(recorded, [] { return false; });
    recorded.close();
    ASSERT_FALSE(content.isEmpty());
    if (c.nowHolds) {
        ASSERT_EQ(std::string(c.nowHolds).size(), std::string(kRecordedJob).size());
        writeFile(path, c.nowHolds);
    }
    writeFile(s.root.path("/data/PowerOff"), std::string("PowerFlag:ON\r\nLineNum:") + c.line
                                                 + "\r\nFileName:/data/model/history/job.gcode\r\n"
                                                   "TempRight:210\r\nTempPlat:60\r\nSpeed:100\r\nContent:"
                                                 + content.toStdString() + "\r\n");
    s.start();
    ASSERT_TRUE(s.window->resumeQuestionOpen());
    if (c.heats) {
        EXPECT_TRUE(s.waitForBoard("CX M136 S210 T0")) << s.log();
    } else {
        // The file has been read (or the heat went): then nothing heated.
        ASSERT_TRUE(settle([&] {
            return s.log().find("nothing heats for the power-loss question") != std::string::npos
                   || hasLine(s.board.transcript(), "CX M136 S210 T0");
        })) << s.log();
        // Neither heater was given a target, nor did the head home.
        ASSERT_TRUE(syncBoard(s));
        static const QRegularExpression heatOrHome(QStringLiteral("^(CX M13[67] S[1-9]|HC G28)"));
        for (const std::string& l : s.board.transcript())
            EXPECT_FALSE(heatOrHome.match(QString::fromStdString(l)).hasMatch()) << l;
        EXPECT_TRUE(s.window->resumeQuestionOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(File, StartupHeat, ::testing::ValuesIn(kHeatCases),
                         [](const ::testing::TestParamInfo<HeatCase>& i) { return std::string(i.param.name); });

// Settings that cannot reach the file (the configuration's file system gone
// read-only) are told to the operator once, with the system's reason, however
// many saves fail after it.
TEST(MainWindowStartup, SettingsThatCannotBeSavedAreToldOnceWithTheReason)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    ReadOnlyFolder readOnly(QString::fromStdString(s.root.path("/opt/etc")));
    if (!readOnly.ok())
        GTEST_SKIP() << "needs root for a read-only bind mount";
    s.start();
    const QString told = QStringLiteral("The settings cannot be saved (Read-only file system). No print job can start.");
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() && s.window->currentPopup()->text() == told; }));
    WindowTouch(s.window->scene()).saveRender(QStringLiteral("settings_not_saved"));
    emit s.window->currentPopup()->leftButton()->clicked(); // "OK"
    drain();
    EXPECT_FALSE(s.cfg->saveSystem());
    EXPECT_FALSE(s.cfg->savePrinter());
    drain();
    EXPECT_TRUE(s.window->currentPopup() == nullptr || s.window->currentPopup()->text() != told);
    EXPECT_NE(s.log().find("cannot be saved (Read-only file system)"), std::string::npos);
}

TEST(MainWindowStartup, MaintenanceNotDueShowsNothing)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->MainCount = 1;
    writeFile(s.root.path("/data/print-total-minutes"), "59999\r\n");
    s.start();
    EXPECT_FALSE(s.window->maintenanceReminderOpen());
    EXPECT_EQ(s.window->currentPopup(), nullptr);
}

TEST(MainWindowStartup, MaintenanceDeclinedAsksAgainAfterTheReminderPeriod)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    writeFile(s.root.path("/data/print-total-minutes"), "60000\r\n");
    s.start();
    // A reminder period that cannot pass while the test looks (a short one
    // can run out during the checks on a busy machine).
    MainWindowIntervals intervals = quickIntervals();
    intervals.maintenanceReminder = 3600000;
    s.window->setIntervals(intervals);
    PopupItem* popup = s.window->currentPopup();
    ASSERT_NE(popup, nullptr);
    emit popup->rightButton()->clicked(); // "No"
    drain();
    EXPECT_FALSE(s.cfg->Maintennace);
    EXPECT_FALSE(s.window->maintenanceReminderOpen());
    QTimer* reminder = s.window->maintenanceTimer();
    ASSERT_NE(reminder, nullptr);
    EXPECT_TRUE(reminder->isActive());
    EXPECT_EQ(reminder->interval(), 3600000);
    // The period passes: the reminder asks again.
    reminder->start(1);
    EXPECT_TRUE(settle([&] { return s.window->maintenanceReminderOpen(); }));
}

} // namespace

namespace {

int brightPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) > 120;
    return n;
}

// The first screen as the user sees it (saved as <build>/renders/
// mainwindow_first_screen.png): the machine name in the status bar, the
// build menu's tiles (it has no title bar) and the tool bar are drawn over
// the background.
TEST(MainWindowStartup, FirstScreenIsDrawn)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    QImage image(1024, 600, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    s.window->scene()->render(&painter, QRectF(0, 0, 1024, 600), QRectF(0, 0, 1024, 600));
    painter.end();
    const QString dir = QString(ORVANE_BINARY_DIR) + "/renders";
    QDir().mkpath(dir);
    image.save(dir + "/mainwindow_first_screen.png");

    EXPECT_GT(brightPixels(image, QRect(5, 5, 200, 40)), 30);    // machine name
    EXPECT_GT(brightPixels(image, QRect(82, 330, 280, 48)), 30); // "List" tile title
    EXPECT_GT(brightPixels(image, QRect(372, 330, 280, 48)), 30); // storage tile title
    EXPECT_EQ(brightPixels(image, QRect(10, 60, 40, 40)), 0);    // no back button
    EXPECT_GT(brightPixels(image, QRect(880, 540, 80, 55)), 10); // setting button
}

// A job cut by the power before the board's first answer: its record names
// no line, so there is nothing to resume at. The start-up neither heats nor
// asks whether to continue (a "Yes" would print the job again from its
// first line on top of the part); the operator reads why instead
// (<build>/renders/mainwindow_resume_refused.png), and the record stays.
// The hidden files of downloads a power cut ended (a maker-cloud and a Polar
// Cloud job, a job's history copy) are gone once the program started, each named in the log; the
// models and the user's files that merely look like them stay as they were.
TEST(MainWindowStartup, DownloadsLeftByAPowerCutAreRemovedAtStart)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    // A history copy a power cut ended (between a job's records and its
    // copy) too.
    const std::vector<std::string> leftovers = {".cube.gcode.Qx81Ab.part", ".cube.gcode.7hT2kc.part",
                                                ".vase.gx.000aaa.part", "history/.cube.gcode.Hx91Zq.part"};
    const std::vector<std::string> kept = {"cube.gcode", "notes.part", ".cube.gcode.part.bak", "vase.gx.part",
                                           "history/cube.gcode"};
    for (const std::string& name : leftovers)
        writeFile(s.root.path("/data/model/" + name), std::string(5000, 'G'));
    for (const std::string& name : kept)
        writeFile(s.root.path("/data/model/" + name), "the user's " + name);
    s.start();
    ASSERT_TRUE(syncBoard(s));

    const std::string log = s.log();
    for (const std::string& name : leftovers) {
        EXPECT_NE(access(s.root.path("/data/model/" + name).c_str(), F_OK), 0) << name << " stayed";
        EXPECT_NE(log.find("removed /data/model/" + name), std::string::npos) << name << " not in the log";
    }
    for (const std::string& name : kept)
        EXPECT_EQ(readFile(s.root.path("/data/model/" + name)), "the user's " + name);
}

TEST(MainWindowStartup, CutJobWithoutALineIsNotOfferedAndTheOperatorReadsWhy)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    const std::string record =
        "PowerFlag:ON\r\nLineNum:\r\nFileName:/data/model/history/job.gcode\r\nTempRight:0\r\nTempPlat:0\r\n"
        "Speed:0\r\n";
    writeFile(s.root.path("/data/model/history/job.gcode"), "G28\nG1 X10\n");
    writeFile(s.root.path("/data/PowerOff"), record);
    s.cfg->PowerOff = true;
    s.cfg->PrintingPowerOff = true;
    s.cfg->FileName = QStringLiteral("/data/model/history/job.gcode");
    s.cfg->saveSystem();
    s.cfg->savePrinter();
    s.start();
    ASSERT_TRUE(syncBoard(s));

    EXPECT_FALSE(s.window->resumeQuestionOpen());
    PopupItem* popup = s.window->currentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->text().contains(QStringLiteral("cannot be resumed"))) << popup->text().toStdString();
    for (const std::string& line : boardCommands(s.board))
        EXPECT_EQ(line.find("M136"), std::string::npos) << line; // nothing heats
    EXPECT_EQ(readFile(s.root.path("/data/PowerOff")), record);

    QImage image(1024, 600, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    s.window->scene()->render(&painter, QRectF(0, 0, 1024, 600), QRectF(0, 0, 1024, 600));
    painter.end();
    const QString dir = QString(ORVANE_BINARY_DIR) + "/renders";
    QDir().mkpath(dir);
    image.save(dir + "/mainwindow_resume_refused.png");
}

// A job whose power-loss record cannot be written (a full /data) goes on
// without protection, and the operator reads so
// (<build>/renders/mainwindow_no_protection.png).
TEST(MainWindowStartup, JobWithoutPowerLossProtectionIsShown)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    emit qmsdk::Singleton<Printer>::instance()->sig_powerLossNotice(PowerLossProtectionOff);
    drain();
    PopupItem* popup = s.window->currentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->text().contains(QStringLiteral("no power-loss protection"))) << popup->text().toStdString();

    QImage image(1024, 600, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    s.window->scene()->render(&painter, QRectF(0, 0, 1024, 600), QRectF(0, 0, 1024, 600));
    painter.end();
    const QString dir = QString(ORVANE_BINARY_DIR) + "/renders";
    QDir().mkpath(dir);
    image.save(dir + "/mainwindow_no_protection.png");
}

} // namespace

// The maker cloud's identity carries the printer's Ethernet hardware address
// in its MAC field and, as its version, the program version the About page
// shows and the update check sends.
TEST(MainWindowStartup, CloudIdentityHasTheMacAndTheProgramVersion)
{
    ASSERT_TRUE(enterPrivateNetwork());
    ASSERT_TRUE(addPrivateInterface("eth0", "10.9.8.7/24", "02:11:22:33:44:55"));
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->SoftwareVer = QStringLiteral("1.0.0"); // a record older than the program
    s.cfg->Version = QStringLiteral("1.0.0");
    s.start();
    EXPECT_EQ(s.services.cloudInfo.MAC, "02:11:22:33:44:55");
    EXPECT_EQ(s.services.cloudInfo.Version, "1.2.7");
    EXPECT_EQ(s.services.cloudInfo.Version, s.cfg->softwareVersion().toStdString());
}

} // namespace
