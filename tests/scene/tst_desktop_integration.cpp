// How the program meets the Linux desktop, in the real scene on one booted
// window: the file dialogs of imports and exports are readable (not under
// the window's transparent style sheet) and still hand the chosen path back;
// the help menu opens the installed user guide by default, names the
// program's version and says so when nothing could open its address; the
// system settings page says where each pointer setting takes effect with
// the GNOME and the X11 backends, and shows a line when the desktop did not
// take a setting.
#include "scene_fixture.h"

#include "platform/pointer_settings_gsettings.h"
#include "platform/pointer_settings_linux.h"
#include "view/dialog_file_chooser.h"
#include "view/help_guide.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

namespace {

// The X server's pointer acceleration as a stand-in that refuses while told to.
class StandInAccel final : public PointerAccelControl
{
public:
    explicit StandInAccel(const bool *refuse) : m_refuse(refuse) {}
    std::optional<PointerAccel> accel() const override { return m_accel; }
    bool setAccelFactor(int numerator, int denominator) override
    {
        if (*m_refuse)
            return false;
        m_accel.numerator = numerator;
        m_accel.denominator = denominator;
        return true;
    }

private:
    const bool *m_refuse;
    PointerAccel m_accel;
};

class KeptWheel final : public WheelScrollTarget
{
public:
    bool setWheelScroll(const WheelScroll &scroll) override
    {
        m_scroll = scroll;
        return true;
    }
    std::optional<WheelScroll> wheelScroll() const override { return m_scroll; }

private:
    std::optional<WheelScroll> m_scroll;
};

// WCAG contrast ratio of two colours (1 to 21).
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The style sheets that reach a widget: its own, its parents' and the
// application's.
QStringList sheetsReaching(const QWidget *widget)
{
    QStringList sheets;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (!w->styleSheet().isEmpty())
            sheets << w->objectName() + QLatin1String(": ") + w->styleSheet();
    }
    if (!qApp->styleSheet().isEmpty())
        sheets << QLatin1String("application: ") + qApp->styleSheet();
    return sheets;
}

// The chooser's dialog while it exists (shown or not).
QFileDialog *fileDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(DialogFileChooser::kDialogName))
            return qobject_cast<QFileDialog *>(widget);
    }
    return nullptr;
}

} // namespace

class TestDesktopIntegration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase() { m_fx.reset(); }
    void fileDialogIsReadableAndAnswers();
    void guideIsFoundBesideAnInstalledProgram();
    void helpOpensTheInstalledGuideByDefault();
    void helpNamesTheProgramVersion();
    void helpThatCannotOpenSaysSo();
    void systemPageSaysWhereSettingsApply_data();
    void systemPageSaysWhereSettingsApply();
    void systemPageShowsSettingsNotApplied();

private:
    bool openSystemPage();
    QString shownText(const char *section, const char *textName) const;
    QQuickItem *systemItem(const char *name) const
    {
        return SceneFixture::findItem(m_fx->quickItem("systemSettingMain"), name);
    }

    std::unique_ptr<SceneFixture> m_fx;
    QTemporaryDir m_outside;
};

void TestDesktopIntegration::initTestCase()
{
    m_fx = std::make_unique<SceneFixture>();
    QVERIFY(m_fx->isValid());
    // Pictures of the file dialog in English are taken with
    // QM_DESKTOP_SHOTS_LANGUAGE=English (only that test function applies).
    if (qEnvironmentVariable("QM_DESKTOP_SHOTS_LANGUAGE") == QLatin1String("English"))
        m_fx->setValue(QString::fromLatin1(SceneFixture::kGlobal), QStringLiteral("common/language"),
                       QStringLiteral("English"));
    QVERIFY(m_fx->bootShown(QStringLiteral("553")));
    QVERIFY(m_outside.isValid());
}

void TestDesktopIntegration::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
}

QString TestDesktopIntegration::shownText(const char *section, const char *textName) const
{
    return m_fx->text(section, textName);
}

bool TestDesktopIntegration::openSystemPage()
{
    QObject *page = m_fx->find("systemSettingMain");
    if (page && page->property("visible").toBool())
        return true;
    m_fx->click(m_fx->item("systemSettingEntry"));
    return QTest::qWaitFor([this] { return m_fx->find("systemSettingMain")->property("visible").toBool(); }, 3000);
}

