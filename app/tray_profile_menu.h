#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class myQQuickView;

// The profiles in the tray menu: one checkable entry per row of the profile
// list, the active one checked, above the menu's other entries. The entries
// follow the list (a profile made, deleted, renamed or imported, from the
// window or a shell) and every switch, from wherever it came.
//
// Choosing an entry switches the way the title bar's drop-down does (the
// scene's chooseProfile): with unsaved edits the window comes up with the
// question first. Once the switch chosen here is over, a tray notice says
// that the profile is active, or what the mouse did not take, in the words
// of the window's notice. Entries take no choice while no mouse is served
// or the window is busy (its view disabled), as the drop-down then.
class TrayProfileMenu : public QObject
{
    Q_OBJECT
public:
    using Notice = std::function<void(const QString &title, const QString &text)>;

    // The entries go into `menu` before `before`, with a separator below
    // them. `notice` shows a tray notice, `showWindow` brings the window up.
    TrayProfileMenu(myQQuickView &view, QMenu *menu, QAction *before, Notice notice, std::function<void()> showWindow,
                    QObject *parent = nullptr);

    // The entries, in list order (each one's data is its profile number).
    QActionGroup *entries() const { return m_group; }

    // Profile `number` chosen in the menu.
    void choose(int number);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void updateChecks();
    void updateEnabled();
    bool canSwitch() const;
    void switched(int profile);
    QString trayText(const char *name) const;

    myQQuickView &m_view;
    QMenu *m_menu;
    QAction *m_separator = nullptr;
    QActionGroup *m_group = nullptr;
    Notice m_notice;
    std::function<void()> m_showWindow;
    // The profile chosen here whose switch is awaited (after the question
    // about unsaved edits); -1 for none.
    int m_awaited = -1;
};
