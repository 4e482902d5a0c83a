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
// threads (queued signals, invokeMethod, postEvent, single-shot timers), each
// through a sync object of the call it carries, so that only the thread the
// call is delivered to is ordered after it, and only by that delivery; the
// end of a functor's blocking queued call is ordered before its caller goes on.
// Calls made inside QtCore itself bind to QtCore's own code and stay
// invisible, and calls from Qt's other libraries and plugins are passed
// through unannotated (see fromSystem): those are Qt's internals, not ours.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMutex>
#include <QReadWriteLock>
#include <QRecursiveMutex>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QWaitCondition>
#include <QtCore/private/qmetaobject_p.h>
#include <QtCore/private/qobject_p.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>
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
void __tsan_ignore_thread_begin();
void __tsan_ignore_thread_end();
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

// Qt's function, looked up at its first call. Not a function-local static
// with a dynamic initializer: its guard is taken and let go with an acquire
// and a release that ThreadSanitizer sees, and the first thread through each
// entry point would be ordered before every later caller of it. Two threads
// that look it up at once store the same address.
template <typename F>
F resolved(std::atomic<F>& slot, const char* name)
{
    F f = slot.load(std::memory_order_relaxed);
    if (!f) {
        f = real<F>(name);
        slot.store(f, std::memory_order_relaxed);
    }
    return f;
}

#define ORVANE_REAL(type, mangled) \
    using RealFn = type; \
    static std::atomic<RealFn> realSlot{nullptr}; \
    const RealFn realFn = resolved(realSlot, mangled)

// Qt's other libraries and its plugins (QtNetwork, QtDBus, the VNC screen,
// the bearer plugins) reach these entry points too, while QtCore's calls to
// itself do not: of Qt's internal locking only a part would be seen, and that
// part forms false lock cycles, false races and locks "unlocked" that were
// never seen locked. A call from a library of the system (not built with the
// sanitizer) is passed through unannotated; ours, from the program and its
// own libraries, are annotated. The answer per call site is kept.
bool fromSystem(void* caller)
{
    // Never destroyed: locks are still taken by static destructors after
    // the thread's own objects are gone.
    thread_local auto* known = new std::unordered_map<void*, bool>;
    auto it = known->find(caller);
    if (it != known->end())
        return it->second;
    Dl_info info{};
    const bool system = dladdr(caller, &info) && info.dli_fname
                        && (strncmp(info.dli_fname, "/usr/", 5) == 0 || strncmp(info.dli_fname, "/lib", 4) == 0);
    known->emplace(caller, system);
    return system;
}

#define ORVANE_QT_CALLER() fromSystem(__builtin_return_address(0))

// The locks a thread took through an annotated call, with their kind (a
// read lock or not). An unlock is annotated only when its lock was: a lock
// that Qt took inside itself and an inline function of its headers let go in
// our code stays out of sight on both ends. Never destroyed, as the cache
// of fromSystem.
struct Held {
    void* lock;
    bool write;
};
std::vector<Held>& held()
{
    thread_local auto* list = new std::vector<Held>;
    return *list;
}

// -1 when this thread holds no annotated lock of l, else 1 for a write lock
// (or a mutex) and 0 for a read lock; the entry is removed.
int takeHeld(void* l)
{
    auto& list = held();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->lock == l) {
            const int write = it->write ? 1 : 0;
            list.erase(std::next(it).base());
            return write;
        }
    }
    return -1;
}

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
    held().push_back({m, true});
}

void rwLocked(QReadWriteLock* l, bool write)
{
    __tsan_mutex_post_lock(l, write ? 0 : kReadLock, 0);
    held().push_back({l, write});
}

