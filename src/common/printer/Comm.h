// The serial link to the motion-control board: the only owner of the tty.
// Three ways to send: immediate "CX " commands and ready-line paced "HC "
// print lines, written from the caller's thread; and queued "CX " queries,
// written one at a time by the link's reader thread, which reads the link as
// a stream (also between queries) and takes one answer line per query; the
// board's unasked lines are handed over as they come; the replies of a poll cycle reach sig_queryCmdResult on the
// link's own thread in one hand-over. Link trouble is reported by
// sig_serialAbort.
//
// Threads: the reader, and a paced sender that carries the "HC " lines the
// GUI thread could not write at once (the GUI thread never waits for the
// ready line). Both are joined by shutdown(), which runs before the
// program's static objects are destroyed (an exit handler) and again from
// the destructor.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <set>
#include <map>
#include <mutex>
#include <thread>
#include <vector>
#include <pthread.h>
#include <semaphore.h>
#include <string>
#include <termios.h>

#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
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
// Waits until the ring holds a record, which stays there for bufferRead.
void bufferWaitRecord(RingBuffer* ring);
int bufferFree(RingBuffer* ring);
// Removes every stored record equal to the payload; returns how many.
unsigned int bufferDrop(RingBuffer* ring, const void* payload, unsigned int len);
// Whether a stored record differs from the payload.
bool bufferHoldsOther(RingBuffer* ring, const void* payload, unsigned int len);

