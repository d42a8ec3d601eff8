// The tray's menu and notices and the busy overlay speak the language the
// program runs in: the stored one, or with none stored the locale's.
#include "scene_fixture.h"

#include "app/widget.h"
#include "view/my_qquick_view.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QtTest>

namespace {

// The widget with its tray notices recorded instead of shown.
class RecordingWidget final : public Widget
{
public:
    // Each notice is kept as its title and text joined by a bar, so a whole notice compares as one
    // string, for example "Info|Detect Device".
    QStringList notices;
    void showTrayNotice(const QString &title, const QString &text) override { notices << title + QLatin1Char('|') + text; }
};

// Sets LC_ALL for the life of the object.
class LocaleScope
{
public:
    // Records whether LC_ALL existed, and its value, before overwriting it, so the destructor can
    // tell a variable that was unset from one that was set to empty.
    explicit LocaleScope(const QString &locale)
        : m_had(qEnvironmentVariableIsSet("LC_ALL"))
        , m_saved(qgetenv("LC_ALL"))
    {
        qputenv("LC_ALL", locale.toUtf8());
    }
    ~LocaleScope()
    {
        // Puts back the earlier value, or removes the variable if there was none, so later rows
        // and tests see the environment as it was.
        if (m_had)
            qputenv("LC_ALL", m_saved);
        else
            qunsetenv("LC_ALL");
    }
    // Copying is forbidden because two objects would each restore LC_ALL when destroyed.
    LocaleScope(const LocaleScope &) = delete;
    LocaleScope &operator=(const LocaleScope &) = delete;

private:
    bool m_had;
    QByteArray m_saved;
};

} // namespace

class TestTrayTexts : public QObject
{
    Q_OBJECT
private slots:
    void trayAndBusyTextsFollowTheLanguage_data();
    void trayAndBusyTextsFollowTheLanguage();
};

void TestTrayTexts::trayAndBusyTextsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("stored"); // empty: no language stored
    QTest::addColumn<QString>("locale");
    // "language" is the name the program must choose and write back. The four text columns are
    // what the tray's quit entry, the detection notice, the write-failure notice and the busy
    // overlay must show.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("quit");
    QTest::addColumn<QString>("detected");
    QTest::addColumn<QString>("notSaved");
    QTest::addColumn<QString>("busy");

    const QString zhQuit = QStringLiteral("退出 (&Q)");
    const QString zhDetected = QStringLiteral("提示|检测到设备");
    const QString zhNotSaved = QStringLiteral("未保存|p1.bin 无法保存：disk full。");
    const QString zhBusy = QStringLiteral("加载中 ......");
    const QString enQuit = QStringLiteral("Quit (&Q)");
    const QString enDetected = QStringLiteral("Info|Detect Device");
    const QString enNotSaved = QStringLiteral("Not saved|p1.bin could not be saved: disk full.");
    const QString enBusy = QStringLiteral("LOADING ......");

    // In the first two rows a stored language wins over the locale. In the last two nothing is
    // stored, so the locale decides: zh_CN gives ChineseSimplified and en_US gives English.
    QTest::newRow("Chinese stored, English locale")
        << "ChineseSimplified" << "en_US.UTF-8" << "ChineseSimplified" << zhQuit << zhDetected << zhNotSaved << zhBusy;
    QTest::newRow("English stored, Chinese locale")
        << "English" << "zh_CN.UTF-8" << "English" << enQuit << enDetected << enNotSaved << enBusy;
    QTest::newRow("none stored, Chinese locale")
        << QString() << "zh_CN.UTF-8" << "ChineseSimplified" << zhQuit << zhDetected << zhNotSaved << zhBusy;
    QTest::newRow("none stored, English locale")
        << QString() << "en_US.UTF-8" << "English" << enQuit << enDetected << enNotSaved << enBusy;
}

