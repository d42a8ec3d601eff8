// Where this user's sockets and lock files live: the runtime folder when it
// is the user's own, else a private folder below the cache folder, never a
// folder other users can write to; and every socket path fits sun_path.
#include "local_peer.h"
#include "notice_channel.h"
#include "socket_location.h"
#include "socket_place_fixture.h"

#include <QRegularExpression>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// This is the name of the private folder made below the cache folder. Its 20 characters are
// subtracted when lengthLimit pads the cache folder.
const QString kPrivateFolder = QStringLiteral("quilla-mouse-runtime");
// The socket name used throughout. At 46 bytes it just fits behind a 60-byte folder and its slash.
const QString kName = QStringLiteral("org.quilla.MouseConfig.notice-0123456789abcdef");

// Test rows carry these values in int columns, and each test casts them back before switching.
enum Runtime { OwnPrivate, OwnReadable, Unset, Empty, Relative, Missing, WritableByAll, OfTestUser };
enum Cache { CacheSet, CacheFromHome, CacheRelative };
enum Private { Absent, CacheMissing, OpenToOthers, Link, OwnedByTestUser, PlainFile };

// Folds the permission bits, in octal, and the owner into one string so that a single QCOMPARE
// shows both on failure. For example, mode 0700 owned by uid 1000 gives "700 uid 1000".
QString expectedMode(const QString &path)
{
    mode_t mode = 0;
    uid_t owner = 0;
    if (!SocketPlaceFixture::inspect(path, &mode, &owner))
        return QStringLiteral("missing");
    return QString::number(mode, 8) + QStringLiteral(" uid ") + QString::number(owner);
}

// A folder below the fixture whose full path is exactly `length` bytes.
QString folderOfLength(const SocketPlaceFixture &fx, const QString &stem, int length)
{
    const QString base = fx.path(stem);
    return base + QString(length - int(QFile::encodeName(base).size()), QLatin1Char('x'));
}

} // namespace

class TestSocketLocation : public QObject
{
    Q_OBJECT

private slots:
    void folderChoice_data();
    void folderChoice();
    void privateFolderChecks_data();
    void privateFolderChecks();
    void lengthLimit_data();
    void lengthLimit();
};

void TestSocketLocation::folderChoice_data()
{
    QTest::addColumn<int>("runtime");
    QTest::addColumn<int>("cache");
    QTest::addColumn<QString>("expected"); // the folder, below the fixture

    const QString cached = QStringLiteral("cache/") + kPrivateFolder;
    const QString homeCached = QStringLiteral("home/.cache/") + kPrivateFolder;
    // The runtime folder is used only when it exists, is absolute and owned by this user, and
    // others cannot write to it. Every other runtime case falls back to the private folder below
    // the cache folder.
    QTest::newRow("own runtime folder") << int(OwnPrivate) << int(CacheSet) << QStringLiteral("run");
    QTest::newRow("own runtime folder others may read") << int(OwnReadable) << int(CacheSet) << QStringLiteral("run");
    QTest::newRow("runtime unset") << int(Unset) << int(CacheSet) << cached;
    QTest::newRow("runtime empty") << int(Empty) << int(CacheSet) << cached;
    QTest::newRow("runtime relative") << int(Relative) << int(CacheSet) << cached;
    QTest::newRow("runtime missing") << int(Missing) << int(CacheSet) << cached;
    QTest::newRow("runtime writable by everyone") << int(WritableByAll) << int(CacheSet) << cached;
    QTest::newRow("runtime of another user") << int(OfTestUser) << int(CacheSet) << cached;
    // Without a usable cache variable, the cache folder is .cache below HOME. This is why every
    // row makes and sets a home folder.
    QTest::newRow("cache unset: below HOME") << int(Unset) << int(CacheFromHome) << homeCached;
    QTest::newRow("cache relative: below HOME") << int(Unset) << int(CacheRelative) << homeCached;
}

