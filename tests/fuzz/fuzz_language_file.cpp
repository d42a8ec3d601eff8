// Language files: fuzzed bytes as "./modules/i18n/<name>.ini", read section
// by section as the scene does.

#include "fuzz_support.h"
#include "store/language_strings.h"

#include <QStringList>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::app();
    static const QString folder = FuzzSupport::workFolder({"i18n"});
    // A new name per input: the settings reader caches files by name and
    // time stamp, and inputs follow each other faster than the time stamp moves.
    static quint64 serial = 0;
    const QString language = QStringLiteral("fz") + QString::number(++serial % 64);
    const QString path = LanguageStrings::fileOf(language);
    if (!FuzzSupport::writeBytes(path, data, size))
        return 0;
    for (const char *section : {"mainPage", "total", "0", "General"}) {
        const QStringList texts = LanguageStrings::read(QLatin1String(section), language);
        if (texts.size() > LanguageStrings::maxTexts)
            __builtin_trap();
    }
    QFile::remove(path);
    return 0;
}
