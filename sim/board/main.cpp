// orvane-boardsim: the motion-control board of the simulated machine. It owns
// a pseudo-terminal linked at <root>/dev/ttyUSB0, drives the ready line file
// <root>/sys/class/gpio/gpio202/value, keeps a transcript of every received
// line in <root>/var/log/board.log and takes fault and model settings on a
// control socket. See README.md for the reply layouts and the control words.
#include "Board.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <random>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

volatile sig_atomic_t g_stop = 0;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point t)
{
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

void fail(const std::string& what)
{
    fprintf(stderr, "boardsim: %s: %s\n", what.c_str(), strerror(errno));
    exit(1);
}

void mkdirs(const std::string& path)
{
    std::string cur;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos)
            j = path.size();
        cur = path.substr(0, j);
        if (!cur.empty())
            mkdir(cur.c_str(), 0755);
        i = j + 1;
    }
}

void writeWhole(const std::string& path, const std::string& text)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        fail("open " + path);
    if (::write(fd, text.data(), text.size()) < 0)
        fail("write " + path);
    ::close(fd);
}

std::string readWhole(const std::string& path)
{
    std::string out;
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return out;
    char buf[256];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        out.append(buf, size_t(n));
    ::close(fd);
    return out;
}

// How the board answers one query code, as a fault asked for: late (after
// the program's reader has given up on it; the answers behind it wait, as
// on a real link, which carries the answers in order), twice, or not at
// all. `count` answers are played so (0: every one from now on).
struct AnswerFault {
    enum Kind { Late, Twice, None } kind = Late;
    int ms = 0;
    int count = 0;
};

// Reads "late MS [COUNT]", "twice [COUNT]" or "none [COUNT]" from words
// [from, end); false when they say nothing of the sort.
bool parseAnswerFault(const std::vector<std::string>& w, size_t from, AnswerFault& out)
{
    if (w.size() <= from)
        return false;
    auto number = [](const std::string& text, int& value) {
        char* end = nullptr;
        const long v = strtol(text.c_str(), &end, 10);
        if (text.empty() || !end || *end != '\0' || v < 0 || v > 600000)
            return false;
        value = int(v);
        return true;
    };
    size_t next = from + 1;
    if (w[from] == "late") {
        out.kind = AnswerFault::Late;
        if (w.size() <= next || !number(w[next], out.ms) || out.ms <= 0)
            return false;
        ++next;
    } else if (w[from] == "twice") {
        out.kind = AnswerFault::Twice;
    } else if (w[from] == "none") {
        out.kind = AnswerFault::None;
    } else {
        return false;
    }
    out.count = 0;
    if (w.size() > next && !number(w[next++], out.count))
        return false;
    return w.size() == next;
}

// Stuck: the line reads 0 but the board has hung: it takes in what arrives
// and drops it, executes nothing and answers nothing.
enum class ReadyMode { Auto, Hold, Free, Stuck };

struct Sim {
    std::string root;
    std::string controlPath;
    BoardSettings settings;
    bool silent = false;
    bool garbage = false;
    int slowMs = 0;
    std::map<std::string, AnswerFault> answerFaults; // by query code
    ReadyMode readyMode = ReadyMode::Auto;
    // The link goes down when this print line arrives (0: never), for
    // linkDropSeconds; linkUpAt > 0 is when a link that is down comes back.
    long long linkDropLine = 0;
    double linkDropSeconds = 0;
    double linkUpAt = 0;
    // A test holds the job at a print line of its choosing: once this line
    // (0: none) is taken in, the ready line stays at 1 (held) until the test
    // releases it, so where the job stands does not depend on how fast the
    // test process runs.
    long long holdLine = 0;
    bool held = false;
    // A hang timed by the board itself: hung (as `ready stuck`) until this
    // real time (0: no timed hang), so a test never times it. A hang may
    // wait for a line to arrive: the next hangAtCount lines of that code
    // ("G28") or print line number (hangAtLine) each start one of
    // hangAtMs milliseconds, dropping the line itself.
    double hangUntil = 0;
    std::string hangAtCode;
    long long hangAtLine = 0;
    // ... or the next line whose text (after "HC "/"CX ", unnumbered)
    // starts thus ("G1 Z600"): a line the program sends by itself, outside
    // any print line and among lines of the same code.
    std::string hangAtText;
    int hangAtMs = 0;
    int hangAtCount = 0;
    // The power goes when a line of this code or print line number arrives
    // (cutAtCode empty and cutAtLine 0: never): the program's process
    // (cutPid, 0: none), on the same supply, dies first, then the board
    // restarts as by `power-cut`. The line and what arrives with it are lost.
    std::string cutAtCode;
    long long cutAtLine = 0;
    pid_t cutPid = 0;

    int master = -1;
    int slave = -1;
    std::string linkPath;
    int readyFd = -1;
    int readyValue = -1;
    int transcriptFd = -1;
    int executedFd = -1;
    int laidFd = -1;
    int homingFd = -1;
    long long receivedLines = 0; // lines written to the transcript
    long long executedLines = 0; // lines written to the executed log
    int listenFd = -1;
    std::vector<int> clients;
    std::vector<std::string> clientBuf;
    std::string inbuf;
    std::string outbuf;
    std::deque<std::pair<double, std::string>> replies;
    // A restarted board says "start" before it frees its ready line: the
    // reports still queued in replies, and the bytes of outbuf up to the
    // last of them, are unsaid (the ready line is held at 1 until then).
    int startsQueued = 0;
    size_t startBytesUnwritten = 0;
    std::mt19937 rng{12345};
};

// --- the serial link -------------------------------------------------------

