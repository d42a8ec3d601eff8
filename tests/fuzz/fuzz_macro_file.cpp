// Macro files: fuzzed bytes loaded as a stored macro, and offered to the
// import, which must take only sound macro files and never leave a partial one.

#include "store/config_store.h"
#include "store/file_chooser.h"
#include "fuzz_support.h"
#include "store/macro_store.h"

#include <QFile>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace {

class PreparedFile final : public FileChooser
{
public:
    QString path;
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &) override { return path; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::app();
    static const QString folder = FuzzSupport::workFolder({"setting", "macro"});
    static ConfigStore *config = new ConfigStore;
    static MacroStore *macros = new MacroStore(*config);
    static quint64 serial = 0;
    const QString name = QStringLiteral("fz") + QString::number(++serial % 64);

    // As a stored macro.
    if (!FuzzSupport::writeBytes(macros->fileName(name), data, size))
        return 0;
    const QStringList loaded = macros->loadMacroIni(name);
    if (loaded.isEmpty() || loaded.size() > MacroStore::kMaxActions + 1)
        __builtin_trap(); // actions (at most the cap) plus the repeat count
    macros->deleteMacroIni(name);

    // As a file to import.
    PreparedFile chooser;
    chooser.path = folder + QStringLiteral("/offered.mc");
    if (!FuzzSupport::writeBytes(chooser.path, data, size))
        return 0;
    if (macros->importMacro(name, chooser)) {
        QFile imported(macros->fileName(name));
        if (!imported.open(QIODevice::ReadOnly) || imported.readAll() != FuzzSupport::bytesOf(data, size))
            __builtin_trap(); // an import is the whole file or nothing
        (void)macros->loadMacroIni(name);
        macros->deleteMacroIni(name);
    } else if (QFile::exists(macros->fileName(name))) {
        __builtin_trap(); // a refused import leaves nothing behind
    }
    return 0;
}
