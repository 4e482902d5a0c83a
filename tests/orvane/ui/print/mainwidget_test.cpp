// The print status screen on the simulated machine: the main window opens it
// on a file, it homes, heats and prints through the board simulator, and is
// driven by taps through the rotated view and by the remote route of the
// main window. The board's transcript, the clouds' stand-ins (recording test
// services) and the counters are what the tests read back.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ctime>

#include "Comm.h"
#include "HeatingProgressItem.h"
#include "ImageItem.h"
#include "MainWidget.h"
#include "MainWindowKit.h"
#include "PopupItem.h"
#include "PowerSavingModeFile.h"
#include "PrintWork.h"
#include "Printer.h"
#include "ScreenTestKit.h"
#include "SmallDisk.h"
#include "TextFit.h"
#include "TextItem.h"
#include "Tool.h"
#include "Utils.h"
#include "WrappedTextItem.h"
#include "printTotalminutesFile.h"

namespace ORVANE_TEST_UNIT {

PrivateMounts privateMounts; // the read-only settings and /data of a case

namespace {

using Lines = std::vector<std::string>;

Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }
PopupManager* popups() { return qmsdk::Singleton<PopupManager>::instance(); }

// A ".gx" file: header (print time, filament), a picture, then the G-code.
std::string gxFile(const std::string& gcode, quint32 printTime)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(0xff3080c0u);
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QByteArray b(60, '\0');
    memcpy(b.data(), "xgcode 1.0\n", 11);
    const auto put32 = [&b](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char(v >> (8 * i));
    };
    put32(16, 60);
    put32(20, 60);
    put32(24, quint32(60 + picture.size()));
    put32(28, printTime);
    put32(32, 1500);
    return (b + picture + QByteArray::fromStdString(gcode)).toStdString();
}

// A job long enough to be paused and aborted in the middle: short moves the
// board takes some time for.
std::string longJob(int moves)
{
    std::string text = ";right_extruder_material: PETG\nM104 S230\nM140 S70\n;layer_count: 2\n;layer:0\nG90\n";
    for (int i = 0; i < moves; ++i)
        text += std::string("G1 X") + (i % 2 ? "20" : "30") + " Y20 E" + std::to_string(i) + " F3000\n";
    return text;
}

// The short fixture of the print-loop tests with its head in slicer order
// (temperatures before the layer count, where the head reader stops).
std::string shortJob()
{
    std::string text = readFile(std::string(ORVANE_SOURCE_DIR) + "/tests/common/printer/gcode/short.gcode");
    const std::string head = ";layer_count: 3\nM140 S60\nM104 S210\n";
    text.replace(text.find(head), head.size(), "M140 S60\nM104 S210\n;layer_count: 3\n");
    return text;
}

// The power-loss record of "job.gcode" (or another job) cut at the given
// line; with a job number and content, of the current layout.
int writeCutJobRecord(const char* line, const QString& job = "/data/model/history/job.gcode",
                      const QString& jobNumber = QString(), const QString& content = QString())
{
    FILESNAMESPACE::PowerOffRecord rec = FILESNAMESPACE::CPowerSavingModeFile::defaultRecord();
    rec.PowerFlag = "ON";
    rec.LineNum = line;
    rec.FileName = job;
    rec.TempRight = 210;
    rec.TempPlat = 60;
    rec.Speed = 100;
    rec.JobNumber = jobNumber;
    rec.Content = content;
    return FILESNAMESPACE::CPowerSavingModeFile::instance()->writeFile(rec);
}

// The configuration of a printer whose job on `job` was cut by the power
// (its number, when given, the one counted last).
void configureCutJob(Config* cfg, const QString& job, int jobNumber = -1)
{
    cfg->PowerOff = true;
    cfg->PrintingPowerOff = true;
    cfg->FileName = job;
    if (jobNumber >= 0)
        cfg->JobNumber = jobNumber;
    cfg->saveSystem();
    cfg->savePrinter();
}

// A window on a fresh machine, the screen opened on a file as the preview
// (or a remote request) opens it.
class PrintScreen : public StartedWindow {
public:
    bool begin(const char* timeScale = "0")
    {
        if (!boardUp)
            return false;
        board.control(std::string("time-scale ") + timeScale);
        start();
        return true;
    }
    QString put(const std::string& name, const std::string& content)
    {
        writeFile(root.path("/data/model/" + name), content);
        return QString::fromStdString("/data/model/" + name);
    }
    MainWidget* open(const QString& file)
    {
        window->slot_widgetChanged(WIDGET_PRINT, file);
        screen = dynamic_cast<MainWidget*>(window->currentWidget());
        return screen;
    }
    // A long job opened and printing (the board moves at the time scale).
    MainWidget* printing(const std::string& name)
    {
        MainWidget* opened = open(put(name, longJob(3000)));
        return opened && status(4) ? opened : nullptr;
    }
    bool until(const std::function<bool()>& pred, int ms = 90000) { return settle(pred, ms); }
    // The printer in status s, and the open screen done with that status:
    // the job's thread stores the status first and its report reaches the
    // screen queued, a moment later.
    bool status(int s)
    {
        const QString shown = s == 4 ? QStringLiteral("Printing") : s == 6 ? QStringLiteral("Paused") : QString();
        return until([&] {
            return printer()->status() == s && (!screen || shown.isEmpty() || screen->statusText()->text() == shown);
        });
    }
    bool closed() { return until([&] { drain(); return screen.isNull(); }); }
    void tap(QGraphicsItem* item) { SceneFinger(window->scene()).tap(item); }
    void render(const char* name) { SceneFinger(window->scene()).saveRender(name); }
    PopupItem* popup() { return window->currentPopup(); }
    // Whether every command the program gave so far has reached the board
    // (one given after them has).
    bool boardCaughtUp()
    {
        printer()->sendCmd(QStringLiteral("M117 sync"));
        return waitForBoard("CX M117 sync");
    }
    // Answers the newest popup with its left button ("Yes", "Ok").
    void answerLeft()
    {
        PopupItem* p = popup();
        ASSERT_NE(p, nullptr);
        tap(p->leftButton());
        drain();
    }
    // Whether the board was told to home or to heat (a target above 0).
    bool movedOrHeated() const
    {
        static const QRegularExpression heat(QStringLiteral("^CX M13[67] S[1-9]"));
        for (const std::string& l : board.transcript())
            if (l.rfind("HC G28", 0) == 0 || heat.match(QString::fromStdString(l)).hasMatch())
                return true;
        return false;
    }
    Lines numbered() const
    {
        Lines out;
        for (const std::string& l : board.transcript())
            if (l.rfind("HC N", 0) == 0)
                out.push_back(l.substr(3));
        return out;
    }
    long count(const std::string& line) const
    {
        const Lines t = board.transcript();
        return std::count(t.begin(), t.end(), line);
    }
    long indexOf(const std::string& line) const
    {
        const Lines t = board.transcript();
        return std::find(t.begin(), t.end(), line) - t.begin();
    }
    QStringList polarCalls() const
    {
        QStringList calls = services.polar->calls;
        calls.removeAll(QStringLiteral("start"));
        return calls;
    }
    QPointer<MainWidget> screen;
};

} // namespace

// The states before the print begins with a capital like the others, and
// every state the screen shows, and the job's time, reads whole in every
// language. The states
// are set on an open screen between two turns of the event loop, so the
// job's own reports do not change them meanwhile.
TEST(PrintScreen, ItsStatesReadWholeInEveryLanguage)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin("5"));
    MainWidget* screen = s.printing("long.gcode");
    ASSERT_NE(screen, nullptr) << s.log();
    const struct {
        int status;
        const char* source;
    } states[] = {{1, "Idle"}, {2, "preparing"}, {3, "heating"}, {4, "Printing"}};
    textfit::inEveryLanguage(s.cfg, [&](const char* code) {
        for (const auto& state : states) {
            screen->slot_printerStatusChanged(MyPrinterStatus(state.status), MyPrinterStatus(4));
            TextItem* text = screen->statusText();
            EXPECT_EQ(text->text(), QCoreApplication::translate("MainWidget", state.source));
            EXPECT_FALSE(text->text().at(0).isLower()) << text->text().toStdString();
            EXPECT_TRUE(textfit::showsWhole(text)) << textfit::describe(text);
            if (state.status == 2 || state.status == 3)
                SceneFinger(s.window->scene()).saveRender(QString("printscreen_%1_%2").arg(state.source, code));
        }
        // The time of the job, elapsed and remaining, with two-digit hours
        // and minutes: shown whole, not cut after its label.
        for (const char* label : {"Build Time: ", "Remain Time: "}) {
            TextItem* time = screen->timeText();
            time->setText(QCoreApplication::translate("MainWidget", label) + formatDuration(99 * 3600 + 58 * 60));
            EXPECT_TRUE(textfit::showsWhole(time)) << textfit::describe(time);
        }
        SceneFinger(s.window->scene()).saveRender(QString("printscreen_time_%1").arg(code));
    });
}

// The job's share done reads one way in each language, from the screen's
// making to its last report: the first 0 and every report after it in the
// same translated form ("0 %" in German, "0%" in Chinese).
TEST(PrintScreen, ItsPercentReadsOneWayInEveryLanguage)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin("5"));
    s.put("long.gcode", longJob(3000));
    textfit::inEveryLanguage(s.cfg, [&](const char* code) {
        // Drawn in the window's own screen's place, for its render.
        MainWidget screen(QStringLiteral("/data/model/long.gcode"), s.window->rootItem());
        screen.setGeometry(QRectF(0, 50, 1024, 480));
        s.window->currentWidget()->setVisible(false);
        const QString form = QCoreApplication::translate("MainWidget", "%1%");
        EXPECT_EQ(screen.percentText()->text(), form.arg(0));
        for (int d : {0, 505, 1000}) {
            screen.slot_printProgressChanged(d);
            EXPECT_EQ(screen.percentText()->text(), form.arg(d / 10)) << d;
            EXPECT_TRUE(textfit::showsWhole(screen.percentText())) << textfit::describe(screen.percentText());
        }
        s.render(QString("printscreen_percent_%1").arg(code).toUtf8().constData());
        s.window->currentWidget()->setVisible(true);
        EXPECT_EQ(std::string(code) == "german" || std::string(code) == "french" || std::string(code) == "spanish",
                  screen.percentText()->text() == QStringLiteral("100 %"))
            << screen.percentText()->text().toStdString();
    });
}

