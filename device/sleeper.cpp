/*
 * Non-positive pauses return at once; threadSleeper() always returns one function-local static
 * instance.
 */
#include "sleeper.h"

#include <chrono>
#include <thread>

void ThreadSleeper::sleepMs(int milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

ThreadSleeper &threadSleeper()
{
    static ThreadSleeper sleeper;
    return sleeper;
}
