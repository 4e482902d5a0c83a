// The serial link to the motion board (see Comm.h). The query ring, the
// reader thread and the write paths live here. Every use of the tty
// descriptor holds m_fdLock for reading and every re-open holds it for
// writing, so a re-open from one thread cannot pull the descriptor from under
// a write or read of another.
#include "Comm.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <poll.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <QDebug>
#include <QThread>

#include "Gpio.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"

namespace {

const unsigned kRingCapacity = 2048;
const unsigned kPacketSize = 2048;
const int kReplySize = 512;
// Reply lines that are delivered even while queries still wait: a printing
// poll cycle's worth, so no reply waits much longer than a cycle.
const int kRepliesPerPost = 8;
const unsigned kReadyPin = 202;
// First byte of a question of ask(): the packet then holds the question's
// serial (8 bytes) and the frame, and its answer goes back to the asker.
// Frames themselves start with "CX ". The mark alone, as a ring record, is
// the token that wakes the reader for a waiting question.
const unsigned char kAskMark = 1;
const unsigned kAskHeader = 1 + sizeof(quint64);
// Owed questions kept at most: a board silent for minutes owes hundreds, and
// after that many no answer of the oldest will come.
const size_t kOwedLimit = 64;
// A board silent this long owes nothing asked before (the latest answers
// the board is known to give come 2.5 s late).
const qint64 kSilentOwesNothingNs = 3000000000LL;
// A question owed this long past the time the board lately took to answer
// its code is overdue: a board answers within milliseconds, and a hang of a
// second drops every line written into it meanwhile. Paced lines wait while
// one is. A board that keeps answering a code late (its line report 1.5 s
// after the question, say) is late, not hung: its answers come, and a hold
// behind each of them would stop the head on the part every cycle. So the
// time the code's answers lately took counts, half as much again, and a
// hang while one is owed is held once that has passed (the lines written
// into it meanwhile are the silence's, which the job mends from the board's
// line). A late answer counts only once the answers asked after it came
// too: a hang holds back the answer it meets. Never later than a board owes
// answers at all.
const qint64 kAnswerOverdueNs = 300000000LL;
// Paced lines written since a look at the ready line found it at 1 (the
// board's buffer full) that still count as paced by the board: a look may
// come before the board has taken the line before it in, and find it free.
const int kPacedLookBack = 4;
// The question written last before this thread's last paced line.
thread_local quint64 t_lineStamp = 0;

// The codes the board's answers name, in the order the poller tests them:
// an answer belongs to the first of them that it contains.
const char* const kAnswerCodes[] = {"M105", "M128", "M134", "M170", "M121", "M120", "M114",
                                    "M38",  "M901", "M39",  "M36",  "M37",  "M122"};

// The code a query frame asks ("CX M105\r\n" gives "M105").
std::string frameCode(const unsigned char* frame, unsigned n)
{
    std::string text(reinterpret_cast<const char*>(frame), n);
    if (text.compare(0, 3, "CX ") == 0)
        text.erase(0, 3);
    const size_t from = text.find_first_not_of(' ');
    if (from == std::string::npos)
        return std::string();
    const size_t end = text.find_first_of(" \r\n", from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

const int kAnswerCodeCount = int(sizeof kAnswerCodes / sizeof kAnswerCodes[0]);

// The link's own questions after a quiet (see Comm::Resync), in the order
// tried: queries the board answers at once and that change nothing on it,
// those the poller asks least first. Never M38 (a pause) nor M36/M37 (a
// step of the Z offset).
const char* const kMarkerCodes[] = {"M901", "M122", "M114", "M39", "M134", "M128", "M170", "M121", "M120", "M105"};

// The poller's query whose answer is a reading however late it comes (the
// temperatures): the others describe the machine at the moment they were
// asked.
const char* const kReadingCode = "M105";

// The code's place in kAnswerCodes, or -1.
int codeIndex(const std::string& code)
{
    for (int i = 0; i < kAnswerCodeCount; ++i)
        if (code == kAnswerCodes[i])
            return i;
    return -1;
}

bool knownCode(const std::string& code) { return codeIndex(code) >= 0; }

// Every link with running threads, so that the exit handler can stop them
// before the static objects they use (the host root, the log) are gone.
// Never destroyed: a link owned by a static object unregisters itself during
// static destruction, after any ordinary static would be gone.
std::mutex& liveMutex()
{
    static std::mutex* m = new std::mutex;
    return *m;
}
std::vector<Comm*>& liveLinks()
{
    static std::vector<Comm*>* links = new std::vector<Comm*>;
    return *links;
}
void stopLiveLinks()
{
    std::vector<Comm*> links;
    {
        std::lock_guard<std::mutex> l(liveMutex());
        links = liveLinks();
    }
    for (Comm* c : links)
        c->shutdown();
}
void registerLive(Comm* comm)
{
    static std::once_flag once;
    // Registered after the first use of the host root and the log, so the
    // handler runs before their destructors.
    std::call_once(once, [] { std::atexit(stopLiveLinks); });
    std::lock_guard<std::mutex> l(liveMutex());
    liveLinks().push_back(comm);
}
void unregisterLive(Comm* comm)
{
    std::lock_guard<std::mutex> l(liveMutex());
    auto& links = liveLinks();
    links.erase(std::remove(links.begin(), links.end(), comm), links.end());
}

#define LOG(level, ...) qmsdk::Log::instance()->print(level, __VA_ARGS__)

std::function<void()>& abortQuitHandler()
{
    static std::function<void()> handler;
    return handler;
}

// Copies n bytes into the ring at pos, wrapping at the end of the block.
void ringPut(RingBuffer* ring, unsigned pos, const unsigned char* src, unsigned n)
{
    const unsigned first = std::min(n, ring->capacity - pos);
    memcpy(ring->data + pos, src, first);
    if (n > first)
        memcpy(ring->data, src + first, n - first);
}

void ringGet(const RingBuffer* ring, unsigned pos, unsigned char* dst, unsigned n)
{
    const unsigned first = std::min(n, ring->capacity - pos);
    memcpy(dst, ring->data + pos, first);
    if (n > first)
        memcpy(dst + first, ring->data, n - first);
}

// Empties the ring; the caller holds the data mutex.
void resetLocked(RingBuffer* ring)
{
    ring->used = 0;
    ring->readPos = 0;
    ring->writePos = 0;
    while (sem_trywait(&ring->sem) == 0) {
    }
}

// True for the immediate stop, on which the board drops every line it holds.
bool isStopFrame(const QByteArray& frame)
{
    static const QByteArray stop("CX M112");
    if (!frame.startsWith(stop))
        return false;
    const char next = frame.size() > stop.size() ? frame.at(stop.size()) : '\r';
    return next == '\r' || next == '\n' || next == ' ';
}

// Whether SIGALRM is blocked for the calling thread's whole life (the
// reader's: it writes a query some thirty times a second, and two mask
// calls around each write cost more than the write).
thread_local bool t_alarmAlwaysBlocked = false;

// Blocks SIGALRM for the calling thread while it writes.
class AlarmBlock {
public:
    AlarmBlock()
    {
        if (t_alarmAlwaysBlocked)
            return;
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &set, &m_old);
        m_restore = true;
    }
    ~AlarmBlock()
    {
        if (m_restore)
            pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }

private:
    sigset_t m_old;
    bool m_restore = false;
};

// Runs the calling thread at SCHED_FIFO 60 (as the reader) while it lives,
// when the system allows it; the thread's own policy comes back after.
class RealtimeWait {
public:
    RealtimeWait()
    {
        if (pthread_getschedparam(pthread_self(), &m_policy, &m_param) != 0)
            return;
        sched_param fifo{};
        fifo.sched_priority = 60;
        m_raised = m_policy != SCHED_FIFO && pthread_setschedparam(pthread_self(), SCHED_FIFO, &fifo) == 0;
    }
    ~RealtimeWait()
    {
        if (m_raised)
            pthread_setschedparam(pthread_self(), m_policy, &m_param);
    }

private:
    int m_policy = SCHED_OTHER;
    sched_param m_param{};
    bool m_raised = false;
};

// Bounds of the early wake before a line has left the wire.
const qint64 kMinWakeMarginNs = 20000;

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}
const qint64 kMaxWakeMarginNs = 600000;

} // namespace

// --- the query ring --------------------------------------------------------

int bufferInit(RingBuffer* ring, unsigned int capacity)
{
    if (!ring || capacity == 0)
        return -1;
    memset(ring, 0, sizeof *ring);
    ring->data = static_cast<unsigned char*>(calloc(capacity, 1));
    if (!ring->data)
        return -1;
    ring->capacity = capacity;
    sem_init(&ring->sem, 0, 0);
    pthread_mutex_init(&ring->dataMutex, nullptr);
    pthread_mutex_init(&ring->writerMutex, nullptr);
    return 0;
}

int bufferReset(RingBuffer* ring)
{
    if (!ring)
        return -1;
    pthread_mutex_lock(&ring->dataMutex);
    resetLocked(ring);
    pthread_mutex_unlock(&ring->dataMutex);
    return 0;
}