// A short plain file printed to completion from the screen: homing first,
// every numbered line of the file, one end of the job, the screen closed,
// the clouds told, and the automatic shutdown after it.
TEST(PrintScreen, GcodeFilePrintsToCompletionAndTheScreenCloses)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin());
    s.cfg->ShutDown = true;
    // Held in its homing while the preparing screen is looked at: on a busy
    // machine the job could otherwise be past it before the file's name shows.
    ASSERT_EQ(s.board.control("ready hold"), "ok");
    MainWidget* screen = s.open(s.put("short.gcode", shortJob()));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(printer()->status(), 2);
    EXPECT_EQ(screen->statusText()->text(), QStringLiteral("preparing"));
    ASSERT_TRUE(s.until([&] { return screen->fileNameText()->text() == QStringLiteral("short"); }));
    EXPECT_EQ(screen->layerText()->text(), QStringLiteral("0"));
    EXPECT_FALSE(screen->infoButton()->isVisible());
    s.render("printscreen_preparing");
    ASSERT_EQ(s.board.control("ready auto"), "ok");

    ASSERT_TRUE(s.closed()) << s.log();
    EXPECT_EQ(stackTypes(*s.window), std::vector<int>{1});
    const Lines expected = {"N1 G90",          "N2 M82",          "N3 G92 E0",          "N4 G1 Z0.3 F420",
                            "N5 G1 X10 Y10 F3000", "N6 G1 X20 Y10 E1.5", "N7 G1 X30 Y20 E2.5", "N8 M106 S128",
                            "N9 G92 E0",       "N10 G1 Z0.6 F420", "N11 G1 X10 Y20 E0.8", "N12 G1 X11",
                            "N13 G90",         "N14 G1 X10 Y10 E1.2", "N15 M107",         "N16 M84"};
    EXPECT_EQ(s.numbered(), expected);
    // The head was stopped, heated for the file and homed before the first line.
    EXPECT_LT(s.indexOf("CX M112"), s.indexOf("HC G28"));
    EXPECT_LT(s.indexOf("CX M136 S210 T0"), s.indexOf("HC G28"));
    EXPECT_LT(s.indexOf("HC G28"), s.indexOf("HC N1 G90"));
    // One end of the job: parked once, heaters off once, then the screen's
    // closing commands.
    EXPECT_EQ(s.count("HC G1 Y173 F4800"), 1);
    EXPECT_EQ(s.count("CX M136 S0 T0"), 1);
    EXPECT_LT(s.indexOf("HC G1 Y173 F4800"), s.indexOf("HC M18"));
    EXPECT_EQ(s.count("HC M652"), 0);
    // The clouds heard the job start and its completion.
    EXPECT_EQ(s.services.network.cloudReports,
              (QStringList{"busy|/data/model/short.gcode|printing", "ready||completed", "ready||", "ready||"}));
    EXPECT_EQ(s.polarCalls(), (QStringList{"resume", "complete"})) << s.log();
    EXPECT_EQ(printer()->status(), 1);
    EXPECT_NE(s.log().find("Destruct MainWidget"), std::string::npos);
    // A completed job with automatic shutdown on: the countdown (test
    // length) ends with the power-off request to the board.
    EXPECT_NE(s.log().find("slot_printerPrintEnd->abort = 0"), std::string::npos);
    EXPECT_TRUE(s.waitForBoard("CX M888"));
}

// A ".gx" job: the head's material and layers, the header's time, the end
// accounting (filament counter, time in the finished message) and the
// screen in its states, rendered.
TEST(PrintScreen, GxJobShowsItsHeadAndIsAccountedAtTheEnd)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin("5")); // heating outlasts the homing wait
    s.cfg->FilamentUsed = QStringLiteral("1.00");
    std::string gcode = ";right_extruder_material: PETG\nM104 S230 T0\nM140 S70\n;layer_count: 2\nG90\nG92 E0\n";
    gcode += ";layer:0\nG1 X10 Y10 E700 F3000\n;layer:1\nG1 X20 Y10 E1500 F3000\n";
    for (int i = 0; i < 400; ++i)
        gcode += "G1 X" + std::to_string(10 + i % 20) + " Y10 F3000\n";
    MainWidget* screen = s.open(s.put("cube.gx", gxFile(gcode, 3600)));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(s.until([&] { return screen->filamentText()->text() == QStringLiteral("PETG"); }));
    EXPECT_EQ(screen->layerText()->text(), QStringLiteral("0/2"));
    EXPECT_EQ(screen->timeText()->text(), QStringLiteral("Remain Time: ") + formatDuration(3600));
    EXPECT_TRUE(s.waitForBoard("CX M136 S230 T0"));
    EXPECT_TRUE(s.waitForBoard("CX M137 S70"));

    ASSERT_TRUE(s.until([&] { return !s.screen || screen->statusText()->text() == QStringLiteral("heating"); }));
    ASSERT_FALSE(s.screen.isNull()) << s.log();
    EXPECT_TRUE(screen->infoButton()->isVisible());
    s.render("printscreen_heating");

    // The finished screen, seen as the job's end reaches the window.
    bool finishedSeen = false;
    QObject::connect(printer(), &Printer::sig_printerPrintEnd, screen, [&](int, int) {
        finishedSeen = true;
        EXPECT_EQ(screen->statusText()->text(), QStringLiteral("Idle"));
        EXPECT_EQ(screen->percentText()->text(), QStringLiteral("100%"));
        EXPECT_EQ(screen->layerText()->text(), QStringLiteral("2/2"));
        EXPECT_EQ(screen->timeText()->text(), QStringLiteral("Remain Time: ") + formatDuration(0));
        EXPECT_FALSE(screen->pauseButton()->isEnabled());
        s.render("printscreen_finished");
    });
    ASSERT_TRUE(s.closed()) << s.log();
    EXPECT_TRUE(finishedSeen);
    // Every command line of the G-code after the header, numbered in order.
    const Lines sent = s.numbered();
    ASSERT_EQ(sent.size(), 404u);
    EXPECT_EQ(Lines(sent.begin(), sent.begin() + 4),
              (Lines{"N1 G90", "N2 G92 E0", "N3 G1 X10 Y10 E700 F3000", "N4 G1 X20 Y10 E1500 F3000"}));
    EXPECT_EQ(sent.back(), "N404 G1 X29 Y10 F3000");
    // The header's estimate is the job's time; 1.5 m of filament were used.
    PopupItem* done = s.popup();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->text(), QStringLiteral("Printing finished, time used ") + formatDuration(3600)
                                + QStringLiteral("\nContinue printing or not?"));
    // The duration is one piece on the popup: no line ends inside it.
    const QStringList lines = textfit::wrappedLines(done->messageItem()->textShown(), done->messageItem()->pointSize(),
                                                    false, int(done->messageItem()->boundingRect().width()));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.contains(formatDuration(3600)); }))
        << lines.join(" | ").toStdString();
    s.render("printscreen_finished_popup");
    EXPECT_EQ(s.cfg->FilamentUsed, QStringLiteral("2.50"));
    EXPECT_EQ(s.services.network.cloudReports.value(1), QStringLiteral("ready||completed"));
}

// Pause, resume and abort with the screen's own buttons; the abort asks
// first, and the job ends aborted (the board is stopped, the head lifted).
TEST(PrintScreen, PauseResumeAndAbortFromTheButtons)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin("5"));
    MainWidget* screen = s.printing("long.gcode");
    ASSERT_NE(screen, nullptr) << s.log();
    ASSERT_TRUE(s.until([&] { return screen->pauseButton()->isEnabled() && s.numbered().size() > 20; }));
    s.render("printscreen_printing");

    s.tap(screen->pauseButton());
    EXPECT_EQ(screen->statusText()->text(), QStringLiteral("Pausing..."));
    EXPECT_FALSE(screen->pauseButton()->isEnabled());
    ASSERT_TRUE(s.status(6)) << s.log();
    EXPECT_EQ(screen->statusText()->text(), QStringLiteral("Paused"));
    EXPECT_TRUE(screen->pauseButton()->isEnabled());
    s.render("printscreen_paused");
    const size_t sentWhilePaused = s.numbered().size();

    s.tap(screen->pauseButton());
    ASSERT_TRUE(s.status(4)) << s.log();
    ASSERT_TRUE(s.until([&] { return s.numbered().size() > sentWhilePaused + 20; }));

    s.tap(screen->abortButton());
    PopupItem* question = s.popup();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), QStringLiteral("Are you sure to abort printing?"));
    s.answerLeft();
    ASSERT_TRUE(s.closed());
    EXPECT_EQ(stackTypes(*s.window), std::vector<int>{1});
    EXPECT_TRUE(s.waitForBoard("HC G28 Z"));
    EXPECT_LT(s.indexOf("HC M652"), s.indexOf("HC G28 Z"));
    EXPECT_EQ(s.count("HC M18"), 0);
    EXPECT_EQ(s.count("HC G1 Y173 F4800"), 0); // aborted: no parking
    const QStringList& reports = s.services.network.cloudReports;
    EXPECT_TRUE(reports.contains(QStringLiteral("busy|/data/model/long.gcode|paused")));
    EXPECT_EQ(reports.count(QStringLiteral("busy|/data/model/long.gcode|printing")), 2); // start, resume
    EXPECT_TRUE(reports.contains(QStringLiteral("busy||canceled")));
    EXPECT_FALSE(reports.contains(QStringLiteral("ready||completed")));
    const QStringList polar = s.polarCalls();
    EXPECT_TRUE(polar.contains(QStringLiteral("pause")));
    EXPECT_TRUE(polar.contains(QStringLiteral("cancel")));
    EXPECT_FALSE(polar.contains(QStringLiteral("complete")));
}

