/*
 * Keeps a checkable tray entry for each profile row in step with the catalogue, the device engine
 * and the window's state. rebuild remakes the entries whenever the list or the profile texts
 * change; updateChecks and updateEnabled refresh them on switches, cancelled questions, connection
 * and enabled changes, and before the menu opens. choose hands a pick to the scene's chooseProfile
 * and records it in m_awaited. switched then shows a notice only for the switch this menu asked
 * for.
 */
#include "tray_profile_menu.h"

#include "view/device_engine.h"
#include "view/my_qquick_view.h"
#include "view/profile_catalogue.h"
#include "view/scene_texts.h"
#include "view/unsaved_edits_guard.h"
#include "view/write_notice_text.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QQuickItem>

TrayProfileMenu::TrayProfileMenu(myQQuickView &view, QMenu *menu, QAction *before, Notice notice,
                                 std::function<void()> showWindow, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_menu(menu)
    , m_group(new QActionGroup(this))
    , m_notice(std::move(notice))
    , m_showWindow(std::move(showWindow))
{
    m_group->setObjectName(QStringLiteral("trayProfiles"));
    m_group->setExclusive(true);
    // The separator is the anchor: rebuild inserts every entry above it, keeping them above the
    // menu's other entries.
    m_separator = m_menu->insertSeparator(before);

    // Row 0 bears the language's name for the standard profile: the tray
    // lists it in the configured language before the scene has loaded it.
    const QString language = m_view.getGlobalData(QStringLiteral("common/language")).toString();
    if (!language.isEmpty())
        m_view.texts().merge(QStringLiteral("profile"), m_view.getLangStrings(QStringLiteral("profile"), language));

    ProfileCatalogue &catalogue = m_view.profileCatalogue();
    connect(&catalogue, &ProfileCatalogue::listChanged, this, &TrayProfileMenu::rebuild);
    connect(&m_view.texts(), &SceneTexts::merged, this, [this](const QString &name) {
        if (name == QLatin1String("profile"))
            rebuild();
    });
    connect(&m_view.deviceEngine(), &DeviceEngine::profileSwitched, this, &TrayProfileMenu::switched);
    // A cancelled question means the awaited switch will not come; the checks go back to the
    // stored profile.
    connect(&m_view.unsavedEdits(), &UnsavedEditsGuard::cancelled, this, [this] {
        m_awaited = -1;
        updateChecks();
    });
    connect(&m_view, &myQQuickView::connectedChanged, this, &TrayProfileMenu::updateEnabled);
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        updateChecks();
        updateEnabled();
    });
    // The view is disabled while a sequence runs and while no mouse is served.
    m_view.installEventFilter(this);
    rebuild();
}

bool TrayProfileMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_view && event->type() == QEvent::EnabledChange)
        updateEnabled();
    return QObject::eventFilter(watched, event);
}

void TrayProfileMenu::rebuild()
{
    // Every old entry leaves both the group and the menu before new ones are made, so none is
    // listed twice.
    for (QAction *action : m_group->actions()) {
        m_group->removeAction(action);
        m_menu->removeAction(action);
        // Not at once: the list may change while an entry's choice runs.
        action->deleteLater();
    }
    for (const ProfileRow &row : m_view.profileCatalogue().rows()) {
        // A name is shown as it is: "&" is no mnemonic here.
        auto *action = new QAction(QString(row.name).replace(QLatin1Char('&'), QStringLiteral("&&")), m_group);
        action->setObjectName(QStringLiteral("trayProfile%1").arg(row.number));
        action->setData(row.number);
        action->setCheckable(true);
        const int number = row.number;
        connect(action, &QAction::triggered, this, [this, number] { choose(number); });
        m_menu->insertAction(m_separator, action);
    }
    updateChecks();
    updateEnabled();
}

void TrayProfileMenu::updateChecks()
{
    // The catalogue's stored choice is checked; an automatic switch's profile is not.
    const int active = m_view.profileCatalogue().activeProfile();
    for (QAction *action : m_group->actions())
        action->setChecked(action->data().toInt() == active);
}

bool TrayProfileMenu::canSwitch() const
{
    // Switching also needs a loaded scene whose root reports the isPownOn property true; without a
    // root item the entries stay disabled.
    const QQuickItem *root = m_view.rootObject();
    return m_view.isConnected() && m_view.isEnabled() && root && root->property("isPownOn").toBool();
}

void TrayProfileMenu::updateEnabled()
{
    const bool enabled = canSwitch();
    for (QAction *action : m_group->actions())
        action->setEnabled(enabled);
}

void TrayProfileMenu::choose(int number)
{
    UnsavedEditsGuard &guard = m_view.unsavedEdits();
    // While the window asks about unsaved edits, a second pick is refused: the checks are reset
    // and the window is raised to the waiting question.
    if (guard.isAsking()) {
        // A question waits for its answer in the window.
        updateChecks();
        if (m_showWindow)
            m_showWindow();
        return;
    }
    if (!canSwitch() || number == m_view.profileCatalogue().activeProfile()) {
        updateChecks();
        updateEnabled();
        return;
    }
    m_awaited = number;
    // DirectConnection makes the call finish here, so the guard's state can be read right after
    // it.
    m_view.invokeScene("chooseProfile", {number}, Qt::DirectConnection);
    // Switched by now (its notice shown), or the question is asked.
    if (!(guard.isAsking() && guard.pendingProfile() == number))
        m_awaited = -1;
    updateChecks();
}

// Every switch updates the checks, but only the awaited one clears m_awaited and shows a notice;
// switches from the window or a shell pass silently.
void TrayProfileMenu::switched(int profile)
{
    updateChecks();
    if (profile != m_awaited)
        return;
    m_awaited = -1;
    if (!m_notice)
        return;
    const WriteResult &result = m_view.deviceEngine().lastWrite();
    const SceneTexts &texts = m_view.texts();
    if (result.complete()) {
        const QList<ProfileRow> rows = m_view.profileCatalogue().rows();
        const int row = ProfileCatalogue::rowOf(rows, profile);
        // An unknown row falls back to the 1-based number, e.g. profile 4 shows as "5".
        const QString name = row < 0 ? QString::number(profile + 1) : rows.at(row).name;
        m_notice(trayText("noticeTitle"), trayText("profileActive").arg(name));
    } else {
        m_notice(WriteNoticeText::text(texts, QStringLiteral("notWritten")),
                 WriteNoticeText::partsOf(texts, result) + QLatin1Char('\n')
                     + WriteNoticeText::switchStopped(texts, m_view.isConnected()));
    }
}

QString TrayProfileMenu::trayText(const char *name) const
{
    return m_view.texts().text(QStringLiteral("tray"), QString::fromLatin1(name));
}
