// Makes Qt 5's own synchronisation visible to ThreadSanitizer in the
// sanitizer build (scripts/sanitize thread). Qt's mutexes lock with atomics
// and futexes inside the uninstrumented QtCore, so without this every QMutex
// our code holds looks like no lock at all. Each exported entry point our code
// calls is defined here again (the executable's definition wins over
// QtCore's), tells ThreadSanitizer what it does and then calls Qt's own.
//
// What it covers: QMutex and QRecursiveMutex lock/tryLock/unlock,
// QReadWriteLock, QWaitCondition::wait (the mutex is let go and taken again
// inside QtCore), QSemaphore, QThread start/wait (Qt's threads are detached,
// so a wait on a finished thread orders nothing), and events handed between
// threads (queued signals, invokeMethod, postEvent, single-shot timers).
// Calls made inside QtCore itself bind to QtCore's own code and stay
// invisible: those are Qt's internals, not ours.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QMutex>
#include <QReadWriteLock>
#include <QRecursiveMutex>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QWaitCondition>

#include <dlfcn.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
void __tsan_mutex_create(void* addr, unsigned flags);
void __tsan_mutex_destroy(void* addr, unsigned flags);
void __tsan_mutex_pre_lock(void* addr, unsigned flags);
void __tsan_mutex_post_lock(void* addr, unsigned flags, int recursion);
int __tsan_mutex_pre_unlock(void* addr, unsigned flags);
void __tsan_mutex_post_unlock(void* addr, unsigned flags);
void __tsan_acquire(void* addr);
void __tsan_release(void* addr);
}

namespace {

// The flags of <sanitizer/tsan_interface.h>, which clang 14 does not ship.
constexpr unsigned kReentrant = 1 << 2;
constexpr unsigned kReadLock = 1 << 3;
constexpr unsigned kTryLock = 1 << 4;
constexpr unsigned kTryLockFailed = 1 << 5;

template <typename F>
F real(const char* name)
{
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        std::fprintf(stderr, "QtSyncTsan: %s not found in Qt\n", name);
        std::abort();
    }
    return reinterpret_cast<F>(f);
}

#define ORVANE_REAL(type, mangled) \
    static const auto realFn = real<type>(mangled)

// A QBasicMutex may be static and never constructed: its first lock names
// it. The recursive kind is told once it shows.
void preLock(QMutex* m, unsigned flags)
{
    __tsan_mutex_pre_lock(m, flags);
}

void postLock(QMutex* m, unsigned flags)
{
    if (m->isRecursive())
        __tsan_mutex_create(m, kReentrant);
    __tsan_mutex_post_lock(m, flags, 0);
}

// The read/write locks a thread holds, to tell a read unlock from a write one.
struct HeldRw {
    QReadWriteLock* lock;
    bool write;
};
thread_local std::vector<HeldRw> t_heldRw;

void rwLocked(QReadWriteLock* l, bool write)
{
    __tsan_mutex_post_lock(l, write ? 0 : kReadLock, 0);
    t_heldRw.push_back({l, write});
}

bool rwUnlocking(QReadWriteLock* l)
{
    for (auto it = t_heldRw.rbegin(); it != t_heldRw.rend(); ++it) {
        if (it->lock == l) {
            const bool write = it->write;
            t_heldRw.erase(std::next(it).base());
            return write;
        }
    }
    return true;
}

// One clock for everything handed to another thread's event loop: the
// entry points that queue work release it, delivering a cross-thread event
// acquires it. Coarser than one per event (the event is made inside QtCore,
// out of sight), so a race between two threads that both run event loops and
// talk through queued calls can be hidden; plain worker threads, which only
// post, are still seen.
char g_queued;

bool onEventNotify(void** data)
{
    auto* e = static_cast<QEvent*>(data[1]);
    if (e && (e->type() == QEvent::MetaCall || e->type() >= QEvent::User || e->type() == QEvent::Timer))
        __tsan_acquire(&g_queued);
    return false;
}

