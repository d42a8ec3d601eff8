#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Stored texts read the way the scene's script reads them, so a value the
// view layer takes from a file means what the scene made of it: String()
// and parseInt() of the script language.
namespace ScriptNumber {

// The text the script's String() gives for a value handed to the scene: an
// invalid value is empty, a list its items' texts joined by ",".
QString text(const QVariant &value);

// parseInt(text, radix) of the script language: leading white space and an
// optional sign are skipped, radix 0 (none given) or 16 takes a "0x" prefix
// as hexadecimal, then the longest run of digits counts; no digit gives no
// value. Magnitudes above 2^53 are held at 2^53.
std::optional<qint64> parseInt(const QString &text, int radix = 0);
std::optional<qint64> parseInt(const QVariant &value, int radix = 0);

// parseInt(text, 10) brought into low..high; no number gives fallback.
int clampedInt(const QVariant &value, int fallback, int low, int high);

} // namespace ScriptNumber