// The remote route: the LAN server's and the clouds' pause, continue and
// abort reach the screen through the main window.
// Stop and "Yes" on the screen while the job's first homing runs (its G28
// held by the ready line, both targets already set): the job ends with both
// targets at 0, as the board itself holds them and reports them.
TEST(PrintScreen, AStopDuringTheFirstHomingLeavesBothTargetsAtZero)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin());
    ASSERT_EQ(s.board.control("ready hold"), "ok");
    MainWidget* screen = s.open(s.put("long.gcode", longJob(200)));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(s.until([&] { return printer()->motionMode() == 4 && boardTargets(s.board) == "230/70"; }))
        << boardTargets(s.board);
    s.tap(screen->abortButton());
    s.answerLeft();
    ASSERT_TRUE(s.closed());
    ASSERT_EQ(s.board.control("ready auto"), "ok");
    EXPECT_TRUE(s.until([&] {
        return boardTargets(s.board) == "0/0" && printer()->targetTemperature(0) == 0
            && printer()->targetTemperature(2) == 0;
    }, 60000)) << boardTargets(s.board);
}

struct RemoteCase {
    const char* name;
    std::function<QObject*(TestServices&)> source;
};
void PrintTo(const RemoteCase& c, std::ostream* os) { *os << c.name; }

class PrintScreenRemote : public ::testing::TestWithParam<RemoteCase> {};

TEST_P(PrintScreenRemote, PauseContinueAbort)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin("5"));
    QObject* source = GetParam().source(s.services);
    const bool lan = source == s.services.listener;
    const QString file = s.put("remote.gcode", longJob(3000));
    // A remote job starts over the build menu; the screen opens on top.
    // The clients live in threads of their own: their signals are emitted
    // here, as a client's thread would, and reach the window queued.
    if (lan)
        emit s.services.listener->sig_printFile(file);
    else
        QMetaObject::invokeMethod(source, "sig_cloudstartprint", Qt::DirectConnection, Q_ARG(QString, file));
    drain();
    s.screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(s.screen, nullptr);
    EXPECT_FALSE(printer()->printEnded());
    ASSERT_TRUE(s.status(4)) << s.log();

    // A continue while printing changes nothing.
    QMetaObject::invokeMethod(source, lan ? "sig_printContinue" : "sig_cloudprintresume", Qt::DirectConnection);
    drain();
    EXPECT_EQ(printer()->status(), 4);

    QMetaObject::invokeMethod(source, lan ? "sig_printPause" : "sig_cloudprintpause", Qt::DirectConnection);
    ASSERT_TRUE(s.status(6)) << s.log();
    QMetaObject::invokeMethod(source, lan ? "sig_printContinue" : "sig_cloudprintresume", Qt::DirectConnection);
    ASSERT_TRUE(s.status(4)) << s.log();
    QMetaObject::invokeMethod(source, lan ? "sig_printAbort" : "sig_cloudprintcancel", Qt::DirectConnection);
    ASSERT_TRUE(s.closed());
    // A network job leaves for the build menu and is marked ended.
    EXPECT_EQ(stackTypes(*s.window), std::vector<int>{1});
    EXPECT_TRUE(printer()->printEnded());
    EXPECT_TRUE(s.waitForBoard("HC G28 Z"));
    // Printing (3, sent as "resume" by the client) at the start, the pause,
    // the resume and the loop's printing again, the cancel.
    EXPECT_EQ(s.polarCalls(), (QStringList{"resume", "pause", "resume", "resume", "cancel"}));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PrintScreenRemote,
    ::testing::Values(RemoteCase{"Lan", [](TestServices& t) -> QObject* { return t.listener; }},
                      RemoteCase{"MakerCloud", [](TestServices& t) -> QObject* { return t.cloud; }},
                      RemoteCase{"PolarCloud", [](TestServices& t) -> QObject* { return t.polar; }}),
    [](const ::testing::TestParamInfo<RemoteCase>& info) { return std::string(info.param.name); });

// The LAN's resume asked while its pause is on its way (the board hangs as
// the pause's question reaches it: the board is asked again, and the head
// has not parked yet) is answered ok, and is taken: once the pause is in
// place, the job comes back and prints on. Asked at once (before the print
// loop has taken the pause in) or once the board was asked.
struct OnTheWayCase {
    const char* name;
    bool onceAsked; // the resume comes once the pause's question has reached the board
};
void PrintTo(const OnTheWayCase& c, std::ostream* os) { *os << c.name; }

class ResumeWhileThePauseIsOnItsWay : public ::testing::TestWithParam<OnTheWayCase> {};

TEST_P(ResumeWhileThePauseIsOnItsWay, IsTaken)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin("5"));
    ASSERT_EQ(s.board.control("hang-at M38 1500"), "ok");
    emit s.services.listener->sig_printFile(s.put("remote.gcode", longJob(3000)));
    drain();
    s.screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(s.screen, nullptr);
    ASSERT_TRUE(s.status(4)) << s.log();

    emit s.services.listener->sig_printPause();
    ASSERT_TRUE(s.until([] { return printer()->status() == 5; })) << s.log();
    if (GetParam().onceAsked)
        ASSERT_TRUE(s.waitForBoard("CX M38"));
    ASSERT_EQ(printer()->status(), 5) << "the pause was in place before the resume came";
    emit s.services.listener->sig_printContinue();
    ASSERT_TRUE(s.status(4)) << s.log();
    emit s.services.listener->sig_printAbort();
    ASSERT_TRUE(s.closed());
}

INSTANTIATE_TEST_SUITE_P(PrintScreen, ResumeWhileThePauseIsOnItsWay,
                         ::testing::Values(OnTheWayCase{"AtOnce", false}, OnTheWayCase{"OnceTheBoardIsAsked", true}),
                         [](const ::testing::TestParamInfo<OnTheWayCase>& i) { return std::string(i.param.name); });

// Filament runs out at a line: the screen pauses once, refuses to resume
// while the sensor still reports it, cools the nozzle on a long pause, and
// re-heats to the job's target when resumed after a refill.
TEST(PrintScreen, FilamentRunOutPausesAndBlocksTheResumeUntilRefilled)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin("5"));
    s.cfg->FilamentR = true;
    MainWidget* screen = s.printing("runout.gcode");
    ASSERT_NE(screen, nullptr) << s.log();
    ASSERT_EQ(s.board.control("runout 40").substr(0, 2), "ok");
    ASSERT_TRUE(s.status(6)) << s.log();
    PopupItem* note = s.popup();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("Right Filament usedup"));
    s.answerLeft();

    // The long pause: the nozzle is switched off, the target kept.
    screen->slot_stopExtruderTemp();
    EXPECT_TRUE(s.waitForBoard("CX M136 S0 T0"));
    EXPECT_TRUE(printer()->reheatOnResume());

    s.tap(screen->pauseButton());
    note = s.popup();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("Filament usedup"));
    EXPECT_EQ(printer()->status(), 6);
    s.answerLeft();

    ASSERT_EQ(s.board.control("filament ok").substr(0, 2), "ok");
    const long heats = s.count("CX M136 S230 T0");
    // The flag clears with the first report without run-out.
    ASSERT_TRUE(s.until([&] { return printer()->filamentStatus().contains(QStringLiteral("State:T")); }));
    s.tap(screen->pauseButton());
    EXPECT_EQ(s.popup(), nullptr);
    EXPECT_TRUE(s.until([&] { return s.count("CX M136 S230 T0") == heats + 1; }));
    ASSERT_TRUE(s.status(4)) << s.log();
    EXPECT_FALSE(printer()->reheatOnResume());
    // One run-out, one pause.
    EXPECT_EQ(s.services.network.cloudReports.count(QStringLiteral("busy|/data/model/runout.gcode|paused")), 1);
    printer()->abortPrint();
}

// Where the head stands (X, Y, Z) as each frame the board executed ends,
// played from its last homing on: the landing and the file's moves are
// absolute moves, which is what this follows. Empty before a homing.
std::vector<std::array<double, 3>> headAfterEachFrame(const Lines& executed, long* homedAt)
{
    std::vector<std::array<double, 3>> out(executed.size());
    *homedAt = -1;
    std::array<double, 3> at = {0, 0, 0};
    for (size_t i = 0; i < executed.size(); ++i) {
        QStringList words = QString::fromStdString(executed[i]).mid(3).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty() && words.first().startsWith(QLatin1Char('N')))
            words.removeFirst();
        const QString code = words.value(0);
        if (code == QLatin1String("G28")) {
            at = {0, 0, 0};
            *homedAt = long(i);
        } else if (code == QLatin1String("G1") || code == QLatin1String("G0")) {
            for (const QString& w : words.mid(1))
                for (int a = 0; a < 3; ++a)
                    if (w.startsWith(QLatin1Char("XYZ"[a])))
                        at[size_t(a)] = w.mid(1).toDouble();
        }
        out[i] = at;
    }
    return out;
}

// A job of "job.gcode" (the configuration's last, number 3) cut at line 10
// by the program's own end: the abortQuit record the next start resumes by
// itself (with the file's content when given; at another line when given).
void writeAbortQuitJob(PrintScreen& s, const QString& content = QString(), const std::string& line = "10")
{
    writeFile(s.root.path("/opt/version.cfg"), "[VersionInfo]\nAbortFlag=1\n");
    {
        std::lock_guard<std::recursive_mutex> lock(s.cfg->mutex());
        s.cfg->JobNumber = 3;
        s.cfg->saveSystem();
    }
    std::string record = "AbortFlag:ON\r\nLineNum:" + line + "\r\nFileName:/data/model/history/job.gcode\r\nCurExtruder:0\r\n"
                         "ExtruderFlag:OFF\r\nLastExtruder:0\r\nM3Abort:OFF\r\nSingleStop:0\r\nJobNumber:3\r\n";
    if (!content.isEmpty())
        record += "Content:" + content.toStdString() + "\r\n";
    writeFile(s.root.path("/data/abortQuit"), record);
}

