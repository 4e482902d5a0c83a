// The serial link to the motion board (see Comm.h). The query ring, the
// reader thread and the write paths live here. Every use of the tty
// descriptor holds m_fdLock for reading and every re-open holds it for
// writing, so a re-open from one thread cannot pull the descriptor from under
// a write or read of another.
#include "Comm.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/select.h>
#include <unistd.h>

#include <QDebug>
#include <QSemaphore>
#include <QThread>

#include "Gpio.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"

namespace {

const unsigned kRingCapacity = 2048;
const unsigned kPacketSize = 2048;
const int kReplySize = 512;
const unsigned kReadyPin = 202;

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

// Blocks SIGALRM for the calling thread while it writes.
class AlarmBlock {
public:
    AlarmBlock()
    {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &set, &m_old);
    }
    ~AlarmBlock() { pthread_sigmask(SIG_SETMASK, &m_old, nullptr); }

private:
    sigset_t m_old;
};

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
    sem_post(&ring->sem);
    pthread_mutex_unlock(&ring->dataMutex);
    pthread_mutex_unlock(&ring->writerMutex);
    return total;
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
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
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
    if (m_threadStarted) {
        // Wake the reader with an empty record and wait for it to leave, so
        // that it never runs on the freed ring.
        m_stopping = true;
        const char none = 0;
        bufferWrite(&m_ring, &none, 0);
        m_readerDone.tryAcquire(1, 10000);
    }
    if (m_ringReady)
        bufferFree(&m_ring);
    {
        QWriteLocker l(&m_fdLock);
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    gpioCloseFd(m_gpioFd);
}

void Comm::setLimits(const Limits& limits) { m_limits = limits; }

void Comm::setUserPauseSource(std::function<bool()> source) { m_userPause = std::move(source); }

int Comm::initialize()
{
    LOG(1, "Comm ---->initialize ...\n");
    open();
    m_gpioFd = initGpio(kReadyPin);
    memset(&m_ring, 0, sizeof m_ring);
    m_ringReady = bufferInit(&m_ring, kRingCapacity) == 0;
    if (startRealtimeThread(&Comm::serialThread, 60, 1048576, this) != 0)
        m_threadStarted = true;
    else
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
        emit sig_serialAbort(0, false);
    }
    return -1;
}

int Comm::send(const QString& frame)
{
    QMutexLocker l(&m_sendMutex);
    const QByteArray bytes = frame.toUtf8();
    return sendData(bytes.constData(), bytes.size());
}

int Comm::waitGpioReady() { return ::waitGpioReady(m_gpioFd); }

int Comm::sendHc(const QString& command)
{
    {
        QMutexLocker l(&m_readyMutex);
        if (waitGpioReady() != 0)
            return -1;
    }
    if (m_userPause && m_userPause())
        return -1;
    const QString frame = "HC " + command + "\r\n";
    if (send(frame) == 0)
        return 0;
    for (int i = 0; i < m_limits.hcRetries; ++i) {
        if (send(frame) == 0)
            return 0;
        QThread::msleep(unsigned(m_limits.hcRetryGapMs));
    }
    return -1;
}

int Comm::sendHcOnce(const QStringList& lines)
{
    {
        QMutexLocker l(&m_readyMutex);
        if (waitGpioReady() != 0)
            return -1;
    }
    QString frame = "HC ";
    for (const QString& line : lines)
        frame += line + "\r\n";
    LOG(1, "code = %s", frame.toUtf8().constData());
    return send(frame);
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
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{1, 0};
        const int s = select(fd + 1, &set, nullptr, nullptr, &tv);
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
    if (clearFirst)
        bufferReset(&m_ring);
    bufferWrite(&m_ring, frame.constData(), unsigned(frame.size()));
    return 0;
}

void Comm::emitLine(const std::string& line) { emit sig_queryCmdResult(QString::fromUtf8(line.c_str())); }

void* Comm::serialThread(void* self)
{
    Comm* comm = static_cast<Comm*>(self);
    comm->serialLoop();
    comm->m_readerDone.release();
    return nullptr;
}

void Comm::serialLoop()
{
    static thread_local unsigned char packet[kPacketSize];
    int silent = 0;
    bool abnormal = false;
    while (!m_stopping) {
        memset(packet, 0, sizeof packet);
        const unsigned n = bufferRead(&m_ring, packet, kPacketSize);
        if (m_stopping)
            break;
        if (n < 1) {
            LOG(1, "packetData->NULL");
        } else if (sendData(packet, int(n)) != 0) {
            LOG(1, "sendData error!");
            QThread::msleep(unsigned(m_limits.sendFailPauseMs));
            continue;
        } else {
            char reply[kReplySize + 1];
            memset(reply, 0, sizeof reply);
            int have = 0;
            bool complete = false;
            bool fdGone = false;
            for (;;) {
                QReadLocker l(&m_fdLock);
                const int fd = m_fd;
                if (fd < 0) {
                    fdGone = true;
                    break;
                }
                const ssize_t r = ::read(fd, reply + have, size_t(kReplySize - have));
                if (r <= 0)
                    break; // silence (VTIME ran out) or an error: no reply
                have += int(r);
                if (have >= 3 && (reply[have - 1] == '\n' || have >= kReplySize)) {
                    complete = true;
                    break;
                }
            }
            if (fdGone) {
                LOG(1, "m_fd = -1");
            } else if (!complete) {
                if (++silent > m_limits.silenceLimit) {
                    LOG(1, "recv nothing->serial Abnormal!");
                    if (!abnormal)
                        emit sig_serialAbort(1, true);
                    abnormal = true;
                    silent = 0;
                }
            } else {
                emitLine(std::string(reply, strnlen(reply, size_t(have))));
                if (abnormal) {
                    LOG(1, "Serial Abnormal. Recovered ok!");
                    emit sig_serialAbort(1, false);
                }
                abnormal = false;
                silent = 0;
            }
        }
        QThread::msleep(unsigned(m_limits.queryGapMs));
    }
}