// Work handed to another thread's event loop. A thread that queues work
// releases a sync object that only the delivery of that very call acquires:
// - a queued signal: the sync object of its (sender, signal), for a signal
//   connected other than directly (the connections are recorded as they are
//   made, see recordConnection), acquired where an event of that sender and
//   signal is delivered; an emit of another signal of the same sender, or an
//   event of another call delivered to the same receiver, orders nothing;
// - invokeMethod by name: the sync object of (receiver, method), acquired
//   where a call of that method reaches the receiver;
// - postEvent: the event itself, acquired where it is delivered;
// - invokeMethod and single-shot timers with a functor: the slot object,
//   wrapped in one whose call acquires it (HandedSlot), however Qt delivers it.
// Qt copies a queued call's arguments after the emit began, inside QtCore; a
// type of ours is copied by its registered constructor, which is wrapped to
// release the sync objects of the call being queued once more after the copy
// (see the constructor table below).
// Which signal a queued event carries is read from Qt's own event class
// (QAbstractMetaCallEvent, a private header of Qt 5.15): that is the one
// place the sender and the signal of a delivered call are known.

// A lock of the interposer's own that ThreadSanitizer does not see as one
// (relaxed atomics order nothing there), with the accesses it guards hidden:
// a lock it saw would order every thread that connects or emits after every
// other one, which is what this file must not do.
class HiddenLock {
public:
    void lock()
    {
        __tsan_ignore_thread_begin();
        bool expected = false;
        while (!m_taken.compare_exchange_weak(expected, true, std::memory_order_relaxed)) {
            expected = false;
            QThread::yieldCurrentThread();
        }
    }
    void unlock()
    {
        m_taken.store(false, std::memory_order_relaxed);
        __tsan_ignore_thread_end();
    }

private:
    std::atomic<bool> m_taken{false};
};

// A call that can be queued: a signal of a sender (its index among the
// sender's signals, as Qt's queued event carries it) or a method of a
// receiver invoked by name (see byName).
struct Call {
    const void* object;
    int index;
    bool operator==(const Call& o) const { return object == o.object && index == o.index; }
};
struct CallHash {
    size_t operator()(const Call& c) const
    {
        return std::hash<const void*>()(c.object) * 31 + std::hash<int>()(c.index);
    }
};

// A method invoked by name is kept apart from the signals of the same object.
int byName(int methodIndex)
{
    return -2 - methodIndex;
}

// The sync object of each call that was connected (or invoked) other than
// directly: the address of its entry's byte, which stays where it is as the
// table grows. An entry is kept after a disconnect or the object's end: one
// more release than needed orders nothing that a delivery of that call at
// that address did not already order.
HiddenLock g_callsLock;
std::unordered_map<Call, char, CallHash>* g_calls = new std::unordered_map<Call, char, CallHash>;

void* syncOf(const Call& call, bool make)
{
    void* sync = nullptr;
    g_callsLock.lock();
    if (make) {
        sync = &(*g_calls)[call];
    } else {
        auto it = g_calls->find(call);
        if (it != g_calls->end())
            sync = &it->second;
    }
    g_callsLock.unlock();
    return sync;
}

bool queued(Qt::ConnectionType type)
{
    return (type & ~Qt::UniqueConnection) != Qt::DirectConnection;
}

// A signal connected other than directly (queued, blocking or automatic: an
// automatic connection is queued when the two are on different threads at
// the emit) gets its sync object.
void recordConnection(const QObject* sender, int signal, const QObject* receiver, Qt::ConnectionType type, bool made)
{
    if (made && sender && receiver && signal >= 0 && queued(type))
        syncOf({sender, signal}, true);
}

// The signal's index as a queued event carries it, for the three ways to
// connect: a signature (SIGNAL()), a QMetaMethod, a member function.
int signalBySignature(const QObject* sender, const char* signal)
{
    if (!sender || !signal || signal[0] - '0' != QSIGNAL_CODE)
        return -1;
    const QMetaObject* m = sender->metaObject();
    const int method = m->indexOfSignal(QMetaObject::normalizedSignature(signal + 1).constData());
    return method < 0 ? -1 : QMetaObjectPrivate::signalIndex(m->method(method));
}

