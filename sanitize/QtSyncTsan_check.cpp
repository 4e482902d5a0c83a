// Checks the ThreadSanitizer build's view of Qt's locks (QtSyncTsan.cpp): each
// case hands a counter between two threads through one Qt mechanism and must
// draw no report; "unordered" touches it from both with nothing between and
// must draw one, so a quiet run means the checker works, not that it sleeps.
#include <QCoreApplication>
#include <QMutex>
#include <QReadWriteLock>
#include <QRecursiveMutex>
#include <QSemaphore>
#include <QThread>
#include <QWaitCondition>

#include <cstdio>
#include <cstring>
#include <thread>

namespace {

int g_counter = 0;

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

int run(const char* name, QCoreApplication& app)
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
        QThread* t = QThread::create([] { g_counter = 42; });
        t->start();
        while (!t->isFinished())
            QThread::msleep(5);
        t->wait();
        ++g_counter;
        delete t;
    } else if (!strcmp(name, "queued")) {
        std::thread poster([&] {
            g_counter = 42;
            QMetaObject::invokeMethod(&app, [] { ++g_counter; QCoreApplication::quit(); }, Qt::QueuedConnection);
        });
        app.exec();
        poster.join();
    } else if (!strcmp(name, "unordered")) {
        twice([] { ++g_counter; });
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
    return argc == 2 ? run(argv[1], app) : 2;
}
