// The serial link at byte level against a pseudo-terminal that the test drives
// itself (termios, reply completion, the silence counter, re-opening, the
// "HC " retry and user pause, UTF-8), and against the board simulator (ready
// line pacing, queries end to end).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <linux/capability.h>

#include <QCoreApplication>

#include "BoardSim.h"
#include "Comm.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

namespace {

// A board played by the test: the master side of a pty linked at
// <root>/dev/ttyUSB0, and a ready line file reading 0.
class PtyBoard {
public:
    explicit PtyBoard(const SimRoot& root)
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master);
        unlockpt(master);
        const std::string name = ptsname(master);
        slave = ::open(name.c_str(), O_RDWR | O_NOCTTY);
        termios t;
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
        link = root.path("/dev/ttyUSB0");
        symlink(name.c_str(), link.c_str());
        const std::string pin = root.path("/sys/class/gpio/gpio202");
        mkdir(pin.c_str(), 0755);
        writeFile(pin + "/value", "0\n");
        writeFile(pin + "/direction", "in\n");
        writeFile(pin + "/edge", "none\n");
    }
    ~PtyBoard()
    {
        ::close(slave);
        ::close(master);
    }
    // Bytes that arrive within ms milliseconds: a window for what must not
    // come (a wait for what must come is receiveLine's).
    std::string receive(int ms = 300)
    {
        std::string out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) > 0) {
                char buf[4096];
                const ssize_t n = ::read(master, buf, sizeof buf);
                if (n > 0)
                    out.append(buf, size_t(n));
            }
        }
        return out;
    }
    // One line, waited for, and whatever comes in a moment after it (which
    // the case expects to be nothing).
    std::string lineAndWhatFollows()
    {
        std::string out = receiveLine();
        out += receive();
        return out;
    }
    // Waits for one complete line from the program, as long as a case waits
    // for a state.
    std::string receiveLine(int ms = 120000)
    {
        std::string out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end && out.find('\n') == std::string::npos) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) > 0) {
                char c;
                if (::read(master, &c, 1) == 1)
                    out += c;
            }
        }
        return out;
    }
    void reply(const std::string& bytes) { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

    int master = -1;
    int slave = -1;
    std::string link;
};

// Collects what the link emits, from whatever thread it comes.
struct Recorder {
    std::mutex m;
    std::vector<std::string> lines;
    std::vector<std::pair<int, bool>> aborts;

    void attach(Comm& c)
    {
        QObject::connect(&c, &Comm::sig_queryCmdResult, [this](QString l) {
            std::lock_guard<std::mutex> g(m);
            lines.push_back(l.toStdString());
        });
        QObject::connect(&c, &Comm::sig_serialAbort, [this](int k, bool a) {
            std::lock_guard<std::mutex> g(m);
            aborts.emplace_back(k, a);
        });
    }
    // The link hands its replies over on its own thread (this one): what
    // it has posted is delivered before each look.
    size_t lineCount()
    {
        QCoreApplication::sendPostedEvents();
        std::lock_guard<std::mutex> g(m);
        return lines.size();
    }
    std::vector<std::string> linesCopy()
    {
        QCoreApplication::sendPostedEvents();
        std::lock_guard<std::mutex> g(m);
        return lines;
    }
    std::vector<std::pair<int, bool>> abortsCopy()
    {
        std::lock_guard<std::mutex> g(m);
        return aborts;
    }
};

Comm::Limits fastLimits()
{
    Comm::Limits l;
    l.silenceLimit = 3;
    l.readTimeoutDs = 1;
    l.queryGapMs = 1;
    l.hcRetryGapMs = 10;
    l.sendFailPauseMs = 10;
    return l;
}

// Ids of this process's threads of that name (/proc/self/task/*/comm).
std::vector<std::string> threadNamed(const std::string& name)
{
    std::vector<std::string> ids;
    DIR* d = opendir("/proc/self/task");
    while (dirent* e = d ? readdir(d) : nullptr) {
        if (e->d_name[0] == '.')
            continue;
        std::string comm;
        FILE* f = fopen(("/proc/self/task/" + std::string(e->d_name) + "/comm").c_str(), "r");
        if (f) {
            char buf[64] = {};
            if (fgets(buf, sizeof buf, f))
                comm = buf;
            fclose(f);
        }
        if (comm == name + "\n")
            ids.push_back(e->d_name);
    }
    if (d)
        closedir(d);
    return ids;
}

// A link with fast limits on a test-driven pty, its emissions recorded.
struct FastLink {
    SimRoot root;
    PtyBoard board{root};
    Comm comm;
    Recorder rec;
    // The fast limits, changed as the case needs.
    explicit FastLink(const std::function<void(Comm::Limits&)>& change = {})
    {
        Comm::Limits limits = fastLimits();
        if (change)
            change(limits);
        comm.setLimits(limits);
        rec.attach(comm);
    }
};

} // namespace

