// Files of the data tree (and files the user imports) that are not what they
// should be: a pipe in place of the file, a link to an endless device, a file
// far larger than any the program writes. Every reader returns promptly with
// what it has without the file (factory values, no names, no texts), the
// file is left as it was, writes to it are refused and the user is told, and
// an import of such a file says why it was not taken.
#include "data_tree_fixture.h"

#include "store/config_store.h"
#include "store/language_strings.h"
#include "store/macro_store.h"
#include "store/name_lists.h"
#include "store/recoil_store.h"
#include "store/settings_file_check.h"

#include <QCryptographicHash>
#include <QtTest>

#include <chrono>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What is put at the file's name.
enum class Hostile { Pipe, EndlessDevice, Huge };

// More than the largest file read (1 MiB), and text a reader would take.
QByteArray hugeText()
{
    QByteArray text("[mouse]\n");
    while (text.size() < 3 * 1024 * 1024)
        text += "scrollRate=7\n";
    return text;
}

// The file at a name as a fingerprint: its kind and, for a regular file,
// its content.
QByteArray fingerprint(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return "missing";
    if (S_ISLNK(info.st_mode))
        return "link to " + QFile::symLinkTarget(path).toUtf8();
    if (S_ISFIFO(info.st_mode))
        return "pipe";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "unreadable";
    return "file " + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

void makeHostile(const QString &path, Hostile kind)
{
    QFile::remove(path);
    switch (kind) {
    case Hostile::Pipe:
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        break;
    case Hostile::EndlessDevice:
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    case Hostile::Huge: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray text = hugeText();
        QCOMPARE(file.write(text), text.size());
        break;
    }
    }
}

// Runs work on a thread of its own and waits at most 20 s. A reader stuck in
// opening a pipe is set free by opening the pipe's other end, so the test
// fails instead of hanging.
bool finishesPromptly(const std::function<void()> &work, const QString &pipeToRelease)
{
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) {
        thread.join();
        return true;
    }
    const int fd = ::open(QFile::encodeName(pipeToRelease).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
    thread.detach();
    return false;
}

const QByteArray kMacro("[config]\nindex=0\ntotal=1\nrepeat=1\ndid=-1\n\n[macro]\n0=\"1,B\"\n");

} // namespace

Q_DECLARE_METATYPE(Hostile)

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void readersReturnAndLeaveTheFile_data();
    void readersReturnAndLeaveTheFile();
};

void TestHostileFiles::readersReturnAndLeaveTheFile_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("file"); // relative to the tree's root, or "import" for a file elsewhere
    QTest::addColumn<Hostile>("kind");

    const QList<QPair<QString, QString>> readers{
        {"profile", "modules/setting/p2.bin"},
        {"global configuration", "modules/setting/apConfig.bin"},
        {"name list", "modules/setting/name.bin"},
        {"macro", "modules/macro/Mine.bin"},
        {"recoil data", "modules/gun/gunData.bin"},
        {"language texts", "modules/i18n/English.ini"},
        {"profile import", "import"},
        {"macro import", "import"},
    };
    const QList<QPair<const char *, Hostile>> kinds{
        {"pipe", Hostile::Pipe}, {"link to /dev/zero", Hostile::EndlessDevice}, {"3 MiB", Hostile::Huge}};
    for (const auto &[reader, file] : readers) {
        for (const auto &[name, kind] : kinds)
            QTest::addRow("%s, %s", qPrintable(reader), name) << reader << file << kind;
    }
}

void TestHostileFiles::readersReturnAndLeaveTheFile()
{
    QFETCH(QString, reader);
    QFETCH(QString, file);
    QFETCH(Hostile, kind);

    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    QTemporaryDir elsewhere;
    tree.write("modules/macro/Mine.bin", kMacro);
    const QString path = file == "import" ? elsewhere.filePath("friend.pf") : tree.path(file);
    makeHostile(path, kind);
    if (QTest::currentTestFailed())
        return;
    const QByteArray before = fingerprint(path);
    const QByteArray factoryScrollRate = "3";

    QStringList told; // what the program's user hears of
    QStringList result;
    const auto work = [&] {
        ConfigStore store;
        const auto tell = [&](const QString &f, const QString &problem) { told << QFileInfo(f).fileName() + ": " + problem; };
        store.setWriteFailureHandler(tell);
        store.setImportFailureHandler(tell);
        ScriptedChooser chooser;
        chooser.answer = path;
        if (reader == "profile") {
            store.setCurrentProfile(1);
            result << store.getData("mouse/scrollRate", false).toString();
            store.setData("mouse/scrollRate", 12);
            store.syncAll();
        } else if (reader == "global configuration") {
            result << store.getGlobalData("common/deviceCount").toString();
            store.setGlobalData("common/language", "English");
            store.syncAll();
        } else if (reader == "name list") {
            result << (NameLists::getNameList(2).isEmpty() ? "no names" : "names");
            NameLists::updataNameList(2, {"Mine", "Yours"}, &store.writeFailures());
        } else if (reader == "macro") {
            MacroStore macros(store);
            result << macros.loadMacroIni("Mine").join("|");
            macros.saveMacroIni("Mine", {"1,A", "2,A"}, 3);
        } else if (reader == "recoil data") {
            RecoilStore recoil(&store.writeFailures());
            result << recoil.keys().join("|");
            recoil.save("4", {"UNP9", "L-Click", 9, 0, 12, 3});
        } else if (reader == "language texts") {
            result << LanguageStrings::read("main", "English").join("|");
        } else if (reader == "profile import") {
            result << (store.loadProfile(2, chooser) ? "imported" : "not imported");
        } else if (reader == "macro import") {
            MacroStore macros(store);
            macros.importMacro("Theirs", chooser);
            result << (macros.exists("Theirs") ? "imported" : "not imported");
        }
    };
    QVERIFY2(finishesPromptly(work, path), "the reader did not return within 20 s");

    // What each reader gives without the file.
    const QMap<QString, QString> expected{
        {"profile", factoryScrollRate},
        {"global configuration", "2"},
        {"name list", "no names"},
        {"macro", "0"}, // no actions, no repeat
        {"recoil data", ""},
        {"language texts", ""},
        {"profile import", "not imported"},
        {"macro import", "not imported"},
    };
    QCOMPARE(result.value(0), expected.value(reader));
    QCOMPARE(fingerprint(path), before);
    if (reader == "language texts")
        return; // read only: nothing to tell
    QVERIFY2(told.size() == 1, qPrintable(told.join('\n')));
    // A file of the tree that is a link is refused as a link, whatever it
    // leads to; an import follows the user's link.
    const bool refusedAsLink = kind == Hostile::EndlessDevice && file != "import";
    const QString why = kind == Hostile::Huge ? "larger than"
                      : refusedAsLink        ? "the file is a symbolic link"
                                             : "not a regular file";
    QVERIFY2(told.first().startsWith(QFileInfo(path).fileName() + ": " + why), qPrintable(told.first()));
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