// A record is stored whole under the data mutex: a reset or a reader can
// never see its length without its payload.
unsigned int bufferWrite(RingBuffer* ring, const void* src, unsigned int len)
{
    if (!ring || !ring->data || !src) {
        LOG(1, "bufferWrite---->error!");
        return 0;
    }
    const unsigned total = len + 4;
    if (total > ring->capacity || total < len) {
        // Cannot be stored at all; storing it would overwrite itself.
        LOG(1, "bufferWrite---->error!");
        return 0;
    }
    pthread_mutex_lock(&ring->writerMutex);
    pthread_mutex_lock(&ring->dataMutex);
    if (ring->capacity - ring->used < total)
        resetLocked(ring); // full: the whole backlog is dropped
    const uint32_t n = len;
    ringPut(ring, ring->writePos, reinterpret_cast<const unsigned char*>(&n), 4);
    ringPut(ring, (ring->writePos + 4) % ring->capacity, static_cast<const unsigned char*>(src), len);
    ring->writePos = (ring->writePos + total) % ring->capacity;
    ring->used += total;
    pthread_mutex_unlock(&ring->dataMutex);
    // Posted once the data mutex is free: the reader runs at a real-time
    // priority and, woken while it is held, would only sleep again on it. A
    // reset between the two leaves a token without a record, which the
    // reader passes over.
    sem_post(&ring->sem);
    pthread_mutex_unlock(&ring->writerMutex);
    return total;
}

namespace {

// Calls take(record) for each stored record, oldest first; the caller holds
// the data mutex.
template <class Take> void eachRecordLocked(RingBuffer* ring, Take take)
{
    for (unsigned pos = ring->readPos, left = ring->used; left >= 4;) {
        uint32_t n = 0;
        ringGet(ring, pos, reinterpret_cast<unsigned char*>(&n), 4);
        if (n > left - 4)
            break; // cannot happen with whole-record writes
        QByteArray record(int(n), Qt::Uninitialized);
        ringGet(ring, (pos + 4) % ring->capacity, reinterpret_cast<unsigned char*>(record.data()), n);
        take(record);
        pos = (pos + 4 + n) % ring->capacity;
        left -= 4 + n;
    }
}

bool isPayload(const QByteArray& record, const void* payload, unsigned int len)
{
    return unsigned(record.size()) == len && memcmp(record.constData(), payload, len) == 0;
}

} // namespace

unsigned int bufferDrop(RingBuffer* ring, const void* payload, unsigned int len)
{
    if (!ring || !ring->data || !payload)
        return 0;
    pthread_mutex_lock(&ring->writerMutex);
    pthread_mutex_lock(&ring->dataMutex);
    std::vector<QByteArray> kept;
    unsigned dropped = 0;
    eachRecordLocked(ring, [&](const QByteArray& record) {
        if (isPayload(record, payload, len))
            ++dropped;
        else
            kept.push_back(record);
    });
    if (dropped) {
        // Stored again in their order, one token each.
        resetLocked(ring);
        for (const QByteArray& record : kept) {
            const uint32_t n = uint32_t(record.size());
            ringPut(ring, ring->writePos, reinterpret_cast<const unsigned char*>(&n), 4);
            ringPut(ring, (ring->writePos + 4) % ring->capacity,
                    reinterpret_cast<const unsigned char*>(record.constData()), n);
            ring->writePos = (ring->writePos + 4 + n) % ring->capacity;
            ring->used += 4 + n;
        }
    }
    pthread_mutex_unlock(&ring->dataMutex);
    if (dropped)
        for (size_t i = 0; i < kept.size(); ++i)
            sem_post(&ring->sem);
    pthread_mutex_unlock(&ring->writerMutex);
    return dropped;
}

bool bufferHoldsOther(RingBuffer* ring, const void* payload, unsigned int len)
{
    if (!ring || !ring->data || !payload)
        return false;
    pthread_mutex_lock(&ring->dataMutex);
    bool other = false;
    eachRecordLocked(ring, [&](const QByteArray& record) { other = other || !isPayload(record, payload, len); });
    pthread_mutex_unlock(&ring->dataMutex);
    return other;
}

unsigned int bufferRead(RingBuffer* ring, void* dst, unsigned int dstLen)
{
    if (!ring || !ring->data || !dst) {
        printf("[%s: %d] error!\n", "bufferRead", __LINE__);
        return 0;
    }
    for (;;) {
        while (sem_wait(&ring->sem) != 0 && errno == EINTR) {
        }
        pthread_mutex_lock(&ring->dataMutex);
        if (ring->used < 4) {
            // A post that a reset overtook: nothing is stored, wait again.
            pthread_mutex_unlock(&ring->dataMutex);
            continue;
        }
        uint32_t n = 0;
        ringGet(ring, ring->readPos, reinterpret_cast<unsigned char*>(&n), 4);
        ring->readPos = (ring->readPos + 4) % ring->capacity;
        ring->used -= 4;
        if (n > ring->used) {
            resetLocked(ring); // cannot happen with whole-record writes; never hand out garbage
            pthread_mutex_unlock(&ring->dataMutex);
            continue;
        }
        unsigned result = 0;
        if (n <= dstLen) {
            ringGet(ring, ring->readPos, static_cast<unsigned char*>(dst), n);
            result = n;
        } else {
            printf("[%s: %d] the buffer is too small!\n", "bufferRead", __LINE__);
        }
        ring->readPos = (ring->readPos + n) % ring->capacity;
        ring->used -= n;
        pthread_mutex_unlock(&ring->dataMutex);
        return result;
    }
}

void bufferWaitRecord(RingBuffer* ring)
{
    if (!ring || !ring->data)
        return;
    for (;;) {
        while (sem_wait(&ring->sem) != 0 && errno == EINTR) {
        }
        pthread_mutex_lock(&ring->dataMutex);
        const bool held = ring->used >= 4;
        if (held)
            sem_post(&ring->sem); // the token stays with the record for bufferRead
        pthread_mutex_unlock(&ring->dataMutex);
        if (held)
            return;
    }
}

int bufferFree(RingBuffer* ring)
{
    if (!ring)
        return -1;
    free(ring->data);
    if (ring->capacity) {
        sem_destroy(&ring->sem);
        pthread_mutex_destroy(&ring->dataMutex);
        pthread_mutex_destroy(&ring->writerMutex);
    }
    memset(ring, 0, sizeof *ring);
    return 0;
}

// --- threads ------------------------------------------------------------------

pthread_t startRealtimeThread(void* (*fn)(void*), int priority, size_t stackSize, void* arg)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, stackSize);
    // Explicit scheduling: with the inherited default the FIFO attributes
    // would be ignored and the thread would never run at real-time priority.
    pthread_attr_setinheritsched(&attr, PTHREAD_EXPLICIT_SCHED);
    pthread_attr_setschedpolicy(&attr, SCHED_FIFO);
    sched_param param{};
    param.sched_priority = std::max(priority, 60);
    pthread_attr_setschedparam(&attr, &param);
    pthread_t tid = 0;
    int rc = pthread_create(&tid, &attr, fn, arg);
    if (rc == EPERM || rc == EINVAL) {
        // No privilege for real-time scheduling: run at the normal policy.
        LOG(1, "real-time priority refused, reader thread at normal priority\n");
        pthread_attr_setinheritsched(&attr, PTHREAD_INHERIT_SCHED);
        pthread_attr_setschedpolicy(&attr, SCHED_OTHER);
        param.sched_priority = 0;
        pthread_attr_setschedparam(&attr, &param);
        rc = pthread_create(&tid, &attr, fn, arg);
    }
    pthread_attr_destroy(&attr);
    return rc == 0 ? tid : 0;
}

int serialAbortQuit()
{
    LOG(3, "serialAbortQuit, stop printing!");
    if (abortQuitHandler())
        abortQuitHandler()();
    return 0;
}

void setSerialAbortQuitHandler(std::function<void()> handler) { abortQuitHandler() = std::move(handler); }

// --- Comm -------------------------------------------------------------------

Comm::Comm()
{
    memset(&m_ring, 0, sizeof m_ring);
    memset(&m_savedTermios, 0, sizeof m_savedTermios);
    memset(&m_workingTermios, 0, sizeof m_workingTermios);
}