// As QObject::connectImpl finds it: the class that declares the member
// function answers its index among that class's own methods.
int signalByMember(void** signal, const QMetaObject* m)
{
    int local = -1;
    void* args[] = {&local, signal};
    for (; m; m = m->superClass()) {
        m->static_metacall(QMetaObject::IndexOfMethod, 0, args);
        if (local >= 0 && local < QMetaObjectPrivate::get(m)->signalCount)
            return local + QMetaObjectPrivate::signalOffset(m);
    }
    return -1;
}

// The sync objects a call being queued by this thread releases: set for the
// span of an emit or an invokeMethod by name, read by the constructor wrappers.
struct Handing {
    std::vector<void*> syncs;
    Handing* outer;
};
thread_local Handing* t_handing = nullptr;

void releaseAll(const Handing& h)
{
    for (void* s : h.syncs)
        __tsan_release(s);
}

class HandingScope {
public:
    explicit HandingScope(std::vector<void*> syncs) : m_handing{std::move(syncs), t_handing}
    {
        releaseAll(m_handing);
        t_handing = &m_handing;
    }
    ~HandingScope() { t_handing = m_handing.outer; }

private:
    Handing m_handing;
};

// What an emit hands over: the sync object of its (sender, signal), when
// that signal was connected other than directly.
std::vector<void*> emitted(const QObject* sender, int signal)
{
    void* sync = syncOf({sender, signal}, false);
    return sync ? std::vector<void*>{sync} : std::vector<void*>{};
}

// The registered constructors and destructors of our metatypes, each pair
// replaced by wrappers of its own: a copy made while a call is queued
// releases what the call hands over, and the copy itself, which the
// destructor acquires (a queued call that is never delivered, its receiver
// gone, is deleted by another thread with no delivery between). Types
// registered past the table's size keep their own (and a copy of theirs would
// be reported racing with its reader).
using Constructor = void* (*)(void*, const void*);
using Destructor = void (*)(void*);
constexpr int kTypes = 512;
struct TypeFns {
    std::atomic<Constructor> construct;
    std::atomic<Destructor> destruct;
};
TypeFns g_types[kTypes];
std::atomic<int> g_typeCount{0};

template <int N>
void* wrappedConstructor(void* where, const void* copy)
{
    void* made = g_types[N].construct.load(std::memory_order_relaxed)(where, copy);
    if (copy && t_handing) {
        releaseAll(*t_handing);
        __tsan_release(made);
    }
    return made;
}

template <int N>
void wrappedDestructor(void* what)
{
    __tsan_acquire(what);
    g_types[N].destruct.load(std::memory_order_relaxed)(what);
}

struct Wrappers {
    Constructor construct;
    Destructor destruct;
};

template <int... N>
constexpr std::array<Wrappers, sizeof...(N)> wrapperTable(std::integer_sequence<int, N...>)
{
    return {{Wrappers{&wrappedConstructor<N>, &wrappedDestructor<N>}...}};
}
constexpr auto kWrappers = wrapperTable(std::make_integer_sequence<int, kTypes>{});

HiddenLock g_typeLock;

// Replaces a type's pair by the wrappers of its slot (the same slot each
// time the type is registered again).
void wrapType(Constructor& construct, Destructor& destruct)
{
    if (!construct || !destruct)
        return;
    g_typeLock.lock();
    const int count = g_typeCount.load(std::memory_order_relaxed);
    int slot = -1;
    for (int i = 0; i < count && slot < 0; ++i) {
        if (g_types[i].construct.load(std::memory_order_relaxed) == construct
            && g_types[i].destruct.load(std::memory_order_relaxed) == destruct)
            slot = i;
    }
    if (slot < 0 && count < kTypes) {
        slot = count;
        g_types[slot].construct.store(construct, std::memory_order_relaxed);
        g_types[slot].destruct.store(destruct, std::memory_order_relaxed);
        g_typeCount.store(count + 1, std::memory_order_relaxed);
    }
    g_typeLock.unlock();
    if (slot >= 0) {
        construct = kWrappers[slot].construct;
        destruct = kWrappers[slot].destruct;
    }
}