struct Register {
    Register() { QInternal::registerCallback(QInternal::EventNotifyCallback, onEventNotify); }
} g_register;

} // namespace

// ---- QMutex, QRecursiveMutex (which uses QMutex's entry points) ----

QMutex::QMutex(RecursionMode mode)
{
    ORVANE_REAL(void (*)(QMutex*, RecursionMode), "_ZN6QMutexC2ENS_13RecursionModeE");
    realFn(this, mode);
    __tsan_mutex_create(this, mode == Recursive ? kReentrant : 0);
}

QMutex::~QMutex()
{
    ORVANE_REAL(void (*)(QMutex*), "_ZN6QMutexD2Ev");
    __tsan_mutex_destroy(this, 0);
    realFn(this);
}

// Qt's own constructor is kept (its lock is named reentrant at the first
// lock); its destructor reaches ~QMutex inside QtCore, out of sight.
QRecursiveMutex::~QRecursiveMutex()
{
    ORVANE_REAL(void (*)(QRecursiveMutex*), "_ZN15QRecursiveMutexD2Ev");
    __tsan_mutex_destroy(this, 0);
    realFn(this);
}

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    ORVANE_REAL(void (*)(QMutex*), "_ZN6QMutex4lockEv");
    preLock(this, 0);
    realFn(this);
    postLock(this, 0);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    ORVANE_REAL(bool (*)(QMutex*, int), "_ZN6QMutex7tryLockEi");
    preLock(this, kTryLock);
    const bool ok = realFn(this, timeout);
    if (ok)
        postLock(this, kTryLock);
    else
        __tsan_mutex_post_lock(this, kTryLock | kTryLockFailed, 0);
    return ok;
}

void QMutex::unlock() noexcept
{
    ORVANE_REAL(void (*)(QMutex*), "_ZN6QMutex6unlockEv");
    __tsan_mutex_pre_unlock(this, 0);
    realFn(this);
    __tsan_mutex_post_unlock(this, 0);
}

// ---- QReadWriteLock ----

QReadWriteLock::QReadWriteLock(RecursionMode mode)
{
    ORVANE_REAL(void (*)(QReadWriteLock*, RecursionMode), "_ZN14QReadWriteLockC2ENS_13RecursionModeE");
    realFn(this, mode);
    __tsan_mutex_create(this, mode == Recursive ? kReentrant : 0);
}

QReadWriteLock::~QReadWriteLock()
{
    ORVANE_REAL(void (*)(QReadWriteLock*), "_ZN14QReadWriteLockD2Ev");
    __tsan_mutex_destroy(this, 0);
    realFn(this);
}

void QReadWriteLock::lockForRead()
{
    ORVANE_REAL(void (*)(QReadWriteLock*), "_ZN14QReadWriteLock11lockForReadEv");
    __tsan_mutex_pre_lock(this, kReadLock);
    realFn(this);
    rwLocked(this, false);
}

bool QReadWriteLock::tryLockForRead()
{
    return tryLockForRead(0);
}

bool QReadWriteLock::tryLockForRead(int timeout)
{
    ORVANE_REAL(bool (*)(QReadWriteLock*, int), "_ZN14QReadWriteLock14tryLockForReadEi");
    __tsan_mutex_pre_lock(this, kReadLock | kTryLock);
    const bool ok = realFn(this, timeout);
    if (ok) {
        __tsan_mutex_post_lock(this, kReadLock | kTryLock, 0);
        t_heldRw.push_back({this, false});
    } else {
        __tsan_mutex_post_lock(this, kReadLock | kTryLock | kTryLockFailed, 0);
    }
    return ok;
}

void QReadWriteLock::lockForWrite()
{
    ORVANE_REAL(void (*)(QReadWriteLock*), "_ZN14QReadWriteLock12lockForWriteEv");
    __tsan_mutex_pre_lock(this, 0);
    realFn(this);
    rwLocked(this, true);
}

