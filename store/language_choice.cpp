/*
 * Picks the interface language. choose prefers a non-blank stored value over the locale, and
 * systemLocaleName reads the locale from the environment. settle combines the two and writes the
 * result back once, so later starts keep it.
 */
#include "language_choice.h"

#include "config_store.h"

#include <QLocale>
#include <QtGlobal>

namespace LanguageChoice {

QString choose(const QString &stored, const QString &localeName)
{
    const QString trimmed = stored.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    // The locale is trimmed and matched case-insensitively: "zh_CN.UTF-8" or "ZH_TW" give
    // ChineseSimplified, while "C" or "en_US" give English.
    return localeName.trimmed().startsWith(QLatin1String("zh"), Qt::CaseInsensitive) ? QString::fromLatin1(kChinese)
                                                                                     : QString::fromLatin1(kEnglish);
}

QString systemLocaleName()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        // A variable that is set but empty is passed over, like an unset one.
        if (!value.isEmpty())
            return value;
    }
    return QLocale::system().name();
}

QString settle(ConfigStore &store)
{
    const QString key = QString::fromLatin1(kKey);
    const QString stored = store.getGlobalData(key).toString();
    const QString language = choose(stored, systemLocaleName());
    // Only a blank stored value is replaced; a stored " English " is returned trimmed but stays as
    // it was stored.
    if (stored.trimmed().isEmpty())
        store.setGlobalData(key, language);
    return language;
}

} // namespace LanguageChoice