// The export's save dialog is a window of its own: no style sheet of the
// program's window reaches it, its palette gives text that stands out from
// its backgrounds, and it draws its background opaque in that palette; its
// buttons speak the program's language. The name typed in it is where the
// profile is written. QM_DESKTOP_SHOTS names a folder for a picture of it.
void TestDesktopIntegration::fileDialogIsReadableAndAnswers()
{
    SceneFixture &fx = *m_fx;
    QVERIFY(!fx.widget()->styleSheet().isEmpty()); // the window's own look stays
    fx.view()->setFileChooser(std::make_unique<DialogFileChooser>(fx.view()));
    const QString target = m_outside.filePath(QStringLiteral("exported-profile.ini"));

    QStringList sheets{QStringLiteral("<dialog never seen>")};
    QList<double> ratios;
    QColor corner;
    QColor window;
    QStringList buttonTexts;
    const bool chinese = fx.value(QString::fromLatin1(SceneFixture::kGlobal), QStringLiteral("common/language"))
                         == QStringLiteral("ChineseSimplified");
    bool accepted = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        QFileDialog *dialog = fileDialog();
        if (!dialog)
            return;
        if (accepted)
            return;
        if (!dialog->isVisible())
            return;
        accepted = true;
        sheets = sheetsReaching(dialog);
        auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (nameField)
            sheets << sheetsReaching(nameField);
        const QPalette palette = dialog->palette();
        ratios << contrast(palette.color(QPalette::Text), palette.color(QPalette::Base))
               << contrast(palette.color(QPalette::WindowText), palette.color(QPalette::Window))
               << contrast(palette.color(QPalette::ButtonText), palette.color(QPalette::Button));
        if (nameField) {
            const QPalette field = nameField->palette();
            ratios << contrast(field.color(QPalette::Text), field.color(QPalette::Base));
        }
        if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
            for (QAbstractButton *button : buttons->buttons())
                buttonTexts << button->text();
        window = palette.color(QPalette::Window);
        corner = dialog->grab().toImage().pixelColor(2, dialog->height() / 2);
        if (const QString shots = qEnvironmentVariable("QM_DESKTOP_SHOTS"); !shots.isEmpty()) {
            dialog->resize(1024, 640);
            dialog->grab().save(QDir(shots).filePath(chinese ? QStringLiteral("file-dialog-zh.png")
                                                             : QStringLiteral("file-dialog-en.png")));
        }
        // Typed as a user would: selectFile() leaves the name field alone
        // while it has the focus, which it has once the dialog is active.
        dialog->setDirectory(QFileInfo(target).path());
        if (nameField)
            nameField->setText(QFileInfo(target).fileName());
        else
            dialog->selectFile(target);
        // Queued: accepting inside this handler can leave the dialog's loop
        // running.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    poll.start();
    fx.view()->saveProfile(0);
    poll.stop();
    fx.view()->setFileChooser(std::make_unique<AnsweringChooser>(&fx.fileAnswer));

    QVERIFY(accepted);
    QCOMPARE(sheets, QStringList());
    QCOMPARE(ratios.size(), 4);
    for (double ratio : ratios)
        QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
    QCOMPARE(corner.alpha(), 255);
    QCOMPARE(corner.rgb(), window.rgb());
    // Qt's own texts in the program's language.
    QVERIFY2(buttonTexts.join(QLatin1Char(' ')).contains(chinese ? QStringLiteral("保存") : QStringLiteral("Save")),
             qPrintable(buttonTexts.join(", ")));
    QVERIFY(QFileInfo(target).isFile());
    QVERIFY(QSettings(target, QSettings::IniFormat).contains(QStringLiteral("mouse/reportRate")));
}