void TestTrayTexts::trayAndBusyTextsFollowTheLanguage()
{
    QFETCH(QString, stored);
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QString, quit);
    QFETCH(QString, detected);
    QFETCH(QString, notSaved);
    QFETCH(QString, busy);

    // The scope is created before the fixture boots the program, so the locale is in place when
    // the language is chosen, and it outlives fx.
    LocaleScope scope(locale);
    SceneFixture fx;
    QVERIFY(fx.isValid());
    // When nothing is to be stored, the language line is cut from the global file's raw text so
    // that no key remains at all. QByteArray::replace removes only that exact line with its
    // newline.
    if (stored.isEmpty()) {
        QByteArray config = fx.bytes(QString::fromLatin1(SceneFixture::kGlobal));
        config.replace("language=ChineseSimplified\n", "");
        QVERIFY(fx.write(QString::fromLatin1(SceneFixture::kGlobal), config));
    } else {
        fx.setValue(QString::fromLatin1(SceneFixture::kGlobal), QStringLiteral("common/language"), stored);
    }
    // The mouse is plugged in before boot so the detection notice is raised during start-up and
    // becomes notices[0].
    QVERIFY(fx.plugMouse(QStringLiteral("553")));
    RecordingWidget *widget = nullptr;
    // The factory gives ownership of the widget to the fixture and keeps only a raw pointer here,
    // which stays valid while fx lives.
    QVERIFY(fx.boot([&widget] {
        auto made = std::make_unique<RecordingWidget>();
        widget = made.get();
        return made;
    }));

    // The choice is kept for the next start.
    QCOMPARE(fx.value(QString::fromLatin1(SceneFixture::kGlobal), QStringLiteral("common/language")).toString(), language);
    // The scene must report the same choice as the stored file.
    QCOMPARE(fx.scene("language").toString(), language);

    // The notice of the mouse found comes before the scene loads its texts.
    QCOMPARE(widget->notices.value(0), detected);

    QVERIFY(widget->trayIcon() && widget->trayIcon()->contextMenu());
    // From the bottom: Quit, a separator, the pause of the automatic
    // profiles, a separator, the profiles.
    const QList<QAction *> actions = widget->trayIcon()->contextMenu()->actions();
    // The menu is checked from its end, so at least four actions must exist before indexing at
    // size() - 4.
    QVERIFY(actions.size() >= 4);
    QCOMPARE(actions.last()->objectName(), QStringLiteral("trayQuit"));
    QCOMPARE(actions.last()->text(), quit);
    QVERIFY(actions.at(actions.size() - 2)->isSeparator());
    QCOMPARE(actions.at(actions.size() - 3)->objectName(), QStringLiteral("trayPauseAutomatic"));
    QCOMPARE(actions.at(actions.size() - 3)->text(),
             language == QLatin1String("English") ? QStringLiteral("Pause automatic profiles")
                                                  : QStringLiteral("暂停自动切换配置"));
    QVERIFY(actions.at(actions.size() - 4)->isSeparator());

    // Earlier notices are dropped so the comparison sees only the one raised by the write failure.
    // The full path is emitted, but the expected notice names only p1.bin.
    widget->notices.clear();
    emit widget->view()->writeFailed(QStringLiteral("./modules/setting/p1.bin"), QStringLiteral("disk full"));
    QCOMPARE(widget->notices, QStringList{notSaved});

    // The overlay's text is read from the last child item that has a text property, and it must
    // equal the busy column.
    QObject *overlay = fx.find("protectUIItem");
    QVERIFY(overlay);
    QString shown;
    for (QQuickItem *child : qobject_cast<QQuickItem *>(overlay)->childItems()) {
        if (child->property("text").isValid())
            shown = child->property("text").toString();
    }
    QCOMPARE(shown, busy);
}

// QTEST_MAIN creates the application object and runs every private slot, running each data-driven
// slot once per row.
QTEST_MAIN(TestTrayTexts)
#include "tst_tray_texts.moc"
