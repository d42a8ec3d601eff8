#pragma once

#include "view/automatic_profile_switcher.h"

// The switch's hold timer, driven by the test: start() arms it, fire() ends
// the hold as if its time had passed (nothing when stopped or never armed).
class FiredHoldTimer final : public HoldTimer
{
public:
    void start(int ms) override
    {
        active = true;
        lastMs = ms;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    void fire()
    {
        if (!active)
            return;
        active = false;
        if (onTimeout)
            onTimeout();
    }
    bool active = false;
    int lastMs = 0;
};
