// The motion-board simulator as the program sees it: a tty that answers each
// query with exactly one line in the documented layouts and commands with
// nothing, a ready line that follows its buffer, a bed model for the probe,
// and the faults it plays on request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QRegExp>
#include <QString>
#include <QStringList>

#include "BoardSim.h"
#include "ChildProcess.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

// The program's end of the link, opened raw.
class Link {
public:
    explicit Link(const SimRoot& root) : m_path(root.path("/dev/ttyUSB0")) { open(); }
    ~Link() { close(); }
    void open()
    {
        m_fd = ::open(m_path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd >= 0) {
            termios t;
            tcgetattr(m_fd, &t);
            cfmakeraw(&t);
            tcsetattr(m_fd, TCSANOW, &t);
        }
    }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    bool ok() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    void send(const std::string& line)
    {
        const std::string frame = line + "\r\n";
        ASSERT_EQ(::write(m_fd, frame.data(), frame.size()), ssize_t(frame.size()));
    }
    // Everything that arrives within ms milliseconds, cut into lines: a
    // window for what must not come. What must come is waited for
    // (lineCount, ask), never given a window.
    std::vector<std::string> lines(int ms = 300)
    {
        std::string all;
        all.swap(m_pending);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, 10) > 0) {
                char buf[4096];
                const ssize_t n = ::read(m_fd, buf, sizeof buf);
                if (n > 0)
                    all.append(buf, size_t(n));
            }
        }
        std::vector<std::string> out;
        size_t start = 0, nl;
        while ((nl = all.find("\r\n", start)) != std::string::npos) {
            out.push_back(all.substr(start, nl - start));
            start = nl + 2;
        }
        if (start < all.size())
            out.push_back("<partial>" + all.substr(start));
        return out;
    }
    // Waits (at most ms) until n whole lines have come, and returns what came.
    std::vector<std::string> lineCount(size_t n, int ms = 120000)
    {
        std::vector<std::string> out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            size_t nl;
            while (out.size() < n && (nl = m_pending.find("\r\n")) != std::string::npos) {
                out.push_back(m_pending.substr(0, nl));
                m_pending.erase(0, nl + 2);
            }
            if (out.size() >= n || std::chrono::steady_clock::now() >= end)
                return out;
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, 10) > 0) {
                char buf[4096];
                const ssize_t got = ::read(m_fd, buf, sizeof buf);
                if (got > 0)
                    m_pending.append(buf, size_t(got));
            }
        }
    }
    // Sends one query and returns its single answer ("" when none), read up
    // to the answer of a second query sent behind it: the board answers in
    // order, so whatever came before that one is all the first one got.
    std::string ask(const std::string& code)
    {
        const std::string marker = code == "M901" ? "M128" : "M901";
        send("CX " + code);
        send("CX " + marker);
        std::vector<std::string> got;
        if (!upTo(marker, got))
            return "<no answer to " + marker + " behind " + code + ">";
        return got.size() == 1 ? got[0] : (got.empty() ? "" : "<" + std::to_string(got.size()) + " lines>");
    }
    // Takes in every answer to what was sent so far, by asking once more and
    // reading up to that answer.
    bool drain()
    {
        send("CX M901");
        std::vector<std::string> before;
        return upTo("M901", before);
    }

private:
    // Reads lines into before until one answers code; false if none came in
    // as long as a case waits for a state.
    bool upTo(const std::string& code, std::vector<std::string>& before)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(120000);
        while (std::chrono::steady_clock::now() < end) {
            const auto l = lineCount(1, 100);
            if (l.empty())
                continue;
            if (l[0].rfind(code + " ", 0) == 0)
                return true;
            before.push_back(l[0]);
        }
        return false;
    }

    std::string m_path;
    int m_fd = -1;
    std::string m_pending; // bytes of a line not yet whole
};

// Pieces of the answer (the text after "<code> ") cut at the given separators,
// empty pieces skipped, counted from 0.
QStringList pieces(const std::string& reply, const std::string& code, const char* separators = "[ :]")
{
    const QString answer = QString::fromStdString(reply).split(QString::fromStdString(code + " ")).last();
    return answer.split(QRegExp(separators), Qt::SkipEmptyParts);
}

std::string readyValue(const SimRoot& root)
{
    return readFile(root.path("/sys/class/gpio/gpio202/value")).substr(0, 1);
}

