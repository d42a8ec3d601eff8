#pragma once

#include <QString>

// What the device object needs from the rest of the program. Implemented by
// the application shell; keeps the device link free of widgets.
// icType() and isGun() may be called from the link's worker thread and must
// only read cached values; the other calls arrive on the thread that owns the
// device object (the GUI thread).
class HidOwner
{
public:
    virtual ~HidOwner() = default;

    // Cached controller family of the mouse, "553" or "560".
    virtual QString icType() const = 0;
    // Cached "mouse/isGun".
    virtual bool isGun() const = 0;
    // Tray notice with the information icon, shown for 10000 ms.
    virtual void showTrayNotice(const QString &title, const QString &text) = 0;
    // The mouse reported a switch to DPI stage 1..8: move the scene there.
    virtual void dpiStageReported(int stage) = 0;
    // The event interface can no longer be opened: the mouse is gone, and
    // the view stays disabled until a mouse is accepted again.
    virtual void deviceRemoved() = 0;
};
