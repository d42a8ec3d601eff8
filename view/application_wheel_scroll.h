#pragma once

#include "platform/pointer_settings.h"

// The program's own wheel scroll setting, for desktops that keep none: the
// application's wheel scroll lines (style hints). Qt has no page mode, but its
// scroll bars never move more than one page per notch; one page is therefore
// applied as a line count no page is shorter than.
class ApplicationWheelScroll final : public WheelScrollTarget
{
public:
    static constexpr int kLinesBeyondAnyPage = 10000;

    bool setWheelScroll(const WheelScroll &scroll) override;
    std::optional<WheelScroll> wheelScroll() const override;
};