Comm::~Comm()
{
    shutdown();
    unregisterLive(this);
    if (m_ringReady)
        bufferFree(&m_ring);
    {
        QWriteLocker l(&m_fdLock);
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    gpioCloseFd(m_gpioFd);
    for (int& fd : m_wakePipe)
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
}

void Comm::shutdown()
{
    m_stopping = true;
    {
        std::lock_guard<std::mutex> l(m_deferMutex);
        m_deferWake.notify_all();
    }
    m_askDone.notify_all();
    if (m_deferThread.joinable())
        m_deferThread.join();
    if (m_threadStarted) {
        // Wake the reader with an empty record and wait for it to leave, so
        // that it never runs on the freed ring or on freed statics. It
        // leaves within one read time-out or failure pause.
        const char none = 0;
        bufferWrite(&m_ring, &none, 0);
        wakeReader();
        pthread_join(m_thread, nullptr);
        m_threadStarted = false;
    }
}

void Comm::setLimits(const Limits& limits)
{
    m_limits = limits;
    if (!(std::isfinite(m_limits.timeScale) && m_limits.timeScale > 0.0))
        m_limits.timeScale = 1.0;
}

qint64 Comm::linkNs(qint64 ns) const { return qint64(double(ns) / m_limits.timeScale); }

void Comm::linkSleepMs(int ms) const { std::this_thread::sleep_for(std::chrono::nanoseconds(linkNs(qint64(ms) * 1000000))); }

void Comm::setReadyWaitStop(std::function<bool()> stop) { m_readyStop = std::move(stop); }

void Comm::setUserPauseSource(std::function<bool()> source) { m_userPause = std::move(source); }

int Comm::initialize()
{
    LOG(1, "Comm ---->initialize ...\n");
    // One reader per link: a second one would read the same stream, and the
    // ring is not set up again under a reader waiting on it.
    if (m_threadStarted)
        return 0;
    open();
    m_gpioFd = initGpio(kReadyPin);
    memset(&m_ring, 0, sizeof m_ring);
    m_ringReady = bufferInit(&m_ring, kRingCapacity) == 0;
    if (m_wakePipe[0] < 0 && pipe2(m_wakePipe, O_NONBLOCK | O_CLOEXEC) != 0)
        m_wakePipe[0] = m_wakePipe[1] = -1;
    m_thread = startRealtimeThread(&Comm::serialThread, 60, 1048576, this);
    if (m_thread != 0) {
        m_threadStarted = true;
        registerLive(this);
    } else
        LOG(1, "Comm reader thread could not be started: queries get no replies\n");
    return 0;
}

// Opens one tty and applies the link's settings. The caller holds m_fdLock
// for writing.
int Comm::openDevice(const char* fixedName, bool logGetError)
{
    // O_NOCTTY: the link must never become the program's controlling
    // terminal, whose hang-up (a board unplugged) would kill the program.
    const int fd = ::open(qmsdk::hostPath(fixedName).c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return -1;
    m_fd = fd;
    if (tcgetattr(fd, &m_savedTermios) != 0) {
        if (logGetError)
            LOG(1, "tcgetattr-->error");
        return -1;
    }
    m_workingTermios = m_savedTermios;
    m_workingTermios.c_oflag &= ~tcflag_t(ONLCR);
    m_workingTermios.c_iflag &= ~tcflag_t(ICRNL);
    m_workingTermios.c_lflag &= ~tcflag_t(ICANON | ECHO);
    m_workingTermios.c_cc[VTIME] = cc_t(m_limits.readTimeoutDs);
    m_workingTermios.c_cc[VMIN] = 0;
    cfsetispeed(&m_workingTermios, B230400);
    cfsetospeed(&m_workingTermios, B230400);
    if (tcsetattr(fd, TCSANOW, &m_workingTermios) != 0) {
        LOG(1, "tcsetattr-->error");
        return -1;
    }
    m_closed = 0;
    return 0;
}

int Comm::open()
{
    QWriteLocker l(&m_fdLock);
    if (m_fd >= 0)
        return 0;
    return openDevice("/dev/ttyUSB0", false);
}

int Comm::close()
{
    QWriteLocker l(&m_fdLock);
    if (m_fd >= 0) {
        if (tcsetattr(m_fd, TCSANOW, &m_savedTermios) != 0)
            return -1;
        ::close(m_fd);
        m_fd = -1;
        m_closed = 1;
    }
    return 0;
}

int Comm::openSerial()
{
    QWriteLocker l(&m_fdLock);
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_closed = 1;
    char dev[32];
    snprintf(dev, sizeof dev, "/dev/ttyUSB%d", m_serialNum.load());
    LOG(1, "openSerial-->dev:%s, m_serialNum = %d, m_fd = %d", dev, m_serialNum.load(), m_fd.load());
    if (openDevice(dev, true) != 0)
        return -1;
    m_serialNum = 0;
    return 0;
}

int Comm::sendData(const void* data, int len)
{
    AlarmBlock alarmBlock;
    {
        QReadLocker l(&m_fdLock);
        const int fd = m_fd;
        if (fd < 0) {
            LOG(1, "sendData-->m_fd = %d", fd);
        } else {
            if (::write(fd, data, size_t(len)) >= 0)
                return 0;
            LOG(1, "write-->error!");
        }
    }
    QMutexLocker reopen(&m_reopenMutex);
    openSerial();
    if (++m_serialNum > m_limits.reopenLimit) {
        m_serialNum = 0;
        postReplies(true);
        emit sig_serialAbort(0, false);
    }
    return -1;
}

int Comm::send(const QString& frame)
{
    QMutexLocker l(&m_sendMutex);
    const QByteArray bytes = frame.toUtf8();
    if (isStopFrame(bytes)) {
        // The queued lines go now; a line waiting for the ready line sees
        // the count change before its write, under this same mutex.
        ++m_stops;
        std::lock_guard<std::mutex> d(m_deferMutex);
        if (!m_deferred.empty())
            LOG(1, "stop drops %d queued lines", int(m_deferred.size()));
        m_deferred.clear();
    }
    return sendData(bytes.constData(), bytes.size());
}

// Writes a paced frame unless a stop was written since its line was asked
// for (-3) or the asker's cancel holds (-2). Both are looked at under the
// send mutex, so a stop raised before its "M112" is written is seen by every
// write that follows that M112.
int Comm::writePaced(const QByteArray& frame, quint64 stops, const std::function<bool()>& cancel)
{
    QMutexLocker l(&m_sendMutex);
    if (m_stops.load() != stops)
        return -3;
    if (cancel && cancel())
        return -2;
    // Questions are numbered as they are written (writeQuery), under the
    // same lock: the line's place among them is exact.
    std::lock_guard<std::mutex> order(m_withdrawMutex);
    t_lineStamp = m_questions.load();
    const int r = sendData(frame.constData(), frame.size());
    if (r == 0)
        m_pacedWritten.fetch_add(1);
    return r;
}

quint64 Comm::lastLineStamp() { return t_lineStamp; }

bool Comm::answerOverdue() const
{
    const qint64 due = m_doubtDueNs.load();
    return due > 0 && steadyNs() > due;
}

qint64 Comm::overdueAfterNs(const std::string& code) const
{
    const int i = codeIndex(code);
    const qint64 late = i >= 0 ? m_codeLateNs[i] : 0;
    return std::min(linkNs(kSilentOwesNothingNs), linkNs(kAnswerOverdueNs) + late + late / 2);
}

void Comm::answerTook(const Owed& paid, qint64 nowNs)
{
    // Counted from the later of its writing and the answer before it: the
    // answers behind a late one leave with it and are not late themselves.
    const qint64 took = nowNs - std::max(paid.writtenNs, m_lastPaidNs);
    m_lastPaidNs = nowNs;
    const int i = codeIndex(paid.code);
    if (took > linkNs(kAnswerOverdueNs)) {
        // Late, or held back by a hang that dropped the questions after it:
        // only an answer that comes behind it, no silence between, tells
        // (dropOwed forgets it at a silence).
        if (i >= 0)
            m_lateUntold.push_back({i, took});
        return;
    }
    for (const auto& late : m_lateUntold)
        m_codeLateNs[late.first] = std::max(m_codeLateNs[late.first], late.second);
    m_lateUntold.clear();
    // A prompt answer halves what the code's late ones taught: a board late
    // once is soon held to its normal time again.
    if (i >= 0)
        m_codeLateNs[i] /= 2;
}

int Comm::waitGpioReady() { return ::waitGpioReady(m_gpioFd); }

// Waits for the ready line holding m_readyMutex, which the caller releases.
// The line written last must have reached the board first (see
// lineOnWire). 0 when the line reads 0, -1 when it cannot be read, -2 when
// stop() ended the wait (the mutex is then not held).
int Comm::waitReady(const std::function<bool()>& stop)
{
    const auto stopped = [&] { return m_stopping.load() || (stop && stop()); };
    while (!m_readyMutex.tryLock(20))
        if (stopped())
            return -2;
    waitWireFree();
    int first = 0;
    if (gpioReadFd(m_gpioFd, &first) == 0 && first == 1)
        m_linesSinceBusy = 0;
    const int r = ::waitGpioReady(m_gpioFd, stopped);
    if (r == -2)
        m_readyMutex.unlock();
    return r;
}

int Comm::sendHcNow(const QString& command, const std::function<bool()>& stop, quint64 stops,
                    const std::function<bool()>& cancel)
{
    // The frame is made first: nothing but the write follows the wait.
    const QByteArray frame = ("HC " + command + "\r\n").toUtf8();
    const int bytes = frame.size();
    // A stop written since the line was asked for drops it (-3).
    const auto stopped = [&] { return m_stops.load() != stops; };
    // The wait for the wire and the ready line, and the write after it, run
    // at real-time priority, so the wake is not queued behind the machine's
    // other work while the wire stands idle.
    RealtimeWait realtime;
    // A failed write is tried again, each time after a fresh wait for the
    // ready line: while the write failed, other lines may have gone and the
    // board may have filled up, so the look before the first write says
    // nothing about the retry.
    for (int attempt = 0;; ++attempt) {
        const auto ends = [&] { return stopped() || (cancel && cancel()) || (stop && stop()); };
        const int ready = waitReady(ends);
        if (ready == -2)
            return stopped() ? -3 : -2;
        // The board may have said something before it freed the line (its
        // own pause): heard first, so the pause refuses this line.
        if (ready == 0 && !waitBoardHeard(ends)) {
            m_readyMutex.unlock();
            return stopped() ? -3 : -2;
        }
        if (ready != 0 || (m_userPause && m_userPause())) {
            m_readyMutex.unlock();
            return -1;
        }
        // A board that holds its ready line at 1 until its buffer has room
        // is taking lines at the pace it runs them: it is working, and an
        // answer owed meanwhile is late, not lost (lines held behind it
        // would stop the head on the part). A hung board's line reads free
        // all along, and it takes every line at once.
        // Lines the board took unpaced while a question was owed make that
        // question a hang's until it is settled, whatever the line does
        // after: a board back from a hang paces again at once, and the lines
        // it then takes would run past the ones the hang dropped.
        const qint64 doubt = m_doubtDueNs.load();
        if (doubt > 0 && m_linesSinceBusy >= kPacedLookBack)
            m_unpacedDoubt = doubt;
        const bool paced = m_linesSinceBusy < kPacedLookBack && m_unpacedDoubt != doubt;
        if (answerOverdue() && !paced) {
            // The board may hang: what is written now may be dropped. The
            // line waits until the question is answered or known dropped
            // (a silence, which the line's owner hears of), then looks at
            // the ready line afresh.
            m_readyMutex.unlock();
            const qint64 due = m_doubtDueNs.load();
            if (m_holdLogged.exchange(due) != due)
                LOG(1, "paced lines held: the board owes an answer for over %lld ms",
                    static_cast<long long>(m_doubtLimitNs.load() / 1000000));
            const auto userPause = [this] { return m_userPause && m_userPause(); };
            while (answerOverdue() && !ends() && !m_stopping && !userPause())
                QThread::msleep(5);
            if (ends() || m_stopping)
                return stopped() ? -3 : -2;
            if (userPause())
                return -1; // refused as the pause begins, as below
            --attempt;
            continue;
        }
        // The ready mutex is held until the line's time on the wire is
        // known, so no other sender looks at the ready line before this line
        // has arrived.
        const int r = writePaced(frame, stops, cancel);
        if (r == 0) {
            lineOnWire(bytes);
            ++m_linesSinceBusy;
        }
        m_readyMutex.unlock();
        if (r != -1 || attempt >= m_limits.hcRetries || m_stopping)
            return r;
        if (attempt > 0)
            linkSleepMs(m_limits.hcRetryGapMs);
    }
}

// The ready line tells nothing about a line still on its way: the board can
// only raise it once the line has arrived. A written line sets the instant
// it will have left (its bytes on a 230400-baud wire, 10 bits a byte, after
// what was still on the wire), and the next look at the ready line waits
// for that instant, not the writer: the caller prepares its next line (and
// hands over its record) while this one is on the wire, so the link never
// idles while a line is ready.
void Comm::lineOnWire(int bytes)
{
    if (!m_wirePacing)
        return;
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now().time_since_epoch()).count();
    const qint64 onWire = qint64(bytes) * 10 * 1000000000 / 230400;
    m_wireFreeNs = std::max(now, m_wireFreeNs.load()) + onWire;
}

void Comm::waitWireFree()
{
    if (!m_wirePacing)
        return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point freeAt{std::chrono::nanoseconds(m_wireFreeNs.load())};
    if (freeAt > Clock::now()) {
        // Every instant the thread wakes late the wire stands idle. The timer
        // is set a margin early and the rest spun: the margin follows how
        // late the timer wakes (it grows at once with a late wake and shrinks
        // slowly), so where timers are punctual the spin is a few
        // microseconds.
        const Clock::time_point wakeAt = freeAt - std::chrono::nanoseconds(m_wakeMarginNs);
        if (wakeAt > Clock::now()) {
            std::this_thread::sleep_until(wakeAt);
            const qint64 late = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - wakeAt).count();
            if (late > m_wakeMarginNs)
                m_wakeMarginNs += (late - m_wakeMarginNs) / 2;
            else
                m_wakeMarginNs -= m_wakeMarginNs / 64;
            m_wakeMarginNs = std::max(kMinWakeMarginNs, std::min(kMaxWakeMarginNs, m_wakeMarginNs));
        }
        while (Clock::now() < freeAt) {
        }
    }
    // A tty has drained by then (the simulated machine's pty takes a write
    // at once: there the instant alone paces the link).
    QReadLocker l(&m_fdLock);
    if (m_fd >= 0)
        tcdrain(m_fd);
}

