/*
 * Builds what the window shows when no mouse can be used: the device node this user was refused
 * and a shell command that makes the udev access rule take effect. The constructor looks for the
 * rule file once and turns the result into a fixed command, so ruleCommand never changes
 * afterwards. setDeniedPath is the only thing that changes later, and it signals only on a real
 * change.
 */
#include "no_mouse_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const char kReload[] = "sudo udevadm control --reload-rules && sudo udevadm trigger";

// Quoted for a POSIX shell when it holds anything but plain path characters.
QString shellWord(const QString &word)
{
    static const QString plain = QStringLiteral("/._-+:@%,=");
    // An empty word is quoted, so that '' stays one argument instead of disappearing.
    bool quote = word.isEmpty();
    for (const QChar c : word)
        quote = quote || !(c.isLetterOrNumber() || plain.contains(c));
    if (!quote)
        return word;
    QString quoted = word;
    // Each single quote closes the quoted run, adds an escaped quote and reopens it, e.g. it's
    // becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

bool inSystemRuleFolder(const QString &file)
{
    // Only the exact parent folder counts; a rule in a subfolder of these does not.
    const QString folder = QFileInfo(file).absolutePath();
    return folder == QLatin1String("/etc/udev/rules.d") || folder == QLatin1String("/usr/lib/udev/rules.d")
        || folder == QLatin1String("/lib/udev/rules.d");
}

} // namespace

NoMouseState::NoMouseState(QObject *parent)
    : NoMouseState(QCoreApplication::applicationDirPath(), parent)
{
}

NoMouseState::NoMouseState(const QString &programFolder, QObject *parent)
    : QObject(parent)
    , m_ruleCommand(commandFor(findRuleFile(programFolder)))
{
}

void NoMouseState::setDeniedPath(const QString &path)
{
    // An unchanged path returns early so the scene gets no needless changed.
    if (path == m_deniedPath)
        return;
    m_deniedPath = path;
    emit changed();
}

QString NoMouseState::findRuleFile(const QString &programFolder)
{
    const QString name = QLatin1String(kRuleName);
    // The first existing file wins, in this order. For program folder /usr/lib/app the second
    // candidate cleans to /usr/lib/udev/rules.d/<name>.
    const QStringList candidates{
        programFolder + QStringLiteral("/device/") + name,
        QDir::cleanPath(programFolder + QStringLiteral("/../udev/rules.d/") + name),
        QStringLiteral("/etc/udev/rules.d/") + name,
        QStringLiteral("/usr/lib/udev/rules.d/") + name,
    };
    for (const QString &file : candidates) {
        if (QFileInfo(file).isFile())
            return file;
    }
    return {};
}

QString NoMouseState::commandFor(const QString &ruleFile)
{
    // /etc/udev/rules.d/<name> needs only the reload; a build-tree file such as
    // /home/u/build/device/<name> is copied first.
    if (!ruleFile.isEmpty() && inSystemRuleFolder(ruleFile))
        return QLatin1String(kReload);
    // With no file found, the bare rule name is copied, relative to the shell's working directory.
    const QString source = ruleFile.isEmpty() ? QLatin1String(kRuleName) : ruleFile;
    return QStringLiteral("sudo cp %1 /etc/udev/rules.d/ && ").arg(shellWord(source)) + QLatin1String(kReload);
}