void linkUp(Sim& s, Board& board)
{
    if (s.master >= 0)
        return;
    s.master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (s.master < 0 || grantpt(s.master) < 0 || unlockpt(s.master) < 0)
        fail("pseudo-terminal");
    const char* name = ptsname(s.master);
    if (!name)
        fail("ptsname");
    // The board keeps the slave side open itself, so the master never sees a
    // hang-up while the program closes and re-opens its end.
    s.slave = ::open(name, O_RDWR | O_NOCTTY);
    if (s.slave < 0)
        fail(std::string("open ") + name);
    termios t;
    tcgetattr(s.slave, &t);
    cfmakeraw(&t);
    cfsetispeed(&t, B230400);
    cfsetospeed(&t, B230400);
    tcsetattr(s.slave, TCSANOW, &t);
    const std::string tmp = s.linkPath + ".new";
    ::unlink(tmp.c_str());
    if (symlink(name, tmp.c_str()) < 0 || rename(tmp.c_str(), s.linkPath.c_str()) < 0)
        fail("link " + s.linkPath);
    s.inbuf.clear();
    s.outbuf.clear();
    s.replies.clear();
    s.startsQueued = 0;
    s.startBytesUnwritten = 0;
    (void)board;
}

void drainLink(Sim& s, Board& board, double now);

// Whether the program's side has written bytes the board has not read, as
// far as a wait of ms milliseconds shows.
bool linkReadable(const Sim& s, int ms)
{
    pollfd p{s.master, POLLIN, 0};
    return poll(&p, 1, ms) > 0 && (p.revents & POLLIN);
}

void closeLink(Sim& s)
{
    ::unlink(s.linkPath.c_str());
    if (s.master >= 0)
        ::close(s.master);
    if (s.slave >= 0)
        ::close(s.slave);
    s.master = s.slave = -1;
    s.inbuf.clear();
    s.outbuf.clear();
    s.replies.clear();
    s.startsQueued = 0;
    s.startBytesUnwritten = 0;
}

// The link goes as an unplugged USB serial: what the program wrote before
// the plug came out reached the board, a write after it fails. The slave's
// output is stopped first, so a write from here on waits in the kernel and
// fails at the hang-up; what was written before is then taken in. Closing
// the master with bytes still unread would lose lines whose write() had
// returned, which no cable does to a line once the board has it.
void linkDown(Sim& s, Board& board, double now)
{
    if (s.master >= 0 && s.slave >= 0) {
        if (tcflow(s.slave, TCOOFF) < 0)
            perror("boardsim: stopping the link's output");
        // A write already past the stop as it came still lands a moment
        // later: the link is taken in until it has been quiet for a moment.
        do
            drainLink(s, board, now);
        while (s.master >= 0 && linkReadable(s, 20));
    }
    closeLink(s); // nothing when a drop line among what was drained took the link already
}

// --- the ready line and the GPIO files --------------------------------------

std::string gpioDir(const Sim& s, int pin)
{
    return s.root + "/sys/class/gpio/gpio" + std::to_string(pin);
}

void makePin(const Sim& s, int pin)
{
    const std::string dir = gpioDir(s, pin);
    struct stat st;
    if (stat(dir.c_str(), &st) == 0)
        return;
    mkdirs(dir);
    writeWhole(dir + "/value", "0\n");
    writeWhole(dir + "/direction", "in\n");
    writeWhole(dir + "/edge", "none\n");
}

void setupGpio(Sim& s)
{
    const std::string base = s.root + "/sys/class/gpio";
    mkdirs(base);
    for (const char* f : {"/export", "/unexport"}) {
        struct stat st;
        if (stat((base + f).c_str(), &st) != 0)
            writeWhole(base + f, "");
    }
    makePin(s, 202);
    s.readyFd = ::open((gpioDir(s, 202) + "/value").c_str(), O_RDWR);
    if (s.readyFd < 0)
        fail("open ready line");
}

// Writes of the export file name pins to create, as the kernel would.
void serviceExport(Sim& s)
{
    const std::string base = s.root + "/sys/class/gpio";
    for (const char* f : {"/export", "/unexport"}) {
        const std::string text = readWhole(base + f);
        if (text.empty())
            continue;
        truncate((base + f).c_str(), 0);
        const int pin = std::atoi(text.c_str());
        if (pin <= 0)
            continue;
        if (f[1] == 'e')
            makePin(s, pin);
        else if (pin != 202) {
            const std::string dir = gpioDir(s, pin);
            for (const char* n : {"/value", "/direction", "/edge"})
                ::unlink((dir + n).c_str());
            rmdir(dir.c_str());
        }
    }
}

void driveReady(Sim& s, const Board& board)
{
    int v = board.bufferFull() ? 1 : 0;
    if (s.startsQueued > 0 || s.startBytesUnwritten > 0)
        v = 1; // a restarted board is not ready before it has said so
    if (s.readyMode == ReadyMode::Hold || s.held)
        v = 1;
    else if (s.readyMode == ReadyMode::Free || s.readyMode == ReadyMode::Stuck)
        v = 0;
    if (v == s.readyValue)
        return;
    // One byte written in place: a reader never sees an empty file.
    if (pwrite(s.readyFd, v ? "1" : "0", 1, 0) == 1)
        s.readyValue = v;
}

// --- received lines ---------------------------------------------------------

std::string garbageLine(Sim& s)
{
    static const char set[] = "abcdefghijklmnopqrstuvwxyz#$%&*+=?@^~!";
    std::uniform_int_distribution<int> len(8, 60), pick(0, int(sizeof set) - 2);
    std::string g;
    for (int i = len(s.rng); i > 0; --i)
        g += set[pick(s.rng)];
    return g;
}

