// Checks the ThreadSanitizer build's view of Qt's locks and hand-overs
// (QtSyncTsan.cpp): each ordered case hands a counter between two threads
// through one Qt mechanism and must draw no report with the interposer and a
// report without it (the same cases built bare), so each one shows what its
// annotation orders; "unordered" touches the counter from both with nothing
// between, "unrelated" orders it only through a hand-over to another
// receiver, "samesender" through another signal of the same sender and
// "othersignal" through an emit that reaches no one: each must draw a report
// with the interposer as without it, so a quiet run means the checker works,
// not that it sleeps or orders too much.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QReadWriteLock>
#include <QRecursiveMutex>
#include <QSemaphore>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

// A value of a type of ours in a queued signal: Qt copies it with the
// constructor registered for the type, in the emitting thread, after the
// emit began.
struct Handed {
    int value = 0;
};
Q_DECLARE_METATYPE(Handed)

class Emitter : public QObject {
    Q_OBJECT
signals:
    void handed(Handed h);
    void idle();
    void unheard();
};

namespace {

int g_counter = 0;

}

// A receiver reached through a slot by its signature, by name, or by an
// event posted to it.
class Receiver : public QObject {
    Q_OBJECT
public:
    bool done = false;
    static constexpr QEvent::Type kPosted = QEvent::User;

public slots:
    void take(Handed h)
    {
        g_counter += h.value;
        done = true;
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != kPosted)
            return QObject::event(e);
        ++g_counter;
        done = true;
        return true;
    }
};

namespace {

class Writer : public QThread {
public:
    std::atomic<pid_t> tid{0};

private:
    void run() override
    {
        g_counter = 42;
        tid.store(gettid(), std::memory_order_relaxed);
    }
};

void twice(const std::function<void()>& step)
{
    std::thread other([&] {
        for (int i = 0; i < 200; ++i)
            step();
    });
    for (int i = 0; i < 200; ++i)
        step();
    other.join();
}

// Delivers this thread's posted events until done is set (by one of them).
// Not through the event loop: its wake-up is an eventfd, whose write and
// read ThreadSanitizer sees as a hand-over of its own, and which would order
// the cases whatever the interposer does.
void deliverUntil(const bool& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done) {
        QCoreApplication::sendPostedEvents();
        QThread::yieldCurrentThread();
        if (waited.elapsed() > 120000) {
            std::fprintf(stderr, "the queued call never came\n");
            std::exit(3);
        }
    }
}

// Waits for a flag set by another thread without ordering anything (a
// relaxed load is no hand-over to ThreadSanitizer).
void spinUntil(const std::atomic<bool>& flag)
{
    while (!flag.load(std::memory_order_relaxed))
        QThread::yieldCurrentThread();
}

