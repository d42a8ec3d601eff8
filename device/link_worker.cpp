/*
 * Runs device jobs on one worker thread and bounds how long a caller waits for them. runAndWait
 * queues a job and then either spins the caller's event loop or waits on a condition variable,
 * checking the shared CallWatch every 20 ms. When a worker call passes its deadline, the watch is
 * marked given up: the caller returns Hung, and the loop exits after the stuck job. The queue, the
 * watch and each job's completion record are held by shared pointers, so a detached thread still
 * inside a stuck call keeps them alive. BoundedThread provides the timed join: it joins when the
 * body ends in time and detaches otherwise.
 */
#include "link_worker.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

// How often a waiting caller looks at the watch of the call under way.
constexpr int kWatchTickMs = 20;

} // namespace

// ---- CallWatch -------------------------------------------------------------------

bool CallWatch::begin(int limitMs, int expectedMs)
{
    std::lock_guard lock(m_mutex);
    // Once given up, no new call may start; the caller must skip the device call.
    if (m_givenUp)
        return false;
    m_inCall = true;
    const Clock::time_point now = Clock::now();
    m_deadline = now + std::chrono::milliseconds(limitMs);
    m_expectedEnd = now + std::chrono::milliseconds(expectedMs);
    return true;
}

CallWatch::Clock::time_point CallWatch::settledBy(Clock::duration grace) const
{
    std::lock_guard lock(m_mutex);
    const Clock::time_point now = Clock::now();
    // Example: a call begun 300 ms ago with expectedMs 1000 and a grace of 200 gives now + 700 +
    // 200.
    return (m_inCall ? std::max(now, m_expectedEnd) : now) + grace;
}

bool CallWatch::end()
{
    std::lock_guard lock(m_mutex);
    m_inCall = false;
    // m_inCall is cleared even when given up, so settledBy stops counting the call once it
    // returns.
    return !m_givenUp;
}

bool CallWatch::giveUpIfOverdue(Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    // Only a call in progress can be overdue, and once set the flag is never cleared.
    if (m_inCall && !m_givenUp && now >= m_deadline)
        m_givenUp = true;
    return m_givenUp;
}

void CallWatch::giveUp()
{
    std::lock_guard lock(m_mutex);
    m_givenUp = true;
}

bool CallWatch::givenUp() const
{
    std::lock_guard lock(m_mutex);
    return m_givenUp;
}

void CallWatch::detach()
{
    std::lock_guard lock(m_mutex);
    m_givenUp = true;
    m_detached = true;
}

void CallWatch::ifAttached(const std::function<void()> &cleanup)
{
    std::lock_guard lock(m_mutex);
    // cleanup runs under the watch's mutex, so a detach from another thread waits for it; cleanup
    // must not call back into this watch, since std::mutex is not recursive.
    if (!m_detached)
        cleanup();
}

// ---- BoundedThread ---------------------------------------------------------------

BoundedThread::BoundedThread(std::function<void()> body)
    : m_state(std::make_shared<State>())
{
    // The lambda keeps its own copy of the state pointer, so it can still mark done after the
    // thread was detached and the BoundedThread destroyed.
    m_thread = std::thread([state = m_state, body = std::move(body)] {
        body();
        std::lock_guard lock(state->mutex);
        state->done = true;
        state->ended.notify_all();
    });
}

BoundedThread::~BoundedThread()
{
    leave();
}

BoundedThread &BoundedThread::operator=(BoundedThread &&other)
{
    if (this != &other) {
        // A thread held before is detached, not joined, so assignment never blocks.
        leave();
        m_state = std::move(other.m_state);
        m_thread = std::move(other.m_thread);
    }
    return *this;
}

bool BoundedThread::hasEnded() const
{
    // A default-constructed or moved-from object has no state and counts as ended.
    if (!m_state)
        return true;
    std::lock_guard lock(m_state->mutex);
    return m_state->done;
}

bool BoundedThread::joinBy(CallWatch::Clock::time_point deadline)
{
    if (!m_thread.joinable())
        return true;
    {
        std::unique_lock lock(m_state->mutex);
        // Returns false only when the deadline passes with done still false; the thread then stays
        // joinable.
        if (!m_state->ended.wait_until(lock, deadline, [&] { return m_state->done; }))
            return false;
    }
    m_thread.join();
    return true;
}

void BoundedThread::leave()
{
    if (m_thread.joinable())
        m_thread.detach();
}

// ---- LinkWorker ------------------------------------------------------------------