// What the board says unasked (its start report) goes out in order with the
// answers, as on a real link.
void takeReports(Sim& s, Board& board, double now)
{
    for (const std::string& r : board.takeReports())
        if (s.master >= 0) {
            s.replies.emplace_back(now, r + "\r\n");
            if (r == "start")
                ++s.startsQueued;
        }
}

void flushReplies(Sim& s, double now);

// The code of a "CX " query line ("CX N5 M39" gives "M39").
std::string queryCode(const std::string& line)
{
    size_t at = line.find_first_not_of(' ', 3);
    if (at != std::string::npos && (line[at] == 'N' || line[at] == 'n')) {
        const size_t blank = line.find(' ', at);
        at = blank == std::string::npos ? blank : line.find_first_not_of(' ', blank);
    }
    if (at == std::string::npos)
        return std::string();
    std::string code = line.substr(at, line.find(' ', at) - at);
    for (char& c : code)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return code;
}

// Puts an answer on its way: after --slow, and as a fault set for its code
// asks (late, twice, not at all).
void queueAnswer(Sim& s, const std::string& code, const std::string& reply, double now)
{
    double at = now + s.slowMs / 1000.0;
    int copies = 1;
    const auto fault = s.answerFaults.find(code);
    if (fault != s.answerFaults.end()) {
        AnswerFault& f = fault->second;
        if (f.kind == AnswerFault::Late)
            at += f.ms / 1000.0;
        else
            copies = f.kind == AnswerFault::Twice ? 2 : 0;
        if (f.count > 0 && --f.count == 0)
            s.answerFaults.erase(fault);
    }
    // Answers leave in the order they were made: one behind a late answer
    // goes with it, never before it.
    if (!s.replies.empty())
        at = std::max(at, s.replies.back().first);
    for (int i = 0; i < copies; ++i)
        s.replies.emplace_back(at, reply + "\r\n");
}

// Whether the line's text (after its prefix) starts with the given one.
bool startsWithText(const std::string& line, const std::string& text)
{
    return line.compare(3, text.size(), text) == 0;
}

// Whether the line is the print line number (printLine > 0), starts with the
// text (text not empty), or else is of the code a hang or a cut waits for.
bool lineIs(const std::string& line, const std::string& code, long long printLine, const std::string& text)
{
    if (line.compare(0, 3, "HC ") != 0 && line.compare(0, 3, "CX ") != 0)
        return false;
    if (printLine > 0)
        return line.compare(0, 4, "HC N") == 0 && std::atoll(line.c_str() + 4) == printLine;
    if (!text.empty())
        return startsWithText(line, text);
    return !code.empty() && queryCode(line) == code;
}

// Whether the line starts the hang that waits for it (see Sim::hangAtCode).
bool hangsAt(const Sim& s, const std::string& line)
{
    return lineIs(line, s.hangAtCode, s.hangAtLine, s.hangAtText);
}

