#pragma once

class QMenu;
class myQQuickView;

// The tray menu's checkable entry that pauses and resumes the automatic
// profile switch (objectName "trayPauseAutomatic"), in the scene's language,
// checked while paused; added after what the menu holds, below a separator.
void addAutomaticProfilesEntry(QMenu &menu, myQQuickView &view);