TEST(BoardSim, CreatesTheLinkAndTheReadyLine)
{
    SimRoot root;
    BoardSim sim(root);
    ASSERT_TRUE(sim.start());
    struct stat st;
    ASSERT_EQ(stat(root.path("/dev/ttyUSB0").c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(readyValue(root), "0");
    EXPECT_EQ(stat(root.path("/sys/class/gpio/gpio202/direction").c_str(), &st), 0);
    EXPECT_EQ(stat(root.path("/sys/class/gpio/gpio202/edge").c_str(), &st), 0);
    // Exporting another pin creates its directory, as the kernel would.
    writeFile(root.path("/sys/class/gpio/export"), "17");
    EXPECT_TRUE(waitFor([&] { return stat(root.path("/sys/class/gpio/gpio17/value").c_str(), &st) == 0; }));
    sim.stop();
    EXPECT_NE(lstat(root.path("/dev/ttyUSB0").c_str(), &st), 0); // gone with the board
}

TEST(BoardSim, ExactlyOneAnswerPerQueryAndNoneForCommands)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    ASSERT_TRUE(link.ok());
    const std::vector<std::string> sent = {
        "CX M901", "CX M136 S200 T0", "CX M128", "HC G28",  "CX M38",  "CX M105", "HC N1 G1 X10 F3000",
        "CX M134", "CX M170",         "CX M145", "CX M39",  "CX M121", "CX M120", "HC M105",
        "CX M122", "CX M114",         "CX M112", "CX M36",  "CX M37",  "HC M114", "CX G90"};
    for (const std::string& s : sent)
        link.send(s);
    const std::vector<std::string> codes = {"M901", "M128", "M38",  "M105", "M134", "M170",
                                            "M39",  "M121", "M120", "M122", "M114"};
    // Every answer, waited for, and whatever more comes in a moment after
    // them (which must be nothing).
    auto answers = link.lineCount(codes.size());
    for (const std::string& more : link.lines(300))
        answers.push_back(more);
    ASSERT_EQ(answers.size(), codes.size());
    for (size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(answers[i].compare(0, codes[i].size() + 1, codes[i] + " "), 0)
            << codes[i] << " got " << answers[i];
    EXPECT_EQ(sim.transcript(), sent);
}

// The transcript read again and again (as a wait reads it) holds every line
// the board took, each once and in order, and a line still being written
// only as it stands until its end comes; a reader of its own finds the same.
TEST(BoardSim, TranscriptReadInTurnsHoldsEveryLineOnce)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    ASSERT_TRUE(link.ok());
    std::vector<std::string> sent;
    for (const std::vector<std::string>& batch : std::vector<std::vector<std::string>>{
             {"CX G90", "CX M36", "CX M37"}, {"HC N1 G1 X10 F3000"}, {"CX G91", "CX G90"}}) {
        for (const std::string& s : batch) {
            link.send(s);
            sent.push_back(s);
        }
        EXPECT_EQ(sim.transcript(), sent);
    }
    sim.stop();
    const std::string log = root.path("/var/log/board.log");
    std::ofstream(log, std::ios::app) << "HC N2 G1 X1";
    std::vector<std::string> withPart = sent;
    withPart.push_back("HC N2 G1 X1");
    EXPECT_EQ(sim.transcript(), withPart);
    std::ofstream(log, std::ios::app) << "2 F3000\nCX M114\n";
    sent.push_back("HC N2 G1 X12 F3000");
    sent.push_back("CX M114");
    EXPECT_EQ(sim.transcript(), sent);
    EXPECT_EQ(BoardSim(root).transcript(), sent);
}

// The print fan: M106 takes its speed as 0..255, M40 as a percentage of
// that (above 100 the fan runs full); M170 reports the fan at 0..255.
TEST(BoardSim, PrintFanScales)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    const struct {
        const char* line;
        const char* duty;
    } cases[] = {{"CX M40 T0 S90", "229"}, {"CX M40 T0 S50", "127"}, {"CX M40 T0 S0", "0"},
                 {"CX M40 T0 S100", "255"}, {"CX M40 T0 S229", "255"}, {"HC M106 S128", "128"},
                 {"CX M40 T0 S10", "25"},   {"HC M107", "0"}};
    for (const auto& c : cases) {
        link.send(c.line);
        const QStringList f = pieces(link.ask("M170"), "M170");
        ASSERT_GE(f.size(), 14) << c.line;
        EXPECT_EQ(f[13].toStdString(), c.duty) << c.line;
    }
}

// The fields the program takes from each answer, after a known history.
TEST(BoardSim, AnswersFitTheFieldPositions)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0", "--version", "VC3.4.5"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    for (const char* l : {"HC G28", "HC N7 G1 X10 Y20 Z0.3 F3000", "HC N8 G1 E5.5 F1800", "CX M136 S200 T0",
                          "CX M137 S60", "HC M106 S128", "CX M42", "CX M145", "CX M146 S80", "CX M44 R1.5"})
        link.send(l);
    ASSERT_TRUE(link.drain());

    const QStringList t = pieces(link.ask("M105"), "M105", "[ :/]");
    ASSERT_GE(t.size(), 9);
    EXPECT_EQ(t[1], "200");
    EXPECT_EQ(t[2], "200");
    EXPECT_EQ(t[7].toInt(), 60);
    EXPECT_EQ(t[8].toInt(), 60);

    const QStringList p = pieces(link.ask("M114"), "M114");
    ASSERT_GE(p.size(), 9);
    EXPECT_EQ(p[2], "10.00");
    EXPECT_EQ(p[6], "20.00");
    EXPECT_EQ(p[8], "0.30");

    const QStringList l = pieces(link.ask("M39"), "M39");
    ASSERT_GE(l.size(), 9);
    EXPECT_EQ(l[2], "8");
    EXPECT_EQ(l[4], "150");
    EXPECT_EQ(l[6], "200");
    EXPECT_EQ(l[8].toInt(), 60);

    const QStringList f = pieces(link.ask("M170"), "M170");
    ASSERT_GE(f.size(), 14);
    EXPECT_EQ(f[3], "1");
    EXPECT_EQ(f[13], "128");

    EXPECT_EQ(pieces(link.ask("M134"), "M134")[4], "T");
    EXPECT_EQ(QString::fromStdString(link.ask("M901")).split(' ')[2], "VC3.4.5");
    EXPECT_EQ(link.ask("M128"), "M128 Shutdown: F");
    EXPECT_EQ(link.ask("M121"), "M121 Moving: F");
    // The four "HC " lines taken since it came up.
    EXPECT_EQ(link.ask("M120"), "M120 Buffer: E Got:4");
    EXPECT_EQ(link.ask("M122"), "M122 Homing: T");

    // The pause request reports the line it stopped on and where.
    const QStringList m = pieces(link.ask("M38"), "M38");
    ASSERT_GE(m.size(), 17);
    EXPECT_EQ(m[2], "8");
    EXPECT_EQ(m[4], "1800");
    EXPECT_EQ(m[6], "10.00");
    EXPECT_EQ(m[10], "20.00");
    EXPECT_EQ(m[12], "0.30");
    EXPECT_EQ(m[14], "5.5000");
}

