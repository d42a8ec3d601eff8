#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Runs device I/O jobs on one thread, strictly in the order they were handed
// in. The caller of runAndWait() keeps its own event loop running until its
// job has finished, so the window stays responsive during long transfers and
// a command issued meanwhile (from a nested event) simply queues behind it.
class LinkWorker
{
public:
    LinkWorker();
    ~LinkWorker();

    LinkWorker(const LinkWorker &) = delete;
    LinkWorker &operator=(const LinkWorker &) = delete;

    void runAndWait(const std::function<void()> &job);

private:
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};
