#pragma once

#include <QFuture>

// Reads the system's font configuration and lists its fonts on a worker
// thread, while the main thread builds the scene. The first text of the
// scene needs that list; building it takes several milliseconds (parsing the
// fontconfig files, listing every font) that would otherwise come before the
// window's first frame. The font database is thread-safe: a text laid out
// before the list is complete waits for it.
//
// Call after the application object exists (the list comes from its
// platform); the application waits for the task when it ends.
QFuture<void> warmUpFontDatabase();
