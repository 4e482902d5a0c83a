// One lazily created process-wide instance per service class. The holder is
// published with release/acquire so that a reader that sees it set also sees
// the finished object; creation is serialised by a per-type mutex.
#pragma once
#include <atomic>
#include <memory>
#include "qmsdk/Mutex.h"

namespace qmsdk {

template <typename T>
class Singleton {
public:
    Singleton() = delete;

    static T* instance()
    {
        T* p = holder().published.load(std::memory_order_acquire);
        if (p)
            return p;
        MutexLocker locker(&holder().m_mutex);
        p = holder().published.load(std::memory_order_relaxed);
        if (!p) {
            holder().m_instance.reset(new T());
            p = holder().m_instance.get();
            holder().published.store(p, std::memory_order_release);
        }
        return p;
    }

private:
    struct Holder {
        std::unique_ptr<T> m_instance;
        Mutex m_mutex;
        std::atomic<T*> published{nullptr};
    };
    // Guarded static initialisation; destroyed at process exit, which deletes
    // the instance (so destructors run only on an orderly exit).
    static Holder& holder()
    {
        static Holder h;
        return h;
    }
};

} // namespace qmsdk