TEST(Comm, OpenAppliesTheLinkSettings)
{
    SimRoot root;
    PtyBoard board(root);
    Comm comm;
    ASSERT_EQ(comm.open(), 0);
    EXPECT_FALSE(comm.isClosed());
    termios t;
    ASSERT_EQ(tcgetattr(board.slave, &t), 0);
    EXPECT_EQ(t.c_oflag & ONLCR, 0u);
    EXPECT_EQ(t.c_iflag & ICRNL, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(t.c_cc[VTIME], 10);
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(cfgetispeed(&t), speed_t(B230400));
    EXPECT_EQ(cfgetospeed(&t), speed_t(B230400));
    EXPECT_EQ(comm.close(), 0);
    EXPECT_TRUE(comm.isClosed());
    EXPECT_EQ(comm.close(), 0); // already closed
}

TEST(Comm, OpenWithoutDeviceFails)
{
    SimRoot root;
    Comm comm;
    EXPECT_EQ(comm.open(), -1);
    EXPECT_EQ(comm.openSerial(), -1);
    EXPECT_FALSE(comm.isOpen());
}

TEST(Comm, CommandWithNonAsciiTextIsWrittenAsUtf8)
{
    SimRoot root;
    PtyBoard board(root);
    Comm comm;
    ASSERT_EQ(comm.open(), 0);
    const QString text = QString::fromUtf8("CX M117 Grüße 温度\r\n");
    EXPECT_EQ(comm.send(text), 0);
    EXPECT_EQ(board.lineAndWhatFollows(), std::string(text.toUtf8().constData()));
}

// Replies are complete at a line feed once at least three bytes are held; a
// two-byte line keeps the reader collecting; 512 bytes without a line feed
// make a reply of their own.
TEST(Comm, ReplyCompletion)
{
    FastLink l;
    Comm& comm = l.comm;
    PtyBoard& board = l.board;
    Recorder& rec = l.rec;
    // A read waits up to 5 s for more bytes, so the two pieces of a reply
    // below always meet in one read, however slow the test runs.
    Comm::Limits limits = fastLimits();
    limits.readTimeoutDs = 50;
    comm.setLimits(limits);
    ASSERT_EQ(comm.initialize(), 0);
    ASSERT_TRUE(comm.readerRunning());

    comm.query("M105");
    ASSERT_EQ(board.receiveLine(), "CX M105\r\n");
    board.reply("M105\n");
    ASSERT_TRUE(waitFor([&] { return rec.lineCount() == 1; }));
    EXPECT_EQ(rec.linesCopy()[0], "M105\n");

    comm.query("M114");
    ASSERT_EQ(board.receiveLine(), "CX M114\r\n");
    board.reply("x\n");
    // The reader has taken the two bytes in (none wait at its end of the
    // pty) and made no reply of them: it is still collecting.
    ASSERT_TRUE(waitFor([&] {
        int waiting = -1;
        ioctl(board.slave, FIONREAD, &waiting);
        return waiting == 0;
    }));
    EXPECT_EQ(rec.lineCount(), 1u);
    board.reply("M114 yz\n");
    ASSERT_TRUE(waitFor([&] { return rec.lineCount() == 2; }));
    EXPECT_EQ(rec.linesCopy()[1], "x\nM114 yz\n");

    comm.query("M39");
    ASSERT_EQ(board.receiveLine(), "CX M39\r\n");
    board.reply("M39 " + std::string(596, 'g'));
    ASSERT_TRUE(waitFor([&] { return rec.lineCount() == 3; }));
    EXPECT_EQ(rec.linesCopy()[2], "M39 " + std::string(508, 'g'));
}

// A withdrawn query still queued never reaches the board, the queries
// queued beside it do, and asking for it again sends it again.
TEST(Comm, AWithdrawnQueryStillQueuedIsNeverWritten)
{
    FastLink l([](Comm::Limits& limits) { limits.readTimeoutDs = 50; }); // the reader waits for each reply
    ASSERT_EQ(l.comm.initialize(), 0);
    l.comm.query("M105");
    ASSERT_EQ(l.board.receiveLine(), "CX M105\r\n");
    // Queued while the reader waits for the answer above.
    l.comm.query("M38", true);
    l.comm.query("M121");
    l.comm.withdraw("M38");
    l.board.reply("M105 T0:25/0\r\n");
    ASSERT_EQ(l.board.receiveLine(), "CX M121\r\n");
    l.board.reply("M121 Moving: F\r\n");
    l.comm.query("M38", true);
    ASSERT_EQ(l.board.receiveLine(), "CX M38\r\n");
    l.board.reply("M38 Pause: N:1\r\n");
    ASSERT_TRUE(waitFor([&] { return l.rec.lineCount() == 3; }));
    EXPECT_EQ(l.board.receive(300), "");
}

// A link is read by one reader however often it is initialised: a second
// initialisation starts none and leaves the query queue to the running one.
TEST(Comm, ASecondInitializeKeepsTheOneReader)
{
    FastLink l([](Comm::Limits& limits) { limits.readTimeoutDs = 50; }); // the reader waits for each reply
    ASSERT_EQ(l.comm.initialize(), 0);
    ASSERT_TRUE(waitFor([] { return threadNamed("serial reader").size() == 1; }));
    EXPECT_EQ(l.comm.initialize(), 0);
    l.comm.query("M105");
    ASSERT_EQ(l.board.receiveLine(), "CX M105\r\n");
    l.board.reply("M105 T0:25/0\r\n");
    ASSERT_TRUE(waitFor([&] { return l.rec.lineCount() == 1; }));
    EXPECT_EQ(threadNamed("serial reader").size(), 1u);
}

// Counts the posted calls (queued signals, queued functors) delivered on the
// thread of the application object.
class PostedCalls : public QObject {
public:
    PostedCalls() { QCoreApplication::instance()->installEventFilter(this); }
    ~PostedCalls() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MetaCall)
            ++count;
        return false;
    }
    int count = 0;
};

// A poll cycle's replies reach the link's listeners on the link's own thread
// in one hand-over, in the order asked: the thread that takes them is woken
// once a cycle, not once a line. Replies read while queries still wait are
// held until the last of them is answered.
TEST(Comm, ACycleOfRepliesIsHandedOverAtOnce)
{
    FastLink l([](Comm::Limits& limits) { limits.readTimeoutDs = 1200; }); // every reply is waited for
    ASSERT_EQ(l.comm.initialize(), 0);
    PostedCalls calls;
    const std::thread::id own = std::this_thread::get_id();
    std::vector<std::pair<std::string, int>> got; // each reply and the posted call it came in
    bool elsewhere = false;
    QObject::connect(&l.comm, &Comm::sig_queryCmdResult, &l.comm, [&](QString line) {
        got.emplace_back(line.toStdString(), calls.count);
        elsewhere = elsewhere || std::this_thread::get_id() != own;
    });
    const std::vector<std::string> codes = {"M128", "M105", "M134", "M170", "M121", "M120"};
    for (const std::string& code : codes)
        l.comm.query(QString::fromStdString(code));
    for (const std::string& code : codes) {
        ASSERT_EQ(l.board.receiveLine(), "CX " + code + "\r\n");
        l.board.reply(code + " ok\r\n");
    }
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::processEvents();
        return got.size() >= codes.size();
    }));
    ASSERT_EQ(got.size(), codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(got[i].first, codes[i] + " ok\r\n");
        EXPECT_EQ(got[i].second, got[0].second) << "the reply to " << codes[i] << " came in a call of its own";
    }
    EXPECT_FALSE(elsewhere) << "a reply reached its listener on another thread";
}

// A reply read while more queries wait is held for the cycle's hand-over;
// when the port then goes, it is handed over at once, not held until the
// link is declared lost (here: never).
TEST(Comm, AReplyReadBeforeThePortWentIsNotHeld)
{
    // The reader waits for the reply as long as a case waits for a state: the
    // next query then shows the reply taken in (with the short window, a
    // reply the test wrote late was owed, and the next query went all the
    // same).
    FastLink l([](Comm::Limits& limits) {
        limits.silenceLimit = 1000000;
        limits.readTimeoutDs = 1200;
    });
    ASSERT_EQ(l.comm.initialize(), 0);
    l.comm.query("M105");
    l.comm.query("M114");
    l.comm.query("M121");
    ASSERT_EQ(l.board.receiveLine(), "CX M105\r\n");
    l.board.reply("M105 T0:20/0\r\n");
    // The next query shows the reply taken in; then the board's end goes, and
    // the query after it cannot be written.
    ASSERT_EQ(l.board.receiveLine(), "CX M114\r\n");
    ::close(l.board.master);
    l.board.master = -1;
    ASSERT_TRUE(waitFor([&] { return l.rec.lineCount() == 1; }, 120000));
    EXPECT_EQ(l.rec.linesCopy()[0], "M105 T0:20/0\r\n");
    EXPECT_TRUE(l.rec.abortsCopy().empty());
}

// The reader's kernel wait (/proc wchan).
std::string readerWait(const std::string& tid)
{
    return readFile("/proc/self/task/" + tid + "/wchan");
}