int Comm::sendHc(const QString& command, const std::function<bool()>& cancel)
{
    const quint64 stops = m_stops.load();
    if (QThread::currentThread() != thread()) {
        // A worker's line never goes once the job's stop holds, whatever the
        // ready line reads, nor once its own cancel does.
        const auto stop = [this, &cancel] { return (m_readyStop && m_readyStop()) || (cancel && cancel()); };
        const int r = sendHcNow(command, {}, stops, stop);
        if (r == -2)
            LOG(1, "ready-line wait ended, not sent: %s", command.toUtf8().constData());
        else if (r == -3)
            LOG(1, "dropped by a stop: %s", command.toUtf8().constData());
        return r < 0 ? -1 : 0;
    }
    // The thread the link lives in is the GUI thread: it never waits for the
    // ready line. A line that cannot go at once waits in the paced sender's
    // queue, behind the ones already there.
    if (m_userPause && m_userPause())
        return -1;
    std::unique_lock<std::mutex> l(m_deferMutex);
    if (m_deferred.empty() && !m_deferBusy) {
        int ready = 1;
        if (gpioReadFd(m_gpioFd, &ready) != 0) {
            LOG(3, "pio_read failed: %s", command.toUtf8().constData());
            return -1;
        }
        if (ready == 0) {
            l.unlock();
            // One look at the ready line, no wait: the first question to
            // the stop is "no", every later one "yes".
            bool looked = false;
            const auto once = [&looked] { return std::exchange(looked, true); };
            const int r = sendHcNow(command, once, stops, {});
            if (r == -3)
                LOG(1, "dropped by a stop: %s", command.toUtf8().constData());
            if (r != -2)
                return r < 0 ? -1 : 0;
            l.lock(); // a worker took the line first: queue it
        }
    }
    if (m_stopping)
        return -1;
    m_deferred.push_back({command, stops});
    if (!m_deferThread.joinable())
        m_deferThread = std::thread([this] { deferredLoop(); });
    m_deferWake.notify_all();
    return 0;
}

void Comm::deferredLoop()
{
    std::unique_lock<std::mutex> l(m_deferMutex);
    for (;;) {
        m_deferWake.wait(l, [this] { return m_stopping || !m_deferred.empty(); });
        if (m_stopping)
            return;
        // Taken off the queue while it is sent: a stop meanwhile clears
        // what is left and ends this line's wait.
        const PacedLine line = m_deferred.front();
        m_deferred.pop_front();
        m_deferBusy = true;
        l.unlock();
        const int r = sendHcNow(line.command, {}, line.stops, {});
        if (r == -3)
            LOG(1, "queued line dropped by a stop: %s", line.command.toUtf8().constData());
        else if (r != 0)
            LOG(1, "queued line not sent: %s", line.command.toUtf8().constData());
        l.lock();
        m_deferBusy = false;
    }
}

bool Comm::queriesQueued()
{
    // An asking's token is no query: the reader takes the asked questions
    // first and the token finds its question gone. Counted as one, the
    // tokens left behind by a job that asks again and again would hold the
    // poller (every reading with it) for as long as the job asks.
    return m_ringReady && bufferHoldsOther(&m_ring, &kAskMark, 1);
}

int Comm::deferredLines() const
{
    std::lock_guard<std::mutex> l(m_deferMutex);
    return int(m_deferred.size()) + (m_deferBusy ? 1 : 0);
}

int Comm::sendHcOnce(const QStringList& lines)
{
    // The ready mutex is held through the write, and the wire time is kept,
    // as for every paced line: no other sender may write on the same look.
    QMutexLocker l(&m_readyMutex);
    waitWireFree();
    if (waitGpioReady() != 0)
        return -1;
    QString frame = "HC ";
    for (const QString& line : lines)
        frame += line + "\r\n";
    LOG(1, "code = %s", frame.toUtf8().constData());
    const int r = send(frame);
    if (r == 0)
        lineOnWire(frame.toUtf8().size());
    return r;
}

int Comm::writeLine(const QString& text)
{
    QReadLocker l(&m_fdLock);
    if (m_fd < 0)
        return -1;
    char buf[1024];
    snprintf(buf, sizeof buf, "%s\r\n", text.toUtf8().constData());
    AlarmBlock alarmBlock;
    return ::write(m_fd, buf, strlen(buf)) < 0 ? -1 : 0;
}

