// Runs every writing macro and recoil operation where the macro folder, the
// gun folder and the export folder cannot be written (started by
// tst_view_readonly as another user or in a read-only mount) and prints what
// each operation answered.
#include "store/config_store.h"
#include "store/macro_store.h"
#include "store/recoil_store.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {
class FixedChooser final : public FileChooser
{
public:
    explicit FixedChooser(QString answer) : m_answer(std::move(answer)) {}
    QString saveFileName(const QString &, const QString &, const QString &) override { return m_answer; }
    QString openFileName(const QString &, const QString &) override { return m_answer; }

private:
    QString m_answer;
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: backends_readonly_helper <data folder> <macro to import> <export target>\n");
        return 2;
    }
    ConfigStore config;
    MacroStore macros(config);
    RecoilStore guns;
    FixedChooser importFrom(QString::fromLocal8Bit(argv[2]));
    FixedChooser exportTo(QString::fromLocal8Bit(argv[3]));
    const bool created = macros.createMacroIni("Fresh", 0);
    const bool kept = macros.createMacroIni("Existing", 0);
    const bool saved = macros.saveMacroIni("Existing", {"1,B", "2,B"}, 9);
    const bool renamed = macros.renameMacro("Existing", "Moved");
    const bool deleted = macros.deleteMacroIni("Existing");
    const bool imported = macros.importMacro("Imported", importFrom);
    const bool exported = macros.exportMacro("Existing", exportTo);
    const bool gunSaved = guns.save("4", {"UNP9", "L-Click", 9, 0, 12, 3});
    const bool gunModified = guns.modify(0, {"2"});
    std::printf("create=%d keep=%d save=%d rename=%d delete=%d import=%d export=%d gunsave=%d gunmodify=%d\n",
                created, kept, saved, renamed, deleted, imported, exported, gunSaved, gunModified);
    return 0;
}