// Each query goes no sooner than the quiet gap after the reply before it,
// whether it was queued before that reply or during the gap (the reader
// then waits for it and sleeps the rest of the gap).
TEST(Comm, TheNextQueryWaitsForTheGapAfterTheReply)
{
    FastLink l([](Comm::Limits& limits) { limits.queryGapMs = 60; });
    ASSERT_EQ(l.comm.initialize(), 0);
    using Clock = std::chrono::steady_clock;
    const auto gap = std::chrono::milliseconds(60);

    l.comm.query("M105");
    l.comm.query("M114"); // queued before the reply to the first
    ASSERT_EQ(l.board.receiveLine(), "CX M105\r\n");
    const auto replied = Clock::now();
    l.board.reply("M105 T0:20/0\r\n");
    ASSERT_EQ(l.board.receiveLine(), "CX M114\r\n");
    EXPECT_GE(Clock::now() - replied, gap);

    const auto replied2 = Clock::now();
    l.board.reply("M114 X:0\r\n");
    ASSERT_TRUE(waitFor([&] { return l.rec.lineCount() == 2; }));
    l.comm.query("M121"); // queued after the reply, most likely during the gap, the ring empty
    ASSERT_EQ(l.board.receiveLine(), "CX M121\r\n");
    EXPECT_GE(Clock::now() - replied2, gap);
}

// Between queries the reader waits for the next query and for the link
// together (an unasked line is read the moment it comes), and after each
// reply it is back in that one wait. How often it wakes a query is a cost
// figure, shown beside a bare reader of the same pattern by bench/poll_floor
// (and per thread by bench/idle): on two busy cores a lock met taken adds
// wakes, so a count here would fail by chance.
TEST(Comm, BetweenQueriesTheReaderWaitsForTheLinkAndTheNextQueryTogether)
{
    FastLink l([](Comm::Limits& limits) { limits.readTimeoutDs = 1200; }); // every reply is waited for
    ASSERT_EQ(l.comm.initialize(), 0);
    std::vector<std::string> tids;
    ASSERT_TRUE(waitFor([&] { return !(tids = threadNamed("serial reader")).empty(); }));
    const std::string tid = tids[0];
    const auto waitsForAQuery = [&] { return readerWait(tid).find("poll") != std::string::npos; };
    ASSERT_TRUE(waitFor(waitsForAQuery));
    for (int i = 1; i <= 10; ++i) {
        l.comm.query("M105");
        ASSERT_EQ(l.board.receiveLine(), "CX M105\r\n");
        l.board.reply("M105 T0:" + std::to_string(i) + "/0\r\n");
        ASSERT_TRUE(waitFor([&] { return l.rec.lineCount() == size_t(i); }));
        ASSERT_TRUE(waitFor(waitsForAQuery)) << "after reply " << i; // done with this one, waiting for the next
    }
}

// What the board says unasked (its start report, its "Error:" lines) is
// heard on the reader's thread as it comes, whether a query waits or not (in
// the quiet gap after a reply, as the gap ends), and is never taken as a
// query's answer: the answers after it stay
// with their queries, and a board that said only that counts as silent.
TEST(Comm, UnaskedLinesAreHeardAtOnceAndNeverTakenAsAnswers)
{
    FastLink l;
    std::mutex m;
    std::vector<std::string> heard;
    l.comm.setReportHandler([&](const QString& line) {
        std::lock_guard<std::mutex> g(m);
        heard.push_back(line.toStdString());
    });
    const auto heardCopy = [&] {
        std::lock_guard<std::mutex> g(m);
        return heard;
    };
    ASSERT_EQ(l.comm.initialize(), 0);

    // Idle: nothing asked, the line is heard all the same.
    l.board.reply("start\r\n");
    ASSERT_TRUE(waitFor([&] { return heardCopy().size() == 1; }));
    EXPECT_EQ(heardCopy(), std::vector<std::string>{"start"});

    // Between a query and its answer, and with the answer in the same read.
    l.comm.query("M105");
    ASSERT_EQ(l.board.receiveLine(), "CX M105\r\n");
    l.board.reply("Error:Thermal Runaway\r\nM105 T0:20/0\r\n");
    ASSERT_TRUE(waitFor([&] { return heardCopy().size() == 2; }));
    l.comm.query("M114");
    ASSERT_EQ(l.board.receiveLine(), "CX M114\r\n");
    l.board.reply("M114 X:1\r\n");
    ASSERT_TRUE(waitFor([&] { return l.rec.lineCount() == 4; }));
    EXPECT_EQ(l.rec.linesCopy(), (std::vector<std::string>{"start\r\n", "Error:Thermal Runaway\r\n",
                                                           "M105 T0:20/0\r\n", "M114 X:1\r\n"}));
    EXPECT_EQ(heardCopy().back(), "Error:Thermal Runaway");
    EXPECT_EQ(l.comm.silentForMs(), 0);

    // A query answered only by an unasked line is unanswered.
    l.comm.query("M105");
    ASSERT_EQ(l.board.receiveLine(), "CX M105\r\n");
    l.board.reply("Error:Thermal Runaway\r\n");
    EXPECT_TRUE(waitFor([&] { return l.comm.silentForMs() > 0; }));
}

// A thread listing names the link's reader.
TEST(Comm, ReaderThreadIsNamed)
{
    FastLink l;
    ASSERT_EQ(l.comm.initialize(), 0);
    EXPECT_TRUE(waitFor([] { return !threadNamed("serial reader").empty(); }));
}