// Whether the process is gone: ended (a zombie its parent has not reaped
// yet counts) or never there.
bool processGone(pid_t pid)
{
    const std::string stat = readWhole("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z'
           || stat[close + 2] == 'X';
}

// The board hangs now for ms milliseconds of real time, then goes on by itself.
void hangFor(Sim& s, Board& board, int ms, double now)
{
    s.readyMode = ReadyMode::Stuck;
    s.hangUntil = now + ms / 1000.0;
    driveReady(s, board);
}

// The power goes (see Sim::cutAtCode): the program dies first, then the
// board loses what it held and was about to say and restarts. What the
// program wrote as it died never reached a board with power.
void powerGoes(Sim& s, Board& board, double now)
{
    const pid_t program = s.cutPid;
    s.cutAtCode.clear();
    s.cutAtLine = 0;
    s.cutPid = 0;
    if (program > 0 && ::kill(program, SIGKILL) == 0)
        for (int waited = 0; waited < 2000 && !processGone(program); ++waited)
            usleep(5000);
    char buf[4096];
    while (s.master >= 0 && ::read(s.master, buf, sizeof buf) > 0) {
    }
    s.inbuf.clear();
    s.replies.clear();
    s.outbuf.clear();
    s.startsQueued = 0;
    s.startBytesUnwritten = 0;
    board.powerCut();
    takeReports(s, board, now);
}

void handleInput(Sim& s, Board& board, double now)
{
    bool dropAfter = false;
    bool cut = false;
    std::string transcript;
    size_t start = 0;
    for (;;) {
        const size_t nl = s.inbuf.find('\n', start);
        if (nl == std::string::npos)
            break;
        std::string line = s.inbuf.substr(start, nl - start);
        start = nl + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        transcript += line;
        transcript += '\n';
        ++s.receivedLines;
        if (lineIs(line, s.cutAtCode, s.cutAtLine, std::string())) {
            cut = true;
            start = s.inbuf.size();
            break;
        }
        if (s.hangAtCount > 0 && s.readyMode != ReadyMode::Stuck && hangsAt(s, line)) {
            if (--s.hangAtCount == 0) {
                s.hangAtCode.clear();
                s.hangAtLine = 0;
                s.hangAtText.clear();
            }
            hangFor(s, board, s.hangAtMs, now);
        }
        if (s.readyMode == ReadyMode::Stuck)
            continue; // a hung board: the line is lost
        std::string reply;
        if (s.linkDropLine > 0 && line.compare(0, 4, "HC N") == 0
            && std::atoll(line.c_str() + 4) == s.linkDropLine) {
            // The link drops once what has arrived with this line is taken
            // in: what the program writes after that never reaches the board.
            s.linkDropLine = 0;
            dropAfter = true;
        }
        if (s.holdLine > 0 && line.compare(0, 4, "HC N") == 0 && std::atoll(line.c_str() + 4) == s.holdLine) {
            // Lines already on their way still arrive; the program sends
            // no print line after it has seen the ready line at 1.
            s.holdLine = 0;
            s.held = true;
            driveReady(s, board);
        }
        const bool answered = board.receive(line, reply);
        takeReports(s, board, now);
        if (answered && !s.silent) {
            if (s.garbage)
                reply = garbageLine(s);
            queueAnswer(s, queryCode(line), reply, now);
        }
    }
    s.inbuf.erase(0, start);
    if (!transcript.empty() && ::write(s.transcriptFd, transcript.data(), transcript.size()) < 0)
        perror("boardsim: transcript");
    if (cut) {
        powerGoes(s, board, now);
        return;
    }
    if (dropAfter) {
        linkDown(s, board, now);
        s.linkUpAt = now + s.linkDropSeconds;
    }
}

void flushReplies(Sim& s, double now)
{
    while (!s.replies.empty() && s.replies.front().first <= now) {
        s.outbuf += s.replies.front().second;
        if (s.replies.front().second == "start\r\n") {
            --s.startsQueued;
            s.startBytesUnwritten = s.outbuf.size();
        }
        s.replies.pop_front();
    }
    while (!s.outbuf.empty() && s.master >= 0) {
        const ssize_t n = ::write(s.master, s.outbuf.data(), s.outbuf.size());
        if (n <= 0)
            break; // the other side is not reading; try again later
        s.outbuf.erase(0, size_t(n));
        s.startBytesUnwritten -= std::min(s.startBytesUnwritten, size_t(n));
    }
}

// Appends what the board has carried out to <root>/var/log/board-executed.log,
// one frame per line as the transcript holds it.
void writeExecuted(Sim& s, Board& board)
{
    std::string text;
    for (const std::string& frame : board.takeExecuted()) {
        text += frame;
        text += '\n';
        ++s.executedLines;
    }
    if (!text.empty() && ::write(s.executedFd, text.data(), text.size()) < 0)
        perror("boardsim: executed log");
    // The filament each ended move laid, beside it: "<mm>\t<frame>".
    text.clear();
    for (const auto& laid : board.takeLaid()) {
        char filament[32];
        snprintf(filament, sizeof filament, "%.5f\t", laid.second);
        text += filament + laid.first + '\n';
    }
    if (!text.empty() && ::write(s.laidFd, text.data(), text.size()) < 0)
        perror("boardsim: filament log");
    // Where each homing started: "<place>\t<frame>".
    text.clear();
    for (const auto& homing : board.takeHomings())
        text += homing.second + '\t' + homing.first + '\n';
    if (!text.empty() && ::write(s.homingFd, text.data(), text.size()) < 0)
        perror("boardsim: homing log");
}

// Takes in every byte the program has written to the link so far. A read of
// the pty master first pushes the kernel's pending input through, so what a
// writer's write() returned for is read here before the read says "empty".
void drainLink(Sim& s, Board& board, double now)
{
    if (s.master < 0)
        return;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(s.master, buf, sizeof buf);
        if (n <= 0)
            break;
        s.inbuf.append(buf, size_t(n));
    }
    handleInput(s, board, now);
    writeExecuted(s, board);
}

// --- control ----------------------------------------------------------------

// The line a hang or a cut waits for: WHAT is a code ("G28"), "N<line>", or
// the start of a line's text when it holds a blank ("G1 Z600").
bool parseLineTarget(const std::string& what, std::string& code, long long& printLine, std::string& text)
{
    code.clear();
    printLine = 0;
    text.clear();
    if (what.find(' ') != std::string::npos) {
        text = what;
        return true;
    }
    if (what.size() > 1 && what[0] == 'N') {
        char* end = nullptr;
        const long long n = strtoll(what.c_str() + 1, &end, 10);
        if (!end || *end != '\0' || n <= 0)
            return false;
        printLine = n;
        return true;
    }
    if (what.size() > 1 && (what[0] == 'G' || what[0] == 'M')) {
        code = what;
        return true;
    }
    return false;
}

bool parseHangAt(Sim& s, const std::string& what, int ms, int count)
{
    if (!parseLineTarget(what, s.hangAtCode, s.hangAtLine, s.hangAtText))
        return false;
    s.hangAtMs = ms;
    s.hangAtCount = count;
    return true;
}

// "WHAT,MS[,COUNT]", as the option gives it (and the control command for a
// WHAT with blanks): see parseHangAt.
bool parseHangAtWords(Sim& s, const std::string& words)
{
    const size_t c1 = words.find(',');
    int ms = 0, count = 1;
    return c1 != std::string::npos && sscanf(words.c_str() + c1 + 1, "%d,%d", &ms, &count) >= 1 && ms > 0
           && count >= 1 && parseHangAt(s, words.substr(0, c1), ms, count);
}