// An installed copy: the executable in <prefix>/lib/quilla-mouse, the guide
// in the documentation folder the build was configured with (by default
// <prefix>/share/doc/quilla-mouse); it wins over the source tree's.
void TestDesktopIntegration::guideIsFoundBesideAnInstalledProgram()
{
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    const QString program = prefix.filePath(QStringLiteral(QM_INSTALL_LIBDIR));
    const QString guide = prefix.filePath(QStringLiteral(QM_INSTALL_DOCDIR "/README.md"));
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(QFileInfo(guide).path()));
    QCOMPARE(HelpGuide::guideFile(program), QStringLiteral(QM_SOURCE_DIR "/README.md"));
    QFile file(guide);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(HelpGuide::guideFile(program), guide);
    // A stored address is kept; none stored gives the guide.
    QCOMPARE(HelpGuide::addressOf(QVariant(), QStringLiteral("file:///g")), QStringLiteral("file:///g"));
    QCOMPARE(HelpGuide::addressOf(QStringLiteral("https://example.org/help"), QStringLiteral("file:///g")),
             QStringLiteral("https://example.org/help"));
}

// With no address in the configuration the help menu's first entry is the
// user guide (a build tree has it in the sources), and choosing it hands
// that file to the desktop.
void TestDesktopIntegration::helpOpensTheInstalledGuideByDefault()
{
    SceneFixture &fx = *m_fx;
    QVERIFY(!fx.value(QString::fromLatin1(SceneFixture::kGlobal), QStringLiteral("common/url")).isValid());
    const QString guide = QUrl::fromLocalFile(QStringLiteral(QM_SOURCE_DIR "/README.md")).toString();
    QCOMPARE(HelpGuide::guideAddress(), guide);
    QCOMPARE(fx.scene("url").toString(), guide);
    fx.find("askMenu")->setProperty("visible", true);
    QQuickItem *row = fx.item("askRow0");
    QVERIFY(row);
    QCOMPARE(SceneFixture::findItem(row, "askText")->property("text").toString(), guide);

    QList<QUrl> opened;
    setViewHelpOpener(*fx.view(), [&opened](const QUrl &url) { opened << url; return true; });
    fx.click(row);
    QCOMPARE(opened, QList<QUrl>{QUrl(guide)});
    QVERIFY(!fx.find("askMenu")->property("visible").toBool());
    QVERIFY(!fx.find("helpNotOpenedNotice")->property("visible").toBool());
}

void TestDesktopIntegration::helpNamesTheProgramVersion()
{
    SceneFixture &fx = *m_fx;
    fx.find("askMenu")->setProperty("visible", true);
    QQuickItem *row = fx.item("askRow1");
    QVERIFY(row);
    const QString shown = SceneFixture::findItem(row, "askText")->property("text").toString();
    QCOMPARE(shown, shownText("help", "version").arg(QStringLiteral(QM_PROJECT_VERSION)));
    QCOMPARE(shown, QStringLiteral("版本 " QM_PROJECT_VERSION));
    QCOMPARE(fx.view()->programVersion(), QStringLiteral(QM_PROJECT_VERSION));
    fx.find("askMenu")->setProperty("visible", false);
}

// A desktop without a browser: the opener fails, and a notice names the
// address; Close takes it away.
void TestDesktopIntegration::helpThatCannotOpenSaysSo()
{
    SceneFixture &fx = *m_fx;
    int attempts = 0;
    setViewHelpOpener(*fx.view(), [&attempts](const QUrl &) { ++attempts; return false; });
    fx.call(fx.root(), "askMenuCmd", {0});
    QCOMPARE(attempts, 1);
    QQuickItem *notice = fx.quickItem("helpNotOpenedNotice");
    QVERIFY(notice);
    QTRY_VERIFY(notice->isVisible());
    const QString address = fx.scene("url").toString();
    QCOMPARE(SceneFixture::findItem(notice, "helpNotOpenedTitle")->property("text").toString(),
             QStringLiteral("无法打开帮助"));
    QCOMPARE(SceneFixture::findItem(notice, "helpNotOpenedText")->property("text").toString(),
             shownText("help", "notOpened").arg(address));
    QVERIFY(SceneFixture::findItem(notice, "helpNotOpenedText")->property("text").toString().contains(address));
    fx.click(SceneFixture::findItem(notice, "helpNotOpenedClose"));
    QTRY_VERIFY(!notice->isVisible());
    setViewHelpOpener(*fx.view(), {});
}