// With the silence limit at 3: three silent queries say nothing, the fourth
// reports the link lost once, further silence repeats nothing, and the next
// reply reports it back. The reader writes a query only once it is done with
// the one before (its read timed out, the silence counted, any report made),
// and the test leaves the queries unread in the pty until the tenth: at each
// report, the queries waiting there tell after which read it came.
TEST(Comm, SilenceCounter)
{
    FastLink l;
    Comm& comm = l.comm;
    PtyBoard& board = l.board;
    Recorder& rec = l.rec;
    const std::string query = "CX M105\r\n";
    auto queriesWritten = [&] {
        int bytes = 0;
        ioctl(board.master, FIONREAD, &bytes);
        return bytes / int(query.size());
    };
    std::mutex m;
    std::vector<int> reportedAfter;
    QObject::connect(&comm, &Comm::sig_serialAbort, [&](int, bool) {
        const int written = queriesWritten();
        std::lock_guard<std::mutex> g(m);
        reportedAfter.push_back(written);
    });
    ASSERT_EQ(comm.initialize(), 0);

    for (int i = 1; i <= 10; ++i)
        comm.query("M105");
    ASSERT_TRUE(waitFor([&] { return queriesWritten() == 10; }));
    std::string sent;
    for (int i = 1; i <= 10; ++i)
        sent += board.receiveLine();
    std::string expected;
    for (int i = 1; i <= 10; ++i)
        expected += query;
    EXPECT_EQ(sent, expected);
    ASSERT_TRUE(waitFor([&] { return comm.unansweredQueries() == 10; }));
    // An answer given once its query was given up on is no answer to a
    // later one: the board answers the next query, of another code.
    comm.query("M114");
    ASSERT_EQ(board.receiveLine(), "CX M114\r\n");
    board.reply("M114 X:1\r\n");
    ASSERT_TRUE(waitFor([&] { return rec.abortsCopy().size() == 2; }));
    EXPECT_EQ(comm.unansweredQueries(), 0);
    EXPECT_EQ(rec.abortsCopy(), (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
    std::lock_guard<std::mutex> g(m);
    ASSERT_EQ(reportedAfter.size(), 2u); // nothing repeated between the two
    EXPECT_EQ(reportedAfter[0], 4);      // lost after the fourth silent read, not before
    EXPECT_EQ(rec.linesCopy(), std::vector<std::string>{"M114 X:1\r\n"});
}

// A job's question goes before the poller's queries that piled up while the
// board was slow or quiet: the next query written after the one the reader
// waits on is the question.
TEST(Comm, AQuestionGoesBeforeTheQueriesThatPiledUp)
{
    FastLink l([](Comm::Limits& limits) { limits.readTimeoutDs = 50; }); // the reader waits for each reply
    ASSERT_EQ(l.comm.initialize(), 0);
    const std::vector<std::string> piled = {"M128", "M105", "M134", "M170", "M121"};
    for (const std::string& code : piled)
        l.comm.query(QString::fromStdString(code));
    ASSERT_EQ(l.board.receiveLine(), "CX M128\r\n");
    // The question is queued once ask() looks at its stop the first time.
    std::atomic<bool> queued{false};
    QString answer;
    std::thread asker([&] {
        answer = l.comm.ask("M120", [&] {
            queued = true;
            return false;
        });
    });
    ASSERT_TRUE(waitFor([&] { return queued.load(); }));
    l.board.reply("M128 Shutdown: F\r\n");
    EXPECT_EQ(l.board.receiveLine(), "CX M120\r\n");
    l.board.reply("M120 Buffer: E\r\n");
    asker.join();
    EXPECT_EQ(answer, "M120 Buffer: E\r\n");
    for (size_t i = 1; i < piled.size(); ++i) {
        ASSERT_EQ(l.board.receiveLine(), "CX " + piled[i] + "\r\n");
        l.board.reply(piled[i] + " ok\r\n");
    }
}

TEST(Comm, SuccessfulReopenLeavesTheDeviceNumberAtOne)
{
    SimRoot root;
    PtyBoard board(root);
    Comm comm;
    Recorder rec;
    rec.attach(comm);
    // Not open: the write fails, the re-open of ttyUSB0 succeeds.
    EXPECT_EQ(comm.sendData("CX M105\r\n", 9), -1);
    EXPECT_EQ(comm.serialNum(), 1);
    EXPECT_TRUE(comm.isOpen());
    EXPECT_EQ(comm.sendData("CX M105\r\n", 9), 0);
    EXPECT_EQ(board.lineAndWhatFollows(), "CX M105\r\n");
    EXPECT_TRUE(rec.abortsCopy().empty());
}

TEST(Comm, EleventhFailedWriteReportsTheLinkAndStartsOver)
{
    SimRoot root; // no device at all
    Comm comm;
    Recorder rec;
    rec.attach(comm);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(comm.sendData("x", 1), -1);
        EXPECT_EQ(comm.serialNum(), i);
        EXPECT_TRUE(rec.abortsCopy().empty());
    }
    EXPECT_EQ(comm.sendData("x", 1), -1);
    EXPECT_EQ(comm.serialNum(), 0);
    ASSERT_EQ(rec.abortsCopy().size(), 1u);
    EXPECT_EQ(rec.abortsCopy()[0], std::make_pair(0, false));
}

TEST(Comm, HcLineRetriesAfterAFailedWriteAndHonoursUserPause)
{
    SimRoot root;
    PtyBoard board(root);
    Comm comm;
    comm.setLimits(fastLimits());
    std::atomic<bool> userPause{true};
    comm.setUserPauseSource([&] { return userPause.load(); });
    ASSERT_EQ(comm.initialize(), 0);

    EXPECT_EQ(comm.sendHc("G1 X10"), -1);
    EXPECT_EQ(board.receive(100), "");

    userPause = false;
    ASSERT_EQ(comm.close(), 0); // the first write fails, its re-open brings the port back
    EXPECT_EQ(comm.sendHc("G1 X10"), 0);
    EXPECT_EQ(board.lineAndWhatFollows(), "HC G1 X10\r\n");
}

TEST(Comm, HcLineFailsWhenTheReadyLineCannotBeRead)
{
    SimRoot root;
    PtyBoard board(root);
    Comm comm;
    comm.setLimits(fastLimits());
    // The ready line's directory exists but its value file is gone.
    unlink(root.path("/sys/class/gpio/gpio202/value").c_str());
    ASSERT_EQ(comm.initialize(), 0);
    EXPECT_EQ(comm.sendHc("G1 X10"), -1);
    EXPECT_EQ(board.receive(100), "");
}

// Re-opening must never pull the descriptor from under a writer: with files
// being opened (and so taking freed descriptor numbers) all the while, no
// frame may ever land in one of them.
TEST(Comm, ReopenIsSerialisedWithWrites)
{
    SimRoot root;
    PtyBoard board(root);
    Comm comm;
    ASSERT_EQ(comm.open(), 0);
    std::atomic<bool> run{true};
    std::atomic<long> leaked{0};
    std::thread reopener([&] {
        while (run)
            comm.openSerial();
    });
    std::thread writer([&] {
        while (run)
            comm.send("CX M105\r\n");
    });
    std::thread drain([&] {
        while (run)
            board.receive(20);
    });
    const std::string scratch = root.path("/tmp/scratch");
    std::thread opener([&] {
        while (run) {
            const int fd = ::open(scratch.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
            if (fd < 0)
                continue;
            struct stat st;
            std::this_thread::yield();
            if (fstat(fd, &st) == 0 && st.st_size > 0)
                ++leaked;
            ::close(fd);
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    run = false;
    reopener.join();
    writer.join();
    opener.join();
    drain.join();
    EXPECT_EQ(leaked.load(), 0);
}

namespace {
std::atomic<int> g_policy{-1};
std::atomic<int> g_priority{-1};
void* recordPolicy(void*)
{
    int policy;
    sched_param p;
    pthread_getschedparam(pthread_self(), &policy, &p);
    g_priority = p.sched_priority;
    g_policy = policy;
    return nullptr;
}
bool dropRealtimePrivilege()
{
    __user_cap_header_struct hdr{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2];
    if (syscall(SYS_capget, &hdr, data) != 0)
        return false;
    for (auto& d : data) {
        d.effective &= ~(1u << CAP_SYS_NICE);
        d.permitted &= ~(1u << CAP_SYS_NICE);
    }
    if (syscall(SYS_capset, &hdr, data) != 0)
        return false;
    rlimit r{0, 0};
    return setrlimit(RLIMIT_RTPRIO, &r) == 0;
}
} // namespace

TEST(Comm, ReaderThreadRunsAtRealtimePriorityWhenAllowed)
{
    const pthread_t thread = startRealtimeThread(recordPolicy, 10, 1048576, nullptr);
    ASSERT_NE(thread, pthread_t(0));
    pthread_join(thread, nullptr);
    ASSERT_GE(g_policy.load(), 0);
    sched_param probe{};
    probe.sched_priority = 60;
    // Whether this process may use real-time scheduling at all:
    const bool allowed = sched_setscheduler(0, SCHED_FIFO, &probe) == 0;
    if (allowed) {
        sched_param normal{};
        sched_setscheduler(0, SCHED_OTHER, &normal);
        EXPECT_EQ(g_policy.load(), SCHED_FIFO);
        EXPECT_EQ(g_priority.load(), 60);
    } else {
        EXPECT_EQ(g_policy.load(), SCHED_OTHER);
    }
}

// Without the privilege the thread still starts, at the normal policy.
TEST(Comm, ReaderThreadStartsWhenRealtimeIsRefused)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!dropRealtimePrivilege())
            _exit(3);
        sched_param probe{};
        probe.sched_priority = 60;
        if (sched_setscheduler(0, SCHED_FIFO, &probe) == 0)
            _exit(4); // still privileged: the case cannot be shown here
        const pthread_t thread = startRealtimeThread(recordPolicy, 60, 1048576, nullptr);
        if (thread == 0)
            _exit(1);
        pthread_join(thread, nullptr);
        _exit(g_policy.load() == SCHED_OTHER ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// --- against the board simulator ---------------------------------------------

TEST(CommOnBoard, QueryGetsItsAnswerAndCommandsReachTheBoard)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Comm comm;
    Recorder rec;
    rec.attach(comm);
    ASSERT_EQ(comm.initialize(), 0);
    EXPECT_EQ(comm.send("CX M136 S200 T0\r\n"), 0);
    comm.query("M105");
    ASSERT_TRUE(waitFor([&] { return rec.lineCount() == 1; }));
    EXPECT_EQ(rec.linesCopy()[0], "M105 T0:200/200 T1:0/0 B:25/0\r\n");
    EXPECT_EQ(sim.transcript(), (std::vector<std::string>{"CX M136 S200 T0", "CX M105"}));
}

// The ready line held at 1 holds an "HC " line back; released, it goes.
TEST(CommOnBoard, ReadyLineHeldBlocksHcLineUntilReleased)
{
    SimRoot root;
    BoardSim sim(root);
    ASSERT_TRUE(sim.start());
    Comm comm;
    ASSERT_EQ(comm.initialize(), 0);
    ASSERT_EQ(sim.control("ready hold"), "ok");
    std::atomic<int> result{99};
    std::thread sender([&] { result = comm.sendHc("G1 X5 F3000"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(result.load(), 99);
    EXPECT_TRUE(sim.transcript().empty());
    ASSERT_EQ(sim.control("ready auto"), "ok");
    EXPECT_TRUE(sim.waitForLine("HC G1 X5 F3000", 120000));
    sender.join();
    EXPECT_EQ(result.load(), 0);
}

// A stop drops every paced line the program still holds, as the board drops
// its own: neither the line the paced sender waits to write nor those queued
// behind it reach the board after the stop; a line asked for after the stop
// goes.
TEST(CommOnBoard, StopDropsEveryPacedLineStillHeld)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Comm comm;
    ASSERT_EQ(comm.initialize(), 0);
    ASSERT_EQ(sim.control("ready hold"), "ok");
    EXPECT_EQ(comm.sendHc("G1 X5 F3000"), 0);
    EXPECT_EQ(comm.sendHc("G1 X9 F3000"), 0);
    EXPECT_EQ(comm.deferredLines(), 2);
    EXPECT_EQ(comm.send("CX M112\r\n"), 0);
    EXPECT_TRUE(waitFor([&] { return comm.deferredLines() == 0; }, 120000)) << comm.deferredLines();
    ASSERT_EQ(sim.control("ready auto"), "ok");
    EXPECT_EQ(comm.sendHc("G1 X1 F3000"), 0);
    ASSERT_TRUE(sim.waitForLine("HC G1 X1 F3000"));
    EXPECT_EQ(sim.transcript(), (std::vector<std::string>{"CX M112", "HC G1 X1 F3000"}));
}

// The board's own pacing: with a buffer of 2 lines and slow moves, the lines
// still all arrive, in order, none lost.
TEST(CommOnBoard, PacedLinesArriveInOrder)
{
    SimRoot root;
    BoardSim sim(root, {"--buffer", "2", "--time-scale", "50"});
    ASSERT_TRUE(sim.start());
    Comm comm;
    ASSERT_EQ(comm.initialize(), 0);
    std::vector<std::string> expected;
    for (int i = 1; i <= 20; ++i) {
        const std::string line = "N" + std::to_string(i) + " G1 X" + std::to_string(i * 10) + " F6000";
        ASSERT_EQ(comm.sendHc(QString::fromStdString(line)), 0);
        expected.push_back("HC " + line);
    }
    ASSERT_TRUE(sim.waitForLine(expected.back()));
    EXPECT_EQ(sim.transcript(), expected);
}

// A paced line returns to its sender once it is written: the sender
// prepares its next line (and that line's record) while this one is on the
// wire. The next look at the ready line still waits until it has arrived.
TEST(CommOnBoard, PacedLineReturnsWhileOnTheWireAndTheNextLookWaitsForIt)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Comm comm;
    ASSERT_EQ(comm.initialize(), 0);
    // 11,520 bytes with "HC " and the line end: half a second at 230400 baud.
    const QString longLine = "G4 P0 ;" + QString(11520 - 5 - 7, QLatin1Char('x'));
    using Clock = std::chrono::steady_clock;
    Clock::duration returned{}, next{};
    int first = 99, second = 99;
    std::thread sender([&] {
        const auto t0 = Clock::now();
        first = comm.sendHc(longLine);
        returned = Clock::now() - t0;
        second = comm.sendHc("G1 X1 F3000");
        next = Clock::now() - t0;
    });
    sender.join();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_LT(returned, std::chrono::milliseconds(500));
    EXPECT_GE(next, std::chrono::milliseconds(500));
    EXPECT_EQ(sim.transcript(), (std::vector<std::string>{"HC " + longLine.toStdString(), "HC G1 X1 F3000"}));
}

namespace {

int threadCount()
{
    int n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            n += e->d_name[0] != '.';
        closedir(d);
    }
    return n;
}

} // namespace

// No thread of the link outlives it: the destructor (and shutdown, which the
// exit handler calls before static objects go) joins the reader and the
// paced sender, so none can run on freed memory at exit.
TEST(Comm, ShutdownJoinsEveryThreadOfTheLink)
{
    SimRoot root;
    PtyBoard board(root);
    // A runtime may start a helper thread of its own with the process's first
    // thread (ThreadSanitizer does): it is already there when the count is taken.
    // A joined thread may still stand in /proc for a moment: the count is
    // taken once it has left (or the runtime's helper stays).
    const int alone = threadCount();
    std::thread([] {}).join();
    waitFor([&] { return threadCount() <= alone; }, 2000);
    const int before = threadCount();
    {
        Comm comm;
        comm.setLimits(fastLimits());
        ASSERT_EQ(comm.initialize(), 0);
        ASSERT_TRUE(comm.readerRunning());
        // A held ready line makes a line from this (the link's) thread wait
        // in the paced sender, which is a thread of its own.
        const std::string value = root.path("/sys/class/gpio/gpio202/value");
        writeFile(value, "1");
        EXPECT_EQ(comm.sendHc("G1 X1"), 0);
        EXPECT_EQ(comm.deferredLines(), 1);
        EXPECT_EQ(threadCount(), before + 2);
        comm.shutdown();
        EXPECT_TRUE(waitFor([&] { return threadCount() == before; })) << threadCount() << " vs " << before;
        EXPECT_FALSE(comm.readerRunning());
    }
    // Destroying a link that was never shut down joins as well.
    {
        Comm comm;
        comm.setLimits(fastLimits());
        ASSERT_EQ(comm.initialize(), 0);
        EXPECT_EQ(threadCount(), before + 1);
    }
    EXPECT_TRUE(waitFor([&] { return threadCount() == before; })) << threadCount() << " vs " << before;
}

namespace {

// A board whose link is gone is as silent as one that does not answer: with
// the port closed (every write fails, every re-open finds no device) each
// query still counts, and the "abnormal" report comes after the limit.
TEST(CommOnBoard, QueriesCountAsSilentWhileThePortIsGone)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Comm comm;
    comm.setLimits(fastLimits());
    Recorder rec;
    rec.attach(comm);
    ASSERT_EQ(comm.initialize(), 0);
    comm.query("M105");
    ASSERT_TRUE(waitFor([&] { return rec.lineCount() == 1; }));
    ASSERT_EQ(sim.control("link down"), "ok");
    const auto abnormal = [&] {
        for (const auto& a : rec.abortsCopy())
            if (a == std::make_pair(1, true))
                return true;
        return false;
    };
    // The poller's stand-in: a query every few milliseconds.
    EXPECT_TRUE(waitFor([&] {
        comm.query("M105");
        return abnormal();
    }, 120000));
}

// An answer counts only for the query it names. Against the simulator's
// answers that come late (after the link's second), twice, or out of turn:
// each is dropped, and the next answer is its own query's again. A link
// that took the next line for the answer stayed one answer behind from
// then on, and a job's question got the poller's answer.
TEST(CommOnBoard, AnAnswerCountsOnlyForTheQueryItNames)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Comm comm;
    Recorder rec;
    rec.attach(comm);
    ASSERT_EQ(comm.initialize(), 0);
    const auto codes = [&] {
        std::vector<std::string> out;
        for (const std::string& l : rec.linesCopy())
            out.push_back(l.substr(0, l.find(' ')));
        return out;
    };
    using Codes = std::vector<std::string>;
    const auto answered = [&](size_t n) { return waitFor([&] { return rec.lineCount() >= n; }, 120000); };

    // Late: the link gives its query up after a second; the answer comes at
    // 1.5 s, while the next query waits. (On a machine so busy that the
    // reader looks only after 1.5 s, it is still in time, and its own.)
    ASSERT_EQ(sim.control("answer M121 late 1500 1"), "ok");
    for (const char* q : {"M121", "M120", "M105"})
        comm.query(q);
    ASSERT_TRUE(waitFor([&] {
        const Codes c = codes();
        return !c.empty() && c.back() == "M105";
    }, 120000)) << "the M105 was not answered: " << testing::PrintToString(codes());
    Codes seen = codes();
    if (seen.size() == 3 && seen.front() == "M121")
        seen.erase(seen.begin());
    EXPECT_EQ(seen, (Codes{"M120", "M105"}));
    const size_t before = rec.lineCount();

    // Twice: the second copy waits in the stream for the next query.
    ASSERT_EQ(sim.control("answer M39 twice 1"), "ok");
    comm.query("M39");
    comm.query("M121");
    ASSERT_TRUE(answered(before + 2));
    Codes now = codes();
    EXPECT_EQ(Codes(now.begin() + long(before), now.end()), (Codes{"M39", "M121"}));

    // Out of turn, with nothing asked, then a question of the job: it gets
    // its own answer, not the homing state.
    ASSERT_EQ(sim.control("out-of-turn M122"), "ok");
    EXPECT_EQ(comm.ask("M120", {}), "M120 Buffer: E Got:0\r\n");
    ASSERT_EQ(sim.control("out-of-turn M122"), "ok");
    comm.query("M105");
    ASSERT_TRUE(answered(before + 3));
    now = codes();
    EXPECT_EQ(Codes(now.begin() + long(before), now.end()), (Codes{"M39", "M121", "M105"}));
    EXPECT_EQ(comm.unansweredQueries(), 0);
}

// Every asking is owed its own answer. A question answered late is asked
// again after the link's second: the late answer pays the first asking (its
// asker still waits and takes it), and the second asking's answer, which
// comes later still, pays the second asking, whose asker has left: it is
// dropped, never handed to the next asker of that code, whose question went
// after a move and must be answered by the board as it is after it. A link
// that remembered one owed question handed the next asker the old "E".
// The same past the quiet after which a board owes nothing: the first
// asking's answer comes 4.5 s late and the board says nothing meanwhile, so
// the link gives up the askings it owed for good (a silence) before their
// answers come. Those answers still come, in the order asked, before the
// next asker's: none of them is handed to it. A link that forgot the
// askings it gave up paid the next asker's question with an old asking's
// answer: the board still, before the move.
struct LateAsking {
    const char* name;
    const char* late;  // the board's answer setting
    bool givenUp;      // the quiet is past the link's limit
};

class OwedAnswers : public ::testing::TestWithParam<LateAsking> {};

TEST_P(OwedAnswers, AreNeverHandedToTheNextAsker)
{
    const LateAsking& c = GetParam();
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "1"});
    ASSERT_TRUE(sim.start());
    Comm comm;
    Recorder rec;
    rec.attach(comm);
    ASSERT_EQ(comm.initialize(), 0);
    ASSERT_EQ(sim.control(c.late), "ok");
    // The first asker's answer (the board still) is its own.
    EXPECT_EQ(comm.ask("M120", {}), "M120 Buffer: E Got:0\r\n");
    if (c.givenUp)
        ASSERT_GE(comm.silences(), 1u) << "the link still owed the askings when the answer came: the case shows nothing";
    // A move of twenty seconds, then the next question: written after the
    // move, so its answer shows the board busy.
    ASSERT_EQ(comm.send("CX G1 Z100 F300\r\n"), 0);
    const QString next = comm.ask("M120", {});
    EXPECT_EQ(next, "M120 Buffer: F Got:0\r\n") << "an answer to an earlier asking was handed to a later asker";
    ASSERT_TRUE(sim.control("state").find("moving:1") != std::string::npos)
        << "the move ended before its question was answered: the case shows nothing";
}

INSTANTIATE_TEST_SUITE_P(CommOnBoard, OwedAnswers,
                         ::testing::Values(LateAsking{"ToAnAskerThatLeft", "answer M120 late 1500 2", false},
                                           LateAsking{"OfAnAskingGivenUpForGood", "answer M120 late 4500 2", true}),
                         [](const ::testing::TestParamInfo<LateAsking>& info) { return std::string(info.param.name); });

// The board's count of the lines it took ("Got:" in its buffer answer) is
// held against the lines written before the question it answers. Here the
// first buffer question of a job's asker is answered 4.5 s late, the board
// saying nothing meanwhile while it runs the job's moves: the askings are
// given up for good, and their answers come after. None of them may count
// for a question asked since: an old count paired with a later question
// made the lines written between the two look lost, and that old count,
// taken as the reference, hid a real loss after it (a hang of 100 ms that
// drops lines, no question among them). The loss the link counts is the
// board's own: every line written less those it took.
TEST(CommOnBoard, AStaleBufferCountAfterALongQuietCountsNoLineLostAndHidesNone)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "1"});
    ASSERT_TRUE(sim.start());
    Comm comm;
    ASSERT_EQ(comm.initialize(), 0);
    ASSERT_EQ(comm.ask("M120", {}), "M120 Buffer: E Got:0\r\n");

    // The job: moves of 0.1 s, paced by the board's buffer, until told to
    // stop; then, once let go, a second run of them.
    std::atomic<int> sent{0};
    std::atomic<bool> firstRunEnds{false}, secondRunGoes{false}, jobDone{false};
    const int secondRun = 40;
    std::thread job([&] {
        const auto line = [&] {
            const int i = sent + 1;
            if (comm.sendHc("N" + QString::number(i) + " G1 X" + QString::number(i % 2 ? 25 : 20) + " F3000") == 0)
                ++sent;
        };
        while (!firstRunEnds)
            line();
        while (!secondRunGoes)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (const int end = sent + secondRun; sent < end && !jobDone;)
            line();
        jobDone = true;
    });
    struct Joined {
        std::thread& t;
        std::atomic<bool>& a;
        std::atomic<bool>& b;
        std::atomic<bool>& c;
        ~Joined()
        {
            a = true;
            b = true;
            c = true;
            t.join();
        }
    } joined{job, firstRunEnds, secondRunGoes, jobDone};
    // The board's buffer is full: it paces the lines, so they keep going
    // while an answer is owed.
    ASSERT_TRUE(waitFor([&] { return sent >= 12; }));

    ASSERT_EQ(sim.control("answer M120 late 4500 1"), "ok");
    const QString answer = comm.ask("M120", {});
    firstRunEnds = true;
    ASSERT_GE(comm.silences(), 1u) << "the link still owed the askings when the answer came: the case shows nothing";
    EXPECT_TRUE(answer.startsWith("M120 Buffer: ")) << answer.toStdString();
    EXPECT_EQ(comm.lineLosses(), 0u) << comm.linesNotTaken() << " lines counted lost that the board took";

    // A real loss: a hang of 100 ms at a line of the second run.
    const int hangAt = sent + 10;
    ASSERT_EQ(sim.control("hang-at N" + std::to_string(hangAt) + " 100"), "ok");
    secondRunGoes = true;
    ASSERT_TRUE(waitFor([&] { return jobDone.load(); }));
    const QString last = comm.ask("M120", {});
    const int got = last.section("Got:", 1).trimmed().toInt();
    ASSERT_TRUE(last.startsWith("M120 Buffer: ")) << last.toStdString();
    ASSERT_LT(got, sent.load()) << "the hang dropped no line: the case shows nothing";
    // One loss, the hang's, as large as the board's own count tells.
    const std::vector<Comm::LineLoss> losses = comm.lineLossesAfter(0);
    ASSERT_EQ(losses.size(), 1u) << comm.linesNotTaken() << " lines counted lost in all";
    EXPECT_EQ(losses.front().lines, qint64(sent.load() - got)) << "the loss counted is not the board's";
}