bool QReadWriteLock::tryLockForWrite()
{
    return tryLockForWrite(0);
}

bool QReadWriteLock::tryLockForWrite(int timeout)
{
    ORVANE_REAL(bool (*)(QReadWriteLock*, int), "_ZN14QReadWriteLock15tryLockForWriteEi");
    __tsan_mutex_pre_lock(this, kTryLock);
    const bool ok = realFn(this, timeout);
    if (ok) {
        __tsan_mutex_post_lock(this, kTryLock, 0);
        t_heldRw.push_back({this, true});
    } else {
        __tsan_mutex_post_lock(this, kTryLock | kTryLockFailed, 0);
    }
    return ok;
}

void QReadWriteLock::unlock()
{
    ORVANE_REAL(void (*)(QReadWriteLock*), "_ZN14QReadWriteLock6unlockEv");
    const unsigned flags = rwUnlocking(this) ? 0 : kReadLock;
    __tsan_mutex_pre_unlock(this, flags);
    realFn(this);
    __tsan_mutex_post_unlock(this, flags);
}

// ---- QWaitCondition: the wait lets the lock go and takes it again inside
// QtCore. The wake itself is ordered by the pthread mutex and condition
// QtCore uses underneath, which ThreadSanitizer sees. ----

bool QWaitCondition::wait(QMutex* m, QDeadlineTimer deadline)
{
    ORVANE_REAL(bool (*)(QWaitCondition*, QMutex*, QDeadlineTimer), "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    __tsan_mutex_pre_unlock(m, 0);
    __tsan_mutex_post_unlock(m, 0);
    const bool woken = realFn(this, m, deadline);
    __tsan_mutex_pre_lock(m, 0);
    __tsan_mutex_post_lock(m, 0, 0);
    return woken;
}

bool QWaitCondition::wait(QMutex* m, unsigned long time)
{
    return wait(m, time == ULONG_MAX ? QDeadlineTimer(QDeadlineTimer::Forever)
                                     : QDeadlineTimer(qint64(time)));
}

bool QWaitCondition::wait(QReadWriteLock* l, QDeadlineTimer deadline)
{
    ORVANE_REAL(bool (*)(QWaitCondition*, QReadWriteLock*, QDeadlineTimer),
                "_ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer");
    const bool write = rwUnlocking(l);
    const unsigned flags = write ? 0 : kReadLock;
    __tsan_mutex_pre_unlock(l, flags);
    __tsan_mutex_post_unlock(l, flags);
    const bool woken = realFn(this, l, deadline);
    __tsan_mutex_pre_lock(l, flags);
    rwLocked(l, write);
    return woken;
}

bool QWaitCondition::wait(QReadWriteLock* l, unsigned long time)
{
    return wait(l, time == ULONG_MAX ? QDeadlineTimer(QDeadlineTimer::Forever)
                                     : QDeadlineTimer(qint64(time)));
}

// ---- QSemaphore (a futex inside QtCore) ----

void QSemaphore::release(int n)
{
    ORVANE_REAL(void (*)(QSemaphore*, int), "_ZN10QSemaphore7releaseEi");
    __tsan_release(this);
    realFn(this, n);
}

void QSemaphore::acquire(int n)
{
    ORVANE_REAL(void (*)(QSemaphore*, int), "_ZN10QSemaphore7acquireEi");
    realFn(this, n);
    __tsan_acquire(this);
}

bool QSemaphore::tryAcquire(int n)
{
    ORVANE_REAL(bool (*)(QSemaphore*, int), "_ZN10QSemaphore10tryAcquireEi");
    const bool ok = realFn(this, n);
    if (ok)
        __tsan_acquire(this);
    return ok;
}

bool QSemaphore::tryAcquire(int n, int timeout)
{
    ORVANE_REAL(bool (*)(QSemaphore*, int, int), "_ZN10QSemaphore10tryAcquireEii");
    const bool ok = realFn(this, n, timeout);
    if (ok)
        __tsan_acquire(this);
    return ok;
}

// ---- QThread: the thread's end releases the thread object (its finished
// signal, emitted in the thread), a successful wait acquires it. ----

void QThread::start(Priority priority)
{
    ORVANE_REAL(void (*)(QThread*, Priority), "_ZN7QThread5startENS_8PriorityE");
    static const char kMark[] = "_orvane_tsan_finish";
    if (!property(kMark).isValid()) {
        setProperty(kMark, true);
        connect(this, &QThread::finished, this, [this] { __tsan_release(this); }, Qt::DirectConnection);
    }
    realFn(this, priority);
}

bool QThread::wait(QDeadlineTimer deadline)
{
    ORVANE_REAL(bool (*)(QThread*, QDeadlineTimer), "_ZN7QThread4waitE14QDeadlineTimer");
    const bool done = realFn(this, deadline);
    if (done)
        __tsan_acquire(this);
    return done;
}

bool QThread::wait(unsigned long time)
{
    return wait(time == ULONG_MAX ? QDeadlineTimer(QDeadlineTimer::Forever)
                                  : QDeadlineTimer(qint64(time)));
}

// ---- Work queued for another thread's event loop ----

void QCoreApplication::postEvent(QObject* receiver, QEvent* event, int priority)
{
    ORVANE_REAL(void (*)(QObject*, QEvent*, int), "_ZN16QCoreApplication9postEventEP7QObjectP6QEventi");
    __tsan_release(&g_queued);
    realFn(receiver, event, priority);
}

void QMetaObject::activate(QObject* sender, const QMetaObject* m, int localIndex, void** argv)
{
    ORVANE_REAL(void (*)(QObject*, const QMetaObject*, int, void**), "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    __tsan_release(&g_queued);
    realFn(sender, m, localIndex, argv);
}

void QMetaObject::activate(QObject* sender, int signalOffset, int localIndex, void** argv)
{
    ORVANE_REAL(void (*)(QObject*, int, int, void**), "_ZN11QMetaObject8activateEP7QObjectiiPPv");
    __tsan_release(&g_queued);
    realFn(sender, signalOffset, localIndex, argv);
}

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type, void* ret)
{
    ORVANE_REAL(bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*),
                "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    __tsan_release(&g_queued);
    return realFn(object, slot, type, ret);
}

bool QMetaObject::invokeMethod(QObject* obj, const char* member, Qt::ConnectionType type, QGenericReturnArgument ret,
                               QGenericArgument a0, QGenericArgument a1, QGenericArgument a2, QGenericArgument a3,
                               QGenericArgument a4, QGenericArgument a5, QGenericArgument a6, QGenericArgument a7,
                               QGenericArgument a8, QGenericArgument a9)
{
    using Fn = bool (*)(QObject*, const char*, Qt::ConnectionType, QGenericReturnArgument, QGenericArgument,
                        QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument,
                        QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument);
    ORVANE_REAL(Fn, "_ZN11QMetaObject12invokeMethodEP7QObjectPKcN2Qt14ConnectionTypeE22QGenericReturnArgument"
                    "16QGenericArgumentS7_S7_S7_S7_S7_S7_S7_S7_S7_");
    __tsan_release(&g_queued);
    return realFn(obj, member, type, ret, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
}

void QTimer::singleShotImpl(int msec, Qt::TimerType timerType, const QObject* receiver, QtPrivate::QSlotObjectBase* slotObj)
{
    ORVANE_REAL(void (*)(int, Qt::TimerType, const QObject*, QtPrivate::QSlotObjectBase*),
                "_ZN6QTimer14singleShotImplEiN2Qt9TimerTypeEPK7QObjectPN9QtPrivate15QSlotObjectBaseE");
    __tsan_release(&g_queued);
    realFn(msec, timerType, receiver, slotObj);
}
