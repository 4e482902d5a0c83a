// The singleton holder, the mutex and the descriptor guard.
#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "qmsdk/FdGuard.h"
#include "qmsdk/Mutex.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

// Counts SlowService constructions across all threads; the race test expects exactly 1 after eight
// concurrent first calls.
std::atomic<int> g_constructed{0};

struct SlowService {
    SlowService()
    {
        ++g_constructed;
        // Widen the window in which a second thread could slip past the check.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Set only after the sleep, so a thread handed the pointer before construction finished
        // would read 0 here instead of 42.
        ready = 42;
    }
    int ready = 0;
};

// F_GETFD fails with -1 on a closed descriptor, so this tells whether a guard's destructor closed
// it.
bool isOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

TEST(Singleton, EightRacingThreadsConstructOnceAndShareTheInstance)
{
    // All eight threads spin on this flag, then enter instance() together to race on first
    // construction.
    std::atomic<bool> go{false};
    std::vector<SlowService*> seen(8, nullptr);
    std::vector<int> values(8, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            while (!go.load())
                std::this_thread::yield();
            seen[i] = qmsdk::Singleton<SlowService>::instance();
            values[i] = seen[i]->ready;
        });
    go = true;
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(g_constructed.load(), 1);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_EQ(values[i], 42) << "a thread saw the instance before it was finished";
    }
}

TEST(Mutex, TryLockFailsOnAHeldMutexAndTakesAFreeOne)
{
    qmsdk::Mutex m;
    {
        qmsdk::MutexLocker locker(&m);
        bool fromOtherThread = true;
        // tryLock runs on a second thread, so it is tested against the lock the locker holds, not
        // against this thread's own.
        std::thread([&] { fromOtherThread = m.tryLock(); }).join();
        EXPECT_FALSE(fromOtherThread);
    }
    EXPECT_TRUE(m.tryLock());
    bool again = true;
    // The main thread's tryLock above now holds the mutex, so a second thread must fail; the
    // unlock below releases it.
    std::thread([&] { again = m.tryLock(); }).join();
    EXPECT_FALSE(again);
    m.unlock();
}

TEST(MutexLockerDeathTest, NullMutexStopsTheProcess)
{
    EXPECT_DEATH({ qmsdk::MutexLocker locker(nullptr); }, "m_mutex");
}

TEST(FdGuard, ClosesOnlyWhatItOwns)
{
    int owned = open("/dev/null", O_RDONLY);
    int borrowed = open("/dev/null", O_RDONLY);
    int released = open("/dev/null", O_RDONLY);
    {
        qmsdk::FdGuard a(owned, true);
        qmsdk::FdGuard b(borrowed, false);
        qmsdk::FdGuard c(released, true);
        // After release the guard no longer owns the descriptor, so its destructor leaves it open,
        // as for a guard built with false.
        c.release();
        EXPECT_FALSE(c.owns());
    }
    EXPECT_FALSE(isOpen(owned));
    EXPECT_TRUE(isOpen(borrowed));
    EXPECT_TRUE(isOpen(released));
    close(borrowed);
    close(released);
}

} // namespace
