// Runs every writing store operation in a data tree the process cannot
// write (run by tst_store_readonly as another user or in a read-only mount)
// and prints what the operations reported.
#include "store/config_store.h"
#include "store/name_lists.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {
// Answers every save or open question with the path it was built with, so import and export need
// no dialog.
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
    // Exactly two arguments; the data folder becomes the current directory, so relative paths such
    // as the export target below resolve inside it.
    if (argc != 3 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: store_readonly_helper <data folder> <profile to import>\n");
        return 2;
    }
    // Kept outside the block so they outlive the store, which is destroyed before the printout.
    bool loaded = true;
    bool synced = true;
    {
        ConfigStore store;
        store.setData("mouse/reportRate", 0);
        store.setDataList("mouse/dpiValueArray", {400, 800, 1200, 1600, 2000, 2400, 2800, 3200});
        store.setGlobalData("mouse/profileNo", 4);
        store.setXYSensitive(0, 9);
        store.resetProfile(1);
        store.copyProfile(2, 0);
        store.resetApconfig();
        FixedChooser importChooser(QString::fromLocal8Bit(argv[2]));
        loaded = store.loadProfile(3, importChooser);
        // The export target is fixed inside the data folder's setting directory, which the process
        // cannot write.
        FixedChooser exportChooser(QStringLiteral("./modules/setting/export.pf"));
        store.saveProfile(0, exportChooser);
        NameLists::updataNameList(0, {"Macro_0"});
        synced = store.syncAll();
    }
    // Exits 0 even when loaded or synced is 0; the test judges by the printed line.
    std::printf("loaded=%d synced=%d\n", loaded ? 1 : 0, synced ? 1 : 0);
    return 0;
}
