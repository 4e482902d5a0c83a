// Queued calls that reach an object living on a thread of its own: each one
// woke that thread. A case counts the calls a burst of the hub's news brings.
#pragma once
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <atomic>

class PostedCalls : public QObject {
public:
    // Watches `target`, which lives on a running thread other than the caller's.
    explicit PostedCalls(QObject* target) : m_target(target)
    {
        moveToThread(target->thread()); // a filter lives on the watched object's thread
        QMetaObject::invokeMethod(this, [this] { m_target->installEventFilter(this); }, Qt::BlockingQueuedConnection);
    }
    ~PostedCalls() override
    {
        QMetaObject::invokeMethod(this, [this] { m_target->removeEventFilter(this); }, Qt::BlockingQueuedConnection);
    }

    // The calls the target was given so far, once every call posted to its
    // thread before this one has run.
    int settled()
    {
        QMetaObject::invokeMethod(this, [] {}, Qt::BlockingQueuedConnection);
        return m_calls.load();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_target && event->type() == QEvent::MetaCall)
            ++m_calls;
        return false;
    }

private:
    QObject* m_target;
    std::atomic<int> m_calls{0};
};
