// Threads owned and joined by the object that starts them (see OwnedThreads.h).
#include "OwnedThreads.h"

#include <system_error>

bool OwnedThreads::start(std::function<void()> job)
{
    std::unique_lock<std::mutex> lock(m_lock);
    reapFinished(lock);
    auto done = std::make_shared<std::atomic<bool>>(false);
    try {
        std::thread thread([job = std::move(job), done] {
            job();
            done->store(true);
        });
        m_jobs.push_back(Job{std::move(thread), done});
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void OwnedThreads::reapFinished(std::unique_lock<std::mutex>&)
{
    // A finished job's thread is past its last step: joining it is immediate.
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = m_jobs.erase(it);
        } else {
            ++it;
        }
    }
}

void OwnedThreads::joinAll()
{
    for (;;) {
        std::list<Job> jobs;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            jobs.swap(m_jobs);
        }
        if (jobs.empty())
            return;
        for (Job& j : jobs)
            j.thread.join();
    }
}

int OwnedThreads::running()
{
    std::lock_guard<std::mutex> lock(m_lock);
    int n = 0;
    for (const Job& j : m_jobs)
        n += j.done->load() ? 0 : 1;
    return n;
}