// A joinable thread at SCHED_FIFO max(priority, 60) with the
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
        // The link's clock: how many of its seconds pass in a real second.
        // Every time the link judges the board by (an answer's second, its
        // lateness, the quiet that owes nothing, the gap after a query, the
        // re-ask of a question) and every wait of a work that paces itself
        // on the board's answers (the levelling run, the poller's cycle) is
        // of this clock. 1 on the printer; a test whose board runs k times
        // faster runs the link k times faster too, and the link then judges
        // that board exactly as it judges one at its own pace.
        double timeScale = 1.0;
    };

    Comm();
    ~Comm() override;

    // Before initialize. A time scale that is not a finite number above 0
    // leaves the link's clock at 1.
    void setLimits(const Limits& limits);
    const Limits& limits() const { return m_limits; }
    // A span of the link's clock in real time, and a sleep of one (any
    // thread).
    qint64 linkNs(qint64 ns) const;
    void linkSleepMs(int ms) const;
    // The hub's user-pause flag: while it reads true, sendHc writes nothing.
    void setUserPauseSource(std::function<bool()> source);
    // What ends a wait for the ready line of a line sent from a worker
    // thread, and keeps such a line from going even when the line reads 0
    // (the hub's abort flag).
    void setReadyWaitStop(std::function<bool()> stop);
    // Whether a paced line must have reached the board before the next look
    // at the ready line (on by default; benchmarks of the loop alone turn it
    // off).
    void setWirePacing(bool on) { m_wirePacing = on; }

    int initialize();
    int open();
    int close();
    int openSerial();

    int sendData(const void* data, int len);
    // Writes a frame at once. A stop ("CX M112") also drops every paced line
    // not yet written, queued or waiting for the ready line, as the board
    // drops the lines it holds: nothing asked for before a stop reaches the
    // board after it.
    int send(const QString& frame);
    // Sends "HC " + command once the ready line reads 0 and no question is
    // overdue (see answerOverdue). From a worker thread the call waits
    // (until the ready-wait stop or the caller's own cancel holds: -1, the
    // line not written); from the thread the link lives in (the GUI thread)
    // it never waits: a line that cannot go at once is queued for the paced
    // sender, in order, and 0 is returned.
    int sendHc(const QString& command, const std::function<bool()>& cancel = {});
    // Whether a question has gone unanswered well past the board's normal
    // answer time: a board that hangs drops what reaches it meanwhile, so no
    // paced line is written while this holds (the board answers at once; a
    // margin covers a busy machine). The normal time is the code's own: a
    // code the board has lately answered late (its answers came, however
    // late) is overdue only past that lateness, for a late answer is not a
    // silence. A code the board leaves unanswered while it answers the
    // others (see Silence) holds nothing. Any thread.
    bool answerOverdue() const;
    // The question written last before the paced line this thread wrote
    // last (its number, see questionsWritten): a silence that may have
    // dropped a question from that one on may have dropped the line too.
    static quint64 lastLineStamp();
    int sendHcOnce(const QStringList& lines);
    int writeLine(const QString& text);
    int readReply(std::string& out);
    QString serialSendBase(const QString& command);
    QString serialSend(const QString& command);

    int query(const QString& command, bool clearFirst = false);
    // Withdraws a query: a copy still queued is dropped, and one the reader
    // has taken is not written; once this returns, the board gets the query
    // again only if query() asks for it again.
    void withdraw(const QString& command);
    // A query whose answer comes back to the caller instead of the signal:
    // written by the reader after everything the caller wrote before, so the
    // answer shows the board after those lines, and before the poller's
    // queries still queued. Asked again every second of the link's clock
    // without an answer (each asking owed its own answer; the first that
    // comes is the caller's); empty when stop() holds first or the link
    // stops.
    QString ask(const QString& command, const std::function<bool()>& stop);
    // The query code an answer line names: the first of the board's answer
    // codes it contains, in the poller's order ("" for none). An answer
    // counts only for a query of that code.
    static std::string answerCode(const std::string& line);
    static QLatin1String answerCode(const QString& line);
    // Stops and joins the link's threads. Idempotent.
    void shutdown();
    // Hands a reply line to the link's thread, where sig_queryCmdResult
    // carries it (see postReplies).
    void emitLine(const std::string& line);

    int waitGpioReady();

    int serialNum() const { return m_serialNum.load(); }
    bool isClosed() const { return m_closed.load() != 0; }
    bool isOpen() const { return m_fd.load() >= 0; }
    bool readerRunning() const { return m_threadStarted.load(); }
    // Whether queries wait in the queue, not yet taken by the reader.
    bool queriesQueued();
    // Lines queued for the paced sender and not yet written.
    int deferredLines() const;
    // Stops ("CX M112") written so far: a change means the board dropped
    // what it held.
    quint64 stopCount() const { return m_stops.load(); }

    // Lines the board says unasked: its start report ("start") and its
    // "Error:" lines. They are never taken as a query's answer; the handler
    // hears each on the reader thread the moment it is read (the hub acts on
    // them before another line is written), and sig_queryCmdResult carries
    // it too. The board's own pause report (an "M38" answer no question is
    // owed) reaches the handler the same way, on the reader thread, the
    // moment it is read, and not the signal. No paced line is written while
    // the link holds bytes the reader has not handed over: a board that says
    // something and then frees its ready line (its pause dropped the lines
    // it held) is heard before the next line goes. Set before initialize.
    void setReportHandler(std::function<void(const QString&)> handler) { m_reportHandler = std::move(handler); }
    static bool isUnaskedReport(const std::string& line);
    // How long (ms) the board has left queries that reached it unanswered
    // without answering anything: 0 while it answers, late or not, and while
    // queries cannot be written at all (a lost link, which is told apart as
    // such).
    qint64 silentForMs() const;
    // Queries written in a row since the board last answered anything
    // (however late, whichever question), each left unanswered within
    // the link's limit (waited for in full): 0 once one is answered or the
    // board answers, and while queries cannot be written at all. A board
    // whose answers come late, the others waiting behind them, keeps
    // speaking: it is slow, not silent.
    int unansweredQueries() const { return m_unanswered.load(); }
    // Queries of one of the board's answer codes ("M105") written since the
    // last answer of that code (a late one too) and left unanswered within
    // the link's limit. A late temperature answer reaches sig_queryCmdResult
    // as a reading; the poller's other late answers are dropped.
    int unansweredInARow(const char* code) const;
    // Whether the query written last could not be written (the link is gone).
    bool queryWriteFailing() const { return m_queryWriteFailing.load(); }

    // Questions written so far (the poller's queries and every asking of
    // ask()), numbered from 1 in the order written: the number of the one
    // written last. Any thread.
    quint64 questionsWritten() const { return m_questions.load(); }
    // The number of the oldest question still owed an answer, or the next
    // number when none is owed: every question before it has been answered
    // or is known to have been dropped. Any thread.
    quint64 firstOwedQuestion() const { return m_firstOwed.load(); }
    // A silence: questions the board never answered, known once a later
    // answer passed them (one line answers in order) or once it has said
    // nothing for seconds. Whatever reached the board meanwhile, lines too,
    // may be lost, however short the silence: a late answer comes, a
    // dropped one never does. Questions from firstDoubt on may have gone
    // into it (the one before it was answered for sure), up to last.
    struct Silence {
        quint64 number = 0;     // silences heard so far, this one included
        quint64 firstDoubt = 0; // the first question it may have dropped
        quint64 last = 0;       // the last question it dropped
    };
    // Silences heard so far. Any thread.
    quint64 silences() const { return m_silences.load(); }
    // The silences heard after the first `heard` ones, as far as the log
    // still keeps them (the latest 64). Any thread.
    std::vector<Silence> silencesAfter(quint64 heard) const;
    // Whether a silence may have dropped a question from `from` to `to`
    // (question numbers, both included), as far as it is known now.
    bool silentBetween(quint64 from, quint64 to) const;

    // Paced lines the board never took: its own count of the "HC " lines it
    // has taken ("Got:" in its M120 answer) held against the paced lines
    // written before the question it answers. A board that hangs for a
    // moment drops what reaches it meanwhile with no question among it (no
    // silence), and then goes on with what comes after; the count still
    // tells. Lines the board took and then dropped (a stop, a pause) were
    // taken. A board whose answers carry no count tells nothing (0 for
    // ever); one whose count went back (it restarted) is counted afresh.
    // Any thread.
    qint64 linesNotTaken() const { return m_notTaken.load(); }
    // A loss of lines: `lines` of those written after question `after` and
    // before question `before` never reached the board's buffer.
    struct LineLoss {
        quint64 number = 0; // losses heard so far, this one included
        quint64 after = 0;
        quint64 before = 0;
        qint64 lines = 0;
    };
    quint64 lineLosses() const { return m_lineLosses.load(); }
    // The losses heard after the first `heard` ones, as far as the log still
    // keeps them (the latest 64). Any thread.
    std::vector<LineLoss> lineLossesAfter(quint64 heard) const;