// How a long quiet ends: a hang that ends (also one so long that the link
// gave its questions up five times, its own among them), a board that
// answers nothing for a while, a board that restarts. The board answers
// none of the questions of the quiet, ever.
struct QuietEnd {
    const char* name;
    const char* begins;
    std::vector<const char*> ends;
    quint64 quiets; // how many times the link gives its owed questions up
};

void PrintTo(const QuietEnd& q, std::ostream* os) { *os << q.name; }

class AfterALongQuiet : public ::testing::TestWithParam<QuietEnd> {};

// A board that says nothing for seconds and never answers what it was
// asked meanwhile (a real hang): the link gives those questions up and,
// the moment the board answers again, is back in step: the next asker's
// question is answered by the board as it is now, within a few questions
// written after the quiet ended, not after the link waited on answers
// that never come.
TEST_P(AfterALongQuiet, TheLinkIsBackInStepAtOnce)
{
    const QuietEnd& q = GetParam();
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Comm comm;
    ASSERT_EQ(comm.initialize(), 0);
    ASSERT_EQ(comm.ask("M120", {}), "M120 Buffer: E Got:0\r\n");
    ASSERT_EQ(sim.control(q.begins), "ok");
    // The poller's stand-in, a cycle at a time, through two quiets.
    const std::vector<QString> cycle = {"M128", "M105", "M134", "M170", "M121", "M120"};
    size_t asked = 0;
    ASSERT_TRUE(waitFor([&] {
        if (!comm.queriesQueued())
            comm.query(cycle[asked++ % cycle.size()]);
        return comm.silences() >= q.quiets;
    }));
    for (const char* end : q.ends)
        ASSERT_EQ(sim.control(end), "ok");
    const quint64 before = comm.questionsWritten();
    EXPECT_EQ(comm.ask("M120", {}), "M120 Buffer: E Got:0\r\n");
    EXPECT_LE(comm.questionsWritten() - before, 4u) << "the link waited on answers that never come";
}