TEST(BoardSim, MotionTakesTimeAndStopFlushes)
{
    SimRoot root;
    BoardSim sim(root, {"--buffer", "2"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    // 6 s moves at the real time scale: the first runs, two wait, the buffer is full.
    for (const char* l : {"HC N1 G1 X100 F1000", "HC N2 G1 X0 F1000", "HC N3 G1 X100 F1000"})
        link.send(l);
    EXPECT_TRUE(waitFor([&] { return readyValue(root) == "1"; }, 120000));
    EXPECT_EQ(link.ask("M121"), "M121 Moving: T");
    EXPECT_EQ(link.ask("M120"), "M120 Buffer: F Got:3");
    const QStringList p = pieces(link.ask("M114"), "M114");
    ASSERT_GE(p.size(), 3);
    EXPECT_GT(p[2].toDouble(), 0.0);
    EXPECT_LT(p[2].toDouble(), 100.0);
    link.send("CX M112");
    EXPECT_TRUE(waitFor([&] { return readyValue(root) == "0"; }, 120000));
    EXPECT_EQ(link.ask("M121"), "M121 Moving: F");
    // The stop dropped what it held; it had taken it all the same.
    EXPECT_EQ(link.ask("M120"), "M120 Buffer: E Got:3");
}

TEST(BoardSim, HomingStateWhileHoming)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "5"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    link.send("HC G92 Z20");
    link.send("HC G28"); // 20 mm at 10 mm/s + 0.5 s, five times faster
    EXPECT_EQ(link.ask("M122"), "M122 Homing: F");
    EXPECT_TRUE(waitFor([&] { return link.ask("M122") == "M122 Homing: T"; }, 120000));
    EXPECT_EQ(pieces(link.ask("M114"), "M114")[8], "0.00");
}

// The axes a board has homed since it started, and its probe, as the state
// line tells them (M122 says only whether a homing runs): a G28 homes only
// when it runs to its end; one a hung board dropped, or one stopped part-way,
// homes nothing; a restart forgets every axis and switches the probe off.
TEST(BoardSim, HomedAxesAndProbeAsTheStateSaysThem)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    // "homing:H homed:AXES probe:P" from the state line.
    const auto homed = [&] {
        std::istringstream in(sim.control("state"));
        std::string word, out;
        while (in >> word)
            for (const char* key : {"homing:", "homed:", "probe:"})
                if (word.compare(0, std::strlen(key), key) == 0)
                    out += (out.empty() ? "" : " ") + word;
        return out;
    };
    ASSERT_EQ(sim.control("ready stuck"), "ok");
    link.send("HC G28");
    ASSERT_TRUE(sim.waitForLine("HC G28"));
    ASSERT_EQ(sim.control("ready auto"), "ok");
    EXPECT_EQ(link.ask("M122"), "M122 Homing: T");
    EXPECT_EQ(homed(), "homing:0 probe:0 homed:-");
    EXPECT_EQ(sim.executed(), std::vector<std::string>{});

    link.send("HC G28 X Z");
    link.send("CX M141");
    EXPECT_EQ(link.ask("M122"), "M122 Homing: T");
    EXPECT_EQ(homed(), "homing:0 probe:1 homed:XZ");
    link.send("HC G28");
    EXPECT_EQ(link.ask("M122"), "M122 Homing: T");
    EXPECT_EQ(homed(), "homing:0 probe:1 homed:XYZ");

    ASSERT_EQ(sim.control("power-cut"), "ok");
    EXPECT_EQ(link.lineCount(1), std::vector<std::string>{"start"});
    EXPECT_EQ(homed(), "homing:0 probe:0 homed:-");

    // A homing stopped part-way, at the real time scale (2 s to home Z).
    ASSERT_EQ(sim.control("time-scale 1"), "ok");
    link.send("HC G28 X");
    link.send("HC G92 Z20");
    link.send("HC G28 Z");
    EXPECT_TRUE(waitFor([&] { return homed() == "homing:1 probe:0 homed:X"; }, 120000));
    EXPECT_EQ(link.ask("M122"), "M122 Homing: F");
    link.send("CX M112");
    EXPECT_EQ(link.ask("M122"), "M122 Homing: T");
    EXPECT_EQ(homed(), "homing:0 probe:0 homed:X");
}

// Each homing that starts is logged with where the head stood and the axes
// homed then; one a hung board dropped never started and is not there.
TEST(BoardSim, TheHomingLogSaysWhereEachHomingStarted)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    ASSERT_EQ(sim.control("ready stuck"), "ok");
    link.send("HC G28");
    ASSERT_TRUE(sim.waitForLine("HC G28"));
    ASSERT_EQ(sim.control("ready auto"), "ok");
    link.send("HC G1 X12 Y34 Z5.2");
    link.send("HC G28 X");
    link.send("HC N7 G28");
    EXPECT_EQ(link.ask("M122"), "M122 Homing: T");
    ASSERT_TRUE(sim.sync());
    EXPECT_EQ(readLines(root.path("/var/log/board-homing.log")),
              (std::vector<std::string>{"X:12.00 Y:34.00 Z:5.20 homed:-\tHC G28 X",
                                        "X:0.00 Y:34.00 Z:5.20 homed:X\tHC N7 G28"}));
}

// With the probe on, a downward Z move stops on the bed model; the tilt moves
// the trigger height with X and Y; a dead probe never stops it.
TEST(BoardSim, ProbeFollowsTheTiltedBed)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0", "--tilt", "0.001,0.002"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    // Z that M114 reports after the given lines.
    auto zAfter = [&](std::initializer_list<const char*> lines) {
        for (const char* l : lines)
            link.send(l);
        link.drain();
        return pieces(link.ask("M114"), "M114")[8];
    };
    EXPECT_EQ(sim.control("bed 100 50"), "ok 1.0000"); // 0.8 + 0.1 + 0.1
    EXPECT_EQ(zAfter({"CX M141", "HC G28", "HC G1 Z30 F420", "HC G1 X100 Y50 F4800", "HC G1 Z0 F200"}), "1.00");
    ASSERT_EQ(sim.control("tilt -0.002 0"), "ok");
    EXPECT_EQ(zAfter({"HC G1 Z20 F400", "HC G1 X-100 Y50 F4800", "HC G1 Z0 F200"}), "1.00"); // 0.8 + 0.2
    ASSERT_EQ(sim.control("probe dead"), "ok");
    EXPECT_EQ(zAfter({"HC G1 Z20 F400", "HC G1 Z0 F200"}), "0.00");
    // Without the probe the move goes where it is told.
    ASSERT_EQ(sim.control("probe ok"), "ok");
    EXPECT_EQ(zAfter({"CX M142", "HC G1 Z20 F400", "HC G1 Z0 F200"}), "0.00");
}