LinkWorker::LinkWorker()
    : m_queue(std::make_shared<Queue>()),
      m_watch(std::make_shared<CallWatch>()),
      m_thread([queue = m_queue, watch = m_watch] { loop(queue, watch); })
{
}

LinkWorker::~LinkWorker()
{
    finishBy(CallWatch::Clock::now() + std::chrono::milliseconds(kJoinLimitMs));
}

bool LinkWorker::finishBy(CallWatch::Clock::time_point deadline)
{
    // A worker given up ends with its call: no need to wait beyond that.
    if (m_watch->givenUp())
        deadline = std::min(deadline, m_watch->settledBy(std::chrono::milliseconds(kGraceMs)));
    {
        std::lock_guard lock(m_queue->mutex);
        m_queue->stopping = true;
    }
    m_queue->wake.notify_all();
    if (m_thread.joinBy(deadline))
        return true;
    m_thread.leave();
    return false;
}

void LinkWorker::wake()
{
    {
        // Locking the mutex once before notifying makes sure a loop that has just found its
        // predicate false is already waiting, so the notify is not lost.
        std::lock_guard lock(m_queue->mutex);
    }
    m_queue->wake.notify_all();
}

void LinkWorker::loop(const std::shared_ptr<Queue> &queue, const std::shared_ptr<CallWatch> &watch)
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(queue->mutex);
            queue->wake.wait(lock, [&] {
                return queue->stopping || !queue->jobs.empty() || watch->givenUp();
            });
            // A worker given up runs nothing more: what is queued behind a
            // stuck call belongs to callers that have stopped waiting.
            if (queue->jobs.empty() || watch->givenUp())
                return;
            job = std::move(queue->jobs.front());
            queue->jobs.pop_front();
        }
        job();
    }
}

LinkWorker::Wait LinkWorker::runAndWait(std::function<void()> job)
{
    struct Completion
    {
        std::mutex mutex;
        std::condition_variable done;
        std::atomic<bool> finished{false};
        QAbstractEventDispatcher *dispatcher = nullptr; // null once the waiter has left
    };
    if (m_watch->givenUp())
        return Wait::Hung;
    auto completion = std::make_shared<Completion>();
    QAbstractEventDispatcher *dispatcher = QThread::currentThread()->eventDispatcher();
    completion->dispatcher = dispatcher;

    {
        std::lock_guard lock(m_queue->mutex);
        m_queue->jobs.push_back([job = std::move(job), completion] {
            job();
            {
                std::lock_guard doneLock(completion->mutex);
                completion->finished.store(true);
                // Wake the waiting thread's event loop while the lock keeps
                // the waiter (and so its thread and dispatcher) in place.
                if (completion->dispatcher)
                    completion->dispatcher->wakeUp();
            }
            completion->done.notify_all();
        });
    }
    m_queue->wake.notify_one();

    auto hung = [&] {
        // The waiting thread may be the one that declares the worker overdue.
        if (!m_watch->givenUp() && !m_watch->giveUpIfOverdue())
            return false;
        std::lock_guard doneLock(completion->mutex);
        // A job that finished just as the watch gave up still counts as Done.
        if (completion->finished.load())
            return false; // done after all, just in time
        // Cleared under the lock, so the job no longer wakes a dispatcher whose thread may have
        // moved on.
        completion->dispatcher = nullptr;
        return true;
    };

    if (dispatcher) {
        // The ticks wake the loop to look at the watch while nothing else
        // happens.
        QTimer tick;
        tick.start(kWatchTickMs);
        while (!completion->finished.load()) {
            if (hung()) {
                // Lets a loop blocked in wait see the given-up flag and exit.
                wake();
                return Wait::Hung;
            }
            // WaitForMoreEvents blocks until an event arrives; the timer ticks and the job's
            // wakeUp make sure it returns.
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        // Waits until the job has left its locked section, so its wakeUp is done before this
        // thread's dispatcher may go.
        std::lock_guard doneLock(completion->mutex);
    } else {
        std::unique_lock doneLock(completion->mutex);
        while (!completion->finished.load()) {
            // Unlocked around hung(), which takes the same mutex.
            doneLock.unlock();
            if (hung()) {
                wake();
                return Wait::Hung;
            }
            doneLock.lock();
            // A 20 ms limit makes the watch get checked again even without a notify.
            completion->done.wait_for(doneLock, std::chrono::milliseconds(kWatchTickMs),
                                      [&] { return completion->finished.load(); });
        }
    }
    return Wait::Done;
}