// An aborted job that the start-up resumes from its record, on a board that
// restarted while the program was down (it has homed nothing since): the
// program cannot know what the board did meanwhile, so the resume heats,
// homes and comes back onto the part from above, as a power-loss resume
// does; the recorded line then runs once, from where the file had the head.
TEST(PrintScreen, AbortQuitResumeHomesAndLandsOnTheRecordedLine)
{
    PrintScreen s;
    ASSERT_TRUE(s.boardUp);
    s.board.control("time-scale 0");
    ASSERT_EQ(s.board.control("power-cut").rfind("ok", 0), 0u);
    ASSERT_NE(s.board.control("state").find(" homed:-"), std::string::npos) << s.board.control("state");
    writeFile(s.root.path("/data/model/history/job.gcode"), shortJob());
    writeAbortQuitJob(s);
    s.start();
    s.screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(s.screen, nullptr);
    EXPECT_EQ(s.screen->fileName(), QStringLiteral("/data/model/history/job.gcode"));
    s.render("mainwidget_abortquit_resuming");
    ASSERT_TRUE(s.closed()) << s.log();
    // The only stop is the one at the job's end.
    EXPECT_GT(s.indexOf("CX M112"), s.indexOf("HC N16 M84"));
    // The nozzle was hot before the homing: the head's temperatures are the
    // job's (the start-up cleared the power-loss ones).
    EXPECT_LT(s.indexOf("CX M136 S210 T0"), s.indexOf("HC G28"));

    // From the board's executed log: the homing ran before the recorded
    // line, and the head stood where the file had it before that line (the
    // end of line 7, at the first layer's height), came down onto it from
    // above, and line 10 took it to the second layer's height.
    const Lines executed = s.board.executed();
    const long n10 = std::find(executed.begin(), executed.end(), "HC N10 G1 Z0.6 F420") - executed.begin();
    ASSERT_LT(n10, long(executed.size())) << "line 10 never ran";
    EXPECT_EQ(std::count(executed.begin(), executed.end(), "HC N10 G1 Z0.6 F420"), 1);
    long homedAt = -1;
    const auto head = headAfterEachFrame(executed, &homedAt);
    ASSERT_GE(homedAt, 0) << "the board never homed";
    EXPECT_LT(homedAt, n10);
    const auto before = head[size_t(n10 - 1)];
    EXPECT_EQ(before, (std::array<double, 3>{30, 20, 0.3}));
    EXPECT_EQ(head[size_t(n10)], (std::array<double, 3>{30, 20, 0.6}));
    double highest = 0;
    for (long i = homedAt; i < n10; ++i)
        highest = std::max(highest, head[size_t(i)][2]);
    EXPECT_GT(highest, 0.3 + 4) << "the head never came down onto the part from above";
    EXPECT_NE(s.board.control("state").find(" homed:XYZ"), std::string::npos);
    // The file's lines from the recorded one on, each once; the landing's
    // first move carries the number of the last line laid before it.
    EXPECT_EQ(s.numbered(), (Lines{"N9 G1 Z5.30 F420", "N10 G1 Z0.6 F420", "N11 G1 X10 Y20 E0.8", "N12 G1 X11",
                                   "N13 G90", "N14 G1 X10 Y10 E1.2", "N15 M107", "N16 M84"}));
    FILESNAMESPACE::AbortQuitRecord after;
    FILESNAMESPACE::CPowerAbortQuitFile::instance()->readFile(after);
    EXPECT_EQ(after.AbortFlag, QStringLiteral("OFF"));
    EXPECT_FALSE(printer()->abortQuitFlag());
}

// The program comes back after its death to a board whose sensor still
// reports a run-out: the abort-quit resume asks the board before anything
// heats or moves and holds the job with a question. "No" leaves the job,
// its record kept; "Yes" once filament is loaded resumes it, the head lifted
// clear before the homing.
class AbortQuitResumeOnARunOut : public ::testing::TestWithParam<bool> {};

TEST_P(AbortQuitResumeOnARunOut, WaitsForTheOperator)
{
    const bool loaded = GetParam();
    PrintScreen s;
    ASSERT_TRUE(s.boardUp);
    s.board.control("time-scale 0");
    ASSERT_EQ(s.board.control("filament out"), "ok");
    writeFile(s.root.path("/data/model/history/job.gcode"), shortJob());
    {
        std::lock_guard<std::recursive_mutex> lock(s.cfg->mutex());
        s.cfg->FilamentR = true;
        s.cfg->savePrinter();
    }
    writeAbortQuitJob(s);
    const std::string record = readFile(s.root.path("/data/abortQuit"));
    s.start();
    s.screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(s.screen, nullptr);
    ASSERT_TRUE(s.until([&] {
        PopupItem* p = s.popup();
        return p && p->text() == QStringLiteral("The filament ran out. Load filament, then continue printing?");
    })) << s.log();
    s.render("mainwidget_abortquit_runout");
    ASSERT_TRUE(s.boardCaughtUp());
    EXPECT_FALSE(s.movedOrHeated()) << ::testing::PrintToString(s.board.transcript());
    EXPECT_EQ(s.count("HC G91"), 0);
    EXPECT_TRUE(s.numbered().empty());
    if (!loaded) {
        s.tap(s.popup()->rightButton());
        ASSERT_TRUE(s.closed()) << s.log();
        ASSERT_TRUE(s.boardCaughtUp());
        EXPECT_FALSE(s.movedOrHeated());
        EXPECT_TRUE(s.numbered().empty());
        EXPECT_EQ(readFile(s.root.path("/data/abortQuit")), record);
        EXPECT_FALSE(printer()->abortQuitFlag());
        return;
    }
    ASSERT_EQ(s.board.control("filament ok"), "ok");
    s.answerLeft();
    ASSERT_TRUE(s.closed()) << s.log();
    EXPECT_LT(s.indexOf("HC G1 Z10 F420"), s.indexOf("HC G28"));
    EXPECT_LT(s.indexOf("HC G1 Z10 F420"), s.indexOf("CX M136 S210 T0"));
    EXPECT_LT(s.indexOf("HC N16 M84"), long(s.board.transcript().size()));
}

INSTANTIATE_TEST_SUITE_P(PrintScreen, AbortQuitResumeOnARunOut, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "LoadedAndYes" : "No");
                         });

// A resume whose homing the board never confirms (each of its G28s meets a
// hang) ends before any line of it runs; the cut job is still the one to
// resume: its record keeps its line, and nothing believes the next job of
// that file is its resume. Both roads: the abort-quit record the program
// resumes by itself, and the power-loss record "Yes" resumes.
class UnprovenResumeHoming : public ::testing::TestWithParam<bool> {};

TEST_P(UnprovenResumeHoming, KeepsTheCutJobsRecord)
{
    const bool abortQuit = GetParam();
    PrintScreen s;
    ASSERT_TRUE(s.boardUp);
    s.board.control("time-scale 1");
    s.board.control("temp e 210");
    s.board.control("temp b 60");
    ASSERT_EQ(s.board.control("hang-at G28 1500 3"), "ok");
    writeFile(s.root.path("/data/model/history/job.gcode"), shortJob());
    if (abortQuit) {
        writeAbortQuitJob(s);
        s.start();
    } else {
        configureCutJob(s.cfg, QStringLiteral("/data/model/history/job.gcode"));
        writeCutJobRecord("10");
        s.start();
        ASSERT_TRUE(s.window->resumeQuestionOpen());
        s.answerLeft();
    }
    s.screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(s.screen, nullptr);
    ASSERT_TRUE(s.closed()) << s.log();
    const Lines sent = s.board.transcript();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "HC G28"), 3) << s.log();
    EXPECT_TRUE(s.numbered().empty()) << ::testing::PrintToString(s.numbered());
    EXPECT_NE(s.log().find("its homing was not confirmed"), std::string::npos) << s.log();
    if (abortQuit) {
        FILESNAMESPACE::AbortQuitRecord after;
        FILESNAMESPACE::CPowerAbortQuitFile::instance()->readFile(after);
        // The resume ended: its record keeps the line but says so, for a
        // resume the operator asks for, never one taken up unasked.
        EXPECT_EQ(after.AbortFlag, QStringLiteral("OFF"));
        EXPECT_EQ(after.LineNum, QStringLiteral("10"));
        EXPECT_FALSE(printer()->abortQuitFlag()) << "the next job of the file would be taken for its resume";
    } else {
        FILESNAMESPACE::PowerOffRecord after;
        FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(after);
        EXPECT_EQ(after.PowerFlag, QStringLiteral("ON"));
        EXPECT_EQ(after.LineNum, QStringLiteral("10"));
        // The next start asks again.
        std::lock_guard<std::recursive_mutex> lock(s.cfg->mutex());
        EXPECT_TRUE(s.cfg->PrintingPowerOff);
    }
}

INSTANTIATE_TEST_SUITE_P(PrintScreen, UnprovenResumeHoming, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AbortQuit" : "PowerLoss");
                         });

