/*
 * Loads the numbered texts of one section of a language file. fileOf turns the language name into
 * a relative path or refuses it, and read opens that path as a settings snapshot, bounds "total"
 * and collects that many texts. Every refusal or read problem is logged and gives an empty list.
 */
#include "language_strings.h"

#include "checked_read.h"

#include <QDebug>
#include <QSettings>

namespace LanguageStrings {

QString fileOf(const QString &language)
{
    // A NUL is refused along with separators and the names "." and ".."; the relative path that
    // results is resolved against the current working folder.
    if (language.isEmpty() || language == QLatin1String(".") || language == QLatin1String("..")
        || language.contains(QLatin1Char('/')) || language.contains(QLatin1Char('\\'))
        || language.contains(QChar(0))) {
        return {};
    }
    return QStringLiteral("./modules/i18n/") + language + QStringLiteral(".ini");
}

QStringList read(const QString &section, const QString &language)
{
    const QString path = fileOf(language);
    if (path.isEmpty()) {
        qWarning().noquote() << "getLangStrings: language" << language << "is not a file name, no texts";
        return {};
    }
    // INI files are read as UTF-8 (the only encoding the settings reader knows).
    const SettingsSnapshot snapshot(path);
    if (snapshot.status() == CheckedRead::Status::Missing) {
        qDebug().noquote() << "getLangStrings:" << path << "is missing, no texts";
        return {};
    }
    if (snapshot.status() != CheckedRead::Status::Read) {
        qWarning().noquote() << "getLangStrings:" << path << "is" << snapshot.problem() << "- no texts";
        return {};
    }
    const QSettings &file = snapshot.settings();
    bool ok = false;
    // A "total" that is absent or not a whole number reads as 0: "12" gives 12 texts, "x" gives
    // none, and "5000" is cut to 1000.
    qint64 total = file.value(section + QStringLiteral("/total")).toLongLong(&ok);
    if (!ok)
        total = 0;
    if (total < 0) {
        qDebug().noquote() << "getLangStrings:" << section << "has a negative total, read as 0";
        total = 0;
    } else if (total > maxTexts) {
        qWarning().noquote() << "getLangStrings:" << section << "total" << total << "cut to" << maxTexts;
        total = maxTexts;
    }
    QStringList texts;
    // After the clamp, total lies in 0..maxTexts, so the cast to int cannot overflow.
    texts.reserve(int(total));
    for (int i = 0; i < total; ++i) {
        // A key missing from the file gives an invalid value whose toString() is empty, so the
        // list still holds total entries.
        const QVariant value = file.value(section + QLatin1Char('/') + QString::number(i));
        // An unquoted ", " makes the reader split the text: join it again.
        texts.append(value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", "))
                                                              : value.toString());
    }
    return texts;
}

} // namespace LanguageStrings
