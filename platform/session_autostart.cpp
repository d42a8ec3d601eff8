/*
 * Manages the session autostart entry: a desktop entry file in the XDG autostart folder that
 * starts the executable with the tray option. setEnabled writes the whole entry in one atomic step
 * or removes it. isEnabled counts a present file as on unless its main group hides it or switches
 * it off. updateEntry adds the tray option to an existing Exec line that starts this executable.
 * execArgument quotes and escapes a path for an Exec value, and execWords splits such a value back
 * into words the way a launcher does.
 */
#include "session_autostart.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

XdgSessionAutostart::XdgSessionAutostart(QString autostartFolder, QString executable)
    : m_folder(std::move(autostartFolder)), m_executable(std::move(executable))
{
}

QString XdgSessionAutostart::defaultFolder()
{
    // XDG base directory rules: an unset, empty or relative value is ignored.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Falls back to the home folder's .config when the variable is unset, empty or relative.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

QString XdgSessionAutostart::entryPath() const
{
    return m_folder + QLatin1Char('/') + QLatin1String(kEntryName);
}

bool XdgSessionAutostart::isEnabled() const
{
    QFile file(entryPath());
    // A missing or unreadable entry counts as off.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // An entry the session skips: Hidden=true, or the GNOME switch off.
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(4096).trimmed();
        if (line.startsWith('[')) {
            // Only keys of the [Desktop Entry] group count; keys in any later group, such as an
            // action, are skipped.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup)
            continue;
        const int equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        // The first disabling key decides; any other value of these keys leaves the entry on.
        if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false"))
            return false;
    }
    // A present file with no disabling key is on, whatever its Exec runs.
    return true;
}

bool XdgSessionAutostart::setEnabled(bool enabled)
{
    const QString path = entryPath();
    if (!enabled) {
        // Turning off an entry that does not exist succeeds.
        if (!QFile::exists(path) || QFile::remove(path))
            return true;
        qWarning() << "autostart: could not remove" << path;
        return false;
    }
    if (!QDir().mkpath(m_folder)) {
        qWarning() << "autostart: could not create" << m_folder;
        return false;
    }
    // QSaveFile writes a temporary file and replaces the entry only on commit, so a failed write
    // leaves the old entry whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entryText(m_executable)) < 0 || !file.commit()) {
        qWarning() << "autostart: could not write" << path << file.errorString();
        return false;
    }
    return true;
}

QByteArray XdgSessionAutostart::entryText(const QString &executable)
{
    // The executable is passed through execArgument, so a path with spaces or reserved characters
    // stays one word; the tray option follows unquoted.
    return QByteArrayLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=QUILLA Mouse\n"
                             "Comment=Keeps the QUILLA mouse configuration utility in the tray\n")
        + "Exec=" + execArgument(executable).toUtf8() + " " + kTrayOption + "\n"
        + QByteArrayLiteral("Icon=org.quilla.MouseConfig\n"
                            "Terminal=false\n"
                            "NoDisplay=true\n"
                            "X-GNOME-Autostart-enabled=true\n");
}

namespace {

// The words of an Exec value as a launcher splits them: the key file's
// escapes first, then double quotes with their backslash escapes.
QStringList execWords(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            text += next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next == QLatin1Char('t') ? QChar(QLatin1Char('\t')) : next;
        } else {
            text += value[i];
        }
    }
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, a backslash takes the next character as it is.
            if (c == QLatin1Char('\\') && i + 1 < text.size())
                word += text[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                word += c;
        } else if (c == QLatin1Char('"')) {
            // A quote starts or continues a word, so "" gives an empty word and "a b"c gives the
            // one word a bc.
            quoted = inWord = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            // An unquoted space or tab ends a word; a run of them adds no empty words.
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

} // namespace

bool XdgSessionAutostart::updateEntry()
{
    const QString path = entryPath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The file is split on newlines and joined the same way, so lines other than the rewritten one
    // keep their bytes, including a final empty piece after a trailing newline.
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();

    const QString ourName = QFileInfo(m_executable).fileName();
    bool inMainGroup = false;
    for (QByteArray &line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            inMainGroup = trimmed == "[Desktop Entry]";
            continue;
        }
        const int equals = trimmed.indexOf('=');
        // The first Exec key of the main group decides the result.
        if (!inMainGroup || equals < 0 || trimmed.left(equals).trimmed() != "Exec")
            continue;
        const QByteArray value = trimmed.mid(equals + 1).trimmed();
        const QStringList words = execWords(QString::fromUtf8(value));
        // Nothing changes when Exec starts another program (compared by file name only) or already
        // carries the tray option.
        if (words.isEmpty() || QFileInfo(words.first()).fileName() != ourName
            || words.contains(QLatin1String(kTrayOption)))
            return false;
        // The rewritten line keeps the old value but not the line's own indentation or the spacing
        // around the equals sign.
        line = "Exec=" + value + " " + kTrayOption;
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(lines.join('\n')) < 0 || !out.commit()) {
            qWarning() << "autostart: could not update" << path << out.errorString();
            return false;
        }
        return true;
    }
    // An entry with no Exec key in its main group is left alone.
    return false;
}

QString XdgSessionAutostart::execArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument is quoted so that it still counts as a word.
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);

    QString exec;
    if (needsQuotes) {
        exec += QLatin1Char('"');
        for (const QChar c : argument) {
            // These four are escaped inside quotes, as execWords expects.
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                exec += QLatin1Char('\\');
            exec += c;
        }
        exec += QLatin1Char('"');
    } else {
        exec = argument;
    }
    exec.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // The value is a string of the key file: its own escapes come last.
    exec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    exec.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    exec.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return exec;
}

std::unique_ptr<SessionAutostart> createSessionAutostart()
{
    // The entry points at the executable that is running now.
    return std::make_unique<XdgSessionAutostart>(XdgSessionAutostart::defaultFolder(),
                                                 QCoreApplication::applicationFilePath());
}