TEST(BoardSim, FilamentRunsOutAtTheGivenLine)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0", "--runout-line", "3"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    link.send("HC N1 G1 X1");
    link.send("HC N2 G1 X2");
    EXPECT_EQ(pieces(link.ask("M134"), "M134")[4], "T");
    link.send("HC N3 G1 X3");
    link.send("HC N4 G1 X4");
    const QStringList f = pieces(link.ask("M134"), "M134");
    EXPECT_EQ(f[4], "F");
    EXPECT_EQ(f[6], "3");
    ASSERT_EQ(sim.control("filament ok"), "ok");
    EXPECT_EQ(pieces(link.ask("M134"), "M134")[4], "T");
}

TEST(BoardSim, PowerKeyUntilAnswered)
{
    SimRoot root;
    BoardSim sim(root);
    ASSERT_TRUE(sim.start());
    Link link(root);
    ASSERT_EQ(sim.control("power-key"), "ok");
    EXPECT_EQ(link.ask("M128"), "M128 Shutdown: T");
    EXPECT_EQ(link.ask("M128"), "M128 Shutdown: T");
    link.send("CX M130");
    EXPECT_EQ(link.ask("M128"), "M128 Shutdown: F");
}

TEST(BoardSim, FaultsOnRequest)
{
    SimRoot root;
    BoardSim sim(root);
    ASSERT_TRUE(sim.start());
    Link link(root);

    ASSERT_EQ(sim.control("silent on"), "ok");
    link.send("CX M105");
    EXPECT_TRUE(link.lines(300).empty());
    ASSERT_EQ(sim.control("silent off"), "ok");

    ASSERT_EQ(sim.control("garbage on"), "ok");
    link.send("CX M105");
    const auto garbled = link.lineCount(1);
    ASSERT_EQ(garbled.size(), 1u);
    const std::string& g = garbled[0];
    EXPECT_FALSE(g.empty());
    EXPECT_EQ(g.find('M'), std::string::npos);
    ASSERT_EQ(sim.control("garbage off"), "ok");

    ASSERT_EQ(sim.control("slow 600"), "ok");
    link.send("CX M105");
    EXPECT_TRUE(link.lines(200).empty());
    const auto late = link.lineCount(1);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].compare(0, 5, "M105 "), 0);
    ASSERT_EQ(sim.control("slow 0"), "ok");

    ASSERT_EQ(sim.control("ready hold"), "ok");
    EXPECT_EQ(readyValue(root), "1");
    ASSERT_EQ(sim.control("ready auto"), "ok");
    EXPECT_EQ(readyValue(root), "0");

    ASSERT_EQ(sim.control("link down"), "ok");
    struct stat st;
    EXPECT_NE(lstat(root.path("/dev/ttyUSB0").c_str(), &st), 0);
    ASSERT_EQ(sim.control("link up"), "ok");
    link.close();
    link.open();
    ASSERT_TRUE(link.ok());
    EXPECT_EQ(link.ask("M128"), "M128 Shutdown: F");

    EXPECT_EQ(sim.control("no such thing").compare(0, 5, "error"), 0);
    EXPECT_EQ(sim.control("slow x").compare(0, 5, "error"), 0);
}

// After a link drop, the program's old descriptor is dead: writes fail.
TEST(BoardSim, DroppedLinkFailsTheOldDescriptor)
{
    SimRoot root;
    BoardSim sim(root);
    ASSERT_TRUE(sim.start());
    const int fd = open(root.path("/dev/ttyUSB0").c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(sim.control("link down"), "ok");
    EXPECT_LT(write(fd, "CX M105\r\n", 9), 0);
    close(fd);
}

// A link that goes down has taken in every line whose write() returned, as a
// cable pulled after the write: a writer that never pauses loses no line it
// was told went through, and its first write after the drop fails.
TEST(BoardSim, LinkDownKeepsEveryLineWrittenBeforeIt)
{
    SimRoot root;
    BoardSim sim(root);
    ASSERT_TRUE(sim.start());
    for (int round = 1; round <= 10; ++round) {
        const std::string r = std::to_string(round);
        Link link(root);
        ASSERT_TRUE(link.ok()) << "round " << r;
        ASSERT_EQ(sim.control("link-drop " + r + " 1000"), "ok");
        link.send("HC N" + r + " G1 X1 F3000"); // the board takes this line, then the link goes
        // Written whole frames: a frame counts once its last byte is written
        // (the link takes part of one when its buffer is nearly full).
        std::vector<std::string> written;
        for (int k = 0, gone = 0; !gone; ++k) {
            const std::string frame = "X " + r + " " + std::to_string(k);
            std::string left = frame + "\r\n";
            while (!left.empty()) {
                const ssize_t n = ::write(link.fd(), left.data(), left.size());
                if (n < 0 && errno == EAGAIN)
                    continue; // the link's output is held or full: try again
                if (n < 0) {
                    gone = 1; // the link is gone
                    break;
                }
                left.erase(0, size_t(n));
            }
            if (left.empty())
                written.push_back(frame);
        }
        const auto t = sim.transcript();
        size_t lost = 0;
        for (const std::string& frame : written)
            lost += std::find(t.begin(), t.end(), frame) == t.end();
        EXPECT_EQ(lost, 0u) << "round " << r << ": " << lost << " of " << written.size()
                            << " lines whose write returned never reached the board";
        ASSERT_EQ(sim.control("link up"), "ok");
    }
}

// The manual screens' jog: "G3" is a straight move of one axis, by the
// distance under G91 and towards the position under G90, never out of the
// build volume that M127 sets; M34/M35 switch the jog mode.
TEST(BoardSim, JogsFollowThePositioningAndStayInTheVolume)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    auto after = [&](std::initializer_list<const char*> lines) {
        for (const char* l : lines)
            link.send(l);
        link.drain();
        const QStringList p = pieces(link.ask("M114"), "M114");
        return (p.value(2) + " " + p.value(6) + " " + p.value(8)).toStdString();
    };
    EXPECT_EQ(after({"CX M34", "HC G91", "HC G3 X-20 F4200", "HC G3 X-20 F4200", "HC G3 Y100 F4200"}),
              "-40.00 100.00 0.00");
    EXPECT_NE(sim.control("state").find(" jog:1 "), std::string::npos);
    EXPECT_EQ(after({"HC G3 Y100 F4200", "HC G3 Z20 F400"}), "-40.00 177.50 20.00");
    EXPECT_EQ(after({"HC G90", "HC G3 X350 F4800", "HC G3 Z-605 F400"}), "177.50 177.50 0.00");
    EXPECT_EQ(after({"HC M127 X100 Y120 Z300", "HC G3 X-350 F4800", "HC G3 Y-350 F4800", "HC G3 Z605 F400"}),
              "-100.00 -120.00 300.00");
    EXPECT_NE(sim.control("state").find(" volume:100.00,120.00,300.00"), std::string::npos);
    // G1 is not bounded; a jog from outside the volume may only come back in.
    EXPECT_EQ(after({"HC G92 Z600", "HC G3 Z605 F400"}), "-100.00 -120.00 600.00");
    EXPECT_EQ(after({"HC G3 Z50 F400", "CX M35"}), "-100.00 -120.00 50.00");
    EXPECT_NE(sim.control("state").find(" jog:0 "), std::string::npos);
}