INSTANTIATE_TEST_SUITE_P(CommOnBoard, AfterALongQuiet,
                         ::testing::Values(QuietEnd{"AHangEnds", "hang 600000", {"ready auto"}, 2},
                                           QuietEnd{"TheBoardAnswersAgain", "silent on", {"silent off"}, 2},
                                           QuietEnd{"TheBoardRestarts", "silent on", {"power-cut", "silent off"}, 2},
                                           QuietEnd{"AHangOfFiveQuietsEnds", "hang 600000", {"ready auto"}, 5}),
                         [](const ::testing::TestParamInfo<QuietEnd>& i) { return std::string(i.param.name); });

// A board that said nothing for seconds owes nothing from before: the
// questions it left unanswered while silent (the poller's cycle, over and
// over) are given up for good, and after the silence the link is back in
// step within a cycle. Kept owed, each answer after the silence paid an
// old question of its code and left its own unanswered, which then took
// the next answer: the link never got back in step.
TEST(CommOnBoard, AfterASilenceTheLinkIsSoonInStep)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Comm comm;
    Recorder rec;
    rec.attach(comm);
    ASSERT_EQ(comm.initialize(), 0);
    const std::vector<QString> cycle = {"M128", "M105", "M134", "M170", "M121", "M120"};
    ASSERT_EQ(sim.control("silent on"), "ok");
    for (int i = 0; i < 14; ++i)
        comm.query(cycle[size_t(i) % cycle.size()]);
    ASSERT_TRUE(waitFor([&] { return comm.unansweredQueries() >= 14; }, 120000));
    ASSERT_EQ(sim.control("silent off"), "ok");
    int asked = 0;
    while (rec.lineCount() == 0 && asked < 24) {
        const int before = comm.unansweredQueries();
        comm.query(cycle[size_t(14 + asked) % cycle.size()]);
        ++asked;
        ASSERT_TRUE(waitFor([&] { return rec.lineCount() > 0 || comm.unansweredQueries() > before; }, 120000));
    }
    EXPECT_LE(asked, int(cycle.size())) << "the link paid old questions with the new answers";
    // Every answer heard is its own question's: those the silence held back
    // and those asked since, in the order asked, the last asked last.
    const auto code = [](const std::string& line) { return QString::fromStdString(line.substr(0, 4)); };
    const QString lastAsked = cycle[size_t(14 + asked - 1) % cycle.size()];
    ASSERT_TRUE(waitFor([&] {
        const std::vector<std::string> l = rec.linesCopy();
        return !comm.queriesQueued() && comm.firstOwedQuestion() > comm.questionsWritten() && !l.empty()
            && code(l.back()) == lastAsked;
    }));
    const std::vector<std::string> lines = rec.linesCopy();
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t before = size_t(std::find(cycle.begin(), cycle.end(), code(lines[i - 1])) - cycle.begin());
        EXPECT_EQ(code(lines[i]), cycle[(before + 1) % cycle.size()]) << testing::PrintToString(lines);
    }
}

