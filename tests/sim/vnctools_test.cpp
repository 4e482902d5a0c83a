// The screen tools against a real Qt VNC screen: this executable starts a
// copy of itself on Qt's VNC platform showing a two-coloured window that
// writes down every press and release, then takes its picture with
// orvane-vncshot and taps it with orvane-vnctap.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTcpServer>
#include <QWidget>

#include "ChildProcess.h"
#include "QtWait.h"
#include "SimRoot.h"
#include "Tool.h"

namespace ORVANE_TEST_UNIT {

const char kHelperLog[] = "ORVANE_VNC_HELPER_LOG";

// Left half red, right half blue; each press and release appended to a file,
// "moved" before a release that the finger moved to; how long the last press
// was held, in milliseconds, in the file "<log>.held".
class TapRecorder : public QWidget {
public:
    explicit TapRecorder(const std::string& log) : m_log(log) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(0, 0, width() / 2, height(), Qt::red);
        p.fillRect(width() / 2, 0, width() - width() / 2, height(), Qt::blue);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        m_held.start();
        m_moved = false;
        note("press", e);
    }
    void mouseMoveEvent(QMouseEvent* e) override { m_moved = m_moved || (e->buttons() & Qt::LeftButton); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        std::ofstream(m_log + ".held") << m_held.elapsed() << '\n';
        if (m_moved)
            std::ofstream(m_log, std::ios::app) << "moved\n";
        note("release", e);
    }

private:
    void note(const char* what, QMouseEvent* e)
    {
        std::ofstream(m_log, std::ios::app) << what << ' ' << e->pos().x() << ' ' << e->pos().y() << '\n';
    }
    std::string m_log;
    QElapsedTimer m_held;
    bool m_moved = false;
};

std::string tool(const char* name)
{
    return std::string(ORVANE_BINARY_DIR) + "/sim/" + name + "/orvane-" + name;
}

struct ToolRun {
    int status;
    std::string out;
};

ToolRun run(const std::string& command)
{
    std::vector<std::string> lines;
    FILE* f = shellPopen((command + " 2>&1").c_str(), "r");
    ToolRun r{-1, ""};
    if (!f)
        return r;
    char buf[512];
    while (fgets(buf, sizeof buf, f))
        r.out += buf;
    const int status = shellPclose(f);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Starts the recording screen on Qt's VNC platform in a child process; its
// port in *port.
::testing::AssertionResult startScreen(ChildProcess& screen, const std::string& log, int* port)
{
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return ::testing::AssertionFailure() << "no free port: " << probe.errorString().toStdString();
        *port = probe.serverPort();
    }
    ChildLaunch launch;
    launch.program = "/proc/self/exe";
    launch.argv0 = "vnctools";
    launch.args = {"--gtest_filter=VncTools.ScreenHelper"};
    launch.env = {std::string(kHelperLog) + "=" + log,
                "QT_QPA_PLATFORM=vnc:size=200x100:port=" + std::to_string(*port)};
    return screen.start(launch);
}

// Not a test of its own: the screen the other tests talk to, when started
// by them with the log's path in the environment.
TEST(VncTools, ScreenHelper)
{
    const char* log = getenv(kHelperLog);
    if (!log)
        GTEST_SKIP() << "started only by the screen-tool tests";
    TapRecorder window(log);
    window.showFullScreen();
    qApp->exec();
}

TEST(VncTools, HelpAndUsage)
{
    for (const char* name : {"vncshot", "vnctap"}) {
        SCOPED_TRACE(name);
        const ToolRun help = run(tool(name) + " --help");
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind(std::string("usage: orvane-") + name, 0), 0u) << help.out;
        EXPECT_NE(help.out.find("--turn"), std::string::npos);
        EXPECT_EQ(run(tool(name) + " --bogus").status, 2);
    }
    EXPECT_EQ(run(tool("vnctap") + " 12").status, 2);
    EXPECT_EQ(run(tool("vnctap") + " 12 x").status, 2);
}