// E follows M82/M83 (and every axis G91, as on the printer's firmware); each
// ended move is logged with the filament it laid. A power cut leaves the
// board as it starts: absolute positioning and extrusion, positions 0.
TEST(BoardSim, ExtrusionFollowsItsModeAndAPowerCutRestartsAbsolute)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    for (const char* l : {"HC G1 X10 E2 F3000", "HC G1 X20 E3", "HC M83", "HC G1 X30 E3", "HC G1 E-1",
                          "HC G90", "HC G1 X40 E0.5", "HC M82", "HC G1 X50 E1", "HC G91", "HC G1 Z5 E-2",
                          "HC G90", "HC M83", "HC G92 E7", "HC G1 X60 E0.25", "CX M108 T1"})
        link.send(l);
    std::vector<std::string> frames;
    std::vector<double> laid;
    for (const auto& m : sim.filament()) {
        frames.push_back(m.frame);
        laid.push_back(m.mm);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"HC G1 X10 E2 F3000", "HC G1 X20 E3", "HC G1 X30 E3", "HC G1 E-1",
                                                "HC G1 X40 E0.5", "HC G1 X50 E1", "HC G1 Z5 E-2", "HC G1 X60 E0.25"}));
    EXPECT_EQ(laid, (std::vector<double>{2, 1, 3, -1, 0.5, -4.5, -2, 0.25}));
    EXPECT_NE(sim.control("state").find(" tool:1 "), std::string::npos);

    EXPECT_EQ(sim.control("power-cut"), "ok");
    const std::string state = sim.control("state");
    EXPECT_EQ(state.rfind("ok X:0.000 Y:0.000 Z:0.000 E:0.0000 line:0 queued:0 moving:0", 0), 0u) << state;
    EXPECT_NE(state.find(" tool:0 "), std::string::npos) << state;
    link.send("HC G1 X5 E2");
    link.send("HC G1 X6 E3");
    const auto after = sim.filament();
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[after.size() - 2].mm, 2);
    EXPECT_EQ(after.back().mm, 1);
}

// The state a test reads holds every line written before it asked: a move
// just written is queued or running, and a stop just written has ended it.
TEST(BoardSim, StateHoldsWhatWasWrittenBeforeTheQuestion)
{
    SimRoot root;
    BoardSim sim(root);
    ASSERT_TRUE(sim.start());
    Link link(root);
    for (int i = 1; i <= 50; ++i) {
        link.send("HC G1 X" + std::to_string(i % 2 ? 100 : -100) + " F60"); // minutes long
        const std::string busy = sim.control("state");
        EXPECT_TRUE(busy.find(" moving:1 ") != std::string::npos || busy.find(" queued:0 ") == std::string::npos)
            << "write " << i << ": " << busy;
        link.send("CX M112");
        const std::string still = sim.control("state");
        EXPECT_TRUE(still.find(" moving:0 ") != std::string::npos && still.find(" queued:0 ") != std::string::npos)
            << "stop " << i << ": " << still;
    }
}

// The extruder's current temperature in the simulator's state line.
double extruderNow(const BoardSim& sim)
{
    const std::string state = sim.control("state");
    const size_t at = state.find(" T0:");
    return at == std::string::npos ? -1 : std::stod(state.substr(at + 4));
}

// With --overshoot a heater climbs past its target once, by at most the
// overshoot, and settles back on the target; the overshoot lasts until a
// temperature answer has shown it, however late the question comes.
TEST(BoardSim, HeaterOvershootsOnceAndSettles)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "100", "--overshoot", "2"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    link.send("CX M136 S100 T0");
    double highest = 0;
    ASSERT_TRUE(waitFor([&] {
        highest = std::max(highest, extruderNow(sim));
        return highest > 100.5;
    }, 120000));
    EXPECT_LE(highest, 102.0);
    EXPECT_EQ(link.ask("M105"), "M105 T0:102/100 T1:0/0 B:25/0");
    ASSERT_TRUE(waitFor([&] {
        const double now = extruderNow(sim);
        highest = std::max(highest, now);
        return now == 100.0;
    }, 120000));
    EXPECT_LE(highest, 102.0);
    EXPECT_EQ(link.ask("M105"), "M105 T0:100/100 T1:0/0 B:25/0");
}