std::string control(Sim& s, Board& board, const std::string& line, double now)
{
    std::vector<std::string> w;
    {
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
                ++i;
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
                ++j;
            if (j > i)
                w.push_back(line.substr(i, j - i));
            i = j;
        }
    }
    if (w.empty())
        return "error empty command";
    const std::string& c = w[0];
    auto onOff = [&](bool& flag) -> std::string {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off"))
            return "error expected on or off";
        flag = w[1] == "on";
        return "ok";
    };
    auto num = [&](size_t i, double& out) {
        if (w.size() <= i)
            return false;
        char* end = nullptr;
        out = strtod(w[i].c_str(), &end);
        return end && *end == '\0';
    };
    double a = 0, b = 0;
    BoardSettings& set = board.settings();
    if (c == "ping")
        return "ok";
    if (c == "state") {
        // The state as of every byte the program wrote before asking, as
        // for "sync": a test that reads it after a write returned sees the
        // line taken in (queued or moving), never the state before it.
        drainLink(s, board, now);
        return "ok " + board.state();
    }
    if (c == "sync") {
        // Everything written to the link before this command is in the
        // transcript, and what the board has carried out of it in the
        // executed log, when the answer comes.
        drainLink(s, board, now);
        return "ok received:" + std::to_string(s.receivedLines) + " executed:" + std::to_string(s.executedLines);
    }
    if (c == "silent")
        return onOff(s.silent);
    if (c == "garbage")
        return onOff(s.garbage);
    if (c == "slow") {
        if (!num(1, a) || a < 0)
            return "error expected milliseconds";
        s.slowMs = int(a);
        return "ok";
    }
    if (c == "answer") {
        // answer CODE late MS [COUNT] | twice [COUNT] | none [COUNT] | normal
        if (w.size() == 3 && w[2] == "normal") {
            s.answerFaults.erase(w[1]);
            return "ok";
        }
        AnswerFault f;
        if (w.size() < 3 || !parseAnswerFault(w, 2, f))
            return "error expected a code and late MS, twice, none or normal (and a count)";
        s.answerFaults[w[1]] = f;
        return "ok";
    }
    if (c == "out-of-turn" && w.size() == 2) {
        // The answer to a query nobody asked now, sent at once (behind the
        // answers already on their way).
        std::string reply;
        if (!Board::isQuery(w[1]) || !board.receive("CX " + w[1], reply))
            return "error not a query: " + w[1];
        // A pause the board made by itself shows in the executed log where
        // it came, as its report: a line after it ran on the paused board.
        if (w[1] == "M38")
            board.pausedItself(reply);
        writeExecuted(s, board);
        queueAnswer(s, std::string(), reply, now);
        flushReplies(s, now);
        return "ok";
    }
    if (c == "link" && (w.size() == 2 || w.size() == 3) && (w[1] == "down" || w[1] == "up")) {
        s.linkUpAt = 0;
        if (w[1] == "down") {
            if (w.size() == 3) {
                if (!num(2, a) || a <= 0)
                    return "error expected seconds";
                s.linkUpAt = now + a; // unplugged for a while, then back
            }
            linkDown(s, board, now);
        } else {
            linkUp(s, board);
        }
        return "ok";
    }
    if (c == "link-drop") {
        if (!num(1, a) || !num(2, b) || a < 0 || b <= 0)
            return "error expected a line number and seconds";
        s.linkDropLine = (long long)a;
        s.linkDropSeconds = b;
        return "ok";
    }
    if (c == "hold-line") {
        // 0 releases: a held job goes on, and a hold not yet reached never comes.
        if (!num(1, a) || a < 0 || w.size() != 2)
            return "error expected a line number";
        s.holdLine = (long long)a;
        if (a == 0)
            s.held = false;
        driveReady(s, board);
        return "ok";
    }
    if (c == "restart-line") {
        if (!num(1, a) || a < 0)
            return "error expected a line number";
        set.restartLine = (long long)a;
        return "ok";
    }
    if (c == "hang" && w.size() == 2) {
        if (!num(1, a) || a <= 0)
            return "error expected milliseconds";
        hangFor(s, board, int(a), now);
        return "ok";
    }
    if (c == "hang-at") {
        // hang-at CODE|N<line> MS [COUNT] | off
        if (w.size() == 2 && w[1] == "off") {
            s.hangAtCount = 0;
            s.hangAtCode.clear();
            s.hangAtLine = 0;
            s.hangAtText.clear();
            return "ok";
        }
        if (line.find(',') != std::string::npos) {
            // hang-at TEXT,MS[,COUNT]: the start of a line's text, blanks and all.
            const std::string words = line.substr(line.find("hang-at") + 8);
            return parseHangAtWords(s, words) ? "ok" : "error expected TEXT,MS[,COUNT]: " + words;
        }
        if ((w.size() != 3 && w.size() != 4) || !num(2, a) || a <= 0 || (w.size() == 4 && (!num(3, b) || b < 1)))
            return "error expected a code or N<line>, milliseconds and a count";
        if (!parseHangAt(s, w[1], int(a), w.size() == 4 ? int(b) : 1))
            return "error expected a code or N<line>: " + w[1];
        return "ok";
    }
    if (c == "cut-at") {
        // cut-at CODE|N<line> [PID] | off
        if (w.size() == 2 && w[1] == "off") {
            s.cutAtCode.clear();
            s.cutAtLine = 0;
            s.cutPid = 0;
            return "ok";
        }
        if ((w.size() != 2 && w.size() != 3) || (w.size() == 3 && (!num(2, a) || a < 1)))
            return "error expected a code or N<line> and a process id";
        std::string code;
        long long printLine = 0;
        std::string text;
        if (!parseLineTarget(w[1], code, printLine, text))
            return "error expected a code or N<line>: " + w[1];
        s.cutAtCode = code;
        s.cutAtLine = printLine;
        s.cutPid = w.size() == 3 ? pid_t(a) : 0;
        return "ok";
    }
    if (c == "ready" && w.size() == 2) {
        s.hangUntil = 0; // the line as told from now on, not as a timed hang ends it
        if (w[1] == "hold")
            s.readyMode = ReadyMode::Hold;
        else if (w[1] == "free")
            s.readyMode = ReadyMode::Free;
        else if (w[1] == "auto")
            s.readyMode = ReadyMode::Auto;
        else if (w[1] == "stuck")
            s.readyMode = ReadyMode::Stuck;
        else
            return "error expected hold, free, stuck or auto";
        driveReady(s, board);
        return "ok";
    }
    if (c == "runout") {
        if (!num(1, a) || a < 0)
            return "error expected a line number";
        set.runoutLine = (long long)a;
        return "ok";
    }
    if (c == "filament" && w.size() == 2 && w[1] == "ok") {
        board.setFilamentOk();
        return "ok";
    }
    if (c == "filament" && w.size() == 2 && w[1] == "out") {
        board.setFilamentOut();
        return "ok";
    }
    if (c == "tilt") {
        if (!num(1, a) || !num(2, b))
            return "error expected two slopes";
        set.tiltX = a;
        set.tiltY = b;
        return "ok";
    }
    if (c == "probe-offset") {
        if (!num(1, a))
            return "error expected millimetres";
        set.probeOffset = a;
        return "ok";
    }
    if (c == "probe" && w.size() == 2 && (w[1] == "dead" || w[1] == "ok")) {
        set.probeDead = w[1] == "dead";
        return "ok";
    }
    if (c == "bed") {
        if (!num(1, a) || !num(2, b))
            return "error expected x and y";
        char buf[64];
        snprintf(buf, sizeof buf, "ok %.4f", board.bedHeight(a, b));
        return buf;
    }
    if (c == "power-key") {
        board.pressPowerKey();
        return "ok";
    }
    if (c == "power-cut") {
        // Everything the program wrote before is taken in first, then lost.
        drainLink(s, board, now);
        board.powerCut();
        // The start report goes out first; the ready line is freed only
        // once it is on the link (see driveReady).
        takeReports(s, board, now);
        writeExecuted(s, board);
        flushReplies(s, now);
        driveReady(s, board);
        return "ok";
    }
    if (c == "time-scale") {
        if (!num(1, a) || a < 0)
            return "error expected a factor";
        set.timeScale = a;
        return "ok";
    }
    if (c == "buffer") {
        if (!num(1, a) || a < 1)
            return "error expected a line count";
        set.bufferLines = unsigned(a);
        driveReady(s, board);
        return "ok";
    }
    if (c == "temp" && w.size() == 3 && (w[1] == "e" || w[1] == "b") && num(2, a)) {
        board.setCurrentTemperature(w[1] == "e" ? 0 : 2, a);
        return "ok";
    }
    if (c == "temp-fault" && (w.size() == 2 || w.size() == 3)) {
        // temp-fault KIND [COUNT]: the next COUNT temperature answers lie so.
        if (w.size() == 3 && (!num(2, a) || a < 1))
            return "error expected a count of answers";
        set.tempFault = w[1] == "off" ? std::string() : w[1];
        set.tempFaultCount = w.size() == 3 ? int(a) : 0;
        return "ok";
    }
    if (c == "temp-flicker" && (w.size() == 2 || w.size() == 4)) {
        // temp-flicker KIND BAD GOOD: BAD answers lie so, then GOOD tell the
        // truth, over and over; temp-flicker off: the truth again.
        if (w.size() == 2 && w[1] != "off")
            return "error expected KIND BAD GOOD or off";
        if (w.size() == 4 && (!num(2, a) || !num(3, b) || a < 1 || b < 0))
            return "error expected counts of answers";
        set.flicker = w.size() == 2 ? std::string() : w[1];
        set.flickerBad = w.size() == 4 ? int(a) : 0;
        set.flickerGood = w.size() == 4 ? int(b) : 0;
        set.flickerAnswers = 0;
        return "ok";
    }
    if (c == "heat-rate" && w.size() == 3 && num(1, a) && num(2, b) && a > 0 && b > 0) {
        set.heatRate[0] = set.heatRate[1] = a;
        set.heatRate[2] = b;
        return "ok";
    }
    if (c == "heater-loss" && w.size() == 3 && (w[1] == "e" || w[1] == "b")) {
        // heater-loss e|b RATE: the heater gives no heat while its target
        // stands and cools at RATE; "off": it heats again.
        const int h = w[1] == "e" ? 0 : 2;
        if (w[2] == "off")
            a = -1;
        else if (!num(2, a) || a < 0)
            return "error expected a rate of 0 or more, or off";
        set.heaterLoss[h] = a;
        if (h == 0)
            set.heaterLoss[1] = a;
        return "ok";
    }
    if (c == "heater-runaway" && w.size() == 3 && (w[1] == "e" || w[1] == "b")) {
        // heater-runaway e|b RATE: the heater is stuck on and heats at RATE
        // past its target while a target stands; "off": it works again.
        const int h = w[1] == "e" ? 0 : 2;
        if (w[2] == "off")
            a = -1;
        else if (!num(2, a) || a < 0)
            return "error expected a rate of 0 or more, or off";
        set.heaterRunaway[h] = a;
        if (h == 0)
            set.heaterRunaway[1] = a;
        return "ok";
    }
    if (c == "temp-noise" && (w.size() == 3 || w.size() == 4) && (w[1] == "e" || w[1] == "b")) {
        // temp-noise e|b AMPLITUDE PERIOD: the reading swings AMPLITUDE above
        // and below the truth, PERIOD simulated seconds each; "off": steady.
        const int h = w[1] == "e" ? 0 : 2;
        if (w.size() == 3 && w[2] != "off")
            return "error expected AMPLITUDE PERIOD or off";
        if (w.size() == 4 && (!num(2, a) || !num(3, b) || a < 0 || b <= 0))
            return "error expected an amplitude of 0 or more and a period above 0";
        set.noiseAmplitude[h] = w.size() == 4 ? a : 0.0;
        set.noisePeriod[h] = w.size() == 4 ? b : 1.0;
        return "ok";
    }
    if (c == "version" && w.size() == 2) {
        set.version = w[1];
        return "ok";
    }
    return "error unknown command: " + line;
}

