// Performs saves and imports through the real stores, over and over, in a
// data tree, for the kill test (tst_kill_during_save), which ends it with
// SIGKILL at random moments.
//
//   save_worker <tree> record <folder>  every operation once in each of its
//       two variants; after each, a copy of every file of <tree>/modules
//       goes to <folder>/<step>/: the versions a file may legitimately have.
//   save_worker <tree> run <seed>       prints "ready", then runs operations
//       with random variants until killed.
//   save_worker <tree> check -          saves once more through every store
//       and reads the values back (exit 0 when all arrived).
//
// Each file is written by one operation only (or copied from one written by
// another), so a file's possible contents are few and all known.

#include "store/config_store.h"
#include "store/file_chooser.h"
#include "store/macro_store.h"
#include "store/name_lists.h"
#include "store/recoil_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>

namespace {

class PreparedFile final : public FileChooser
{
public:
    explicit PreparedFile(QString path) : m_path(std::move(path)) {}
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &) override { return m_path; }

private:
    QString m_path;
};

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

struct Worker
{
    ConfigStore config;
    MacroStore macros{config};
    RecoilStore recoil;
    PreparedFile profileX{QStringLiteral("offered/profileX.pf")};
    PreparedFile profileY{QStringLiteral("offered/profileY.pf")};
    PreparedFile profileZ{QStringLiteral("offered/profileZ.pf")};
    PreparedFile macroFile{QStringLiteral("offered/macro.mc")};

    // The operations, each with two variants.
    const std::vector<std::function<void(bool)>> operations{
        [this](bool v) { // p1.bin
            config.setCurrentProfile(0);
            config.setData(QStringLiteral("mouse/robustValue"), v ? 111 : 222);
            config.syncAll();
        },
        [this](bool v) { // p2.bin
            config.setCurrentProfile(1);
            config.setDataList(QStringLiteral("mouseKeyMatrix/robustList"),
                               v ? QVariantList{1, 2, 3, 4} : QVariantList{5, 6, 7, 8, 9, 10});
            config.syncAll();
        },
        [this](bool v) { // p3.bin: the factory profile or an imported one
            if (v)
                config.resetProfile(2);
            else
                config.loadProfile(2, profileX);
        },
        [this](bool) { config.copyProfile(3, 0); }, // p4.bin: a copy of p1.bin
        [this](bool v) { config.loadProfile(4, v ? profileY : profileZ); }, // p5.bin
        [this](bool v) { // apConfig.bin
            config.setGlobalData(QStringLiteral("common/robustValue"), v ? 1 : 2);
            config.syncAll();
        },
        [](bool v) { // name.bin
            NameLists::updataNameList(0, v ? QStringList{QStringLiteral("m1"), QStringLiteral("m2")}
                                           : QStringList{QStringLiteral("m2"), QStringLiteral("m1"), QStringLiteral("x")});
        },
        [this](bool v) { // macro/m1.bin
            macros.saveMacroIni(QStringLiteral("m1"),
                                v ? QStringList{QStringLiteral("1,4,100"), QStringLiteral("0,4,100")}
                                  : QStringList{QStringLiteral("1,5,20")},
                                v ? 1 : 3);
        },
        [this](bool) { // macro/m2.bin: gone, or imported whole
            macros.deleteMacroIni(QStringLiteral("m2"));
            macros.importMacro(QStringLiteral("m2"), macroFile);
        },
        [this](bool v) { // gun/gunData.bin
            recoil.save(QStringLiteral("0"), v ? QVariantList{QStringLiteral("M416"), QStringLiteral("L-Click"), 10, 0, 10, 0}
                                               : QVariantList{QStringLiteral("M416"), QStringLiteral("L-Click"), 12, 1, 9, 2});
        },
    };

    Worker() { macros.createMacroIni(QStringLiteral("m1"), 0); }
};

bool snapshot(const QString &to)
{
    QDirIterator it(QStringLiteral("modules"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString copy = to + QLatin1Char('/') + file;
        QDir().mkpath(QFileInfo(copy).path());
        if (!QFile::copy(file, copy))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: save_worker <tree> record <folder> | run <seed>\n");
        return 2;
    }
    qInstallMessageHandler(quiet);
    const QString mode = QString::fromLocal8Bit(argv[2]);
    Worker worker;

    if (mode == QLatin1String("record")) {
        const QString folder = QString::fromLocal8Bit(argv[3]);
        int step = 0;
        if (!snapshot(folder + QStringLiteral("/start")))
            return 1;
        QElapsedTimer clock;
        clock.start();
        for (bool v : {true, false, true}) {
            for (const auto &operation : worker.operations) {
                operation(v);
                if (!snapshot(folder + QLatin1Char('/') + QString::number(++step)))
                    return 1;
            }
        }
        // One line for the test: the operations it recorded.
        std::printf("%d\n", step);
        return 0;
    }

    if (mode == QLatin1String("check")) {
        worker.config.setCurrentProfile(0);
        worker.config.setData(QStringLiteral("mouse/robustValue"), 333);
        worker.config.setGlobalData(QStringLiteral("common/robustValue"), 3);
        const bool synced = worker.config.syncAll();
        const QStringList names{QStringLiteral("m1"), QStringLiteral("checked")};
        NameLists::updataNameList(0, names);
        const bool macroSaved = worker.macros.saveMacroIni(QStringLiteral("m1"), {QStringLiteral("1,7,1")}, 2);
        const bool gunSaved = worker.recoil.save(QStringLiteral("1"), {QStringLiteral("AKM"), QStringLiteral("L-Click"), 1, 2, 3, 4});
        ConfigStore reopened;
        const bool ok = synced && macroSaved && gunSaved
            && reopened.getData(QStringLiteral("mouse/robustValue"), false).toInt() == 333
            && reopened.getGlobalData(QStringLiteral("common/robustValue")).toInt() == 3
            && NameLists::getNameList(0) == QVariantList{names.at(0), names.at(1)}
            && worker.macros.loadMacroIni(QStringLiteral("m1")) == QStringList{QStringLiteral("1,7,1"), QStringLiteral("2")}
            && worker.recoil.record(QStringLiteral("1")).value(2).toInt() == 1;
        if (!ok)
            std::fprintf(stderr, "save_worker: saves after the kills did not all arrive\n");
        return ok ? 0 : 1;
    }

    QRandomGenerator random(QString::fromLocal8Bit(argv[3]).toUInt());
    std::printf("ready\n");
    std::fflush(stdout);
    for (std::size_t i = random.bounded(quint32(worker.operations.size()));; ++i)
        worker.operations[i % worker.operations.size()](random.bounded(2) == 1);
}
