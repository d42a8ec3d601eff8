#pragma once

#include <QString>

// Qt's own texts (the file dialog's buttons and columns, the standard
// buttons of message boxes) in the program's language: Simplified Chinese
// from the system's Qt translations when the language is
// "ChineseSimplified", Qt's English otherwise.
namespace QtTranslation {
// True when Qt's texts are in that language afterwards (English always is).
bool use(const QString &language);
} // namespace QtTranslation
