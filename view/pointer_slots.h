#pragma once

#include "platform/pointer_settings.h"

#include <memory>

class myQQuickView;
class PointerSettingsState;

// The desktop pointer settings a view applies the system settings page to.
// The view creates the desktop's own on first use; tests install a private
// one before.
PointerSettings &viewPointerSettings(myQQuickView &view);
void setViewPointerSettings(myQQuickView &view, std::unique_ptr<PointerSettings> settings);
// The settings with what the page shows of them (where each applies, what
// the desktop did not take).
PointerSettingsState &viewPointerSettingsState(myQQuickView &view);