TEST(VncTools, ShotAndTapReachTheScreen)
{
    SimRoot sim;
    const std::string log = sim.path("/taps.log");
    int port = 0;
    ChildProcess screen("the recording screen");
    ASSERT_TRUE(startScreen(screen, log, &port));
    const std::string portArg = " --port " + std::to_string(port);

    const std::string shot = sim.path("/shot.png");
    const ToolRun shotRun = run(tool("vncshot") + portArg + " " + shot);
    EXPECT_EQ(shotRun.status, 0) << shotRun.out;
    const QImage picture(QString::fromStdString(shot));
    EXPECT_EQ(picture.size(), QSize(200, 100));
    EXPECT_EQ(picture.pixel(10, 50), QColor(Qt::red).rgb());
    EXPECT_EQ(picture.pixel(190, 50), QColor(Qt::blue).rgb());
    const std::string turned = sim.path("/turned.png");
    EXPECT_EQ(run(tool("vncshot") + portArg + " --turn " + turned).status, 0);
    EXPECT_EQ(QImage(QString::fromStdString(turned)).pixel(10, 50), QColor(Qt::blue).rgb());

    const ToolRun tap = run(tool("vnctap") + portArg + " 30 40");
    EXPECT_EQ(tap.status, 0) << tap.out;
    const ToolRun turnedTap = run(tool("vnctap") + portArg + " --turn 30 40");
    EXPECT_EQ(turnedTap.status, 0) << turnedTap.out;
    // The tool returns once the server has taken the events; the screen's
    // window handles them on its own event loop, so the log is waited for.
    const std::string taps = "press 30 40\nrelease 30 40\npress 169 59\nrelease 169 59\n";
    EXPECT_TRUE(waitForQt([&] { return readFile(log) == taps; })) << readFile(log);
    EXPECT_EQ(run(tool("vnctap") + portArg + " 200 10").status, 2) << "outside the screen";

    ASSERT_TRUE(screen.signal(SIGTERM));
    EXPECT_TRUE(screen.wait());
}

// A long press keeps the finger down for the time asked; a drag moves it to
// the second point and lifts it there (the README's long-press selection,
// five-second hold and page swipe).
TEST(VncTools, TapHoldsAndDrags)
{
    SimRoot sim;
    const std::string log = sim.path("/taps.log");
    int port = 0;
    ChildProcess screen("the recording screen");
    ASSERT_TRUE(startScreen(screen, log, &port));
    const std::string vnctap = tool("vnctap") + " --port " + std::to_string(port);

    const ToolRun hold = run(vnctap + " --hold 0.6 30 40");
    EXPECT_EQ(hold.status, 0) << hold.out;
    EXPECT_TRUE(waitForQt([&] { return readFile(log) == "press 30 40\nrelease 30 40\n"; })) << readFile(log);
    // Held from the press's arrival to the release's: the hold asked for,
    // less at most the press's own way to the window.
    EXPECT_GE(std::stoi(readFile(log + ".held")), 500);

    const ToolRun drag = run(vnctap + " --to 150 60 30 40");
    EXPECT_EQ(drag.status, 0) << drag.out;
    const ToolRun turned = run(vnctap + " --turn --to 150 60 30 40");
    EXPECT_EQ(turned.status, 0) << turned.out;
    const std::string drags = "press 30 40\nrelease 30 40\n"
                              "press 30 40\nmoved\nrelease 150 60\n"
                              "press 169 59\nmoved\nrelease 49 39\n";
    EXPECT_TRUE(waitForQt([&] { return readFile(log) == drags; })) << readFile(log);
    EXPECT_EQ(run(vnctap + " --to 200 10 30 40").status, 2) << "end outside the screen";
    EXPECT_EQ(run(vnctap + " --hold x 30 40").status, 2);
    EXPECT_EQ(run(vnctap + " --to 5 30 40").status, 2);

    ASSERT_TRUE(screen.signal(SIGTERM));
    EXPECT_TRUE(screen.wait());
}

} // namespace