int clientMode(const std::string& path, const std::string& command)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0) {
        fprintf(stderr, "boardsim: cannot reach %s: %s\n", path.c_str(), strerror(errno));
        return 2;
    }
    const std::string line = command + "\n";
    if (::write(fd, line.data(), line.size()) < 0)
        return 2;
    std::string answer;
    char c;
    while (::read(fd, &c, 1) == 1 && c != '\n')
        answer += c;
    printf("%s\n", answer.c_str());
    return answer.compare(0, 2, "ok") == 0 ? 0 : 1;
}

void usage()
{
    fprintf(stderr,
            "usage: orvane-boardsim --root ROOT [--control PATH] [--time-scale F] [--buffer N]\n"
            "         [--silent] [--garbage] [--slow MS] [--ready hold|free|stuck|auto]\n"
            "         [--runout-line N] [--restart-line N] [--link-drop N,SECONDS] [--hold-line N]\n"
            "         [--hang-at CODE|N<line>|'TEXT',MS[,COUNT]] [--outlive]\n"
            "         [--tilt AX,AY] [--probe-offset MM] [--probe-dead]\n"
            "         [--version TEXT] [--overshoot DEG] [--temp-fault KIND[,COUNT]] [--heat-rate E[,B]]\n"
            "         [--answer CODE,late,MS | CODE,twice | CODE,none] ...\n"
            "       orvane-boardsim --root ROOT [--control PATH] --ctl 'COMMAND'\n");
    exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    Sim s;
    std::string ctl;
    bool haveCtl = false;
    bool outlive = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc)
                usage();
            return argv[++i];
        };
        if (a == "--root")
            s.root = next();
        else if (a == "--control")
            s.controlPath = next();
        else if (a == "--ctl") {
            ctl = next();
            haveCtl = true;
        } else if (a == "--time-scale")
            s.settings.timeScale = atof(next().c_str());
        else if (a == "--buffer")
            s.settings.bufferLines = unsigned(std::max(1, atoi(next().c_str())));
        else if (a == "--silent")
            s.silent = true;
        else if (a == "--garbage")
            s.garbage = true;
        else if (a == "--slow")
            s.slowMs = atoi(next().c_str());
        else if (a == "--ready") {
            const std::string m = next();
            s.readyMode = m == "hold"    ? ReadyMode::Hold
                          : m == "free"  ? ReadyMode::Free
                          : m == "stuck" ? ReadyMode::Stuck
                                         : ReadyMode::Auto;
        } else if (a == "--runout-line")
            s.settings.runoutLine = atoll(next().c_str());
        else if (a == "--restart-line")
            s.settings.restartLine = atoll(next().c_str());
        else if (a == "--hang-at") {
            // WHAT,MS[,COUNT]: as the control command "hang-at WHAT MS [COUNT]".
            if (!parseHangAtWords(s, next()))
                usage();
        } else if (a == "--hold-line")
            s.holdLine = atoll(next().c_str());
        else if (a == "--link-drop") {
            const std::string t = next();
            if (sscanf(t.c_str(), "%lld,%lf", &s.linkDropLine, &s.linkDropSeconds) != 2 || s.linkDropSeconds <= 0)
                usage();
        }
        else if (a == "--tilt") {
            const std::string t = next();
            if (sscanf(t.c_str(), "%lf,%lf", &s.settings.tiltX, &s.settings.tiltY) != 2)
                usage();
        } else if (a == "--probe-offset")
            s.settings.probeOffset = atof(next().c_str());
        else if (a == "--probe-dead")
            s.settings.probeDead = true;
        else if (a == "--overshoot")
            s.settings.overshoot = atof(next().c_str());
        else if (a == "--temp-fault") {
            // KIND[,COUNT]
            const std::string t = next();
            const size_t comma = t.find(',');
            s.settings.tempFault = t.substr(0, comma);
            if (comma != std::string::npos && (s.settings.tempFaultCount = atoi(t.c_str() + comma + 1)) < 1)
                usage();
        } else if (a == "--heat-rate") {
            // E[,B]: degrees per simulated second of the extruders (and the platform)
            const std::string t = next();
            double e = 0, b = s.settings.heatRate[2];
            if (sscanf(t.c_str(), "%lf,%lf", &e, &b) < 1 || e <= 0 || b <= 0)
                usage();
            s.settings.heatRate[0] = s.settings.heatRate[1] = e;
            s.settings.heatRate[2] = b;
        }
        else if (a == "--outlive")
            outlive = true;
        else if (a == "--version")
            s.settings.version = next();
        else if (a == "--answer") {
            // CODE,KIND[,MS]: as the control command "answer CODE KIND [MS]".
            std::vector<std::string> w;
            const std::string t = next();
            for (size_t i = 0; i <= t.size();) {
                const size_t comma = std::min(t.find(',', i), t.size());
                w.push_back(t.substr(i, comma - i));
                i = comma + 1;
            }
            AnswerFault f;
            if (w.size() < 2 || !parseAnswerFault(w, 1, f))
                usage();
            s.answerFaults[w[0]] = f;
        }
        else
            usage();
    }
    if (s.root.empty())
        usage();
    while (s.root.size() > 1 && s.root.back() == '/')
        s.root.pop_back();
    if (s.controlPath.empty())
        s.controlPath = s.root + "/var/run/boardsim.sock";
    if (haveCtl)
        return clientMode(s.controlPath, ctl);

    // A board has a supply of its own: with --outlive it keeps running (its
    // homing, its buffer, its logs) when the process that started it dies,
    // in a session of its own so that a signal to that process's group
    // does not reach it either, and the next program finds it as it was.
    if (outlive)
        setsid();
    else
        prctl(PR_SET_PDEATHSIG, SIGTERM);
    signal(SIGPIPE, SIG_IGN);
    struct sigaction sa {};
    sa.sa_handler = [](int) { g_stop = 1; };
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);

    Board board(s.settings);
    mkdirs(s.root + "/dev");
    mkdirs(s.root + "/var/log");
    mkdirs(s.controlPath.substr(0, s.controlPath.rfind('/')));
    s.linkPath = s.root + "/dev/ttyUSB0";
    s.transcriptFd = ::open((s.root + "/var/log/board.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (s.transcriptFd < 0)
        fail("open transcript");
    s.executedFd = ::open((s.root + "/var/log/board-executed.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (s.executedFd < 0)
        fail("open executed log");
    s.laidFd = ::open((s.root + "/var/log/board-filament.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (s.laidFd < 0)
        fail("open filament log");
    s.homingFd = ::open((s.root + "/var/log/board-homing.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (s.homingFd < 0)
        fail("open homing log");
    setupGpio(s);

    s.listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (s.controlPath.size() >= sizeof addr.sun_path) {
        fprintf(stderr, "boardsim: control path too long: %s\n", s.controlPath.c_str());
        return 1;
    }
    snprintf(addr.sun_path, sizeof addr.sun_path, "%s", s.controlPath.c_str());
    ::unlink(s.controlPath.c_str());
    if (s.listenFd < 0 || bind(s.listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0
        || listen(s.listenFd, 8) < 0)
        fail("control socket " + s.controlPath);

    driveReady(s, board);
    linkUp(s, board); // the link appears last: its presence means "ready"
    fprintf(stderr, "boardsim: board on %s, control on %s\n", s.linkPath.c_str(), s.controlPath.c_str());

    auto last = Clock::now();
    constexpr double kLongestTick = 0.25; // seconds of the board's clock one turn may take
    double lastExportCheck = 0;
    while (!g_stop) {
        std::vector<pollfd> fds;
        fds.push_back({s.listenFd, POLLIN, 0});
        fds.push_back({s.master, short(POLLIN | (s.outbuf.empty() ? 0 : POLLOUT)), 0});
        for (int c : s.clients)
            fds.push_back({c, POLLIN, 0});

        double wait = 0.02;
        const double ev = board.nextEventIn();
        if (ev >= 0)
            wait = std::min(wait, ev);
        const double nowS = seconds(Clock::now());
        if (!s.replies.empty())
            wait = std::min(wait, std::max(0.0, s.replies.front().first - nowS));
        if (s.hangUntil > 0)
            wait = std::min(wait, std::max(0.0, s.hangUntil - nowS));
        int timeout = int(wait * 1000.0 + 0.999);
        if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            fail("poll");

        const auto nowT = Clock::now();
        if (s.hangUntil > 0 && seconds(nowT) >= s.hangUntil) {
            // A timed hang ends: the board goes on where it stood.
            s.hangUntil = 0;
            s.readyMode = ReadyMode::Auto;
            driveReady(s, board);
        }
        // A hung board's time stands still: nothing moves, nothing heats.
        // The board's clock runs only while the simulator does: one held off
        // its core on a loaded machine is a board that stood still (a real
        // board never is held off), not one that ran through its moves and
        // heat in an instant where nobody could see it.
        if (s.readyMode != ReadyMode::Stuck)
            board.tick(std::min(std::chrono::duration<double>(nowT - last).count(), kLongestTick));
        last = nowT;
        const double now = seconds(nowT);
        takeReports(s, board, now);
        if (s.linkUpAt > 0 && now >= s.linkUpAt) {
            s.linkUpAt = 0;
            linkUp(s, board);
        }

        if (s.master >= 0 && (fds[1].revents & POLLIN))
            drainLink(s, board, now);
        writeExecuted(s, board);
        flushReplies(s, now);
        driveReady(s, board);

        if (fds[0].revents & POLLIN) {
            int c = accept4(s.listenFd, nullptr, nullptr, SOCK_NONBLOCK);
            if (c >= 0) {
                s.clients.push_back(c);
                s.clientBuf.emplace_back();
            }
        }
        std::vector<int> gone;
        for (size_t k = 2; k < fds.size(); ++k) {
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            size_t i = 0;
            while (i < s.clients.size() && s.clients[i] != fds[k].fd)
                ++i;
            if (i == s.clients.size())
                continue;
            char buf[1024];
            const ssize_t n = ::read(s.clients[i], buf, sizeof buf);
            if (n <= 0) {
                gone.push_back(s.clients[i]);
                continue;
            }
            s.clientBuf[i].append(buf, size_t(n));
            size_t nl;
            while ((nl = s.clientBuf[i].find('\n')) != std::string::npos) {
                const std::string cmd = s.clientBuf[i].substr(0, nl);
                s.clientBuf[i].erase(0, nl + 1);
                const std::string ans = control(s, board, cmd, now) + "\n";
                if (::write(s.clients[i], ans.data(), ans.size()) < 0)
                    gone.push_back(s.clients[i]);
            }
        }
        for (int fd : gone) {
            for (size_t i = 0; i < s.clients.size(); ++i) {
                if (s.clients[i] == fd) {
                    ::close(fd);
                    s.clients.erase(s.clients.begin() + long(i));
                    s.clientBuf.erase(s.clientBuf.begin() + long(i));
                    break;
                }
            }
        }
        driveReady(s, board);

        if (now - lastExportCheck > 0.05) {
            lastExportCheck = now;
            serviceExport(s);
        }
    }
    closeLink(s);
    ::unlink(s.controlPath.c_str());
    return 0;
}