signals:
    void sig_queryCmdResult(QString line);
    // After a batch of answers was handed over, and after a query the board
    // left unanswered: what the board watch judges has moved (GUI thread).
    void sig_answersSettled();
    void sig_serialAbort(int kind, bool abnormal);

private:
    static void* serialThread(void* self);
    void serialLoop();
    bool answerAsker(const unsigned char* packet, unsigned n, const std::string& reply);
    // The board paused by itself (an "M38" answer no question is owed):
    // news for the handler, on the reader thread.
    void pauseReported(const std::string& line);
    // Waits while the link holds bytes the reader has not read and handed
    // over; false when stop holds first. A reader that does not read them
    // (none runs, a link gone quiet) is waited for a moment only.
    bool waitBoardHeard(const std::function<bool()>& stop);
    bool unreadBytes();
    // The next question of ask() waiting for the reader, copied into packet;
    // 0 when none waits.
    unsigned takeAsk(unsigned char* packet, unsigned size);
    // Pays the owed question an answer line belongs to (see m_owed): true
    // when it is the answer of the query the reader waits on now (the last
    // one written); an answer of an earlier asking goes to its asker when
    // that one still waits, and is dropped otherwise.
    bool payAnswer(const std::string& line);
    // Hands an answer to the asker of that serial when it still waits for
    // one; false when it has left or was answered already.
    bool handToAsker(quint64 serial, const std::string& reply);
    int writeQuery(const unsigned char* frame, int len, bool asked);
    void postReplies(bool now = false);
    void deliverReplies();
    // Reads what the link holds into m_stream (the reader's own buffer) and
    // hands over the unasked lines in it; waits at most timeoutMs for bytes.
    // 1: bytes read; 0: none came; -1: the descriptor is gone or hung up.
    int readStream(int timeoutMs);
    void waitIdle();
    // The quiet gap after a query, until end (see serialLoop).
    void waitGap(std::chrono::steady_clock::time_point end);
    // Asks the reader to read the link now, even in its gap (a paced line
    // waits for what the board said before it).
    void askReaderToRead();
    // Takes the next line that answers a query out of m_stream (unasked
    // lines before it are handed over); false when none is complete yet.
    bool takeAnswer(std::string& answer);
    void wakeReader();
    // -2 when stop() ended the wait or cancel() held before the write, -3
    // when a stop was written since the line was asked for (stops: the count
    // of stops at that moment). stop() only ends the wait; cancel() also
    // keeps a line that could go from going.
    int sendHcNow(const QString& command, const std::function<bool()>& stop, quint64 stops,
                  const std::function<bool()>& cancel);
    int writePaced(const QByteArray& frame, quint64 stops, const std::function<bool()>& cancel);
    int waitReady(const std::function<bool()>& stop);
    void deferredLoop();
    void lineOnWire(int bytes);
    void waitWireFree();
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
    std::function<bool()> m_readyStop;
    std::atomic<bool> m_wirePacing{true};
    // steady-clock instant (ns) at which the line written last has left
    std::atomic<qint64> m_wireFreeNs{0};
    // how early the wait for that instant sets its timer (under m_readyMutex)
    qint64 m_wakeMarginNs = 100000;
    // Paced lines written since a look at the ready line found it at 1
    // (under m_readyMutex): while few, the board paces the lines itself.
    int m_linesSinceBusy = 1 << 20;
    // The owed question (its m_doubtDueNs) while which the board took lines
    // unpaced: a hang's, held as such (under m_readyMutex).
    qint64 m_unpacedDoubt = 0;
    pthread_t m_thread = 0;
    // Read by the threads that ask the board (readerRunning, ask) while the
    // exit's shutdown clears it.
    std::atomic<bool> m_threadStarted{false};
    std::atomic<bool> m_stopping{false};

    // Reply lines read and not yet delivered; one delivery is posted for all
    // of them (m_replyPosted), not a queued signal per line.
    std::mutex m_replyMutex;
    QStringList m_replies;
    bool m_replyPosted = false;
    bool m_unansweredNews = false; // a query went unanswered since the last delivery

    // The query withdrawn last and not asked again since (empty: none); the
    // reader's check and write of a query are one step under the mutex.
    std::mutex m_withdrawMutex;
    QByteArray m_withdrawn;

    // The callers of ask() waiting for their answers: their questions not
    // yet taken by the reader, in order, and the answers not yet taken by
    // their askers, by serial.
    std::mutex m_askMutex;
    std::condition_variable m_askDone;
    quint64 m_askSerial = 0; // serial of the question asked last
    std::deque<QByteArray> m_asks;
    std::set<quint64> m_askers;
    std::map<quint64, QString> m_answers;

    // The reader's own: every question written and still owed an answer, in
    // the order written (the one waited on now, if any, last). On one line
    // the answers come in the order asked: an answer pays the oldest owed
    // question of its code, and the owed ones before it will never be
    // answered (they were counted unanswered when given up on). Asking again
    // is a new owed question; an answer to a question whose asker has left
    // (the poller gives each query up after the link's second) is dropped,
    // never taken for a later question of its code.
    struct Owed {
        std::string code;
        quint64 serial = 0; // ask()'s serial; 0 for a queued query
        qint64 writtenNs = 0;
        quint64 number = 0; // its place among the questions written
        qint64 pacedBefore = 0; // paced lines written before it
        bool marker = false;    // the link's own, after a quiet (see Resync)
    };
    // The board's count of lines taken in an answer to `paid`, held against
    // the lines written (the reader's own, as what it reads).
    void countTaken(const Owed& paid, const std::string& line);
    std::atomic<qint64> m_pacedWritten{0}; // paced lines written, under m_withdrawMutex
    qint64 m_lastQueryPaced = 0; // ditto, as the question written last found it
    bool m_takenKnown = false;   // the reader's own: the last count and what it was held against
    qint64 m_takenGot = 0;
    qint64 m_takenPaced = 0;
    quint64 m_takenQuestion = 0;
    std::atomic<qint64> m_notTaken{0};
    std::atomic<quint64> m_lineLosses{0};
    std::deque<LineLoss> m_lossLog; // under m_silenceMutex
    // Owed questions [begin, end) that will never be answered: a silence.
    void dropOwed(std::deque<Owed>::iterator begin, std::deque<Owed>::iterator end);
    // The owed questions changed: their published view follows.
    void owedChanged();
    std::atomic<quint64> m_questions{0};
    std::atomic<quint64> m_firstOwed{1};
    // The last question answered for sure (no later question of its code
    // was owed when its answer came: two of one code, one answer, leave the
    // first in doubt). The reader's own.
    quint64 m_lastSurelyAnswered = 0;
    // Answers that paid an owed question so far, and, by code, the count
    // when that code's question was last dropped (0: answered since): the
    // board's own answers tell a code it leaves unanswered from a silence.
    quint64 m_answersPaid = 0;
    quint64 m_codeDroppedAt[16] = {};
    // Whether the board leaves this code unanswered while it answers the
    // others: its question was dropped, and answers of other codes came
    // since, none of its own.
    bool leftUnanswered(const std::string& code) const;
    // steady-clock ns from which the oldest owed question the board is not
    // known to leave unanswered is overdue; 0: none owed (answerOverdue).
    // One value, so a thread that looks never pairs one question's writing
    // with another's limit.
    std::atomic<qint64> m_doubtDueNs{0};
    std::atomic<qint64> m_doubtLimitNs{0}; // its limit, for the log
    std::atomic<qint64> m_holdLogged{0};   // the doubt whose hold was logged
    // How long an owed question of the code may go unanswered before it is
    // overdue (the reader's own, as what it reads).
    qint64 overdueAfterNs(const std::string& code) const;
    // An answer paid the owed question: how long it took is what the code's
    // answers lately take (the reader's own).
    void answerTook(const Owed& paid, qint64 nowNs);
    // By code: how late its answers lately came (0: on time), and when the
    // last answer was paid. The reader's own.
    qint64 m_codeLateNs[16] = {};
    qint64 m_lastPaidNs = 0;
    // Late answers not yet believed (by code, how late): a hang holds back
    // the answer it met and drops the questions after it, so lateness
    // counts once an answer behind it has come, no silence between.
    std::vector<std::pair<int, qint64>> m_lateUntold;
    mutable std::mutex m_silenceMutex;
    std::deque<Silence> m_silenceLog; // the latest silences heard
    std::atomic<quint64> m_silences{0};
    std::deque<Owed> m_owed;
    // The owed question an answer line pays, or the end.
    std::deque<Owed>::iterator owedBy(const std::string& line);
    bool m_waiting = false; // the last owed question is the one waited on now
    // After a quiet that gave owed questions up (see serialLoop) their
    // answers may still come, in the order asked, before any answer of a
    // question asked since; they carry no number, so nothing tells them from
    // those. Until the board has answered a question written after the
    // quiet, the link writes only its own (markers, of the code that tells
    // soonest: one none of the given-up questions asked, if it can), holds
    // every other question back, and believes no answer: an answer counts
    // as the board back in step only once more of its code have come than
    // questions of that code were given up (one of them then answers a
    // marker, and every answer before it has come). The reader's own.
    struct Resync {
        bool pending = false;
        int givenUp[16] = {}; // by code: questions given up in the quiets since it began
        int heard[16] = {};   // by code: answers read since it began
        int stale = 0;        // answers dropped as stale
    } m_resync;
    // The question taken while a resync began, written once it is over.
    std::vector<unsigned char> m_held;
    // Whether the owed questions have waited out the quiet after which a
    // board owes nothing (the board has said nothing since the oldest).
    bool quietOwesNothing(qint64 nowNs) const;
    // Gives every owed question up for the quiet, and begins a resync (or
    // goes on with one).
    void giveUpForQuiet();
    // Writes the next marker's frame into packet; its length.
    unsigned markerFrame(unsigned char* packet, unsigned size) const;
    // Whether an answer read while a resync is pending is stale (dropped);
    // false for the first that is not, which ends the resync.
    bool staleAfterQuiet(const std::string& line);
    // steady-clock ns at which the board's last answer was read (however
    // late, whichever question; not its unasked lines, not noise): a board
    // that has answered nothing for seconds owes nothing from before, and is
    // silent while it answers nothing (see serialLoop)
    qint64 m_lastHeardNs = 0;
    int m_droppedAnswers = 0;
    std::atomic<int> m_unanswered{0};
    std::atomic<int> m_codeUnanswered[16] = {}; // by the code's place among the answer codes

    // Stops written so far; a paced line asked for before the latest one is
    // never written. Changed and compared under m_sendMutex.
    std::atomic<quint64> m_stops{0};

    // The paced sender's queue: each line with the stop count of its asking.
    struct PacedLine {
        QString command;
        quint64 stops;
    };
    mutable std::mutex m_deferMutex;
    std::condition_variable m_deferWake;
    std::deque<PacedLine> m_deferred;
    bool m_deferBusy = false; // a queued line is being sent
    std::thread m_deferThread;

    // The reader's bytes read and not yet taken as lines: the link is read
    // as a stream, so a line the board says unasked between a query and its
    // answer, or two lines in one read, are each taken as they are.
    std::string m_stream;
    std::function<void(const QString&)> m_reportHandler;
    // Held by the reader while it reads the link and hands the unasked lines
    // over, and by a paced writer while it looks for bytes not yet read: what
    // the board said before a line's ready look is heard before the line.
    std::mutex m_heardMutex;
    std::condition_variable m_heardWake; // the reader has read
    bool m_heardLate = false;            // logged once: the reader did not read in time
    // Wakes the idle reader when a query is queued (it waits on the link too,
    // so an unasked line is read the moment it comes), and the reader in its
    // gap when a paced line waits for what the link holds.
    int m_wakePipe[2] = {-1, -1};
    // Whether the reader waits in waitIdle (only then do queries write the
    // pipe), and whether it spends a gap (only then does a read asked for
    // write it).
    std::atomic<bool> m_readerWaits{false};
    std::atomic<bool> m_readerInGap{false};
    std::atomic<bool> m_readWanted{false};
    // steady-clock ns of the first query written and left unanswered since
    // the last answer; 0 while the board answers.
    std::atomic<qint64> m_silentSinceNs{0};
    std::atomic<bool> m_queryWriteFailing{false};
};