int Comm::readReply(std::string& out)
{
    out.clear();
    char buf[kReplySize];
    memset(buf, 0, sizeof buf);
    int have = 0;
    for (;;) {
        QReadLocker l(&m_fdLock);
        const int fd = m_fd;
        if (fd < 0)
            return -1;
        // poll, not select: the port's descriptor may be 1024 or above.
        struct pollfd wait = {fd, POLLIN, 0};
        const int s = poll(&wait, 1, 1000);
        if (s == 0) {
            LOG(1, "read select time out");
            return -1;
        }
        if (s < 0) {
            LOG(1, "Serial select erro");
            return -1;
        }
        const ssize_t n = ::read(fd, buf + have, size_t(kReplySize - have));
        if (n < 0)
            return -1;
        if (n == 0) {
            LOG(1, "read count timeout.");
            return -1;
        }
        have += int(n);
        if (have >= 3 && buf[have - 1] == '\n') {
            out.assign(buf, strnlen(buf, size_t(have)));
            return have;
        }
        if (have >= kReplySize) {
            LOG(1, "n_have_read >= MAX_COM_BUF - 2. not run this");
            return kReplySize;
        }
    }
}

QString Comm::serialSendBase(const QString& command)
{
    for (int left = 4; left >= 0; --left) {
        std::string reply;
        writeLine(command);
        if (readReply(reply) > 0 && !reply.empty()) {
            LOG(1, "serialSendBase--->%s", reply.c_str());
            return QString::fromUtf8(reply.c_str());
        }
        qWarning() << "src/common/Comm.cpp" << "serialSendBase" << __LINE__ << "serialSendTimes=" << left;
        QThread::msleep(200);
    }
    return QString();
}

QString Comm::serialSend(const QString& command)
{
    QMutexLocker l(&m_sendMutex);
    return serialSendBase(command);
}

int Comm::query(const QString& command, bool clearFirst)
{
    const QByteArray frame = ("CX " + command + "\r\n").toUtf8();
    if (!m_ringReady) {
        LOG(1, "bufferWrite---->error!");
        return 0;
    }
    // Asked again: a withdrawal of this query no longer holds.
    std::lock_guard<std::mutex> gate(m_withdrawMutex);
    if (frame == m_withdrawn)
        m_withdrawn.clear();
    if (clearFirst)
        bufferReset(&m_ring);
    bufferWrite(&m_ring, frame.constData(), unsigned(frame.size()));
    wakeReader();
    return 0;
}

void Comm::withdraw(const QString& command)
{
    const QByteArray frame = ("CX " + command + "\r\n").toUtf8();
    std::lock_guard<std::mutex> gate(m_withdrawMutex);
    if (m_ringReady)
        bufferDrop(&m_ring, frame.constData(), unsigned(frame.size()));
    // The reader may have taken one already: it checks under the same lock
    // before the write.
    m_withdrawn = frame;
}

// 0 when written, 1 when the query was withdrawn after the reader took it
// (nothing written), -1 when the write failed.
int Comm::writeQuery(const unsigned char* frame, int len, bool asked)
{
    std::lock_guard<std::mutex> gate(m_withdrawMutex);
    if (!asked && !m_withdrawn.isEmpty() && len == m_withdrawn.size()
        && memcmp(frame, m_withdrawn.constData(), size_t(len)) == 0) {
        m_withdrawn.clear();
        return 1;
    }
    if (sendData(frame, len) != 0)
        return -1;
    // Numbered as written, under this lock (see writePaced).
    m_questions.fetch_add(1);
    m_lastQueryPaced = m_pacedWritten.load();
    return 0;
}

void Comm::emitLine(const std::string& line)
{
    std::lock_guard<std::mutex> l(m_replyMutex);
    m_replies.append(QString::fromUtf8(line.c_str()));
}

// Posts one delivery for the replies read so far once the queue of queries
// has run dry (a poll cycle is answered) or many lines wait, so the link's
// thread is woken once a cycle rather than once a line (on the board's
// processor a wake-up costs more than the work done in it). `now` posts
// whatever waits: before the link reports trouble or recovery, so its
// listeners hear of the replies read before that first, as they were read.
void Comm::postReplies(bool now)
{
    pthread_mutex_lock(&m_ring.dataMutex);
    const bool idle = m_ring.used == 0;
    pthread_mutex_unlock(&m_ring.dataMutex);
    std::lock_guard<std::mutex> l(m_replyMutex);
    if (m_replyPosted || (m_replies.isEmpty() && !m_unansweredNews)
        || (!now && !idle && m_replies.size() < kRepliesPerPost))
        return;
    m_replyPosted = true;
    QMetaObject::invokeMethod(this, [this] { deliverReplies(); }, Qt::QueuedConnection);
}

void Comm::deliverReplies()
{
    QStringList lines;
    {
        std::lock_guard<std::mutex> l(m_replyMutex);
        lines.swap(m_replies);
        m_replyPosted = false;
        m_unansweredNews = false;
    }
    for (const QString& line : lines)
        emit sig_queryCmdResult(line);
    emit sig_answersSettled();
}

QString Comm::ask(const QString& command, const std::function<bool()>& stop)
{
    if (!m_ringReady || !m_threadStarted)
        return QString();
    QByteArray packet(1, char(kAskMark));
    quint64 serial;
    {
        std::lock_guard<std::mutex> l(m_askMutex);
        serial = ++m_askSerial;
        m_askers.insert(serial);
    }
    packet.append(reinterpret_cast<const char*>(&serial), sizeof serial);
    packet.append(("CX " + command + "\r\n").toUtf8());
    std::unique_lock<std::mutex> l(m_askMutex);
    // Leaves no trace: a copy still waiting never goes, an answer that
    // comes after is nobody's.
    const auto leave = [&](QString answer) { // a copy: the stored one goes
        m_asks.erase(std::remove(m_asks.begin(), m_asks.end(), packet), m_asks.end());
        m_answers.erase(serial);
        m_askers.erase(serial);
        return answer;
    };
    for (;;) {
        // Asked again after a second without an answer (the board was quiet,
        // or dropped it): the same question, so an answer to the first
        // asking still counts. A copy still waiting for the reader is not
        // doubled; its token is given again, in case a reset of the queue
        // took it.
        if (std::find(m_asks.begin(), m_asks.end(), packet) == m_asks.end())
            m_asks.push_back(packet);
        l.unlock();
        bufferWrite(&m_ring, &kAskMark, 1);
        wakeReader();
        l.lock();
        // The link's second from this asking, whatever wakes the wait
        // meanwhile (another asker's answer): the stop is looked at every
        // 20 ms.
        const auto again = std::chrono::steady_clock::now() + std::chrono::nanoseconds(linkNs(1000000000));
        for (;;) {
            const auto answer = m_answers.find(serial);
            if (answer != m_answers.end())
                return leave(answer->second);
            if (m_stopping || (stop && stop()))
                return leave(QString());
            const auto now = std::chrono::steady_clock::now();
            if (now >= again)
                break;
            m_askDone.wait_until(l, std::min(again, now + std::chrono::milliseconds(20)));
        }
    }
}

unsigned Comm::takeAsk(unsigned char* packet, unsigned size)
{
    std::lock_guard<std::mutex> l(m_askMutex);
    if (m_asks.empty())
        return 0;
    const QByteArray next = m_asks.front();
    m_asks.pop_front();
    const unsigned n = std::min(unsigned(next.size()), size);
    memcpy(packet, next.constData(), n);
    return n;
}

bool Comm::answerAsker(const unsigned char* packet, unsigned n, const std::string& reply)
{
    if (n < kAskHeader || packet[0] != kAskMark)
        return false;
    quint64 serial;
    memcpy(&serial, packet + 1, sizeof serial);
    handToAsker(serial, reply);
    return true;
}

bool Comm::handToAsker(quint64 serial, const std::string& reply)
{
    {
        std::lock_guard<std::mutex> l(m_askMutex);
        // The first answer stays: a later asking's answer tells the asker
        // nothing the first did not.
        if (!m_askers.count(serial) || m_answers.count(serial))
            return false;
        m_answers[serial] = QString::fromUtf8(reply.c_str());
    }
    m_askDone.notify_all();
    return true;
}

int Comm::unansweredInARow(const char* code) const
{
    const int i = codeIndex(code);
    return i >= 0 ? m_codeUnanswered[i].load() : 0;
}

namespace {
template <class Contains> const char* firstAnswerCode(Contains contains)
{
    for (const char* c : kAnswerCodes)
        if (contains(c))
            return c;
    return "";
}
} // namespace

std::string Comm::answerCode(const std::string& line)
{
    return firstAnswerCode([&](const char* c) { return line.find(c) != std::string::npos; });
}

QLatin1String Comm::answerCode(const QString& line)
{
    return QLatin1String(firstAnswerCode([&](const char* c) { return line.contains(QLatin1String(c)); }));
}

std::deque<Comm::Owed>::iterator Comm::owedBy(const std::string& line)
{
    const std::string named = answerCode(line);
    // A code the board's answers are not known for is found in the line.
    const auto pays = [&](const Owed& o) {
        return knownCode(o.code) ? named == o.code : line.find(o.code) != std::string::npos;
    };
    return std::find_if(m_owed.begin(), m_owed.end(), pays);
}

