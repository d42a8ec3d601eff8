// Runs one group of writing operations in a data tree where the process
// cannot write (started by tst_store_readonly and tst_view_readonly as another
// user or in a read-only mount, and by tst_store_full_disk on a full tmpfs)
// and prints what each operation answered and what the user was told.
#include "store/config_store.h"
#include "store/macro_store.h"
#include "store/name_lists.h"
#include "store/recoil_store.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstring>

namespace {

// Answers every save or open question with the one path it was built with, so import and export
// run without a dialog and aim at the path given on the command line.
class FixedChooser final : public FileChooser
{
public:
    explicit FixedChooser(QString answer) : m_answer(std::move(answer)) {}
    QString saveFileName(const QString &, const QString &, const QString &) override { return m_answer; }
    QString openFileName(const QString &, const QString &) override { return m_answer; }

private:
    QString m_answer;
};

// Every writing settings operation; arguments: <profile to import> <export target>.
void settingsOperations(char **arguments)
{
    // Declared outside the inner block so the answers outlive the store, which is destroyed at the
    // block's end before the line is printed.
    bool loaded = true;
    bool synced = true;
    {
        // Whatever the store does when destroyed happens at the closing brace, before the printout
        // below.
        ConfigStore store;
        // One call for each kind of write, in a fixed order: a profile value, a list, a global
        // value, X/Y sensitivity, a profile reset, a profile copy and the global reset; none of
        // their answers is kept.
        store.setData("mouse/reportRate", 0);
        store.setDataList("mouse/dpiValueArray", {400, 800, 1200, 1600, 2000, 2400, 2800, 3200});
        store.setGlobalData("mouse/profileNo", 4);
        store.setXYSensitive(0, 9);
        store.resetProfile(1);
        store.copyProfile(2, 0);
        store.resetApconfig();
        // arguments[0] names the profile file to import into profile 3, and loadProfile's answer
        // is printed.
        FixedChooser importChooser(QString::fromLocal8Bit(arguments[0]));
        loaded = store.loadProfile(3, importChooser);
        FixedChooser exportChooser(QString::fromLocal8Bit(arguments[1]));
        // saveProfile's answer is not kept; only the export target named by arguments[1] shows
        // whether it wrote.
        store.saveProfile(0, exportChooser);
        NameLists::updataNameList(0, {"Macro_0"});
        // Called last, after every other write above, and its answer is the second printed value.
        synced = store.syncAll();
    }
    // For example "loaded=0 synced=0", the single line the calling test reads.
    std::printf("loaded=%d synced=%d\n", loaded ? 1 : 0, synced ? 1 : 0);
}

// Every writing macro and recoil operation; arguments: <macro to import> <export target>.
void macroAndRecoilOperations(char **arguments)
{
    ConfigStore config;
    MacroStore macros(config);
    RecoilStore guns;
    FixedChooser importFrom(QString::fromLocal8Bit(arguments[0]));
    FixedChooser exportTo(QString::fromLocal8Bit(arguments[1]));
    // Every answer is stored and printed, and no call is skipped when an earlier one fails, so
    // every operation is tried.
    const bool created = macros.createMacroIni("Fresh", 0);
    const bool kept = macros.createMacroIni("Existing", 0);
    const bool saved = macros.saveMacroIni("Existing", {"1,B", "2,B"}, 9);
    // deleteMacroIni and exportMacro still name "Existing" after the rename, so they act on the
    // old name.
    const bool renamed = macros.renameMacro("Existing", "Moved");
    const bool deleted = macros.deleteMacroIni("Existing");
    const bool imported = macros.importMacro("Imported", importFrom);
    const bool exported = macros.exportMacro("Existing", exportTo);
    const bool gunSaved = guns.save("4", {"UNP9", "L-Click", 9, 0, 12, 3});
    const bool gunModified = guns.modify(0, {"2"});
    // The bools pass through printf's default promotion to int, so each field prints as 0 or 1.
    std::printf("create=%d keep=%d save=%d rename=%d delete=%d import=%d export=%d gunsave=%d gunmodify=%d\n",
                created, kept, saved, renamed, deleted, imported, exported, gunSaved, gunModified);
}

// One writing operation on a full disk; arguments: <operation> <profile to import>.
void fullDiskOperation(char **arguments)
{
    // The first argument picks one operation, so each run shows a single write failing on its own.
    const QByteArray operation = arguments[0];
    bool result = false;
    {
        ConfigStore config;
        // Each failure the store reports is printed as a "told=" line with the file and the
        // problem, standing for what the user was told.
        config.setWriteFailureHandler([](const QString &file, const QString &problem) {
            std::printf("told=%s: %s\n", qPrintable(file), qPrintable(problem));
        });
        FixedChooser importFrom(QString::fromLocal8Bit(arguments[1]));
        // result stays false unless a branch assigns it; "reset" and "names" never do, so they
        // print result=0 and only their told lines count.
        if (operation == "setting") {
            config.setData("mouse/scrollRate", 12);
            result = config.syncAll();
        } else if (operation == "reset") {
            config.resetProfile(1); // answers nothing
        } else if (operation == "import") {
            result = config.loadProfile(0, importFrom);
        } else if (operation == "macro") {
            QStringList actions;
            // 200 actions, "0,B" to "199,B", make the macro write much longer than a short one.
            for (int i = 0; i < 200; ++i)
                actions << QStringLiteral("%1,B").arg(i);
            result = MacroStore(config).saveMacroIni("Existing", actions, 2);
        } else if (operation == "recoil") {
            // RecoilStore and NameLists are handed the config store's writeFailures() instead of
            // making their own.
            result = RecoilStore(&config.writeFailures()).save("4", {"UNP9", "L-Click", 9, 0, 12, 3});
        } else if (operation == "names") {
            NameLists::updataNameList(0, {"Macro_0", "Macro_1"}, &config.writeFailures()); // always true
        }
    }
    // Printed after the inner block, when the store is already destroyed.
    std::printf("result=%d\n", result ? 1 : 0);
}

// One operation group: its name as the first argument, its usage text, how many arguments follow
// the data folder, and the function to run.
struct Operations
{
    const char *name;
    const char *argumentNames;
    int argumentCount;
    void (*run)(char **arguments);
};

// main matches argv[1] against these names; argumentCount 2 means argc must be 5.
const Operations kOperations[] = {
    {"settings", "<profile to import> <export target>", 2, settingsOperations},
    {"macros", "<macro to import> <export target>", 2, macroAndRecoilOperations},
    {"fulldisk", "setting|reset|import|macro|recoil|names <profile to import>", 2, fullDiskOperation},
};

} // namespace

// readonly_helper <operations> <data folder> <arguments of the operations>
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // With argc < 2 there is no group name, so every entry is skipped and the usage is printed.
    for (const Operations &operations : kOperations) {
        if (argc < 2 || std::strcmp(argv[1], operations.name) != 0)
            continue;
        // A matching name with the wrong count or a data folder that cannot be entered ends the
        // scan and falls to the usage and exit 2; for example "settings dir a" gives argc 4, not
        // 5.
        if (argc != 3 + operations.argumentCount || !QDir::setCurrent(QString::fromLocal8Bit(argv[2])))
            break;
        // argv + 3 skips the program, group name and data folder, so run sees its own arguments at
        // [0] and [1].
        operations.run(argv + 3);
        return 0;
    }
    // The usage lists every group, whichever one failed.
    for (const Operations &operations : kOperations)
        std::fprintf(stderr, "usage: readonly_helper %s <data folder> %s\n", operations.name,
                     operations.argumentNames);
    return 2;
}