// A board that restarts says so first: "start" comes unasked on the link
// (before the control answer), the executed log shows it where it happened,
// and its line number, targets and position are gone. The restart at a print
// line also loses that line and what the board held after it.
TEST(BoardSim, ARestartSaysStartAndLosesTheBoardsState)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    link.send("CX M136 S210 T0");
    link.send("HC N1 G1 X10 E1 F3000");
    EXPECT_EQ(link.ask("M39").rfind("M39 Line: N:1 ", 0), 0u);
    EXPECT_TRUE(link.lines(100).empty()); // nothing unasked before the cut
    ASSERT_EQ(sim.control("power-cut"), "ok");
    EXPECT_EQ(link.lineCount(1), std::vector<std::string>{"start"});
    EXPECT_EQ(link.ask("M39").rfind("M39 Line: N:0 ", 0), 0u);
    EXPECT_EQ(link.ask("M105").rfind("M105 T0:", 0), 0u);
    EXPECT_NE(link.ask("M105").find("/0 T1:"), std::string::npos); // the target is gone
    EXPECT_EQ(link.ask("M114").rfind("M114 Pos: X:0.00 ", 0), 0u);
    const auto done = sim.executed();
    ASSERT_GE(done.size(), 2u);
    EXPECT_EQ(done.back(), "start");

    // By itself at a print line: the report comes as the line starts.
    ASSERT_EQ(sim.control("restart-line 5"), "ok");
    link.send("HC N4 G1 X20 E2");
    EXPECT_TRUE(link.lines(100).empty());
    link.send("HC N5 G1 X30 E3");
    link.send("HC N6 G1 X40 E4");
    EXPECT_EQ(link.lineCount(1), std::vector<std::string>{"start"});
    const auto after = sim.executed();
    EXPECT_EQ(std::vector<std::string>(after.end() - 3, after.end()),
              (std::vector<std::string>{"HC N4 G1 X20 E2", "start", "HC N6 G1 X40 E4"}));
}

// The power goes as a line arrives: the program on the same supply dies
// first, then the board restarts; that line and what it held are lost, and
// what it ran stays in its executed log. By print line or by code.
TEST(BoardSim, ACutAtALineKillsTheProgramAndRestartsTheBoard)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "1"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    ChildProcess program("the program");
    ChildLaunch launch;
    launch.program = "/bin/sleep";
    launch.args = {"600"};
    ASSERT_TRUE(program.start(launch));
    EXPECT_EQ(sim.control("cut-at N3 x"), "error expected a code or N<line> and a process id");
    EXPECT_EQ(sim.control("cut-at 3 " + std::to_string(program.pid())), "error expected a code or N<line>: 3");
    ASSERT_EQ(sim.control("cut-at N3 " + std::to_string(program.pid())), "ok");
    link.send("CX G28");
    ASSERT_TRUE(sim.waitExecuted("CX G28"));
    link.send("HC N1 G1 X1 F600");
    link.send("HC N2 G1 X50 F600"); // five seconds: still running at the cut
    ASSERT_TRUE(sim.waitExecuted("HC N1 G1 X1 F600"));
    link.send("HC N3 G1 X60 F600");
    ASSERT_TRUE(program.wait(60000));
    EXPECT_TRUE(WIFSIGNALED(program.status()) && WTERMSIG(program.status()) == SIGKILL) << program.howItEnded();
    EXPECT_EQ(link.lineCount(1), std::vector<std::string>{"start"});
    const auto done = sim.executed();
    ASSERT_GE(done.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(done.end() - 3, done.end()),
              (std::vector<std::string>{"CX G28", "HC N1 G1 X1 F600", "start"}));
    EXPECT_NE(sim.control("state").find(" line:0 "), std::string::npos);
    EXPECT_NE(sim.control("state").find(" homed:-"), std::string::npos);
    EXPECT_TRUE(sim.waitForLine("HC N3 G1 X60 F600")); // it arrived, and was lost

    // Once: the same line again runs. By code, without a program.
    link.send("HC N3 G1 X60 F6000");
    ASSERT_TRUE(sim.waitExecuted("HC N3 G1 X60 F6000"));
    ASSERT_EQ(sim.control("cut-at G28"), "ok");
    link.send("CX M136 S210 T0");
    link.send("CX G28");
    EXPECT_EQ(link.lineCount(1), std::vector<std::string>{"start"});
    EXPECT_EQ(sim.executed().back(), "start");
    EXPECT_NE(link.ask("M105").find("/0 T1:"), std::string::npos); // the target is gone
    ASSERT_EQ(sim.control("cut-at G28"), "ok");
    ASSERT_EQ(sim.control("cut-at off"), "ok");
    link.send("CX G28");
    EXPECT_TRUE(sim.waitExecuted("CX G28"));
}