int run(const char* name)
{
    if (!strcmp(name, "mutex")) {
        QMutex m;
        twice([&] { QMutexLocker l(&m); ++g_counter; });
    } else if (!strcmp(name, "trylock")) {
        QMutex m;
        twice([&] {
            while (!m.tryLock(10)) {
            }
            ++g_counter;
            m.unlock();
        });
    } else if (!strcmp(name, "recursive")) {
        QRecursiveMutex m;
        twice([&] { QMutexLocker outer(&m); QMutexLocker inner(&m); ++g_counter; });
    } else if (!strcmp(name, "readwrite")) {
        QReadWriteLock rw;
        std::thread writer([&] {
            for (int i = 0; i < 200; ++i) {
                QWriteLocker l(&rw);
                ++g_counter;
            }
        });
        for (int i = 0; i < 200; ++i) {
            QReadLocker l(&rw);
            volatile int seen = g_counter;
            (void)seen;
        }
        writer.join();
    } else if (!strcmp(name, "waitcondition")) {
        QMutex m;
        QWaitCondition cond;
        bool ready = false;
        std::thread producer([&] {
            g_counter = 42;
            QMutexLocker l(&m);
            ready = true;
            cond.wakeAll();
        });
        {
            QMutexLocker l(&m);
            while (!ready)
                cond.wait(&m);
        }
        producer.join();
        ++g_counter;
    } else if (!strcmp(name, "semaphore")) {
        QSemaphore sem;
        std::thread producer([&] { g_counter = 42; sem.release(); });
        sem.acquire();
        ++g_counter;
        producer.join();
    } else if (!strcmp(name, "qthread")) {
        // The thread has left the system before the wait, which then
        // returns at once: only the annotation of its end orders the two (a
        // wait that blocked would be ordered by the pthread condition inside
        // QtCore). Not QThread::create: its function runs inside
        // std::call_once of the C++ library, whose interceptor hides every
        // access made within.
        Writer* t = new Writer;
        t->start();
        while (t->tid.load(std::memory_order_relaxed) == 0)
            QThread::yieldCurrentThread();
        const std::string task = "/proc/self/task/" + std::to_string(t->tid.load(std::memory_order_relaxed));
        while (access(task.c_str(), F_OK) == 0)
            QThread::yieldCurrentThread();
        t->wait();
        ++g_counter;
        delete t;
    } else if (!strcmp(name, "queued")) {
        bool done = false;
        std::thread poster([&] {
            g_counter = 42;
            QMetaObject::invokeMethod(qApp, [&] { ++g_counter; done = true; }, Qt::QueuedConnection);
        });
        deliverUntil(done);
        poster.join();
    } else if (!strcmp(name, "blocking")) {
        // A blocking queued call: what the call did is ordered before its
        // caller goes on (Qt lets the caller go through a semaphore inside
        // QtCore).
        bool done = false;
        std::thread caller([&] {
            QMetaObject::invokeMethod(qApp, [&] { g_counter = 42; done = true; }, Qt::BlockingQueuedConnection);
            ++g_counter;
        });
        deliverUntil(done);
        caller.join();
    } else if (!strcmp(name, "signal")) {
        // A queued signal with a value of our type: the copy Qt makes in
        // the emitting thread is ordered before the slot that reads it.
        Emitter emitter;
        QObject receiver;
        bool done = false;
        QObject::connect(&emitter, &Emitter::handed, &receiver, [&](Handed h) {
            g_counter += h.value;
            done = true;
        }, Qt::QueuedConnection);
        std::thread other([&] {
            g_counter = 42;
            emit emitter.handed(Handed{1});
        });
        deliverUntil(done);
        other.join();
    } else if (!strcmp(name, "signature")) {
        // The same, connected by signature (SIGNAL/SLOT).
        Emitter emitter;
        Receiver receiver;
        QObject::connect(&emitter, SIGNAL(handed(Handed)), &receiver, SLOT(take(Handed)), Qt::QueuedConnection);
        std::thread other([&] {
            g_counter = 42;
            emit emitter.handed(Handed{1});
        });
        deliverUntil(receiver.done);
        other.join();
    } else if (!strcmp(name, "byname")) {
        Receiver receiver;
        std::thread other([&] {
            g_counter = 42;
            QMetaObject::invokeMethod(&receiver, "take", Qt::QueuedConnection, Q_ARG(Handed, Handed{1}));
        });
        deliverUntil(receiver.done);
        other.join();
    } else if (!strcmp(name, "posted")) {
        Receiver receiver;
        std::thread other([&] {
            g_counter = 42;
            QCoreApplication::postEvent(&receiver, new QEvent(Receiver::kPosted));
        });
        deliverUntil(receiver.done);
        other.join();
    } else if (!strcmp(name, "unordered")) {
        twice([] { ++g_counter; });
    } else if (!strcmp(name, "unrelated")) {
        // The writer emits a signal queued to a receiver on a thread of
        // its own; the reader here is reached by another thread's queued
        // call, which follows the emit only by a relaxed flag. Nothing
        // orders the write before the read: a sync object shared by every
        // hand-over would hide it.
        QThread elsewhere;
        QObject farReceiver;
        farReceiver.moveToThread(&elsewhere);
        elsewhere.start();
        Emitter emitter;
        QObject::connect(&emitter, &Emitter::handed, &farReceiver, [](Handed) {}, Qt::QueuedConnection);
        std::atomic<bool> emitted{false};
        bool done = false;
        std::thread writer([&] {
            g_counter = 42;
            emit emitter.handed(Handed{1});
            emitted.store(true, std::memory_order_relaxed);
        });
        std::thread caller([&] {
            spinUntil(emitted);
            QMetaObject::invokeMethod(qApp, [&] { volatile int seen = g_counter; (void)seen; done = true; },
                                      Qt::QueuedConnection);
        });
        deliverUntil(done);
        writer.join();
        caller.join();
        elsewhere.quit();
        elsewhere.wait();
    } else if (!strcmp(name, "samesender")) {
        // The writer emits one signal of an object, queued to a receiver on
        // a thread of its own; a third thread emits another signal of the
        // same object, queued to the application, after the first emit only
        // by a relaxed flag. The delivery here takes over what the second
        // emit handed, not what the writer's did.
        QThread elsewhere;
        QObject farReceiver;
        farReceiver.moveToThread(&elsewhere);
        elsewhere.start();
        Emitter emitter;
        QObject::connect(&emitter, &Emitter::handed, &farReceiver, [](Handed) {}, Qt::QueuedConnection);
        bool done = false;
        QObject::connect(&emitter, &Emitter::idle, qApp, [&] { volatile int seen = g_counter; (void)seen; done = true; },
                         Qt::QueuedConnection);
        std::atomic<bool> emitted{false};
        std::thread writer([&] {
            g_counter = 42;
            emit emitter.handed(Handed{1});
            emitted.store(true, std::memory_order_relaxed);
        });
        std::thread caller([&] {
            spinUntil(emitted);
            emit emitter.idle();
        });
        deliverUntil(done);
        writer.join();
        caller.join();
        elsewhere.quit();
        elsewhere.wait();
    } else if (!strcmp(name, "othersignal")) {
        // The writer's object has a queued connection to the application,
        // on a signal it never emits, and emits another one that nothing is
        // connected to; the reader here is reached by a third thread's queued
        // call, which follows the emit only by a relaxed flag. No call of
        // the writer's reaches this thread: an emit that hands over to every
        // receiver of its sender, or a delivery that takes over every
        // hand-over to its receiver, would hide the race.
        Emitter emitter;
        QObject::connect(&emitter, &Emitter::idle, qApp, [] {}, Qt::QueuedConnection);
        std::atomic<bool> emitted{false};
        bool done = false;
        std::thread writer([&] {
            g_counter = 42;
            emit emitter.unheard();
            emitted.store(true, std::memory_order_relaxed);
        });
        std::thread caller([&] {
            spinUntil(emitted);
            QMetaObject::invokeMethod(qApp, [&] { volatile int seen = g_counter; (void)seen; done = true; },
                                      Qt::QueuedConnection);
        });
        deliverUntil(done);
        writer.join();
        caller.join();
    } else {
        std::fprintf(stderr, "unknown case %s\n", name);
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    qRegisterMetaType<Handed>();
    return argc == 2 ? run(argv[1]) : 2;
}

#include "QtSyncTsan_check.moc"
