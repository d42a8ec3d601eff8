#pragma once

#include <QString>

#include <memory>

// Whether the utility starts with the user's desktop session. A tray utility
// is most useful started with the session; the user turns that on and off
// from the system settings page (or by hand, see the README).
class SessionAutostart
{
public:
    virtual ~SessionAutostart() = default;
    virtual bool isEnabled() const = 0;
    // Returns false (with one debug line) when the setting could not be
    // changed; the previous state then stands.
    virtual bool setEnabled(bool enabled) = 0;
    // Brings an entry this program wrote earlier up to date (it starts the
    // program in the tray); false when nothing was rewritten.
    virtual bool updateEntry() { return false; }
};

// Freedesktop autostart: a desktop entry in "$XDG_CONFIG_HOME/autostart"
// (default "~/.config/autostart") that starts `executable`.
class XdgSessionAutostart final : public SessionAutostart
{
public:
    // The entry's file name; the installed copy in <prefix>/share/quilla-mouse
    // has the same name, so copying it by hand and the setting agree.
    static constexpr const char *kEntryName = "org.quilla.MouseConfig-autostart.desktop";

    XdgSessionAutostart(QString autostartFolder, QString executable);
    // The user's autostart folder, from the environment.
    static QString defaultFolder();

    QString entryPath() const;
    bool isEnabled() const override;
    bool setEnabled(bool enabled) override;
    // Our entry (its file name, and an Exec key that starts a program of the
    // executable's file name) whose Exec key lacks "--tray" gets it; every
    // other line stays as it was. Entries of other programs, and an entry of
    // ours that names another program, are left alone.
    bool updateEntry() override;

    // The option the entry starts the program with.
    static constexpr const char *kTrayOption = "--tray";
    // The entry's text for `executable`.
    static QByteArray entryText(const QString &executable);
    // `argument` as one argument of a desktop entry's Exec key (quoted when
    // it holds a reserved character, '%' doubled, the key file's own
    // backslash escape applied).
    static QString execArgument(const QString &argument);

private:
    QString m_folder;
    QString m_executable;
};

// The implementation of this platform for the running executable.
std::unique_ptr<SessionAutostart> createSessionAutostart();