// A write that failed is tried again only after a fresh look at the ready
// line: while the link was down the board may have filled up (here: its
// ready line went to 1), and the look before the failed write says nothing
// about the retry.
TEST(CommOnBoard, RetryAfterAFailedWriteWaitsForTheReadyLineAgain)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Comm comm;
    Comm::Limits limits = fastLimits();
    limits.hcRetries = 100000; // still retrying when the link comes back
    limits.reopenLimit = 1;    // every second failed write reports
    comm.setLimits(limits);
    Recorder rec;
    rec.attach(comm);
    ASSERT_EQ(comm.initialize(), 0);
    ASSERT_EQ(sim.control("link down"), "ok");
    std::atomic<int> result{99};
    std::thread sender([&] { result = comm.sendHc("G1 X5 F3000"); });
    // Two failed writes of the line have been made (nothing else writes).
    ASSERT_TRUE(waitFor([&] { return !rec.abortsCopy().empty(); }, 120000));
    ASSERT_EQ(sim.control("ready hold"), "ok");
    ASSERT_EQ(sim.control("link up"), "ok");
    // The link works again (a query is answered over the new port) ...
    comm.query("M105");
    ASSERT_TRUE(waitFor([&] {
        if (rec.lineCount() >= 1)
            return true;
        comm.query("M105");
        return false;
    }, 120000));
    // ... and still the line waits for the ready line.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const std::string& l : sim.transcript())
        EXPECT_NE(l, "HC G1 X5 F3000");
    EXPECT_EQ(result.load(), 99);
    ASSERT_EQ(sim.control("ready auto"), "ok");
    EXPECT_TRUE(sim.waitForLine("HC G1 X5 F3000", 120000));
    sender.join();
    EXPECT_EQ(result.load(), 0);
}