void TestSocketLocation::folderChoice()
{
    QFETCH(int, runtime);
    QFETCH(int, cache);
    QFETCH(QString, expected);

    SocketPlaceFixture fx;
    QVERIFY(fx.isValid());
    switch (Runtime(runtime)) {
    case OwnPrivate: fx.setRuntime(fx.makeFolder(QStringLiteral("run"))); break;
    case OwnReadable: fx.setRuntime(fx.makeFolder(QStringLiteral("run"), 0755)); break;
    case Unset: fx.setRuntime(QString()); break;
    // An empty value is kept distinct from an unset one, and both must fall back.
    case Empty: fx.setRuntime(QStringLiteral("")); break;
    case Relative: fx.setRuntime(QStringLiteral("run")); break;
    case Missing: fx.setRuntime(fx.path(QStringLiteral("run"))); break;
    // Mode 01777 is writable by everyone even with the sticky bit set, so this folder must be
    // refused.
    case WritableByAll: fx.setRuntime(fx.makeFolder(QStringLiteral("run"), 01777)); break;
    case OfTestUser: {
        const std::optional<uid_t> user = SocketPlaceFixture::testUser();
        if (!user)
            QSKIP("needs root and QM_TEST_USER to make a folder of another user");
        const QString folder = fx.makeFolder(QStringLiteral("run"));
        // A gid of -1 leaves the group unchanged, so only the owner moves to the test user.
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), *user, gid_t(-1)), 0);
        fx.setRuntime(folder);
        break;
    }
    }
    fx.makeFolder(QStringLiteral("home"));
    fx.setHome(fx.path(QStringLiteral("home")));
    switch (Cache(cache)) {
    case CacheSet: fx.setCache(fx.makeFolder(QStringLiteral("cache"))); break;
    case CacheFromHome: fx.setCache(QString()); break;
    case CacheRelative: fx.setCache(QStringLiteral("cache")); break;
    }

    const QString folder = fx.path(expected);
    QCOMPARE(userSocketPath(QStringLiteral("org.quilla.MouseConfig-test")),
             folder + QStringLiteral("/org.quilla.MouseConfig-test"));
    // Only a private folder is checked for mode 0700 and this user's ownership. A runtime folder
    // of mode 0755 is accepted as it is.
    if (expected.endsWith(kPrivateFolder))
        QCOMPARE(expectedMode(folder), QStringLiteral("700 uid ") + QString::number(::getuid()));
}

void TestSocketLocation::privateFolderChecks_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("logged"); // a debug line that says why

    // A missing folder is made, and a folder open to others is closed down to 0700 and logged. A
    // link, a folder of another user or a plain file in that place makes the path empty.
    QTest::newRow("absent: made 0700") << int(Absent) << true << QString();
    // The private folder must be made together with its missing cache parent.
    QTest::newRow("cache folder absent too") << int(CacheMissing) << true << QString();
    QTest::newRow("open to others: made 0700") << int(OpenToOthers) << true << QStringLiteral("made private");
    QTest::newRow("a link to an own folder") << int(Link) << false << QStringLiteral("is a link");
    QTest::newRow("owned by another user") << int(OwnedByTestUser) << false << QStringLiteral("belongs to user");
    QTest::newRow("a plain file") << int(PlainFile) << false << QStringLiteral("is not a folder");
}

void TestSocketLocation::privateFolderChecks()
{
    QFETCH(int, state);
    QFETCH(bool, usable);
    QFETCH(QString, logged);

    SocketPlaceFixture fx;
    QVERIFY(fx.isValid());
    fx.setRuntime(QString());
    QString cache = fx.makeFolder(QStringLiteral("cache"));
    if (state == CacheMissing)
        cache = fx.path(QStringLiteral("n/c")); // short enough for the whole name
    fx.setCache(cache);
    const QString folder = cache + QLatin1Char('/') + kPrivateFolder;
    const QString elsewhere = fx.makeFolder(QStringLiteral("elsewhere"));
    switch (Private(state)) {
    case Absent:
    case CacheMissing:
        break;
    case OpenToOthers:
        fx.makeFolder(QStringLiteral("cache/") + kPrivateFolder, 0777);
        break;
    case Link:
        // A symbolic link named like the private folder points at an owned folder. It must be
        // refused rather than followed.
        QVERIFY(QFile::link(elsewhere, folder));
        break;
    case OwnedByTestUser: {
        const std::optional<uid_t> user = SocketPlaceFixture::testUser();
        if (!user)
            QSKIP("needs root and QM_TEST_USER to make a folder of another user");
        fx.makeFolder(QStringLiteral("cache/") + kPrivateFolder);
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), *user, gid_t(-1)), 0);
        break;
    }
    case PlainFile: {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        break;
    }
    }
    // The fragment is escaped so it matches literally anywhere in the debug line. If the line is
    // never logged, the test fails.
    if (!logged.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(logged)));

    const QString path = userSocketPath(kName);
    if (usable) {
        QCOMPARE(path, folder + QLatin1Char('/') + kName);
        QCOMPARE(expectedMode(folder), QStringLiteral("700 uid ") + QString::number(::getuid()));
    } else {
        // No private place: no socket and no lock anywhere else either.
        QCOMPARE(path, QString());
        // For the link case, this proves nothing was created in the folder the link points to.
        QVERIFY(QDir(elsewhere).isEmpty());
    }
}

