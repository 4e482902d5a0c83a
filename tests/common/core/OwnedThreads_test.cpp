// Threads owned by the object that starts them: its end waits for every job
// still running; joinAll() does the same at any time.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "OwnedThreads.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

TEST(OwnedThreads, TheOwnersEndWaitsForItsJobs)
{
    auto owner = std::make_unique<OwnedThreads>();
    std::atomic<bool> go{false};
    std::atomic<int> finished{0};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(owner->start([&] {
            while (!go)
                std::this_thread::yield();
            ++finished;
        }));
    EXPECT_EQ(owner->running(), 3);
    // The jobs are let go from another thread while the owner ends: its end
    // returns only after all three.
    std::thread releaser([&] { go = true; });
    owner.reset();
    EXPECT_EQ(finished.load(), 3);
    releaser.join();
}

TEST(OwnedThreads, RunningCountsTheJobsNotYetFinishedAndJoinAllWaits)
{
    OwnedThreads owner;
    std::atomic<int> finished{0};
    ASSERT_TRUE(owner.start([&] { ++finished; }));
    ASSERT_TRUE(waitFor([&] { return owner.running() == 0; }));
    std::atomic<bool> go{false};
    ASSERT_TRUE(owner.start([&] {
        while (!go)
            std::this_thread::yield();
        ++finished;
    }));
    EXPECT_EQ(owner.running(), 1);
    go = true;
    owner.joinAll();
    EXPECT_EQ(owner.running(), 0);
    EXPECT_EQ(finished.load(), 2);
}

} // namespace
