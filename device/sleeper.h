#pragma once

// Pauses of the device protocol go through this, so tests can count them
// instead of waiting.
class Sleeper
{
public:
    virtual ~Sleeper() = default;
    virtual void sleepMs(int milliseconds) = 0;
};

// Sleeps for real, on the calling thread.
class ThreadSleeper final : public Sleeper
{
public:
    void sleepMs(int milliseconds) override;
};

ThreadSleeper &threadSleeper();
