#pragma once

#include <QString>
#include <QStringList>

class ConfigStore;

// Which language file the program shows. A language stored in the global
// configuration (common/language) wins; with none stored, the user's locale
// chooses: Chinese for a "zh" locale, English for any other. The shipped
// configuration carries no language, so the first start follows the desktop
// and keeps that choice.
namespace LanguageChoice {

inline constexpr char kKey[] = "common/language";
inline constexpr char kChinese[] = "ChineseSimplified";
inline constexpr char kEnglish[] = "English";

// The language for a stored value (may be empty) and the user's locale
// name ("zh_CN.UTF-8", "en_US", "C", ...).
QString choose(const QString &stored, const QString &localeName);

// The locale that names the language of messages: the first set of LC_ALL,
// LC_MESSAGES and LANG, else the system locale's name.
QString systemLocaleName();

// Stores the locale's language when the store holds none; gives the
// language in force.
QString settle(ConfigStore &store);

} // namespace LanguageChoice