void Comm::pauseReported(const std::string& line)
{
    // Nobody asked: the board paused by itself (it stopped and dropped what
    // it held). That is news, not a stray answer.
    const QString text = QString::fromUtf8(line.c_str()).trimmed();
    LOG(1, "the board says unasked: %s", text.toUtf8().constData());
    if (m_reportHandler)
        m_reportHandler(text);
}

bool Comm::payAnswer(const std::string& line)
{
    const bool resynced = m_resync.pending;
    if (resynced && staleAfterQuiet(line))
        return false;
    auto it = owedBy(line);
    // The answer that ends a resync tells that every answer before it has
    // come, not which of the owed markers of its code it answers: when the
    // one waited on now is of its code, it is that one (a board back from a
    // hang answers at once; the older ones went into the hang).
    if (resynced && m_waiting && m_owed.back().marker && m_owed.back().code == answerCode(line))
        it = std::prev(m_owed.end());
    if (it == m_owed.end()) {
        if (answerCode(line) == "M38") {
            pauseReported(line);
            return false;
        }
        // Asked by nobody, or answered twice: it counts for nothing.
        if (m_droppedAnswers++ == 0)
            LOG(1, "an answer that is not the one asked for (%s) is dropped: %s",
                m_owed.empty() || !m_waiting ? "none" : m_owed.back().code.c_str(),
                QString::fromUtf8(line.c_str()).trimmed().toUtf8().constData());
        return false;
    }
    const Owed paid = *it;
    const bool current = m_waiting && std::next(it) == m_owed.end();
    // Sure only when no later question of its code is owed: else this may
    // be the later one's answer, the earlier one dropped.
    const bool sure = std::none_of(std::next(it), m_owed.end(), [&](const Owed& o) { return o.code == paid.code; });
    // Those before it will never be answered: the board answers in order.
    dropOwed(m_owed.begin(), it);
    answerTook(paid, steadyNs());
    countTaken(paid, line);
    m_owed.erase(m_owed.begin(), std::next(it));
    if (sure)
        m_lastSurelyAnswered = paid.number;
    ++m_answersPaid;
    if (codeIndex(paid.code) >= 0)
        m_codeDroppedAt[codeIndex(paid.code)] = 0; // answered: that code is answered again
    owedChanged();
    if (current) {
        if (m_droppedAnswers > 1)
            LOG(1, "the link is back in step: %d answers that were not the question's were dropped",
                m_droppedAnswers);
        m_droppedAnswers = 0;
        return true;
    }
    // The late answer of a question given up on: its own asker's when that
    // one still waits (an asking of ask(), asked again since), else nobody's.
    if (paid.serial != 0 && handToAsker(paid.serial, line)) {
        LOG(1, "a late answer goes to its own question: %s",
            QString::fromUtf8(line.c_str()).trimmed().toUtf8().constData());
        return false;
    }
    // Late, it is still that code's answer; and a temperature report is a
    // reading whenever it comes: handed on as the poller's answers are. The
    // other codes' (the board moving, its buffer, its line, its position)
    // describe the machine at a moment the poller has left behind.
    if (codeIndex(paid.code) >= 0)
        m_codeUnanswered[codeIndex(paid.code)] = 0;
    if (paid.marker)
        return false;
    if (paid.serial == 0 && paid.code == kReadingCode) {
        emitLine(line);
        return false;
    }
    if (m_droppedAnswers++ == 0)
        LOG(1, "an answer that is not the one asked for (%s) is dropped: %s",
            m_owed.empty() || !m_waiting ? "none" : m_owed.back().code.c_str(),
            QString::fromUtf8(line.c_str()).trimmed().toUtf8().constData());
    return false;
}

void Comm::dropOwed(std::deque<Owed>::iterator begin, std::deque<Owed>::iterator end)
{
    if (begin == end)
        return;
    // A code the board leaves unanswered while it answers the others (its
    // question dropped again after answers of other codes, none of its own)
    // is no silence: the board is there, it only does not answer that code.
    bool silent = false;
    for (auto it = begin; it != end; ++it) {
        // A marker is asked in a quiet only: given up, it tells of the
        // quiet, not of a code the board leaves unanswered.
        if (it->marker) {
            silent = true;
            continue;
        }
        const int i = codeIndex(it->code);
        const bool unansweredCode = leftUnanswered(it->code);
        if (i >= 0)
            m_codeDroppedAt[i] = m_answersPaid + 1;
        silent = silent || !unansweredCode;
    }
    if (!silent)
        return;
    // A late answer just before a silence may have been the hang's, held
    // back while it lasted: it teaches nothing.
    m_lateUntold.clear();
    Silence silence;
    silence.firstDoubt = m_lastSurelyAnswered + 1;
    silence.last = std::prev(end)->number;
    {
        std::lock_guard<std::mutex> l(m_silenceMutex);
        silence.number = m_silences.load() + 1;
        m_silenceLog.push_back(silence);
        while (m_silenceLog.size() > 64)
            m_silenceLog.pop_front();
        // Counted before the owed questions change (owedChanged): whoever
        // waits for the questions up to one to settle then sees it.
        m_silences.store(silence.number);
    }
    LOG(1, "the board left %d questions unanswered (questions %llu to %llu): a silence",
        int(std::distance(begin, end)), static_cast<unsigned long long>(silence.firstDoubt),
        static_cast<unsigned long long>(silence.last));
}

bool Comm::quietOwesNothing(qint64 nowNs) const
{
    return !m_owed.empty()
        && nowNs - std::max(m_lastHeardNs, m_owed.front().writtenNs) >= linkNs(kSilentOwesNothingNs);
}

void Comm::giveUpForQuiet()
{
    if (!m_resync.pending) {
        m_resync = Resync();
        m_resync.pending = true;
    }
    for (const Owed& o : m_owed)
        if (codeIndex(o.code) >= 0)
            ++m_resync.givenUp[codeIndex(o.code)];
    dropOwed(m_owed.begin(), m_owed.end());
    m_owed.clear();
    owedChanged();
}

unsigned Comm::markerFrame(unsigned char* packet, unsigned size) const
{
    // The code whose next answer is soonest believed: the fewest of its
    // answers still to be taken as stale; of those, one not owed already
    // (two owed markers of one code would leave in doubt which was
    // answered), in the order of the table.
    const char* best = nullptr;
    int bestLeft = 0;
    bool bestOwed = false;
    for (const char* code : kMarkerCodes) {
        const int i = codeIndex(code);
        const int left = m_resync.givenUp[i] - m_resync.heard[i];
        const bool owed = std::any_of(m_owed.begin(), m_owed.end(), [&](const Owed& o) { return o.code == code; });
        if (!best || left < bestLeft || (left == bestLeft && bestOwed && !owed)) {
            best = code;
            bestLeft = left;
            bestOwed = owed;
        }
    }
    const std::string frame = std::string("CX ") + best + "\r\n";
    const unsigned n = std::min(unsigned(frame.size()), size);
    memcpy(packet, frame.data(), n);
    return n;
}

bool Comm::staleAfterQuiet(const std::string& line)
{
    const int i = codeIndex(answerCode(line));
    if (i >= 0 && ++m_resync.heard[i] > m_resync.givenUp[i]) {
        // More of its code than were given up: it answers a question
        // written after the quiet, and every answer before it has come.
        m_resync.pending = false;
        LOG(1, "the link is back in step after the board's quiet: %d answers of questions given up were dropped",
            m_resync.stale);
        return false;
    }
    if (m_resync.stale++ == 0)
        LOG(1, "answers of questions given up in the board's quiet are dropped until it answers one asked since: %s",
            QString::fromUtf8(line.c_str()).trimmed().toUtf8().constData());
    return true;
}

bool Comm::leftUnanswered(const std::string& code) const
{
    const int i = codeIndex(code);
    return i >= 0 && m_codeDroppedAt[i] > 0 && m_answersPaid >= m_codeDroppedAt[i];
}

void Comm::owedChanged()
{
    m_firstOwed.store(m_owed.empty() ? m_questions.load() + 1 : m_owed.front().number);
    const auto doubt = std::find_if(m_owed.begin(), m_owed.end(),
                                    [this](const Owed& o) { return o.marker || !leftUnanswered(o.code); });
    if (doubt == m_owed.end()) {
        m_doubtDueNs.store(0);
        return;
    }
    const qint64 limit = overdueAfterNs(doubt->code);
    m_doubtLimitNs.store(limit);
    m_doubtDueNs.store(doubt->writtenNs + limit);
}

