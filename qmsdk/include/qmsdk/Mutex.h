// A plain non-recursive mutex and its scoped locker: one of these guards every
// shared field group of the program.
#pragma once
#include <pthread.h>

namespace qmsdk {

class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock();
    void unlock();
    bool tryLock();
    pthread_mutex_t* nativeHandle() { return &m_mutex; }

private:
    pthread_mutex_t m_mutex;
};

class MutexLocker {
public:
    explicit MutexLocker(Mutex* mutex);
    ~MutexLocker();
    MutexLocker(const MutexLocker&) = delete;
    MutexLocker& operator=(const MutexLocker&) = delete;

    Mutex* mutex() const { return m_mutex; }

private:
    void lock();
    void unlock();
    Mutex* m_mutex;
};

} // namespace qmsdk
