#pragma once

#include <QObject>
#include <QString>

// What the window says while no mouse is connected (the scene's "noMouse"):
// whether a mouse is there that this user may not open, which node that is,
// and the shell command that installs the udev rule giving access.
class NoMouseState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool permissionDenied READ permissionDenied NOTIFY changed)
    Q_PROPERTY(QString deniedPath READ deniedPath NOTIFY changed)
    Q_PROPERTY(QString ruleCommand READ ruleCommand CONSTANT)

public:
    static constexpr const char *kRuleName = "70-quilla-mouse.rules";

    // The rule is looked for beside the program (see findRuleFile).
    explicit NoMouseState(QObject *parent = nullptr);
    NoMouseState(const QString &programFolder, QObject *parent);

    bool permissionDenied() const { return !m_deniedPath.isEmpty(); }
    QString deniedPath() const { return m_deniedPath; }
    QString ruleCommand() const { return m_ruleCommand; }

    // The interface that was refused; empty when no mouse is there at all.
    void setDeniedPath(const QString &path);

    // The rule file the build wrote or the installation put in place: in the
    // build tree beside the program ("device/"), in <prefix>/lib/udev/rules.d
    // of an installed copy (the program lives in <prefix>/lib/quilla-mouse),
    // or in the system's rule folders. Empty when none is found.
    static QString findRuleFile(const QString &programFolder);
    // The command for a user's shell: a rule already in a folder udev reads
    // needs only a reload; any other is copied to /etc/udev/rules.d first.
    static QString commandFor(const QString &ruleFile);

signals:
    void changed();

private:
    QString m_deniedPath;
    QString m_ruleCommand;
};
