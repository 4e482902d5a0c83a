// The one-off background jobs of an object (an upload, a download, a video
// build), each on a thread of its own that the object owns: a finished
// thread is joined when the next job starts, and joinAll() (also the
// destructor) waits for the ones still running. No thread outlives its owner,
// so none can touch the owner, or the program's static objects, after they
// are gone.
#pragma once
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

class OwnedThreads {
public:
    OwnedThreads() = default;
    ~OwnedThreads() { joinAll(); }
    OwnedThreads(const OwnedThreads&) = delete;
    OwnedThreads& operator=(const OwnedThreads&) = delete;

    // Runs job on a new thread; false when no thread could be made.
    bool start(std::function<void()> job);
    // Waits for every job started so far. Never call it from one of them.
    void joinAll();
    // Jobs started and not yet finished.
    int running();

private:
    struct Job {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done; // set by the job's thread as its last step
    };
    void reapFinished(std::unique_lock<std::mutex>& lock);

    std::mutex m_lock;
    std::list<Job> m_jobs;
};
