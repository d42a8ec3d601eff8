#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Watches the device calls of one thread. A hidraw call stuck in the kernel
// cannot be cancelled, so the thread that makes it can only be given up:
// every device call is bracketed by begin() and end(), and another thread
// gives the watched thread up when its call overruns its limit, or at quit.
// A given-up thread makes no further device call and, once its stuck call
// returns, touches nothing of the device object any more (everything it
// still uses is held through shared pointers).
class CallWatch
{
public:
    using Clock = std::chrono::steady_clock;

    // Before a device call that may take up to limitMs and normally takes
    // up to expectedMs: false when the thread was given up (make no call).
    bool begin(int limitMs, int expectedMs = 0);
    // After the call returned: false when the thread was given up meanwhile
    // (use nothing of the result and nothing of the device object).
    bool end();

    // When a thread given up should have ended if nothing is stuck: the
    // normal end of the call under way (or now), plus grace.
    Clock::time_point settledBy(Clock::duration grace) const;

    // Gives the thread up when a call of it has overrun its limit; true then.
    bool giveUpIfOverdue(Clock::time_point now = Clock::now());
    // Gives the thread up at once (quit, restart).
    void giveUp();
    bool givenUp() const;
    // The device object is gone: a thread given up may no longer even close
    // its handle. Call after giveUp().
    void detach();
    // Runs cleanup (closing a handle) unless the device object is gone; the
    // device object cannot go while it runs.
    void ifAttached(const std::function<void()> &cleanup);

private:
    mutable std::mutex m_mutex;
    bool m_inCall = false;
    Clock::time_point m_deadline{};
    Clock::time_point m_expectedEnd{};
    bool m_givenUp = false;
    bool m_detached = false;
};

// A thread whose end can be awaited with a bound: joined when it ends in
// time, left running (detached) otherwise.
class BoundedThread
{
public:
    BoundedThread() = default;
    explicit BoundedThread(std::function<void()> body);
    ~BoundedThread();
    BoundedThread(BoundedThread &&) = default;
    BoundedThread &operator=(BoundedThread &&other);

    bool joinable() const { return m_thread.joinable(); }
    bool hasEnded() const;
    // Joins the thread when it ends by deadline and returns true; otherwise
    // returns false and leaves it running (still joinable).
    bool joinBy(CallWatch::Clock::time_point deadline);
    // Leaves the thread to end on its own.
    void leave();

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
    };
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

// Runs device I/O jobs on one thread, strictly in the order they were handed
// in. The caller of runAndWait() keeps its own event loop running until its
// job has finished, so the window stays responsive during long transfers and
// a command issued meanwhile (from a nested event) simply queues behind it.
//
// The wait is bounded: when a device call of the worker overruns its limit
// (CallWatch), or the worker is given up (quit), runAndWait() returns Hung
// and the worker runs no further job; it is then left to its stuck call.
// Jobs must therefore own everything they touch (no references to the
// caller's stack).
class LinkWorker
{
public:
    enum class Wait { Done, Hung };

    // Bound of the wait for the thread's end on destruction.
    static constexpr int kJoinLimitMs = 500;
    // What a thread given up gets beyond the normal end of its call.
    static constexpr int kGraceMs = 200;

    LinkWorker();
    // Ends the thread after its job; waits for it up to kJoinLimitMs (or
    // the deadline of finishBy), then leaves it.
    ~LinkWorker();

    LinkWorker(const LinkWorker &) = delete;
    LinkWorker &operator=(const LinkWorker &) = delete;

    Wait runAndWait(std::function<void()> job);

    // The watch that the worker's device calls go through.
    const std::shared_ptr<CallWatch> &watch() const { return m_watch; }
    void giveUp() { m_watch->giveUp(); wake(); }
    bool givenUp() const { return m_watch->givenUp(); }
    bool hasEnded() const { return m_thread.hasEnded(); }
    // Asks the thread to end and waits for that until deadline; a thread
    // still running then is left to end on its own. True when it ended.
    bool finishBy(CallWatch::Clock::time_point deadline);

private:
    struct Queue
    {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> jobs;
        bool stopping = false;
    };
    static void loop(const std::shared_ptr<Queue> &queue, const std::shared_ptr<CallWatch> &watch);
    void wake();

    std::shared_ptr<Queue> m_queue;
    std::shared_ptr<CallWatch> m_watch;
    BoundedThread m_thread;
};