// A job cut by a power failure: the program offers the resume at start, "Yes"
// opens this screen, which heats the nozzle past 150 degrees before homing,
// and the loop returns to the recorded line.
TEST(PrintScreen, PowerCutResumeHeatsHomesAndReturnsToTheRecordedLine)
{
    PrintScreen s;
    ASSERT_TRUE(s.boardUp);
    s.board.control("time-scale 20");
    writeFile(s.root.path("/data/model/history/job.gcode"), shortJob());
    configureCutJob(s.cfg, QStringLiteral("/data/model/history/job.gcode"));
    writeCutJobRecord("5");
    s.start();
    ASSERT_TRUE(s.window->resumeQuestionOpen());
    s.answerLeft();
    s.screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(s.screen, nullptr);
    ASSERT_TRUE(s.until([&] { return s.screen && s.screen->statusText()->text() == QStringLiteral("heating"); }));
    EXPECT_TRUE(s.waitForBoard("CX M136 S210 T0"));
    ASSERT_TRUE(s.closed()) << s.log();
    // Homing came only once the nozzle was hot.
    EXPECT_TRUE(hasLine(s.board.transcript(), "HC G28"));
    const Lines sent = s.numbered();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "N4 G1 Z5.30 F420");
    EXPECT_EQ(sent.back(), "N16 M84");
    FILESNAMESPACE::PowerOffRecord after;
    FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(after);
    EXPECT_EQ(after.PowerFlag, QStringLiteral("OFF"));
}

// A job cut by a power failure whose record is of the older six-line
// layout, for a file whose head names the layer count before its
// temperatures (the head reader stops at the layer count): the resume heats
// to what its record says and returns to the recorded line; the file's head
// is not the question.
TEST(PrintScreen, PowerCutResumeHeatsToItsRecordWhateverTheHeadGives)
{
    PrintScreen s;
    ASSERT_TRUE(s.boardUp);
    s.board.control("time-scale 20");
    writeFile(s.root.path("/data/model/history/job.gcode"),
              readFile(std::string(ORVANE_SOURCE_DIR) + "/tests/common/printer/gcode/short.gcode"));
    configureCutJob(s.cfg, QStringLiteral("/data/model/history/job.gcode"));
    writeFile(s.root.path("/data/PowerOff"), "PowerFlag:ON\r\nLineNum:5\r\nFileName:/data/model/history/job.gcode\r\n"
                                             "TempRight:215\r\nTempPlat:65\r\nSpeed:100\r\n");
    s.start();
    ASSERT_TRUE(s.window->resumeQuestionOpen());
    s.answerLeft();
    s.screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(s.screen, nullptr);
    ASSERT_TRUE(s.closed()) << s.log();
    EXPECT_EQ(s.log().find("gives no extruder temperature"), std::string::npos);
    EXPECT_LT(s.indexOf("CX M136 S215 T0"), s.indexOf("HC G28"));
    EXPECT_LT(s.indexOf("CX M137 S65"), s.indexOf("HC G28"));
    const Lines sent = s.numbered();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "N4 G1 Z5.30 F420");
    EXPECT_EQ(sent.back(), "N16 M84");
}

// The cut job's file no longer holds the recorded job: bytes of the same
// size but another model (the record carries the content), or, with a
// record of the previous layout that carries none, a file put in its place
// after the record was last written. "Yes" is refused with its reason
// before anything heats or moves, and the record stays.
struct ReplacedFile {
    const char* name;
    bool recordCarriesContent;
};
class ResumeOfAReplacedFile : public ::testing::TestWithParam<ReplacedFile> {};

TEST_P(ResumeOfAReplacedFile, IsRefusedBeforeAnythingHeats)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin("20"));
    const std::string job = "/data/model/history/job.gcode";
    const std::string cut = shortJob();
    writeFile(s.root.path(job), cut);
    QString content;
    {
        QFile f(QString::fromStdString(s.root.path(job)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        content = FILESNAMESPACE::jobContent(f, [] { return false; });
    }
    configureCutJob(s.cfg, QString::fromStdString(job), 3);
    ASSERT_GT(writeCutJobRecord("5", QString::fromStdString(job), "3",
                                GetParam().recordCarriesContent ? content : QString()),
              0);
    const std::string record = readFile(s.root.path("/data/PowerOff"));
    // The record was last written while the cut job printed, a while ago.
    {
        const std::string path = s.root.path("/data/PowerOff");
        struct timespec times[2];
        clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec -= 600;
        times[1] = times[0];
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    // Another model of the same name and size, put in place later.
    std::string other = cut;
    other.replace(other.find("X30 Y20"), 7, "X31 Y21");
    ASSERT_EQ(other.size(), cut.size());
    writeFile(s.root.path(job), other);
    printer()->grantPowerOffResume();
    MainWidget* screen = s.open(QString::fromStdString(job));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(s.closed()) << s.log();
    PopupItem* popup = s.popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->text().contains(QStringLiteral("another model"))) << popup->text().toStdString();
    ASSERT_TRUE(s.boardCaughtUp());
    EXPECT_FALSE(s.movedOrHeated());
    EXPECT_TRUE(s.numbered().empty());
    EXPECT_EQ(readFile(s.root.path("/data/PowerOff")), record);
}

INSTANTIATE_TEST_SUITE_P(Records, ResumeOfAReplacedFile,
                         ::testing::Values(ReplacedFile{"WithItsContent", true}, ReplacedFile{"OfThePreviousLayout", false}),
                         [](const ::testing::TestParamInfo<ReplacedFile>& i) { return std::string(i.param.name); });

// The abort-quit resume of a file another model of the same size replaced
// while the program was down: refused with its reason before anything heats
// or moves; the record stays.
TEST(PrintScreen, AbortQuitResumeOfAReplacedFileIsRefusedBeforeAnythingHeats)
{
    PrintScreen s;
    ASSERT_TRUE(s.boardUp);
    s.board.control("time-scale 0");
    const std::string job = "/data/model/history/job.gcode";
    const std::string cut = shortJob();
    writeFile(s.root.path(job), cut);
    QString content;
    {
        QFile f(QString::fromStdString(s.root.path(job)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        content = FILESNAMESPACE::jobContent(f, [] { return false; });
    }
    std::string other = cut;
    other.replace(other.find("X30 Y20"), 7, "X31 Y21");
    writeFile(s.root.path(job), other);
    writeAbortQuitJob(s, content);
    const std::string record = readFile(s.root.path("/data/abortQuit"));
    s.start();
    s.screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_TRUE(s.closed()) << s.log();
    ASSERT_TRUE(s.boardCaughtUp());
    EXPECT_FALSE(s.movedOrHeated());
    EXPECT_TRUE(s.numbered().empty());
    EXPECT_EQ(readFile(s.root.path("/data/abortQuit")), record);
}

// A record whose line lies past the end of its file's print lines (the
// short job has 16; its comments and temperature lines take no number): on
// either road the resume is refused with its reason before anything heats or
// moves, and the record stays. The power-loss road is asked and answered
// "Yes"; the abort-quit road starts by itself.
enum class Road { PowerLoss, AbortQuit };
struct PastEndRecord {
    const char* name;
    Road road;
    const char* line;
};
void PrintTo(const PastEndRecord& c, std::ostream* os) { *os << c.name; }
const PastEndRecord kPastEndRecords[] = {
    {"PowerLossFarBeyond", Road::PowerLoss, "999999"},
    {"PowerLossOnePast", Road::PowerLoss, "17"},
    {"AbortQuitFarBeyond", Road::AbortQuit, "999999"},
    {"AbortQuitOnePast", Road::AbortQuit, "17"},
};

class ResumeOfALinePastTheEnd : public ::testing::TestWithParam<PastEndRecord> {};

TEST_P(ResumeOfALinePastTheEnd, IsRefusedBeforeAnythingHeats)
{
    const PastEndRecord& c = GetParam();
    PrintScreen s;
    ASSERT_TRUE(s.boardUp);
    s.board.control("time-scale 0");
    const std::string job = "/data/model/history/job.gcode";
    writeFile(s.root.path(job), shortJob());
    const std::string recordFile = c.road == Road::PowerLoss ? "/data/PowerOff" : "/data/abortQuit";
    if (c.road == Road::PowerLoss) {
        configureCutJob(s.cfg, QString::fromStdString(job), 3);
        ASSERT_GT(writeCutJobRecord(c.line, QString::fromStdString(job), "3"), 0);
    } else {
        writeAbortQuitJob(s, QString(), c.line);
    }
    const std::string record = readFile(s.root.path(recordFile));
    s.start();
    if (c.road == Road::PowerLoss) {
        ASSERT_TRUE(s.window->resumeQuestionOpen());
        s.answerLeft();
    }
    // The print screen opened on the file (it may have been refused and
    // gone already) and checked it.
    s.screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_TRUE(s.closed()) << s.log();
    EXPECT_NE(s.log().find("the resume of /data/model/history/job.gcode compares its file"), std::string::npos)
        << s.log();
    PopupItem* popup = s.popup();
    ASSERT_NE(popup, nullptr);
    // What it found, that nothing was resumed, and what the operator can do.
    const QString told = QStringLiteral("Not resumed: the record's line %1 is past the file's end (16 lines). Put "
                                        "the file back, or print it anew.")
                             .arg(QLatin1String(c.line));
    EXPECT_TRUE(popup->text().contains(told)) << popup->text().toStdString();
    // The log gives the reason the screen gives, never another one.
    if (c.road == Road::PowerLoss) {
        const std::string refused = "power-loss resume refused (" + std::to_string(int(PowerLossPastEnd)) + "): ";
        const size_t at = s.log().find(refused);
        ASSERT_NE(at, std::string::npos) << s.log();
        const std::string reason = s.log().substr(at + refused.size(), s.log().find('\n', at) - at - refused.size());
        EXPECT_EQ(reason, told.toStdString()) << s.log();
    }
    s.render(("mainwidget_resume_past_end_" + std::string(c.name)).c_str());
    ASSERT_TRUE(s.boardCaughtUp());
    EXPECT_FALSE(s.movedOrHeated()) << ::testing::PrintToString(s.board.transcript());
    EXPECT_TRUE(s.numbered().empty());
    EXPECT_EQ(readFile(s.root.path(recordFile)), record);
    EXPECT_FALSE(printer()->abortQuitFlag());
}

INSTANTIATE_TEST_SUITE_P(Records, ResumeOfALinePastTheEnd, ::testing::ValuesIn(kPastEndRecords),
                         [](const ::testing::TestParamInfo<PastEndRecord>& i) { return std::string(i.param.name); });

namespace {

// A cut job's file of at least tens of megabytes (its lines, then a sparse
// hole read as zeros), and its power-loss record (granted, with the content
// of the file as it is now). Grown until comparing it with its record takes
// long enough to stand out from the machine's own pauses: *reference is how
// long that comparison takes here, on this machine in this run (the quicker
// of two readings: the first read of a hole is the slower one).
void writeLargeCutJob(PrintScreen& s, const std::string& job, qint64* reference)
{
    const std::string path = s.root.path(job);
    writeFile(path, shortJob());
    QString content;
    const auto timedContent = [&] {
        QFile f(QString::fromStdString(path));
        if (!f.open(QIODevice::ReadOnly))
            return qint64(-1);
        QElapsedTimer took;
        took.start();
        content = FILESNAMESPACE::jobContent(f, [] { return false; });
        return took.elapsed();
    };
    const qint64 largest = qint64(1) << 30;
    for (qint64 size = qint64(48) << 20;;) {
        ASSERT_EQ(::truncate(path.c_str(), size), 0);
        ASSERT_GE(timedContent(), 0);
        *reference = timedContent();
        ASSERT_GE(*reference, 0);
        if (*reference >= 800 || size >= largest)
            break;
        // The comparison's time grows with the size: the next size is the
        // one this reading points at for 1000 ms, so that one more step
        // mostly ends the search (each step reads its file twice), and at
        // least twice this one.
        size = std::min(largest, std::max(2 * size, size * 1000 / std::max<qint64>(*reference, 1)));
    }
    ASSERT_FALSE(content.isEmpty());
    configureCutJob(s.cfg, QString::fromStdString(job), 3);
    ASSERT_GT(writeCutJobRecord("5", QString::fromStdString(job), "3", content), 0);
    printer()->grantPowerOffResume();
}

// The longest pause between two turns of a timer on the GUI thread, from its
// start on.
class GuiTurns {
public:
    GuiTurns()
    {
        m_since.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_since.restart());
        });
        m_timer.start(5);
    }
    qint64 longest() const { return std::max(m_longest, m_since.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

} // namespace

// A resume compares its whole file with its record before anything heats,
// and the GUI thread never waits for that read: while the screen checks a
// large file its timers keep turning (no pause near the time the comparison
// takes), and the file, replaced by another of its size, is refused as
// before, nothing heated or moved, the record kept. The check ran on the GUI
// thread, which stood still for as long as it read.
TEST(PrintScreen, AResumesContentCheckLeavesTheGuiThreadTurning)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin("20"));
    const std::string job = "/data/model/history/job.gcode";
    qint64 reference = 0;
    ASSERT_NO_FATAL_FAILURE(writeLargeCutJob(s, job, &reference));
    const std::string record = readFile(s.root.path("/data/PowerOff"));
    // Another model of the same size: its last byte differs.
    {
        QFile f(QString::fromStdString(s.root.path(job)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(f.size() - 1));
        ASSERT_EQ(f.write("x", 1), 1);
    }
    GuiTurns turns;
    MainWidget* screen = s.open(QString::fromStdString(job));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(s.closed()) << s.log();
    EXPECT_LT(turns.longest() * 2, reference) << "the GUI thread stood " << turns.longest()
                                              << " ms; the comparison takes " << reference << " ms";
    PopupItem* popup = s.popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->text().contains(QStringLiteral("another model"))) << popup->text().toStdString();
    ASSERT_TRUE(s.boardCaughtUp());
    EXPECT_FALSE(s.movedOrHeated());
    EXPECT_EQ(readFile(s.root.path("/data/PowerOff")), record);
}

// The window, and the print screen with it, goes while the screen's resume
// compares its file: the comparison's answer, an accepting one, reaches
// nothing; nothing heats or moves.
TEST(PrintScreen, AResumeCheckEndsUnheardWhenItsScreenGoes)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin("20"));
    const std::string job = "/data/model/history/job.gcode";
    qint64 reference = 0;
    ASSERT_NO_FATAL_FAILURE(writeLargeCutJob(s, job, &reference));
    ASSERT_NE(s.open(QString::fromStdString(job)), nullptr);
    ASSERT_TRUE(s.until([&] { return s.log().find("compares its file with its record") != std::string::npos; }));
    s.window.reset();
    // Until the comparison has ended (the pool holds no work of it), and
    // whatever it posted has been run.
    QThreadPool::globalInstance()->waitForDone();
    drain();
    EXPECT_TRUE(printer()->isIdle());
    EXPECT_FALSE(s.movedOrHeated());
    EXPECT_TRUE(s.numbered().empty());
}

