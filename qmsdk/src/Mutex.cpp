// pthread-backed mutex and its scoped locker.
#include "qmsdk/Mutex.h"
#include <assert.h>

// Declared by <assert.h> only without NDEBUG; the check below stays in every build.
extern "C" void __assert_fail(const char* assertion, const char* file, unsigned int line,
                              const char* function) noexcept __attribute__((noreturn));

namespace qmsdk {

Mutex::Mutex() { pthread_mutex_init(&m_mutex, nullptr); }
Mutex::~Mutex() { pthread_mutex_destroy(&m_mutex); }
void Mutex::lock() { pthread_mutex_lock(&m_mutex); }
void Mutex::unlock() { pthread_mutex_unlock(&m_mutex); }
bool Mutex::tryLock() { return pthread_mutex_trylock(&m_mutex) == 0; }

MutexLocker::MutexLocker(Mutex* mutex) : m_mutex(mutex)
{
    // A null mutex is a programming error: stop here rather than run unguarded.
    if (!m_mutex)
        __assert_fail("m_mutex", "src/MutexLocker", 19, "qmsdk::MutexLocker::MutexLocker(qmsdk::Mutex*)");
    lock();
}

MutexLocker::~MutexLocker() { unlock(); }

void MutexLocker::lock()
{
    if (m_mutex)
        m_mutex->lock();
}

void MutexLocker::unlock()
{
    if (m_mutex)
        m_mutex->unlock();
}

} // namespace qmsdk
