#pragma once

#include "device_writes.h"

#include <QString>

class SceneTexts;

// The words of the window's notice of settings the mouse did not take
// (WriteFailureNotice.qml), for what speaks outside the scene: the tray and
// the commands from the shell. Texts of the section "writeFailure" in the
// scene's language; a text the section lacks reads as its name.
namespace WriteNoticeText {

QString text(const SceneTexts &texts, const QString &name);
// "DPI (write error), Lighting (mouse removed)": the failed parts of the
// result, each with why.
QString partsOf(const SceneTexts &texts, const WriteResult &result);
// The notice's lines below the parts for a profile switch that stopped
// part-way: that it stopped, and until when Save stays red (with the mouse
// connected, until written; else until it is plugged in again).
QString switchStopped(const SceneTexts &texts, bool connected);

} // namespace WriteNoticeText