void TestSocketLocation::lengthLimit_data()
{
    QTest::addColumn<int>("runtimeLength"); // 0: unset
    QTest::addColumn<int>("privateLength"); // of the private folder below the cache folder
    QTest::addColumn<QString>("place");     // "runtime", "private" or "" (nowhere)
    QTest::addColumn<bool>("fullName");

    // kName is 46 bytes; sun_path holds 107 of them and a zero.
    QTest::newRow("runtime: the name just fits") << 60 << 60 << "runtime" << true;
    QTest::newRow("runtime: one byte too long, short name") << 61 << 60 << "runtime" << false;
    // At 95 bytes no name fits behind the runtime folder, so the 60-byte private folder is used
    // instead.
    QTest::newRow("runtime: no name fits, private folder") << 95 << 60 << "private" << true;
    QTest::newRow("private: the name just fits") << 0 << 60 << "private" << true;
    QTest::newRow("private: one byte too long, short name") << 0 << 61 << "private" << false;
    QTest::newRow("private: long folder, short name") << 0 << 85 << "private" << false;
    // A 100-byte private folder leaves too little room for any name, and no other place remains,
    // so the path is empty.
    QTest::newRow("private: no name fits") << 0 << 100 << "" << false;
}

void TestSocketLocation::lengthLimit()
{
    QFETCH(int, runtimeLength);
    QFETCH(int, privateLength);
    QFETCH(QString, place);
    QFETCH(bool, fullName);

    SocketPlaceFixture fx;
    QVERIFY(fx.isValid());
    QString runtime;
    if (runtimeLength > 0) {
        runtime = folderOfLength(fx, QStringLiteral("run"), runtimeLength);
        QDir().mkpath(runtime);
        // Owner-only permissions make the padded runtime folder count as the user's own.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    fx.setRuntime(runtime);
    // The private folder's name is fixed: pad the cache folder above it.
    const QString cache = folderOfLength(fx, QStringLiteral("c"), privateLength - int(kPrivateFolder.size()) - 1);
    fx.setCache(cache);
    const QString folder = place == QLatin1String("runtime") ? runtime : cache + QLatin1Char('/') + kPrivateFolder;

    const QString path = userSocketPath(kName);
    if (place.isEmpty()) {
        QCOMPARE(path, QString());
        return;
    }
    QVERIFY2(QFile::encodeName(path).size() <= kMaxSocketPathBytes, qPrintable(path));
    QVERIFY2(path.startsWith(folder + QLatin1Char('/')), qPrintable(path));
    // fullName rows expect the plain name. The others only require some other name in the same
    // folder.
    QCOMPARE(path == folder + QLatin1Char('/') + kName, fullName);
    // Short or not, a name stays the same from one call to the next and
    // differs from the names of other sockets.
    QCOMPARE(userSocketPath(kName), path);
    QVERIFY(userSocketPath(kName + QLatin1Char('2')) != path);

    // The program's own sockets: both fit, both in the same folder, distinct.
    const QString instance = LocalPeer(QStringLiteral("test-length")).socketPath();
    const QString notice = defaultNoticeSocketPath();
    for (const QString &socket : {instance, notice}) {
        QVERIFY2(QFile::encodeName(socket).size() <= kMaxSocketPathBytes, qPrintable(socket));
        QVERIFY2(socket.startsWith(folder + QLatin1Char('/')), qPrintable(socket));
    }
    QVERIFY(instance != notice);
}

QTEST_GUILESS_MAIN(TestSocketLocation)
#include "tst_socket_location.moc"
