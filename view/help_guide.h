#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class myQQuickView;

// The help menu's first entry: the user guide installed with the program, or
// the address the user stored in "common/url".
namespace HelpGuide {

// The guide beside an installed program: the executable lives in
// <prefix>/lib/quilla-mouse/, the guide in the prefix's documentation folder.
// A build tree has no installed guide: the source tree's is used while it is
// there. Empty when neither exists.
QString guideFile(const QString &programDir);
// file:// address of guideFile for this process's executable; empty when
// there is no guide.
QString guideAddress();
// The address the help menu opens: the stored one, or the guide when none is
// stored (an invalid or null value).
QString addressOf(const QVariant &stored, const QString &guide);

} // namespace HelpGuide

// How the view hands an address to the desktop: QDesktopServices by default;
// false when nothing could open it. Tests install their own.
using HelpOpener = std::function<bool(const QUrl &)>;
void setViewHelpOpener(myQQuickView &view, HelpOpener opener);