// A functor handed to another thread (invokeMethod, a single-shot timer):
// the caller releases the wrapper, its call acquires it. A blocking call's
// caller waits for the call's end on a semaphore inside QtCore, which orders
// nothing here: the call releases `returned` as it ends, and the caller
// acquires it once it is let go.
class HandedSlot : public QtPrivate::QSlotObjectBase {
public:
    explicit HandedSlot(QtPrivate::QSlotObjectBase* inner, void* returned = nullptr)
        : QSlotObjectBase(&impl), m_inner(inner), m_returned(returned)
    {
        __tsan_release(this);
    }

private:
    static void impl(int which, QSlotObjectBase* self, QObject* receiver, void** args, bool* ret)
    {
        auto* handed = static_cast<HandedSlot*>(self);
        switch (which) {
        case Destroy:
            // A call never delivered (its receiver gone) is dropped by
            // whichever thread deletes the event: it takes the object over.
            __tsan_acquire(handed);
            handed->m_inner->destroyIfLastRef();
            delete handed;
            break;
        case Call:
            __tsan_acquire(handed);
            handed->m_inner->call(receiver, args);
            if (handed->m_returned)
                __tsan_release(handed->m_returned);
            break;
        case Compare:
            *ret = handed->m_inner->compare(args);
            break;
        }
    }

    QtPrivate::QSlotObjectBase* m_inner;
    void* m_returned;
};

// An event delivered acquires what the call it carries released: the event
// itself (postEvent), the (sender, signal) of a queued signal, the
// (receiver, method) of a call by name.
bool onEventNotify(void** data)
{
    auto* receiver = static_cast<QObject*>(data[0]);
    auto* event = static_cast<QEvent*>(data[1]);
    if (!receiver || !event)
        return false;
    __tsan_acquire(event);
    if (event->type() != QEvent::MetaCall)
        return false;
    auto* call = static_cast<QAbstractMetaCallEvent*>(event);
    void* sync = nullptr;
    if (call->sender()) {
        sync = syncOf({call->sender(), call->signalId()}, false);
    } else if (auto* method = dynamic_cast<QMetaCallEvent*>(call)) {
        // A functor's call (its method index out of range) acquires its
        // HandedSlot instead.
        sync = syncOf({receiver, byName(method->id())}, false);
    }
    if (sync)
        __tsan_acquire(sync);
    return false;
}

struct Register {
    Register() { QInternal::registerCallback(QInternal::EventNotifyCallback, onEventNotify); }
} g_register;

} // namespace

// ---- QMutex, QRecursiveMutex (which uses QMutex's entry points) ----
// The constructors stay Qt's: one defined here would write the lock's
// members in instrumented code, and a lock that Qt makes lazily inside
// itself (a global static of QtDBus) would then look raced. A lock is named
// at its first lock; a recursive one is told there.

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
    if (ORVANE_QT_CALLER())
        return realFn(this);
    preLock(this, 0);
    realFn(this);
    postLock(this, 0);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    ORVANE_REAL(bool (*)(QMutex*, int), "_ZN6QMutex7tryLockEi");
    if (ORVANE_QT_CALLER())
        return realFn(this, timeout);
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
    if (ORVANE_QT_CALLER() || takeHeld(this) < 0)
        return realFn(this);
    __tsan_mutex_pre_unlock(this, 0);
    realFn(this);
    __tsan_mutex_post_unlock(this, 0);
}

// ---- QReadWriteLock ----

QReadWriteLock::~QReadWriteLock()
{
    ORVANE_REAL(void (*)(QReadWriteLock*), "_ZN14QReadWriteLockD2Ev");
    __tsan_mutex_destroy(this, 0);
    realFn(this);
}

