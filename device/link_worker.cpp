#include "link_worker.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <memory>

LinkWorker::LinkWorker()
    : m_thread([this] { loop(); })
{
}

LinkWorker::~LinkWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void LinkWorker::loop()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty())
                return; // stopping, nothing left to do
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

void LinkWorker::runAndWait(const std::function<void()> &job)
{
    struct Completion
    {
        std::mutex mutex;
        std::condition_variable done;
        std::atomic<bool> finished{false};
    };
    auto completion = std::make_shared<Completion>();
    QAbstractEventDispatcher *dispatcher = QThread::currentThread()->eventDispatcher();

    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back([job, completion, dispatcher] {
            job();
            {
                std::lock_guard doneLock(completion->mutex);
                completion->finished.store(true);
                // Wake the waiting thread's event loop while the lock keeps
                // the waiter (and so its thread and dispatcher) in place.
                if (dispatcher)
                    dispatcher->wakeUp();
            }
            completion->done.notify_all();
        });
    }
    m_wake.notify_one();

    if (dispatcher) {
        while (!completion->finished.load())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        std::lock_guard doneLock(completion->mutex);
    } else {
        std::unique_lock doneLock(completion->mutex);
        completion->done.wait(doneLock, [&] { return completion->finished.load(); });
    }
}