// The board restarts by itself while a resume heats the nozzle before its
// homing (no job's thread exists yet): the resume ends, its screen goes, the
// printer is idle again and nothing homes; the board holds targets of 0 and
// the record stays for a later resume.
TEST(PrintScreen, ABoardRestartDuringAResumesHeatingEndsItIdle)
{
    PrintScreen s;
    ASSERT_TRUE(s.boardUp);
    writeFile(s.root.path("/data/model/history/job.gcode"), shortJob());
    configureCutJob(s.cfg, QStringLiteral("/data/model/history/job.gcode"));
    writeCutJobRecord("5");
    s.start();
    ASSERT_TRUE(s.window->resumeQuestionOpen());
    // The nozzle heats slowly: the resume waits for 150 degrees.
    ASSERT_EQ(s.board.control("time-scale 0.2"), "ok");
    s.answerLeft();
    s.screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(s.screen, nullptr);
    ASSERT_TRUE(s.until([&] { return s.screen && s.screen->statusText()->text() == QStringLiteral("heating"); }));
    EXPECT_TRUE(s.waitForBoard("CX M136 S210 T0"));
    ASSERT_EQ(s.board.control("power-cut").rfind("ok", 0), 0u);
    ASSERT_TRUE(s.closed()) << "status " << printer()->status();
    EXPECT_TRUE(printer()->isIdle());
    EXPECT_TRUE(s.until([&] { return boardTargets(s.board) == "0/0"; })) << boardTargets(s.board);
    EXPECT_FALSE(hasLine(s.board.transcript(), "HC G28"));
    FILESNAMESPACE::PowerOffRecord after;
    FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(after);
    EXPECT_EQ(after.PowerFlag, QStringLiteral("ON"));
}

// A job whose name holds a colon (the LAN server takes such names) resumes
// at its recorded line like any other: its record names it whole.
TEST(PrintScreen, PowerCutResumeOfANameWithAColonReturnsToTheRecordedLine)
{
    PrintScreen s;
    ASSERT_TRUE(s.boardUp);
    s.board.control("time-scale 20");
    const QString job = QStringLiteral("/data/model/history/tube:1.gcode");
    writeFile(s.root.path(job.toStdString()), shortJob());
    configureCutJob(s.cfg, job);
    writeCutJobRecord("5", job);
    s.start();
    ASSERT_TRUE(s.window->resumeQuestionOpen());
    s.answerLeft();
    s.screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(s.screen, nullptr);
    ASSERT_TRUE(s.closed()) << s.log();
    const Lines sent = s.numbered();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "N4 G1 Z5.30 F420");
    EXPECT_EQ(sent.back(), "N16 M84");
}

// The cut job the operator chose to resume, with a record that holds no line
// (cut before the board's first answer): the screen refuses it with a
// message and leaves. Nothing homes or prints (never the job again from its
// first line on top of the part), and the record stays as it was.
TEST(PrintScreen, AcceptedResumeWithoutALineIsRefusedNotStartedOver)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin("20"));
    const std::string job = "/data/model/history/job.gcode";
    writeFile(s.root.path(job), shortJob());
    s.cfg->PowerOff = true;
    s.cfg->PrintingPowerOff = true;
    s.cfg->FileName = QString::fromStdString(job);
    s.cfg->saveSystem();
    writeCutJobRecord("");
    const std::string record = readFile(s.root.path("/data/PowerOff"));
    // As the main window opens it on the operator's "Yes".
    printer()->grantPowerOffResume();
    MainWidget* screen = s.open(QString::fromStdString(job));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(s.closed()) << s.log();
    PopupItem* popup = s.popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->text().contains(QStringLiteral("cannot be resumed"))) << popup->text().toStdString();
    ASSERT_TRUE(s.boardCaughtUp());
    EXPECT_TRUE(s.numbered().empty());
    EXPECT_FALSE(hasLine(s.board.transcript(), "HC G28"));
    EXPECT_EQ(readFile(s.root.path("/data/PowerOff")), record);
    EXPECT_FALSE(s.cfg->PrintingPowerOff);
}

// A power-loss record left "ON" names another job: a job on a different file
// is a fresh job. It homes without the resume's heating wait and prints from
// its own first line, never from the old job's line.
TEST(PrintScreen, PowerLossRecordOfAnotherFileIsNotResumed)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin("20"));
    s.cfg->PowerOff = true;
    s.cfg->PrintingPowerOff = true;
    s.cfg->FileName = QStringLiteral("/data/model/history/job.gcode");
    s.cfg->saveSystem();
    writeCutJobRecord("12");
    MainWidget* screen = s.open(s.put("other.gcode", shortJob()));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(s.closed()) << s.log();
    const Lines sent = s.numbered();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "N1 G90");
    EXPECT_EQ(sent.back(), "N16 M84");
    EXPECT_EQ(sent.size(), 16u);
    EXPECT_EQ(s.log().find("line = 12"), std::string::npos);
}

