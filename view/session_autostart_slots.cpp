// The view's slots over the session autostart entry of the system settings
// page. The entry is read each time, so a change made by hand (the README's
// copy of the installed entry) shows when the page opens.
#include "my_qquick_view.h"
#include "platform/session_autostart.h"

bool myQQuickView::isSessionAutostartOn()
{
    const auto autostart = createSessionAutostart();
    // The page's look at the entry also brings an older one of ours up to date.
    autostart->updateEntry();
    return autostart->isEnabled();
}

bool myQQuickView::setSessionAutostart(bool on)
{
    const auto autostart = createSessionAutostart();
    autostart->setEnabled(on);
    return autostart->isEnabled();
}
