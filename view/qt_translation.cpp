/*
 * Keeps at most one translator for Qt's own texts installed in the application and swaps it when
 * the language changes. Only "ChineseSimplified" loads one, from Qt's translations directory.
 */
#include "qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace QtTranslation {

bool use(const QString &language)
{
    // The translator has to outlive its installation, so it is held here until it is removed. The
    // stored language lets a repeated call return early.
    static std::unique_ptr<QTranslator> installed;
    static QString installedLanguage;
    const bool chinese = language == QLatin1StringView("ChineseSimplified");
    if (installed && installedLanguage == language)
        return true;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
        installedLanguage.clear();
    }
    if (!chinese)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    installedLanguage = language;
    return true;
}

} // namespace QtTranslation