// A file whose head gives no extruder temperature cannot be printed: the job
// is refused before anything homes or heats, and the operator reads why on
// the screen the job leaves behind.
TEST(PrintJob, NoExtruderTemperatureFailsWithAMessage)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin());
    MainWidget* screen = s.open(s.put("cold.gcode", "M140 S60\n;layer_count: 1\nG90\nG1 X10 Y10 F3000\n"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(s.closed()) << s.log();
    PopupItem* shown = s.popup();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QStringLiteral("The print file gives no extruder temperature"));
    EXPECT_TRUE(shown->isVisible());
    s.render("printscreen_no_extruder_temperature");
    EXPECT_TRUE(s.numbered().empty());
    EXPECT_NE(s.log().find("The print file gives no extruder temperature"), std::string::npos);
    EXPECT_TRUE(s.waitForBoard("CX M137 S0"));
    EXPECT_FALSE(s.movedOrHeated());
    EXPECT_EQ(stackTypes(*s.window), std::vector<int>{1});
}

// A file the printer cannot print is refused on the screen for its own
// reason, not for the temperature its head could not give: a .gx header
// whose G-code would start past the file's end, and lines ended by carriage
// returns alone, a .gx whose G-code would start inside its preview image
// (which reads as a head asking for 210 degrees). Nothing homes, heats or
// reaches the board as a print line.
struct RefusedOnScreen {
    const char* name;
    const char* file;
    std::string (*bytes)();
    const char* text;
};
const RefusedOnScreen kRefusedOnScreen[] = {
    {"GxOffsetPastTheEnd", "past.gx",
     [] {
         std::string b = gxFile("M104 S210 T0\nG90\nG1 X10 Y10 F3000\n", 60);
         for (int i = 0; i < 4; ++i)
             b[24 + i] = char((100000u >> (8 * i)) & 0xff);
         return b;
     },
     "The print file's header is damaged: its G-code would start at byte 100000, past the file's end"},
    {"GxOffsetInItsImage", "image.gx",
     [] {
         // The small image's bytes, from the offset on, read as G-code
         // lines; the G-code's offset lies before the large image.
         std::string b = gxFile("M104 S210 T0\nG90\nG1 X10 Y10 F3000\n", 60);
         const std::string head = "\nM104 S210 T0\nM140 S60\n;layer_count: 1\n";
         b.replace(70, head.size(), head);
         for (int i = 0; i < 4; ++i) {
             b[20 + i] = char((120u >> (8 * i)) & 0xff);
             b[24 + i] = char((70u >> (8 * i)) & 0xff);
         }
         return b;
     },
     "The print file's header is damaged: its G-code would start at byte 70, inside the header or a preview image"},
    {"CarriageReturnsOnly", "cr.gcode", [] { return std::string("M104 S210 T0\rG90\rG1 X10 Y10 F3000\r"); },
     "The print file's lines end in carriage returns without line feeds: nothing of it can be printed"},
};

class PrintJobRefused : public ::testing::TestWithParam<int> {};

TEST_P(PrintJobRefused, ForItsOwnReason)
{
    const RefusedOnScreen& c = kRefusedOnScreen[GetParam()];
    PrintScreen s;
    ASSERT_TRUE(s.begin());
    MainWidget* screen = s.open(s.put(c.file, c.bytes()));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(s.closed()) << s.log();
    PopupItem* shown = s.popup();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->text().startsWith(QString::fromUtf8(c.text))) << shown->text().toStdString();
    s.render((std::string("printscreen_refused_") + c.name).c_str());
    EXPECT_TRUE(s.numbered().empty());
    EXPECT_EQ(s.log().find("gives no extruder temperature"), std::string::npos);
    EXPECT_TRUE(s.waitForBoard("CX M137 S0"));
    EXPECT_FALSE(s.movedOrHeated());
}

INSTANTIATE_TEST_SUITE_P(Files, PrintJobRefused, ::testing::Range(0, 3),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(kRefusedOnScreen[i.param].name); });

// With the settings and /data both read-only while a job prints, its end
// can be recorded nowhere, and the next start would offer to continue it:
// the operator is told so as the job ends, in a popup that stays.
TEST(PrintScreen, AnEndRecordedNowhereIsToldAtOnce)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin());
    {
        std::lock_guard<std::recursive_mutex> lock(s.cfg->mutex());
        s.cfg->PowerOff = true;
        s.cfg->savePrinter();
    }
    ASSERT_EQ(s.board.control("hold-line 40"), "ok");
    MainWidget* screen = s.open(s.put("nowhere.gcode", longJob(200)));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(s.until([&] { return s.numbered().size() >= 40; }));
    ReadOnlyFolder settings(QString::fromStdString(s.root.path("/opt/etc")));
    ReadOnlyFolder data(QString::fromStdString(s.root.path("/data")));
    if (!settings.ok() || !data.ok())
        GTEST_SKIP() << "needs root for a read-only bind mount";
    ASSERT_EQ(s.board.control("hold-line 0"), "ok");
    ASSERT_TRUE(s.closed());
    const QString told = QStringLiteral("The end of this print could not be recorded: the storage cannot be "
                                        "written. If the next start offers to continue it, answer No.");
    QStringList shown;
    const bool found = s.until([&] {
        drain();
        PopupItem* p = s.popup();
        if (!p)
            return false;
        if (p->text() == told)
            return true;
        shown << p->text();
        s.tap(p->leftButton());
        return false;
    });
    ASSERT_TRUE(found) << shown.join(" | ").toStdString();
    EXPECT_TRUE(s.popup()->isVisible());
    s.render("printscreen_end_not_recorded");
    settings.release();
    data.release();
}

// A short file as a common slicer writes it (81 lines): the layer count in
// capitals after the start block, and an end block that switches the
// heaters off.
std::string slicerJob()
{
    std::string text = ";FLAVOR:Marlin\n;Filament used: 0.12m\n;Generated with a slicer\nM140 S60\nM105\nM190 S60\nM104 S210\nM105\nM109 S210\n"
                       "M82 ;absolute extrusion mode\nG28 ;Home\nG92 E0\n;LAYER_COUNT:3\n";
    double e = 0;
    for (int layer = 0; layer < 3; ++layer) {
        text += ";LAYER:" + std::to_string(layer) + "\n";
        text += "G0 F6000 X80 Y80 Z" + std::to_string(0.2 * (layer + 1)).substr(0, 3) + "\n";
        for (int i = 0; i < 18; ++i) {
            e += 0.5;
            text += std::string("G1 F1800 X") + (i % 2 ? "80" : "100") + " Y" + std::to_string(80 + i) + " E"
                    + std::to_string(e).substr(0, 5) + "\n";
        }
    }
    text += "M140 S0\nM107\nG91\nG1 E-2 F2700\nG1 E-2 Z0.2 F2400\nG90\nM104 S0\nM84\n";
    return text;
}

// The README's power-cut recipe writes its job with sim/gcode/longjob.
std::string recipeJob()
{
    std::vector<std::string> lines;
    myexec(ORVANE_SOURCE_DIR "/sim/gcode/longjob --layers 2 --size 20", lines);
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    return text;
}

struct SlicerFile {
    const char* name;
    std::function<std::string()> text;
};

void PrintTo(const SlicerFile& c, std::ostream* os) { *os << c.name; }

class SlicerFiles : public ::testing::TestWithParam<SlicerFile> {};

// Files as slicers and the README's recipe write them print from the screen:
// heated to the head's nozzle temperature, every line of the file sent, no
// refusal.
TEST_P(SlicerFiles, PrintFromTheScreen)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin());
    // Written inside the machine's root: the shell runner maps its programs there.
    const std::string text = GetParam().text();
    ASSERT_FALSE(text.empty());
    MainWidget* screen = s.open(s.put("job.gcode", text));
    ASSERT_NE(screen, nullptr);
    // The head's nozzle target on the ring.
    ASSERT_TRUE(s.until([&] { return screen->fileNameText()->text() == QStringLiteral("job"); }));
    EXPECT_EQ(screen->jobHead().extruderTemp, 210);
    s.render((std::string("printscreen_slicer_") + GetParam().name).c_str());
    ASSERT_TRUE(s.closed()) << s.log();
    EXPECT_EQ(s.log().find("gives no extruder temperature"), std::string::npos);
    EXPECT_TRUE(hasLine(s.board.transcript(), "CX M136 S210 T0"));
    // The last move of the file before its end block (which may be relative,
    // and is sent rewritten) reached the board.
    std::string lastMove;
    for (const QString& l : QString::fromStdString(text).split(QLatin1Char('\n'))) {
        if (l.startsWith(QLatin1String("G91")) || l.startsWith(QLatin1String(";end gcode")))
            break;
        if (l.startsWith(QLatin1String("G1 ")) || l.startsWith(QLatin1String("G0 ")))
            lastMove = l.section(QLatin1Char(';'), 0, 0).trimmed().toStdString();
    }
    const Lines sent = s.numbered();
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [&](const std::string& l) {
        return l.size() > lastMove.size() && l.compare(l.size() - lastMove.size(), lastMove.size(), lastMove) == 0;
    })) << lastMove;
}

INSTANTIATE_TEST_SUITE_P(Heads, SlicerFiles,
                         ::testing::Values(SlicerFile{"CapitalLayerCountAndEndBlock", slicerJob},
                                           SlicerFile{"PowerCutRecipeLongJob", recipeJob}),
                         [](const ::testing::TestParamInfo<SlicerFile>& i) { return std::string(i.param.name); });

TEST(SlicerFile, IsAsShortAsTheOneThatFailed)
{
    const std::string text = slicerJob();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 81);
}