// With --outlive the board keeps running when the process that started it
// dies, and answers the next program as it was: homed, its line, its logs.
// Without it the board ends with that process.
TEST(BoardSim, WithOutliveTheBoardKeepsRunningWhenItsStarterDies)
{
    for (const bool outlive : {true, false}) {
        SCOPED_TRACE(outlive ? "--outlive" : "without --outlive");
        SimRoot root;
        const std::string pidFile = root.root() + "/boardsim.pid";
        const std::string program = std::string(ORVANE_BINARY_DIR) + "/sim/board/orvane-boardsim";
        ChildProcess starter("the board's starter");
        ChildLaunch launch;
        launch.program = "/bin/sh";
        // The starter starts its board (its output in a file: a board that
        // outlives the case holds none of the case's), waits for its link,
        // then ends.
        launch.args = {"-c", "\"$0\" --root \"$1\" --time-scale 0 $2 >\"$1/boardsim.out\" 2>&1 </dev/null & "
                             "echo $! > \"$3\"; while [ ! -L \"$1/dev/ttyUSB0\" ]; do sleep 0.05; done",
                       program, root.root(), outlive ? "--outlive" : "", pidFile};
        unlink(root.path("/dev/ttyUSB0").c_str());
        ASSERT_TRUE(starter.start(launch));
        ASSERT_TRUE(starter.wait(60000));
        const pid_t board = pid_t(std::atol(readFile(pidFile).c_str()));
        ASSERT_GT(board, 0);
        // The board this case started ends with the case, whatever happens.
        struct Ender {
            pid_t pid;
            ~Ender() { ::kill(pid, SIGTERM); }
        } ender{board};
        BoardSim control(root); // only its control socket: the starter started it
        if (!outlive) {
            EXPECT_TRUE(waitFor([&] { return control.control("ping") != "ok"; }));
            continue;
        }
        Link link(root);
        ASSERT_TRUE(link.ok());
        link.send("CX G28");
        link.send("HC N7 G1 X10 F3000");
        link.close();
        EXPECT_EQ(control.control("ping"), "ok");
        Link next(root);
        EXPECT_EQ(next.ask("M39").rfind("M39 Line: N:7 ", 0), 0u);
        EXPECT_NE(control.control("state").find(" homed:XYZ"), std::string::npos);
        ::kill(board, SIGTERM);
        EXPECT_TRUE(waitFor([&] { return control.control("ping") != "ok"; }));
    }
}

// A restarted board says "start" before it frees its ready line: while the
// program has not taken in what the board wrote before (its answers fill
// the link) the start report is unsaid, and the ready line stays at 1.
TEST(BoardSim, ARestartedBoardIsNotReadyBeforeItSaidStart)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    // Far more answers than the link holds, none of them read.
    const std::string query = "CX M105\r\n";
    for (int i = 0; i < 6000; ++i) {
        size_t done = 0;
        while (done < query.size()) {
            const ssize_t n = ::write(link.fd(), query.data() + done, query.size() - done);
            if (n > 0)
                done += size_t(n);
            else
                ASSERT_TRUE(errno == EAGAIN) << errno;
        }
    }
    ASSERT_EQ(sim.control("power-cut"), "ok");
    EXPECT_EQ(readyValue(root), "1") << "the ready line was freed before the board said start";
    std::string all;
    ASSERT_TRUE(waitFor([&] {
        char buf[65536];
        const ssize_t n = ::read(link.fd(), buf, sizeof buf);
        if (n > 0)
            all.append(buf, size_t(n));
        return all.size() >= 7 && all.compare(all.size() - 7, 7, "start\r\n") == 0;
    }));
    EXPECT_TRUE(waitFor([&] { return readyValue(root) == "0"; }));
}

// The temperature answers lie on request: an impossible reading, the
// board's error line instead of the answer, or no answer at all while the
// other queries are answered.
TEST(BoardSim, TemperatureAnswersLieOnRequest)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    link.send("CX M136 S210 T0");
    struct Case {
        const char* fault;
        std::string answer; // "" for none
    } cases[] = {
        {"nan", "M105 T0:nan/210 T1:0/0 B:25/0"},
        {"inf", "M105 T0:inf/210 T1:0/0 B:25/0"},
        {"-300", "M105 T0:-300/210 T1:0/0 B:25/0"},
        {"9999", "M105 T0:9999/210 T1:0/0 B:25/0"},
        {"error", "Error:Thermal Runaway"},
        {"none", ""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(sim.control(std::string("temp-fault ") + c.fault), "ok");
        EXPECT_EQ(link.ask("M105"), c.answer) << c.fault;
        EXPECT_EQ(link.ask("M128"), "M128 Shutdown: F") << c.fault;
    }
    ASSERT_EQ(sim.control("temp-fault off"), "ok");
    EXPECT_EQ(link.ask("M105"), "M105 T0:210/210 T1:0/0 B:25/0");
}

// A sensor that reads 0 is a text the reading shows ("0"), as any other
// lie. A heater that lost its hold gives no heat while its target stands:
// it cools at the rate asked, or stands where it is at 0; its target stays
// in the answer, and once it works again it heats back to the target.
TEST(BoardSim, AHeaterLosesItsHoldOnRequest)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "10"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    link.send("CX M136 S210 T0");
    ASSERT_EQ(sim.control("temp e 210"), "ok");
    ASSERT_EQ(sim.control("temp-fault 0 1"), "ok");
    EXPECT_EQ(link.ask("M105"), "M105 T0:0/210 T1:0/0 B:25/0");
    EXPECT_EQ(link.ask("M105"), "M105 T0:210/210 T1:0/0 B:25/0");
    const auto extruder = [&] {
        const std::string a = link.ask("M105");
        return std::stoi(a.substr(a.find("T0:") + 3));
    };
    ASSERT_EQ(sim.control("heater-loss e 2"), "ok");
    // 20 degrees a real second: below 150 within a few seconds, the target
    // still 210.
    EXPECT_TRUE(waitFor([&] { return extruder() < 150; }));
    EXPECT_NE(link.ask("M105").find("/210 T1:"), std::string::npos);
    ASSERT_EQ(sim.control("heater-loss e 0"), "ok");
    const int stood = extruder();
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(extruder(), stood);
    EXPECT_EQ(sim.control("heater-loss e -1"), "error expected a rate of 0 or more, or off");
    ASSERT_EQ(sim.control("heater-loss e off"), "ok");
    EXPECT_TRUE(waitFor([&] { return extruder() == 210; }));
}

