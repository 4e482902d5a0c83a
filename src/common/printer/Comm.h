// The serial link to the motion-control board: the only owner of the tty.
// Three ways to send: immediate "CX " commands and ready-line paced "HC "
// print lines, written from the caller's thread; and queued "CX " queries,
// written one at a time by the link's reader thread, which reads one reply
// line per query and emits it. Link trouble is reported by sig_serialAbort.
#pragma once
#include <atomic>
#include <functional>
#include <pthread.h>
#include <semaphore.h>
#include <string>
#include <termios.h>

#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QSemaphore>
#include <QString>
#include <QStringList>

// The query queue: records of a 4-byte length (host order) and its payload,
// stored back to back modulo the capacity; any byte may wrap to the start.
struct RingBuffer {
    unsigned char* data;
    unsigned int capacity;
    unsigned int used;
    unsigned int readPos;
    unsigned int writePos;
    sem_t sem;                   // one post per stored record
    pthread_mutex_t dataMutex;   // used, positions and the bytes of the block
    pthread_mutex_t writerMutex; // serialises writers
};

int bufferInit(RingBuffer* ring, unsigned int capacity);
int bufferReset(RingBuffer* ring);
unsigned int bufferWrite(RingBuffer* ring, const void* src, unsigned int len);
unsigned int bufferRead(RingBuffer* ring, void* dst, unsigned int dstLen);
int bufferFree(RingBuffer* ring);

// A detached-from-the-caller thread at SCHED_FIFO max(priority, 60) with the
// given stack; when real-time scheduling is refused it starts at the normal
// policy instead. Returns the thread id, or 0 when no thread could be made.
pthread_t startRealtimeThread(void* (*fn)(void*), int priority, size_t stackSize, void* arg);

// Ends a job on loss of the link: logs and calls the handler that the printer
// hub installed (its abort).
int serialAbortQuit();
void setSerialAbortQuitHandler(std::function<void()> handler);

class Comm : public QObject {
    Q_OBJECT
public:
    // The link's fixed numbers; tests shrink them to stay fast.
    struct Limits {
        int silenceLimit = 300;     // silent queries before the link counts as lost
        int readTimeoutDs = 10;     // VTIME: tenths of a second a read waits
        int queryGapMs = 20;        // pause after each query
        int hcRetries = 30;         // further writes of an "HC " frame after a failure
        int hcRetryGapMs = 1000;    // pause after each failed retry
        int reopenLimit = 10;       // re-opens before sig_serialAbort(0, false)
        int sendFailPauseMs = 1000; // reader's pause after a failed query write
    };

    Comm();
    ~Comm() override;

    void setLimits(const Limits& limits); // before initialize
    // The hub's user-pause flag: while it reads true, sendHc writes nothing.
    void setUserPauseSource(std::function<bool()> source);

    int initialize();
    int open();
    int close();
    int openSerial();

    int sendData(const void* data, int len);
    int send(const QString& frame);
    int sendHc(const QString& command);
    int sendHcOnce(const QStringList& lines);
    int writeLine(const QString& text);
    int readReply(std::string& out);
    QString serialSendBase(const QString& command);
    QString serialSend(const QString& command);

    int query(const QString& command, bool clearFirst = false);
    void emitLine(const std::string& line);

    int waitGpioReady();

    int serialNum() const { return m_serialNum.load(); }
    bool isClosed() const { return m_closed.load() != 0; }
    bool isOpen() const { return m_fd.load() >= 0; }
    bool readerRunning() const { return m_threadStarted; }

signals:
    void sig_queryCmdResult(QString line);
    void sig_serialAbort(int kind, bool abnormal);

private:
    static void* serialThread(void* self);
    void serialLoop();
    int openDevice(const char* fixedName, bool logGetError);

    std::atomic<int> m_fd{-1};
    std::atomic<int> m_serialNum{0};
    int m_gpioFd = -1;
    RingBuffer m_ring;
    bool m_ringReady = false;
    std::atomic<char> m_closed{1};
    QMutex m_sendMutex;
    QMutex m_readyMutex;
    termios m_savedTermios;
    termios m_workingTermios;

    // Every use of the descriptor holds this for reading; re-opening and
    // closing hold it for writing, so no write or read ever reaches a
    // descriptor that is being replaced.
    QReadWriteLock m_fdLock;
    QMutex m_reopenMutex; // one re-open and its counter step at a time
    Limits m_limits;
    std::function<bool()> m_userPause;
    pthread_t m_thread = 0;
    bool m_threadStarted = false;
    std::atomic<bool> m_stopping{false};
    QSemaphore m_readerDone; // released when the reader thread leaves
};
