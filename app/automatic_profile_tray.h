#pragma once

class QMenu;
class myQQuickView;

// The tray menu's checkable entry that pauses and resumes the automatic
// profile switch (objectName "trayPauseAutomatic"), in the scene's language,
// checked while paused; added on top of the menu.
void addAutomaticProfilesEntry(QMenu &menu, myQQuickView &view);