// A move cut short by the pause (M38) or a stop (M112) stands in the
// filament log with the part it laid.
TEST(BoardSim, AMoveCutShortLogsThePartItLaid)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "1"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    link.send("HC N1 G1 X100 E10 F600"); // 10 s
    ASSERT_TRUE(waitFor([&] { return sim.control("state").find(" X:0.000 ") == std::string::npos; }));
    EXPECT_EQ(link.ask("M38").rfind("M38 Pause: N:1 ", 0), 0u);
    const auto laid = sim.filament();
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_EQ(laid[0].frame, "HC N1 G1 X100 E10 F600");
    EXPECT_GT(laid[0].mm, 0);
    EXPECT_LT(laid[0].mm, 10);
}

// The answer faults a link must survive: an answer that comes after the
// reader gave up on it (the answers behind it wait: one line carries them
// in order), one that comes twice, one that never comes, and one nobody
// asked for. Each plays for the count asked and then ends; the option form
// plays for good.
TEST(BoardSim, AnswersComeLateTwiceNeverOrOutOfTurnOnRequest)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0", "--answer", "M114,twice"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    const auto code = [](const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            out.push_back(l.substr(0, l.find(' ')));
        return out;
    };
    using Codes = std::vector<std::string>;

    ASSERT_EQ(sim.control("answer M120 late 800 1"), "ok");
    const auto sent = std::chrono::steady_clock::now();
    link.send("CX M120");
    link.send("CX M105");
    const auto late = link.lineCount(1);
    const auto took = std::chrono::steady_clock::now() - sent;
    EXPECT_EQ(code(late), Codes{"M120"}) << "the answer behind the late one went first";
    EXPECT_GE(took, std::chrono::milliseconds(800));
    EXPECT_EQ(code(link.lineCount(1)), Codes{"M105"});
    // Played once: the next M120 is answered as usual, before the M105 after it.
    link.send("CX M120");
    link.send("CX M105");
    EXPECT_EQ(code(link.lineCount(2)), (Codes{"M120", "M105"}));

    ASSERT_EQ(sim.control("answer M39 twice 1"), "ok");
    ASSERT_EQ(sim.control("answer M121 none 1"), "ok");
    for (const char* q : {"CX M39", "CX M121", "CX M39", "CX M121", "CX M105"})
        link.send(q);
    EXPECT_EQ(code(link.lineCount(5)), (Codes{"M39", "M39", "M39", "M121", "M105"}));

    // Out of turn: an answer arrives with no query; the transcript shows none.
    ASSERT_EQ(sim.control("out-of-turn M122"), "ok");
    EXPECT_EQ(link.lineCount(1), std::vector<std::string>{"M122 Homing: T"});
    const auto t = sim.transcript();
    EXPECT_EQ(std::count(t.begin(), t.end(), "CX M122"), 0);

    // The option plays for good; "normal" ends it.
    link.send("CX M114");
    link.send("CX M114");
    link.send("CX M105");
    EXPECT_EQ(code(link.lineCount(5)), (Codes{"M114", "M114", "M114", "M114", "M105"}));
    ASSERT_EQ(sim.control("answer M114 normal"), "ok");
    link.send("CX M114");
    link.send("CX M105");
    EXPECT_EQ(code(link.lineCount(2)), (Codes{"M114", "M105"}));

    EXPECT_EQ(sim.control("answer M120 late").rfind("error", 0), 0u);
    EXPECT_EQ(sim.control("answer M120 sometimes").rfind("error", 0), 0u);
    EXPECT_EQ(sim.control("answer M120 twice x").rfind("error", 0), 0u);
    EXPECT_EQ(sim.control("out-of-turn G1").rfind("error", 0), 0u);
}

// A test holds a job at a print line: once that line is taken in, the ready
// line stays at 1 though the buffer runs empty, the board still answers and
// runs what it holds, until the test releases it. The hold comes once;
// released before it is reached, it never comes.
TEST(BoardSim, AHoldAtALineKeepsTheReadyLineUpUntilReleased)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0", "--hold-line", "3"});
    ASSERT_TRUE(sim.start());
    Link link(root);
    link.send("HC N1 G1 X1");
    link.send("HC N2 G1 X2");
    ASSERT_TRUE(sim.sync());
    EXPECT_EQ(readyValue(root), "0");
    link.send("HC N3 G1 X3");
    ASSERT_TRUE(sim.sync());
    EXPECT_EQ(readyValue(root), "1") << "line 3 was taken in and the ready line is down";
    link.send("HC N4 G1 X4"); // a line already on its way still arrives and runs
    EXPECT_TRUE(sim.waitExecuted("HC N4 G1 X4"));
    EXPECT_NE(sim.control("state").find(" queued:0 "), std::string::npos);
    EXPECT_EQ(pieces(link.ask("M114"), "M114")[2], "4.00");
    EXPECT_EQ(readyValue(root), "1") << "the hold ended when the buffer ran empty";
    ASSERT_EQ(sim.control("hold-line 0"), "ok");
    EXPECT_EQ(readyValue(root), "0");

    // Once: line 3 again passes.
    link.send("HC N3 G1 X5");
    ASSERT_TRUE(sim.sync());
    EXPECT_EQ(readyValue(root), "0");

    // A new hold through the control socket, and one released before it
    // was reached.
    ASSERT_EQ(sim.control("hold-line 6"), "ok");
    link.send("HC N6 G1 X6");
    ASSERT_TRUE(sim.sync());
    EXPECT_EQ(readyValue(root), "1");
    ASSERT_EQ(sim.control("hold-line 0"), "ok");
    EXPECT_EQ(readyValue(root), "0");
    ASSERT_EQ(sim.control("hold-line 8"), "ok");
    ASSERT_EQ(sim.control("hold-line 0"), "ok");
    link.send("HC N8 G1 X8");
    ASSERT_TRUE(sim.sync());
    EXPECT_EQ(readyValue(root), "0");

    EXPECT_EQ(sim.control("hold-line x").rfind("error", 0), 0u);
    EXPECT_EQ(sim.control("hold-line -1").rfind("error", 0), 0u);
}

} // namespace