namespace {

template <typename Fn>
bool tryLockRw(QReadWriteLock* l, bool write, Fn attempt)
{
    const unsigned mode = write ? 0 : kReadLock;
    __tsan_mutex_pre_lock(l, mode | kTryLock);
    const bool ok = attempt();
    if (ok) {
        __tsan_mutex_post_lock(l, mode | kTryLock, 0);
        held().push_back({l, write});
    } else {
        __tsan_mutex_post_lock(l, mode | kTryLock | kTryLockFailed, 0);
    }
    return ok;
}

} // namespace

void QReadWriteLock::lockForRead()
{
    ORVANE_REAL(void (*)(QReadWriteLock*), "_ZN14QReadWriteLock11lockForReadEv");
    if (ORVANE_QT_CALLER())
        return realFn(this);
    __tsan_mutex_pre_lock(this, kReadLock);
    realFn(this);
    rwLocked(this, false);
}

bool QReadWriteLock::tryLockForRead()
{
    ORVANE_REAL(bool (*)(QReadWriteLock*), "_ZN14QReadWriteLock14tryLockForReadEv");
    if (ORVANE_QT_CALLER())
        return realFn(this);
    return tryLockRw(this, false, [this, realFn] { return realFn(this); });
}

bool QReadWriteLock::tryLockForRead(int timeout)
{
    ORVANE_REAL(bool (*)(QReadWriteLock*, int), "_ZN14QReadWriteLock14tryLockForReadEi");
    if (ORVANE_QT_CALLER())
        return realFn(this, timeout);
    return tryLockRw(this, false, [&] { return realFn(this, timeout); });
}

void QReadWriteLock::lockForWrite()
{
    ORVANE_REAL(void (*)(QReadWriteLock*), "_ZN14QReadWriteLock12lockForWriteEv");
    if (ORVANE_QT_CALLER())
        return realFn(this);
    __tsan_mutex_pre_lock(this, 0);
    realFn(this);
    rwLocked(this, true);
}

bool QReadWriteLock::tryLockForWrite()
{
    ORVANE_REAL(bool (*)(QReadWriteLock*), "_ZN14QReadWriteLock15tryLockForWriteEv");
    if (ORVANE_QT_CALLER())
        return realFn(this);
    return tryLockRw(this, true, [this, realFn] { return realFn(this); });
}

bool QReadWriteLock::tryLockForWrite(int timeout)
{
    ORVANE_REAL(bool (*)(QReadWriteLock*, int), "_ZN14QReadWriteLock15tryLockForWriteEi");
    if (ORVANE_QT_CALLER())
        return realFn(this, timeout);
    return tryLockRw(this, true, [&] { return realFn(this, timeout); });
}

void QReadWriteLock::unlock()
{
    ORVANE_REAL(void (*)(QReadWriteLock*), "_ZN14QReadWriteLock6unlockEv");
    const int kind = ORVANE_QT_CALLER() ? -1 : takeHeld(this);
    if (kind < 0)
        return realFn(this);
    const unsigned flags = kind ? 0 : kReadLock;
    __tsan_mutex_pre_unlock(this, flags);
    realFn(this);
    __tsan_mutex_post_unlock(this, flags);
}

// ---- QWaitCondition: the wait lets the lock go and takes it again inside
// QtCore. The wake itself is ordered by the pthread mutex and condition
// QtCore uses underneath, which ThreadSanitizer sees. ----

namespace {

template <typename Fn>
bool waitMutex(QMutex* m, Fn wait)
{
    if (takeHeld(m) < 0)
        return wait();
    __tsan_mutex_pre_unlock(m, 0);
    __tsan_mutex_post_unlock(m, 0);
    const bool woken = wait();
    __tsan_mutex_pre_lock(m, 0);
    __tsan_mutex_post_lock(m, 0, 0);
    held().push_back({m, true});
    return woken;
}

template <typename Fn>
bool waitRw(QReadWriteLock* l, Fn wait)
{
    const int kind = takeHeld(l);
    if (kind < 0)
        return wait();
    const bool write = kind != 0;
    const unsigned flags = write ? 0 : kReadLock;
    __tsan_mutex_pre_unlock(l, flags);
    __tsan_mutex_post_unlock(l, flags);
    const bool woken = wait();
    __tsan_mutex_pre_lock(l, flags);
    rwLocked(l, write);
    return woken;
}

} // namespace

