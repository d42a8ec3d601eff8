/*
 * Sorts setting file bytes into a FileHealth without the settings reader, which reports no errors
 * of its own. outlineSettingsText runs its checks in a fixed order (byte order mark stripped,
 * blank text, control bytes or bad UTF-8, then a line scan collecting "group/key" names) and the
 * first that fails decides. outlineSettingsFile and outlineCheckedRead map the checked read's
 * status first and only outline bytes that were read. isProfileText builds on the outline to tell
 * profiles from other sound files, and describeHealth gives the words for messages.
 */
#include "settings_file_check.h"

#include "checked_read.h"
#include "store_paths.h"

#include <QStringDecoder>

namespace {

bool hasControlBytes(const QByteArray &bytes)
{
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // Tab, line feed, carriage return, form feed and vertical tab pass; any other byte below
        // 0x20, or 0x7f, marks binary. Bytes from 0x80 up are left to isUtf8.
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != '\v')
            return true;
        if (u == 0x7f)
            return true;
    }
    return false;
}

bool isUtf8(const QByteArray &bytes)
{
    // A stateless decoder keeps no bytes for a later call, so a sequence cut off at the end counts
    // as an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

// Collects "group/key" for every key line. Keys of the [General] section
// may carry their group themselves ("mouse\reportRate"). lastKey is the key
// of the last key line; strayLines is set when a line is neither a comment,
// a section nor a key line.
QSet<QString> collectKeys(const QByteArray &bytes, QString *lastKey, bool *strayLines)
{
    QSet<QString> keys;
    QString group;
    const QString text = QString::fromUtf8(bytes);
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Trimming also drops the carriage return that splitting on line feeds leaves, so CRLF
        // files read like LF files.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed();
            // "[General]" in any case maps to no group, so its keys keep their own prefix, which
            // the backslash replace turns into "mouse/reportRate".
            if (group.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                group.clear();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // No '=' at all, or '=' first (an empty key, as in "=5"), makes a stray line.
        if (eq <= 0) {
            *strayLines = true;
            continue;
        }
        QString key = line.left(eq).trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
        *lastKey = group.isEmpty() ? key : group + QLatin1Char('/') + key;
        keys.insert(*lastKey);
    }
    return keys;
}

bool hasKeyInGroups(const QSet<QString> &keys, const QStringList &groups)
{
    for (const QString &key : keys) {
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        // A key needs a group before its slash; keys with no group never count.
        if (slash > 0 && groups.contains(key.left(slash)))
            return true;
    }
    return false;
}

} // namespace

SettingsOutline outlineSettingsText(const QByteArray &raw, const QStringList &knownGroups)
{
    SettingsOutline outline;
    QByteArray bytes = raw;
    // The UTF-8 byte order mark is removed before any check, so a file holding only it reads as
    // Empty.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (bytes.trimmed().isEmpty()) {
        outline.health = FileHealth::Empty;
        return outline;
    }
    if (hasControlBytes(bytes) || !isUtf8(bytes)) {
        outline.health = FileHealth::Binary;
        return outline;
    }
    QString lastKey;
    bool strayLines = false;
    // Keys are collected before the health is decided, so a truncated, foreign or malformed
    // outline still lists what could be read.
    outline.keys = collectKeys(bytes, &lastKey, &strayLines);
    // Every file the settings library writes ends with a line break.
    if (!bytes.endsWith('\n')) {
        outline.health = FileHealth::Truncated;
        // lastIndexOf gives -1 for single-line text, so the whole text is its last line.
        // "[mouse]\nrate=12" with no final line break gives Truncated with cutKey "mouse/rate".
        const QByteArray lastLine = bytes.mid(bytes.lastIndexOf('\n') + 1);
        if (lastLine.contains('='))
            outline.cutKey = lastKey;
    }
    else if (!hasKeyInGroups(outline.keys, knownGroups))
        outline.health = FileHealth::Foreign;
    else if (strayLines)
        outline.health = FileHealth::Malformed;
    else
        outline.health = FileHealth::Sound;
    return outline;
}

SettingsOutline outlineSettingsFile(const QString &path, const QStringList &knownGroups)
{
    const CheckedRead read = readCheckedFile(path);
    return outlineCheckedRead(read.status, read.bytes, knownGroups);
}

SettingsOutline outlineCheckedRead(CheckedRead::Status status, const QByteArray &bytes, const QStringList &knownGroups)
{
    switch (status) {
    case CheckedRead::Status::Read: return outlineSettingsText(bytes, knownGroups);
    case CheckedRead::Status::Missing: return {FileHealth::Missing, {}, {}};
    case CheckedRead::Status::NotRegular: return {FileHealth::NotRegular, {}, {}};
    case CheckedRead::Status::TooLarge: return {FileHealth::TooLarge, {}, {}};
    // Unreadable falls through to the return below, which also covers any unlisted status value.
    case CheckedRead::Status::Unreadable: break;
    }
    return {FileHealth::Unreadable, {}, {}};
}

bool isProfileText(const QByteArray &bytes)
{
    const SettingsOutline outline = outlineSettingsText(bytes, StorePaths::profileGroups());
    // Only Sound passes, so a truncated or malformed profile is refused.
    if (outline.health != FileHealth::Sound)
        return false;
    static const QStringList profileOnlyGroups = {
        QStringLiteral("mouseKeyMatrix"), QStringLiteral("mouseFwKeyMatrix"), QStringLiteral("mouseMacroKey"),
        QStringLiteral("XYSensitive"), QStringLiteral("selectGun")};
    static const QStringList profileMouseKeys = {
        QStringLiteral("reportRate"), QStringLiteral("dpiCount"), QStringLiteral("currentDpiCount"),
        QStringLiteral("dpiValueArray"), QStringLiteral("lightValue"), QStringLiteral("colorValue"),
        QStringLiteral("mouseRate"), QStringLiteral("doubleRate"), QStringLiteral("scrollRate")};
    // A key in any of these groups, or one of the listed keys under "mouse", marks a profile;
    // other "mouse" keys do not.
    if (hasKeyInGroups(outline.keys, profileOnlyGroups))
        return true;
    for (const QString &key : profileMouseKeys) {
        if (outline.keys.contains(QStringLiteral("mouse/") + key))
            return true;
    }
    return false;
}

QString describeHealth(FileHealth health)
{
    switch (health) {
    case FileHealth::Sound: return QStringLiteral("sound");
    case FileHealth::Missing: return QStringLiteral("missing");
    case FileHealth::Unreadable: return QStringLiteral("unreadable");
    case FileHealth::NotRegular: return QStringLiteral("not a regular file");
    case FileHealth::TooLarge: return QStringLiteral("larger than %1 bytes").arg(kMaxStoredFileSize);
    case FileHealth::Empty: return QStringLiteral("empty");
    case FileHealth::Binary: return QStringLiteral("binary data, not UTF-8 text");
    case FileHealth::Truncated: return QStringLiteral("truncated");
    case FileHealth::Foreign: return QStringLiteral("foreign (no known settings in it)");
    case FileHealth::Malformed: return QStringLiteral("malformed (lines that are not settings)");
    }
    return {};
}