void TestDesktopIntegration::systemPageSaysWhereSettingsApply_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QByteArray>("speed");
    QTest::addColumn<QByteArray>("doubleClick");
    QTest::addColumn<QByteArray>("wheel");
    QTest::newRow("GNOME") << "gnome" << QByteArray("appliesDesktop") << QByteArray("appliesDesktop")
                           << QByteArray("appliesProgram");
    QTest::newRow("other X11 desktop") << "x11" << QByteArray("appliesAcceleration") << QByteArray("appliesNowhere")
                                       << QByteArray("appliesProgram");
    QTest::newRow("none") << "none" << QByteArray("appliesNowhere") << QByteArray("appliesNowhere")
                          << QByteArray("appliesNowhere");
}

void TestDesktopIntegration::systemPageSaysWhereSettingsApply()
{
    QFETCH(QString, backend);
    QFETCH(QByteArray, speed);
    QFETCH(QByteArray, doubleClick);
    QFETCH(QByteArray, wheel);
    SceneFixture &fx = *m_fx;
    static const bool accept = false;
    if (backend == QLatin1String("gnome")) {
        std::unique_ptr<GnomeMouseSettings> gnome = GnomeMouseSettings::open();
        if (!gnome)
            QSKIP("the GSettings schema org.gnome.desktop.peripherals.mouse is not installed");
        setViewPointerSettings(*fx.view(), std::make_unique<LinuxPointerSettings>(std::move(gnome), nullptr, nullptr,
                                                                                  std::make_unique<KeptWheel>()));
    } else if (backend == QLatin1String("x11")) {
        setViewPointerSettings(*fx.view(), std::make_unique<LinuxPointerSettings>(
                                               nullptr, std::make_unique<StandInAccel>(&accept), nullptr,
                                               std::make_unique<KeptWheel>()));
    } else {
        setViewPointerSettings(*fx.view(), std::make_unique<LinuxPointerSettings>(nullptr, nullptr, nullptr, nullptr));
    }
    QVERIFY(openSystemPage());
    const auto appliesOf = [this](const char *section) {
        return SceneFixture::findItem(systemItem(section), "appliesTo")->property("text").toString();
    };
    QCOMPARE(appliesOf("mouseSpeedSection"), shownText("systemSetting", speed.constData()));
    QCOMPARE(appliesOf("doubleClickSection"), shownText("systemSetting", doubleClick.constData()));
    QCOMPARE(systemItem("wheelAppliesTo")->property("text").toString(), shownText("systemSetting", wheel.constData()));
    // Chinese here, as configured; every text its own.
    QVERIFY(!appliesOf("mouseSpeedSection").isEmpty());
    QVERIFY(!systemItem("pointerNotApplied")->isVisible());
}

// A backend that refuses the pointer speed: the page's restore applies all
// three settings and a line names the one not taken; a later apply that
// is taken removes it. A setting this desktop has no place for is said by
// its "applies to" text, not by the line.
void TestDesktopIntegration::systemPageShowsSettingsNotApplied()
{
    SceneFixture &fx = *m_fx;
    bool refuse = true;
    setViewPointerSettings(*fx.view(), std::make_unique<LinuxPointerSettings>(
                                           nullptr, std::make_unique<StandInAccel>(&refuse), nullptr,
                                           std::make_unique<KeptWheel>()));
    QVERIFY(openSystemPage());
    QQuickItem *line = systemItem("pointerNotApplied");
    QVERIFY(line);
    QVERIFY(!line->isVisible());
    fx.click(systemItem("systemRestore"));
    QTRY_VERIFY(line->isVisible());
    QCOMPARE(line->property("text").toString(),
             shownText("systemSetting", "notApplied").arg(shownText("systemSetting", "mouseSpeed")));
    QCOMPARE(line->property("text").toString(), QStringLiteral("桌面未能应用：指针速度"));

    refuse = false;
    fx.click(systemItem("systemRestore"));
    QTRY_VERIFY(!line->isVisible());
    setViewPointerSettings(*fx.view(), std::make_unique<RecordingPointerSettings>(&fx.pointer));
}

QTEST_MAIN(TestDesktopIntegration)
#include "tst_desktop_integration.moc"
