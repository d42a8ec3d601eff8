#pragma once

#include <QString>
#include <QStringList>

// Texts of one section of a language file "./modules/i18n/" + language +
// ".ini" (UTF-8): the key "total" holds the number of texts, the keys 0 to
// total - 1 the texts in order.
namespace LanguageStrings {

// A damaged or hostile "total" never makes a reader loop or allocate without
// bound: negative counts read as 0 and larger ones are cut to this.
inline constexpr int maxTexts = 1000;

// The file of a language, or an empty text when the name is not a plain file
// name (empty, separators, "." or ".."), which then counts as a missing file.
QString fileOf(const QString &language);

// The section's texts, "total" of them (a missing key gives an empty text).
// A missing file, section or "total" gives an empty list.
QStringList read(const QString &section, const QString &language);

} // namespace LanguageStrings