bool QWaitCondition::wait(QMutex* m, QDeadlineTimer deadline)
{
    ORVANE_REAL(bool (*)(QWaitCondition*, QMutex*, QDeadlineTimer), "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    if (ORVANE_QT_CALLER())
        return realFn(this, m, deadline);
    return waitMutex(m, [&] { return realFn(this, m, deadline); });
}

bool QWaitCondition::wait(QMutex* m, unsigned long time)
{
    ORVANE_REAL(bool (*)(QWaitCondition*, QMutex*, unsigned long), "_ZN14QWaitCondition4waitEP6QMutexm");
    if (ORVANE_QT_CALLER())
        return realFn(this, m, time);
    return waitMutex(m, [&] { return realFn(this, m, time); });
}

bool QWaitCondition::wait(QReadWriteLock* l, QDeadlineTimer deadline)
{
    ORVANE_REAL(bool (*)(QWaitCondition*, QReadWriteLock*, QDeadlineTimer),
                "_ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer");
    if (ORVANE_QT_CALLER())
        return realFn(this, l, deadline);
    return waitRw(l, [&] { return realFn(this, l, deadline); });
}

bool QWaitCondition::wait(QReadWriteLock* l, unsigned long time)
{
    ORVANE_REAL(bool (*)(QWaitCondition*, QReadWriteLock*, unsigned long), "_ZN14QWaitCondition4waitEP14QReadWriteLockm");
    if (ORVANE_QT_CALLER())
        return realFn(this, l, time);
    return waitRw(l, [&] { return realFn(this, l, time); });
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
    ORVANE_REAL(bool (*)(QThread*, unsigned long), "_ZN7QThread4waitEm");
    const bool done = realFn(this, time);
    if (done)
        __tsan_acquire(this);
    return done;
}

// ---- Work queued for another thread's event loop ----

QMetaObject::Connection QObject::connect(const QObject* sender, const char* signal, const QObject* receiver,
                                         const char* method, Qt::ConnectionType type)
{
    ORVANE_REAL(QMetaObject::Connection (*)(const QObject*, const char*, const QObject*, const char*, Qt::ConnectionType),
                "_ZN7QObject7connectEPKS_PKcS1_S3_N2Qt14ConnectionTypeE");
    QMetaObject::Connection c = realFn(sender, signal, receiver, method, type);
    recordConnection(sender, signalBySignature(sender, signal), receiver, type, bool(c));
    return c;
}

QMetaObject::Connection QObject::connect(const QObject* sender, const QMetaMethod& signal, const QObject* receiver,
                                         const QMetaMethod& method, Qt::ConnectionType type)
{
    ORVANE_REAL(QMetaObject::Connection (*)(const QObject*, const QMetaMethod&, const QObject*, const QMetaMethod&,
                                            Qt::ConnectionType),
                "_ZN7QObject7connectEPKS_RK11QMetaMethodS1_S4_N2Qt14ConnectionTypeE");
    QMetaObject::Connection c = realFn(sender, signal, receiver, method, type);
    recordConnection(sender, signal.methodType() == QMetaMethod::Signal ? QMetaObjectPrivate::signalIndex(signal) : -1,
                     receiver, type, bool(c));
    return c;
}

QMetaObject::Connection QObject::connectImpl(const QObject* sender, void** signal, const QObject* receiver,
                                             void** slotPtr, QtPrivate::QSlotObjectBase* slot,
                                             Qt::ConnectionType type, const int* types,
                                             const QMetaObject* senderMetaObject)
{
    ORVANE_REAL(QMetaObject::Connection (*)(const QObject*, void**, const QObject*, void**, QtPrivate::QSlotObjectBase*,
                                            Qt::ConnectionType, const int*, const QMetaObject*),
                "_ZN7QObject11connectImplEPKS_PPvS1_S3_PN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPKiPK11QMetaObject");
    QMetaObject::Connection c = realFn(sender, signal, receiver, slotPtr, slot, type, types, senderMetaObject);
    if (c && queued(type))
        recordConnection(sender, signalByMember(signal, senderMetaObject), receiver, type, true);
    return c;
}

int QMetaType::registerNormalizedType(const ::QByteArray& normalizedTypeName, Destructor destructor,
                                      Constructor constructor, int size, QMetaType::TypeFlags flags,
                                      const QMetaObject* metaObject)
{
    ORVANE_REAL(int (*)(const ::QByteArray&, Destructor, Constructor, int, QMetaType::TypeFlags, const QMetaObject*),
                "_ZN9QMetaType22registerNormalizedTypeERK10QByteArrayPFvPvEPFS3_S3_PKvEi6QFlagsINS_8TypeFlagEEPK11QMetaObject");
    if (!ORVANE_QT_CALLER())
        wrapType(constructor, destructor);
    return realFn(normalizedTypeName, destructor, constructor, size, flags, metaObject);
}

void QCoreApplication::postEvent(QObject* receiver, QEvent* event, int priority)
{
    ORVANE_REAL(void (*)(QObject*, QEvent*, int), "_ZN16QCoreApplication9postEventEP7QObjectP6QEventi");
    if (receiver && event)
        __tsan_release(event);
    realFn(receiver, event, priority);
}

void QMetaObject::activate(QObject* sender, const QMetaObject* m, int localIndex, void** argv)
{
    ORVANE_REAL(void (*)(QObject*, const QMetaObject*, int, void**), "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    HandingScope handing(emitted(sender, QMetaObjectPrivate::signalOffset(m) + localIndex));
    realFn(sender, m, localIndex, argv);
}

void QMetaObject::activate(QObject* sender, int signalOffset, int localIndex, void** argv)
{
    ORVANE_REAL(void (*)(QObject*, int, int, void**), "_ZN11QMetaObject8activateEP7QObjectiiPPv");
    HandingScope handing(emitted(sender, signalOffset + localIndex));
    realFn(sender, signalOffset, localIndex, argv);
}

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type, void* ret)
{
    ORVANE_REAL(bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*),
                "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    if (!slot || type != Qt::BlockingQueuedConnection)
        return realFn(object, slot ? new HandedSlot(slot) : slot, type, ret);
    // The token outlives the wrapper, which the receiver's thread deletes
    // before it lets this thread go.
    char returned = 0;
    const bool invoked = realFn(object, new HandedSlot(slot, &returned), type, ret);
    __tsan_acquire(&returned);
    return invoked;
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
    // Qt picks the overload by the arguments' type names: each method of
    // that name is handed over.
    std::vector<void*> syncs;
    if (obj && member && queued(type)) {
        const QMetaObject* m = obj->metaObject();
        for (int i = 0; i < m->methodCount(); ++i) {
            if (m->method(i).name() == member)
                syncs.push_back(syncOf({obj, byName(i)}, true));
        }
    }
    HandingScope handing(std::move(syncs));
    return realFn(obj, member, type, ret, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
}

void QTimer::singleShotImpl(int msec, Qt::TimerType timerType, const QObject* receiver, QtPrivate::QSlotObjectBase* slotObj)
{
    ORVANE_REAL(void (*)(int, Qt::TimerType, const QObject*, QtPrivate::QSlotObjectBase*),
                "_ZN6QTimer14singleShotImplEiN2Qt9TimerTypeEPK7QObjectPN9QtPrivate15QSlotObjectBaseE");
    realFn(msec, timerType, receiver, slotObj ? new HandedSlot(slotObj) : slotObj);
}