void Comm::countTaken(const Owed& paid, const std::string& line)
{
    if (paid.code != "M120")
        return;
    const size_t at = line.find("Got:");
    if (at == std::string::npos)
        return;
    char* end = nullptr;
    const long long got = strtoll(line.c_str() + at + 4, &end, 10);
    if (end == line.c_str() + at + 4 || got < 0)
        return;
    // The board reads the link in order: every line written before the
    // question reached it before the question did.
    if (m_takenKnown && got >= m_takenGot && paid.number > m_takenQuestion) {
        const qint64 missing = (paid.pacedBefore - m_takenPaced) - (got - m_takenGot);
        if (missing > 0) {
            LineLoss loss;
            loss.after = m_takenQuestion;
            loss.before = paid.number;
            loss.lines = missing;
            {
                std::lock_guard<std::mutex> l(m_silenceMutex);
                loss.number = m_lineLosses.load() + 1;
                m_lossLog.push_back(loss);
                while (m_lossLog.size() > 64)
                    m_lossLog.pop_front();
                m_notTaken.fetch_add(missing);
                m_lineLosses.store(loss.number);
            }
            LOG(1, "the board took %lld fewer paced lines than were written between questions %llu and %llu: "
                   "lines lost with no silence",
                static_cast<long long>(missing), static_cast<unsigned long long>(loss.after),
                static_cast<unsigned long long>(loss.before));
        }
    }
    // A count that went back is a board that restarted: counted afresh.
    m_takenKnown = true;
    m_takenGot = got;
    m_takenPaced = paid.pacedBefore;
    m_takenQuestion = paid.number;
}

std::vector<Comm::LineLoss> Comm::lineLossesAfter(quint64 heard) const
{
    std::lock_guard<std::mutex> l(m_silenceMutex);
    std::vector<LineLoss> out;
    for (const LineLoss& loss : m_lossLog)
        if (loss.number > heard)
            out.push_back(loss);
    return out;
}

std::vector<Comm::Silence> Comm::silencesAfter(quint64 heard) const
{
    std::lock_guard<std::mutex> l(m_silenceMutex);
    std::vector<Silence> out;
    for (const Silence& s : m_silenceLog)
        if (s.number > heard)
            out.push_back(s);
    return out;
}

bool Comm::silentBetween(quint64 from, quint64 to) const
{
    std::lock_guard<std::mutex> l(m_silenceMutex);
    for (const Silence& s : m_silenceLog)
        if (s.last >= from && s.firstDoubt <= to)
            return true;
    return false;
}

bool Comm::isUnaskedReport(const std::string& line)
{
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\0'))
        ++i;
    const std::string rest = line.substr(i);
    if (rest.compare(0, 6, "Error:") == 0)
        return true;
    return rest.compare(0, 5, "start") == 0
        && rest.find_first_not_of(" \r\n", 5) == std::string::npos;
}

qint64 Comm::silentForMs() const
{
    const qint64 since = m_silentSinceNs.load();
    return since > 0 ? std::max<qint64>(0, (steadyNs() - since) / 1000000) : 0;
}

void Comm::wakeReader()
{
    // Only a reader waiting for queries is written to: a busy one looks at
    // the queue before it waits again (see waitIdle). One byte wakes it: the
    // poller's other queries of the cycle, queued while it wakes, write none.
    if (m_wakePipe[1] >= 0 && m_readerWaits.exchange(false)) {
        const char b = 1;
        if (::write(m_wakePipe[1], &b, 1) < 0 && errno != EAGAIN)
            LOG(1, "reader wake failed");
    }
}

int Comm::readStream(int timeoutMs)
{
    int fd;
    {
        QReadLocker l(&m_fdLock);
        fd = m_fd;
    }
    if (fd < 0)
        return -1;
    // Waited for without the descriptor's lock, so a re-open never waits
    // for a quiet board; the read itself holds it.
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeoutMs);
    if (ready <= 0)
        return 0;
    char buf[kReplySize];
    ssize_t n;
    // A paced writer waits for what is read here to be handed over.
    std::unique_lock<std::mutex> heard(m_heardMutex);
    {
        QReadLocker l(&m_fdLock);
        if (m_fd != fd)
            return 0; // replaced meanwhile: the new one is read next time
        if (!(p.revents & POLLIN))
            return -1; // hung up
        n = ::read(fd, buf, sizeof buf);
    }
    if (n <= 0)
        return -1;
    const size_t seen = m_stream.size(); // lines ending after it are new
    m_stream.append(buf, size_t(n));
    // Unasked lines are handed over the moment they are read, wherever they
    // stand; the answers stay in order for takeAnswer.
    size_t start = 0, nl;
    std::string kept;
    while ((nl = m_stream.find('\n', start)) != std::string::npos) {
        const std::string line = m_stream.substr(start, nl + 1 - start);
        start = nl + 1;
        // An unasked pause report stops the writer before anything else.
        // (While a resync is pending, one may be the late answer of a pause
        // question given up in the quiet: it is judged in its turn.)
        if (answerCode(line) == "M38" && owedBy(line) == m_owed.end()
            && !(m_resync.pending && m_resync.givenUp[codeIndex("M38")] > 0)) {
            pauseReported(line);
            continue;
        }
        const bool unasked = isUnaskedReport(line);
        // The board answered, however late: it lives (its unasked lines
        // have verdicts of their own, and noise tells nothing).
        if (nl >= seen && !unasked && !answerCode(line).empty())
            m_lastHeardNs = steadyNs();
        if (!unasked) {
            kept += line;
            continue;
        }
        const QString text = QString::fromUtf8(line.c_str()).trimmed();
        LOG(1, "the board says: %s", text.toUtf8().constData());
        // A board that started anew counts the lines it takes afresh.
        if (text == QLatin1String("start"))
            m_takenKnown = false;
        if (m_reportHandler)
            m_reportHandler(text);
        emitLine(line);
    }
    m_stream = kept + m_stream.substr(start);
    heard.unlock();
    m_heardWake.notify_all();
    return 1;
}

