#pragma once

class QAction;
class QMenu;
class myQQuickView;

// The tray menu's checkable entry that pauses and resumes the automatic
// profile switch (objectName "trayPauseAutomatic"), in the scene's language,
// checked while paused; inserted before `before` with a separator between
// them. Returns the entry.
QAction *addAutomaticProfilesEntry(QMenu &menu, myQQuickView &view, QAction *before);