// A worker's line asked for once the job's stop holds never goes, however
// ready the board is: the stop is raised first, then "M112" is written, and
// nothing the worker asks for after that reaches the board after the M112.
TEST(CommOnBoard, WorkerLineAskedForAfterTheStopNeverGoesWhileTheLineReadsZero)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0", "--ready", "free"});
    ASSERT_TRUE(sim.start());
    Comm comm;
    std::atomic<bool> stop{false};
    comm.setReadyWaitStop([&] { return stop.load(); });
    ASSERT_EQ(comm.initialize(), 0);
    std::thread worker([&] {
        for (int i = 1; i <= 40; ++i)
            comm.sendHc("N" + QString::number(i) + " G1 X" + QString::number(i) + " F3000");
    });
    ASSERT_TRUE(sim.waitForLine("HC N5 G1 X5 F3000", 120000));
    stop = true;
    ASSERT_EQ(comm.send("CX M112\r\n"), 0);
    worker.join();
    const std::vector<std::string> t = sim.transcript();
    const auto m112 = std::find(t.begin(), t.end(), "CX M112");
    ASSERT_NE(m112, t.end());
    for (auto it = m112 + 1; it != t.end(); ++it)
        EXPECT_NE(it->rfind("HC ", 0), 0u) << *it;
}

// A board that keeps answering its line late (M39, 1.5 s after the
// question, the answers behind it waiting too) is late, not hung: once such
// an answer has come, the next one owed holds no paced line. Lines go from
// a worker all the while it is owed, past the moment the link gives the
// question up and writes the next (a second after it; the board's transcript
// shows them after that query). A link that held its lines once any answer
// was 0.3 s late stopped the head on the part once a cycle. A real hang is
// still held: a question of a code the board answers at once, and, once its
// lateness has passed, one of the late code.
TEST(CommOnBoard, PacedLinesAreNotHeldBehindAnAnswerTheBoardKeepsLate)
{
    SimRoot root;
    BoardSim sim(root, {"--time-scale", "0"});
    ASSERT_TRUE(sim.start());
    Comm comm;
    ASSERT_EQ(comm.initialize(), 0);
    ASSERT_EQ(sim.control("answer M39 late 1500"), "ok");
    // As the poller asks them: the line, then a question the board answers
    // at once, which waits behind it.
    const auto askLine = [&] {
        const quint64 first = comm.questionsWritten() + 1;
        comm.query("M39");
        comm.query("M105");
        return first;
    };
    const auto owed = [&](quint64 question) { return comm.firstOwedQuestion() <= question; };
    const quint64 taught = askLine();
    ASSERT_TRUE(waitFor([&] { return comm.questionsWritten() >= taught + 1 && !owed(taught + 1); }));
    ASSERT_EQ(comm.silences(), 0u);

    const size_t mark = sim.transcript().size();
    const quint64 line = askLine();
    std::atomic<int> sent{0};
    std::thread worker([&] {
        for (int i = 1; owed(line); ++i) {
            if (comm.sendHc("N" + QString::number(i) + " G4 P0") != 0)
                return;
            ++sent;
        }
    });
    bool held = false;
    while (owed(line)) {
        held = held || comm.answerOverdue();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    EXPECT_FALSE(held) << "lines were held behind an answer the board keeps late";
    EXPECT_EQ(comm.silences(), 0u);
    const std::vector<std::string> t = sim.transcript();
    const auto given = std::find(t.begin() + long(mark), t.end(), "CX M105");
    ASSERT_NE(given, t.end());
    EXPECT_GE(std::count_if(given, t.end(), [](const std::string& l) { return l.rfind("HC N", 0) == 0; }), 2)
        << sent.load() << " lines sent while the answer was owed";

    // A hang: the question the board answers at once is overdue as ever,
    // and so is the late one, once its lateness has passed.
    for (const char* code : {"M105", "M39"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(waitFor([&] { return !owed(comm.questionsWritten()); }));
        ASSERT_EQ(sim.control("hang 4000"), "ok");
        comm.query(code);
        EXPECT_TRUE(waitFor([&] { return comm.answerOverdue(); }));
        ASSERT_EQ(sim.control("ready auto"), "ok");
        // An answer of another code passes the dropped question.
        comm.query("M120");
    }
}

} // namespace

} // namespace