// Temperatures from the rings: the extruder answer changes the target and
// the board's heater; the right-hand button changes nothing.
TEST(PrintScreen, RingsAdjustTheTargets)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin("5"));
    MainWidget* screen = s.printing("temps.gcode");
    ASSERT_NE(screen, nullptr) << s.log();
    s.tap(screen->extruderRing());
    PopupItem* p = s.popup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->title(), QStringLiteral("Adjust Temperature"));
    popups()->setPopupValue(250);
    s.tap(p->rightButton());
    drain();
    EXPECT_EQ(s.popup(), nullptr);
    EXPECT_EQ(screen->jobHead().extruderTemp, 230);
    EXPECT_EQ(s.count("CX M136 S250 T0"), 0);
    s.tap(screen->platformRing());
    ASSERT_NE(s.popup(), nullptr);
    popups()->setPopupValue(90);
    s.answerLeft();
    EXPECT_TRUE(s.waitForBoard("CX M137 S90"));
    EXPECT_EQ(printer()->presetTemperature(2), 90);
    // The screen follows the board's reports: one sent before the board took
    // the new target still reads the old one.
    EXPECT_TRUE(s.until([&] { return screen->jobHead().platformTemp == 90; }))
        << screen->jobHead().platformTemp;
    printer()->abortPrint();
}

// The window torn down under a running job (printing, or held at the ready
// line) takes the job with it there and then: a program that has left its
// event loop never runs a deferred deletion, and a print screen left to one
// would run its job on into the process's exit. The job is stopped on the
// board and the printer is idle once the window is gone.
class PrintScreenTornDown : public ::testing::TestWithParam<bool> {};

TEST_P(PrintScreenTornDown, WithItsWindowEndsTheJobAtOnce)
{
    const bool heldAtTheReadyLine = GetParam();
    PrintScreen s;
    ASSERT_TRUE(s.begin("5"));
    MainWidget* screen = s.printing("long.gcode");
    ASSERT_NE(screen, nullptr) << s.log();
    // Held, the job's next line waits for the ready line to read 0.
    if (heldAtTheReadyLine)
        ASSERT_EQ(s.board.control("ready hold"), "ok");
    const size_t mark = s.board.transcript().size();
    s.window.reset(); // no turn of the event loop after this
    EXPECT_TRUE(s.screen.isNull()) << "the print screen outlived its window";
    EXPECT_TRUE(printer()->isIdle());
    ASSERT_TRUE(s.board.sync());
    const Lines t = s.board.transcript();
    EXPECT_NE(std::find(t.begin() + long(std::min(mark, t.size())), t.end(), "CX M112"), t.end());
}

INSTANTIATE_TEST_SUITE_P(Jobs, PrintScreenTornDown, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "HeldAtTheReadyLine" : "Printing");
                         });

// A board report asked before the screen's own heat command can arrive after
// it, still reading the board's old targets (0 on a cold machine). Until the
// job runs such a report does not replace the file's temperatures: the job
// heats to them instead of failing for want of an extruder temperature.
TEST(PrintScreen, AReportFromBeforeItsHeatCommandLeavesTheFileTemperatures)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin());
    // Held, the screen's G28 waits: no job is made before the reports below.
    ASSERT_EQ(s.board.control("ready hold"), "ok");
    MainWidget* screen = s.open(s.put("stale.gcode", longJob(3000)));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(s.waitForBoard("CX M136 S230 T0"));
    ASSERT_EQ(screen->printWork(), nullptr);
    emit printer()->sig_printerTemperatureChanged(0, 25, 0);
    emit printer()->sig_printerTemperatureChanged(2, 24, 0);
    EXPECT_EQ(screen->jobHead().extruderTemp, 230);
    EXPECT_EQ(screen->jobHead().platformTemp, 70);
    ASSERT_EQ(s.board.control("ready auto"), "ok");
    EXPECT_TRUE(s.status(4)) << s.log();
    EXPECT_EQ(s.log().find("no extruder temperature"), std::string::npos);
    printer()->abortPrint();
}

// A job whose position reply reads all zeros is aborted with a message.
TEST(PrintScreen, ZeroPositionAbortsTheJob)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin());
    // Held, the screen's G28 waits: the reply comes while the screen still
    // homes, and no job has been made.
    ASSERT_EQ(s.board.control("ready hold"), "ok");
    MainWidget* screen = s.open(s.put("zero.gcode", longJob(10)));
    ASSERT_NE(screen, nullptr);
    drain();
    screen->slot_getCurAxisCoordinate(QStringLiteral("Pos: X:0 A:0 Y:0 Z:0 E:0"));
    drain();
    EXPECT_TRUE(s.screen.isNull());
    PopupItem* p = s.popup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->text(), QStringLiteral("Coordinate abnormal, please reboot!"));
    // No job was made: the closing stop is the plain one.
    ASSERT_EQ(s.board.control("ready auto"), "ok");
    EXPECT_TRUE(s.waitForBoard("HC M18"));
    EXPECT_EQ(s.count("HC G28 Z"), 0);
}

// The time-lapse pictures of a fresh job go; a file named only by its suffix
// never points the removal at the camera directory.
TEST(PrintScreen, FreshJobClearsOnlyItsOwnPictures)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin());
    for (const char* dir : {"/data/camera/jpeg/cube", "/data/camera/jpeg/other"}) {
        QDir().mkpath(QString::fromStdString(s.root.path(dir)));
        writeFile(s.root.path(std::string(dir) + "/1.jpg"), "x");
    }
    MainWidget* screen = s.open(s.put(".gcode", longJob(10)));
    ASSERT_NE(screen, nullptr);
    screen->slot_creatorPrintWork();
    EXPECT_TRUE(fileExists(QString::fromStdString(s.root.path("/data/camera/jpeg/other/1.jpg"))));
    EXPECT_TRUE(fileExists(QString::fromStdString(s.root.path("/data/camera/jpeg/cube/1.jpg"))));
    ASSERT_TRUE(s.closed());

    screen = s.open(s.put("cube.gcode", longJob(10)));
    ASSERT_NE(screen, nullptr);
    screen->slot_creatorPrintWork();
    EXPECT_FALSE(pathExists(QString::fromStdString(s.root.path("/data/camera/jpeg/cube"))));
    EXPECT_TRUE(fileExists(QString::fromStdString(s.root.path("/data/camera/jpeg/other/1.jpg"))));
    ASSERT_TRUE(s.closed());

    // The camera's own folder of manual pictures is no job's, whatever the
    // job is called.
    QDir().mkpath(QString::fromStdString(s.root.path("/data/camera/jpeg/shot")));
    writeFile(s.root.path("/data/camera/jpeg/shot/manual.jpeg"), "x");
    screen = s.open(s.put("shot.gcode", longJob(10)));
    ASSERT_NE(screen, nullptr);
    screen->slot_creatorPrintWork();
    EXPECT_TRUE(fileExists(QString::fromStdString(s.root.path("/data/camera/jpeg/shot/manual.jpeg"))));
    ASSERT_TRUE(s.closed());
}

namespace {

// The board link drops in the middle of a print (the job could not deliver
// its line): the print screen and the window say the link is lost while the
// job holds at the line, and when the link is back the job prints on from
// that line, the message gone.
TEST(PrintScreen, LostBoardLinkIsShownWhileTheJobHoldsAndGoneWhenItIsBack)
{
    PrintScreen s;
    Comm::Limits limits;
    limits.hcRetries = 2;
    limits.hcRetryGapMs = 50;
    printer()->link()->setLimits(limits);
    ASSERT_TRUE(s.begin("5"));
    MainWidget* screen = s.printing("long.gcode");
    ASSERT_NE(screen, nullptr) << s.log();
    ASSERT_TRUE(s.until([&] { return s.numbered().size() > 20; }));
    ASSERT_EQ(s.board.control("link down 4"), "ok");
    ASSERT_TRUE(s.until([&] { return screen->statusText()->text() == QStringLiteral("Board link lost"); }))
        << s.log();
    EXPECT_FALSE(screen->pauseButton()->isEnabled());
    ASSERT_NE(s.popup(), nullptr);
    EXPECT_EQ(s.popup()->text(), QStringLiteral("Board link lost. The print waits for it."));
    s.render("printscreen_board_link_lost");
    const size_t before = s.numbered().size();
    ASSERT_TRUE(s.status(4)) << s.log();
    ASSERT_TRUE(s.until([&] { return s.numbered().size() > before + 20; }));
    EXPECT_EQ(s.popup(), nullptr);
    // Every line reached the board once, in order: none was skipped.
    const Lines got = s.numbered();
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].rfind("N" + std::to_string(i + 1) + " ", 0), 0u) << got[i];
    s.tap(screen->abortButton());
    s.answerLeft();
    EXPECT_TRUE(s.closed());
}

// The board stops answering while the job prints: its last readings are no
// readings any more, and the rings show none ("--", nothing filled) while it
// is silent, not the last ones as if live; with its answers back they follow
// the board again and the job prints on. (No verdict in the case's time.)
TEST(PrintScreen, ASilentBoardsReadingsAreShownAsNone)
{
    PrintScreen s;
    ASSERT_TRUE(s.begin("5"));
    printer()->setBoardWatch(3, 600, 5);
    MainWidget* screen = s.printing("long.gcode");
    ASSERT_NE(screen, nullptr) << s.log();
    HeatingProgressItem* rings[] = {screen->extruderRing(), screen->platformRing()};
    ASSERT_TRUE(s.until([&] { return rings[0]->shownProgress() > 0 && rings[1]->shownProgress() > 0; }));
    ASSERT_EQ(s.board.control("silent on"), "ok");
    EXPECT_TRUE(s.until([&] {
        return !printer()->boardAnswers() && rings[0]->currentTempText() == "--"
            && rings[1]->currentTempText() == "--";
    }));
    for (HeatingProgressItem* ring : rings)
        EXPECT_EQ(ring->shownProgress(), 0);
    s.render("printscreen_board_silent");
    ASSERT_EQ(s.board.control("silent off"), "ok");
    EXPECT_TRUE(s.until([&] {
        return rings[0]->currentTempText() != "--" && rings[1]->currentTempText() != "--"
            && rings[0]->shownProgress() > 0 && rings[1]->shownProgress() > 0;
    }));
    const size_t before = s.numbered().size();
    EXPECT_TRUE(s.until([&] { return s.numbered().size() > before + 20; }));
    s.tap(screen->abortButton());
    s.answerLeft();
    EXPECT_TRUE(s.closed());
}

} // namespace

} // namespace
