/*
 * Maps a WheelScroll onto the application's wheel-scroll line count: a page scroll is written as
 * kLinesBeyondAnyPage, and any count at or above it reads back as a page. The setter confirms its
 * write by reading it back, and both methods fail when no style hints exist.
 */
#include "application_wheel_scroll.h"

#include <QGuiApplication>
#include <QStyleHints>

bool ApplicationWheelScroll::setWheelScroll(const WheelScroll &scroll)
{
    QStyleHints *hints = QGuiApplication::styleHints();
    if (!hints)
        return false;
    hints->setWheelScrollLines(scroll.onePage ? kLinesBeyondAnyPage : scroll.lines);
    return wheelScroll() == scroll;
}

std::optional<WheelScroll> ApplicationWheelScroll::wheelScroll() const
{
    QStyleHints *hints = QGuiApplication::styleHints();
    if (!hints)
        return std::nullopt;
    const int lines = hints->wheelScrollLines();
    return lines >= kLinesBeyondAnyPage ? WheelScroll::page() : WheelScroll::ofLines(lines);
}