bool Comm::unreadBytes()
{
    QReadLocker l(&m_fdLock);
    if (m_fd < 0)
        return false;
    pollfd p{m_fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

bool Comm::waitBoardHeard(const std::function<bool()>& stop)
{
    // The reader's own handlers may send; what it reads, it hands over itself.
    if (!m_threadStarted || pthread_equal(pthread_self(), m_thread))
        return true;
    // The reader reads at once (at real-time priority); this bound only
    // keeps a reader that does not read from holding every line.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    std::unique_lock<std::mutex> l(m_heardMutex);
    while (unreadBytes()) {
        if (stop && stop())
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) {
            if (!std::exchange(m_heardLate, true))
                LOG(1, "the link holds bytes the reader has not read: a line goes without them");
            return true;
        }
        askReaderToRead();
        m_heardWake.wait_until(l, std::min(until, now + std::chrono::milliseconds(5)));
    }
    return true;
}

bool Comm::takeAnswer(std::string& answer)
{
    // An answer is complete at a line feed once it holds at least three
    // bytes (a shorter line keeps collecting), or at 512 bytes without one.
    const size_t nl = m_stream.size() > 2 ? m_stream.find('\n', 2) : std::string::npos;
    if (nl == std::string::npos) {
        if (m_stream.size() < size_t(kReplySize))
            return false;
        answer = m_stream.substr(0, size_t(kReplySize));
        m_stream.erase(0, size_t(kReplySize));
    } else {
        answer = m_stream.substr(0, nl + 1);
        m_stream.erase(0, nl + 1);
    }
    answer.resize(strnlen(answer.c_str(), answer.size()));
    return true;
}

// Waits until a query is queued, reading the link meanwhile: what the board
// says unasked is heard at once, not when the next query goes.
void Comm::waitIdle()
{
    bool linkQuiet = false; // hung up: not watched again until a query goes
    for (;;) {
        // Said before the queue is looked at, at each look (a query's wake
        // takes the flag): a query queued after that look finds the flag and
        // writes the pipe; one queued before it is seen.
        m_readerWaits = true;
        pthread_mutex_lock(&m_ring.dataMutex);
        bool idle = m_ring.used == 0;
        pthread_mutex_unlock(&m_ring.dataMutex);
        if (idle) {
            std::lock_guard<std::mutex> l(m_askMutex);
            idle = m_asks.empty();
        }
        if (!idle || m_stopping) {
            m_readerWaits = false;
            return;
        }
        int fd;
        {
            QReadLocker l(&m_fdLock);
            fd = m_fd;
        }
        pollfd p[2] = {{m_wakePipe[0], POLLIN, 0}, {linkQuiet ? -1 : fd, POLLIN, 0}};
        if (::poll(p, 2, m_wakePipe[0] >= 0 ? 1000 : 20) <= 0)
            continue;
        if (p[0].revents & POLLIN) {
            // A byte or two: one read takes them (any left only make the
            // next look come at once).
            char drain[64];
            (void)!::read(m_wakePipe[0], drain, sizeof drain);
        }
        if (p[1].revents & POLLIN) {
            if (readStream(0) < 0)
                linkQuiet = true;
            postReplies(true);
        } else if (p[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            linkQuiet = true;
        }
    }
}

void* Comm::serialThread(void* self)
{
    // Thread names (at most 15 bytes) tell a thread listing who is busy.
    pthread_setname_np(pthread_self(), "serial reader");
    // Every query write is made with SIGALRM blocked: blocked once here.
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    t_alarmAlwaysBlocked = pthread_sigmask(SIG_BLOCK, &alarm, nullptr) == 0;
    static_cast<Comm*>(self)->serialLoop();
    return nullptr;
}

void Comm::serialLoop()
{
    static thread_local unsigned char packet[kPacketSize];
    int silent = 0;
    bool abnormal = false;
    // A query that got no answer, for whatever reason (silence, a port that
    // is closed or cannot be written): a board that is unplugged is as
    // silent as one that does not answer.
    const auto noAnswer = [&] {
        if (++silent > m_limits.silenceLimit) {
            LOG(1, "recv nothing->serial Abnormal!");
            if (!abnormal) {
                postReplies(true);
                emit sig_serialAbort(1, true);
            }
            abnormal = true;
            silent = 0;
        }
    };
    waitIdle(); // the link is read while no query waits, from the start
    bool askedLast = false;
    while (!m_stopping) {
        memset(packet, 0, sizeof packet);
        unsigned n = 0;
        bool token = false;
        if (m_resync.pending) {
            // Nothing is taken: this turn writes another marker.
        } else if (!m_held.empty()) {
            n = unsigned(m_held.size());
            memcpy(packet, m_held.data(), n);
            m_held.clear();
        } else {
            // A question a job waits on goes before the poller's queries
            // that piled up while the board was quiet or slow, but one of
            // them goes between two of its askings: a job that asks again
            // and again (it waits for the board to run out its buffer) would
            // otherwise hold every reading, the heaters' watch's too, for as
            // long as it waits.
            n = askedLast && bufferHoldsOther(&m_ring, &kAskMark, 1) ? 0 : takeAsk(packet, kPacketSize);
            if (n == 0) {
                n = bufferRead(&m_ring, packet, kPacketSize);
                if (m_stopping)
                    break;
                if (n == 1 && packet[0] == kAskMark) {
                    n = takeAsk(packet, kPacketSize);
                    token = n == 0; // its question went already
                }
            }
        }
        // A board that has said nothing for seconds while it owed answers
        // is silent, not late (its answers leave in order, and none is that
        // late): kept owed, those questions would take its first answers
        // after the silence, one each, and leave the link behind for good.
        // They are given up; but a board that was only late still answers
        // them, in order, and nothing in an answer tells it from one to a
        // question asked since: until the board has answered the link's own
        // marker, only markers go (see Resync).
        if ((n >= 1 || m_resync.pending) && quietOwesNothing(steadyNs()))
            giveUpForQuiet();
        const bool marker = m_resync.pending;
        if (marker) {
            if (n >= 1)
                m_held.assign(packet, packet + n);
            memset(packet, 0, n);
            n = markerFrame(packet, kPacketSize);
        }
        const bool asked = n > kAskHeader && packet[0] == kAskMark;
        askedLast = asked;
        const unsigned skip = asked ? kAskHeader : 0;
        quint64 serial = 0;
        if (asked)
            memcpy(&serial, packet + 1, sizeof serial);
        const int written = n < 1 ? 0 : writeQuery(packet + skip, int(n - skip), asked);
        if (token) {
            // Nothing to write: no gap after it.
            waitIdle();
            continue;
        }
        if (n < 1) {
            LOG(1, "packetData->NULL");
        } else if (written > 0) {
            LOG(1, "withdrawn query not sent");
        } else if (written != 0) {
            LOG(1, "sendData error!");
            // A link that cannot be written is a lost link, not a silent board.
            m_queryWriteFailing = true;
            m_silentSinceNs = 0;
            m_unanswered = 0;
            noAnswer();
            postReplies(true); // what was read before the port went is not held through the pause
            linkSleepMs(m_limits.sendFailPauseMs);
            continue;
        } else {
            const qint64 writtenNs = steadyNs();
            const qint64 deadlineNs = writtenNs + linkNs(qint64(m_limits.readTimeoutDs) * 100000000);
            const std::string code = frameCode(packet + skip, n - skip);
            m_owed.push_back({code, serial, writtenNs, m_questions.load(), m_lastQueryPaced, marker});
            while (m_owed.size() > kOwedLimit) {
                dropOwed(m_owed.begin(), std::next(m_owed.begin()));
                m_owed.pop_front();
            }
            owedChanged();
            m_waiting = true;
            m_queryWriteFailing = false;
            bool complete = false;
            bool fdGone = false;
            std::string line;
            // The answer is the next line that names the query (unasked
            // reports are handed over as they are read, other lines are
            // dropped), within the link's limit from the write. What
            // arrived in time is read even when this thread runs late: the
            // last look takes what the link holds without waiting.
            for (;;) {
                if (takeAnswer(line)) {
                    if ((complete = payAnswer(line)))
                        break;
                    continue;
                }
                const qint64 leftNs = std::max<qint64>(0, deadlineNs - steadyNs());
                if (readStream(int((leftNs + 999999) / 1000000)) <= 0) {
                    fdGone = m_fd.load() < 0;
                    break;
                }
            }
            m_waiting = false;
            if (!complete) {
                if (fdGone)
                    LOG(1, "m_fd = -1");
                // The board got the query (its write returned) and gave no
                // answer in time. Its answer may still come, late: the
                // question stays owed, and the answer pays it (its asker's,
                // if that one still waits).
                if (codeIndex(code) >= 0)
                    ++m_codeUnanswered[codeIndex(code)];
                if (m_lastHeardNs >= writtenNs) {
                    // It answered meanwhile (answers behind a late one): slow,
                    // not silent.
                    m_silentSinceNs = 0;
                    m_unanswered = 0;
                    silent = 0;
                } else {
                    // Silent: its silence counts from the first query written
                    // after its last answer.
                    const qint64 since = m_silentSinceNs.load();
                    if (since == 0 || m_lastHeardNs >= since) {
                        m_silentSinceNs = writtenNs;
                        m_unanswered = 0;
                        silent = 0;
                    }
                    ++m_unanswered;
                    noAnswer();
                }
                // The watch hears of it now, not at the end of a cycle that
                // a silent board stretches to seconds.
                {
                    std::lock_guard<std::mutex> l(m_replyMutex);
                    m_unansweredNews = true;
                }
                postReplies(true);
            } else {
                m_silentSinceNs = 0;
                m_unanswered = 0;
                if (codeIndex(code) >= 0)
                    m_codeUnanswered[codeIndex(code)] = 0;
                // A marker's answer is the link's own.
                if (!marker && (!asked || !answerAsker(packet, n, line)))
                    emitLine(line);
                if (abnormal) {
                    LOG(1, "Serial Abnormal. Recovered ok!");
                    postReplies(true);
                    emit sig_serialAbort(1, false);
                }
                abnormal = false;
                silent = 0;
            }
        }
        postReplies();
        // The quiet gap after a query. When no query waits, the wait for the
        // next one stands in for it: an idle poll wakes the reader once per
        // reply and once per query, not once more for a gap that ends long
        // before the next query comes; what is left of the gap when one comes
        // early is slept then. The query is taken from the ring only after
        // the gap, so a query that clears the ring meanwhile still goes first.
        const auto gapEnd = std::chrono::steady_clock::now() + std::chrono::nanoseconds(linkNs(qint64(m_limits.queryGapMs) * 1000000));
        pthread_mutex_lock(&m_ring.dataMutex);
        const bool idle = m_ring.used == 0;
        pthread_mutex_unlock(&m_ring.dataMutex);
        if (idle && !m_stopping && !m_resync.pending && m_held.empty())
            waitIdle();
        waitGap(gapEnd);
    }
}

// The gap is waited out on the wake pipe, not on the link: a wait on the tty
// is woken by the tty's own traffic as well (its output drained, its buffer
// pushed) and sleeps again: several wake-ups a second more for the whole
// poll (bench/poll_floor), for lines that hardly ever come between an answer
// and the next query.
// What the board says meanwhile is read when the gap ends, or at once when a
// paced line waits for it (askReaderToRead).
void Comm::waitGap(std::chrono::steady_clock::time_point end)
{
    m_readerInGap = true;
    for (;;) {
        // Said before the flag is looked at (see askReaderToRead).
        if (m_readWanted.exchange(false))
            readStream(0);
        const auto left = end - std::chrono::steady_clock::now();
        if (left <= std::chrono::nanoseconds(0) || m_stopping)
            break;
        // Rounded up: one wait covers the gap, no second short sleep.
        const int ms = int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
        if (m_wakePipe[0] < 0) {
            // No pipe to be woken by: the link is watched instead.
            if (readStream(ms) < 0)
                std::this_thread::sleep_until(end);
            continue;
        }
        pollfd p{m_wakePipe[0], POLLIN, 0};
        if (::poll(&p, 1, ms) > 0 && (p.revents & POLLIN)) {
            char drain[64];
            (void)!::read(m_wakePipe[0], drain, sizeof drain);
        }
    }
    m_readerInGap = false;
}

void Comm::askReaderToRead()
{
    // The flag first, the gap looked at after: a reader entering its gap
    // meanwhile finds the flag, one already in it gets the byte.
    m_readWanted = true;
    if (m_wakePipe[1] >= 0 && m_readerInGap.load()) {
        const char b = 1;
        (void)!::write(m_wakePipe[1], &b, 1);
    }
}
