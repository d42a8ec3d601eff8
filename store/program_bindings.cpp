/*
 * Keeps the program names bound to each profile in an INI store file and answers which profile a
 * window belongs to. Every read goes through programsOf, which cleans the stored list, so bind,
 * unbind and clearProfile work on that cleaned list and hand it whole to store. Each write first
 * passes keepDamagedCopy, which copies the file aside once when the health seen at construction
 * was damaged, and then writeThrough, which syncs and marks the health Sound on success. The
 * paused flag lives in the same file and takes the same write path.
 */
#include "program_bindings.h"

#include "checked_read.h"
#include "safe_file.h"
#include "store_file.h"
#include "store_paths.h"

#include <QDebug>

namespace {

const QStringList &knownGroups()
{
    static const QStringList groups{QStringLiteral("bindings"), QStringLiteral("automatic")};
    return groups;
}

QString pausedKey()
{
    return QStringLiteral("automatic/paused");
}

// Case is ignored everywhere this is used, so "Blender" and "blender" are one program for
// duplicates, bind, unbind and lookup.
bool sameProgram(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString ProgramBindings::defaultPath()
{
    return QStringLiteral("./modules/setting/programBindings.ini");
}

ProgramBindings::ProgramBindings(const QString &path, const WriteFailureReport *report)
    : m_path(path)
    , m_file(std::make_unique<StoreFile>(path, knownGroups(), nullptr, StoreFile::Missing::IsEmpty, report))
    , m_health(m_file->health())
{
}

ProgramBindings::~ProgramBindings() = default;

bool ProgramBindings::isValidProfile(int profile)
{
    return profile >= 0 && profile < StorePaths::profileCount;
}

QString ProgramBindings::keyOf(int profile)
{
    return QStringLiteral("bindings/profile%1").arg(profile);
}

QStringList ProgramBindings::programsOf(int profile) const
{
    if (!isValidProfile(profile))
        return {};
    const QVariant stored = m_file->value(keyOf(profile));
    QStringList programs;
    // A list of one is stored as its text; anything else that is no list of
    // texts (damage) reads as no programs.
    const QStringList items = stored.typeId() == QMetaType::QString ? QStringList{stored.toString()}
                                                                     : stored.toStringList();
    for (const QString &item : items) {
        const QString name = item.trimmed();
        // Items are trimmed, and empty ones, ones over kMaxNameLength and any past
        // kMaxProgramsPerProfile are dropped; stored items "Steam", " steam " and "" read as just
        // "Steam".
        if (name.isEmpty() || name.size() > kMaxNameLength || programs.size() >= kMaxProgramsPerProfile)
            continue;
        // A linear scan over the kept names, bounded by kMaxProgramsPerProfile.
        bool seen = false;
        for (const QString &kept : std::as_const(programs))
            seen = seen || sameProgram(kept, name);
        if (!seen)
            programs << name;
    }
    return programs;
}

bool ProgramBindings::bind(int profile, const QString &program)
{
    const QString name = program.trimmed();
    if (!isValidProfile(profile) || name.isEmpty() || name.size() > kMaxNameLength)
        return false;
    QStringList programs = programsOf(profile);
    // Already bound here: true without any write.
    for (const QString &kept : std::as_const(programs)) {
        if (sameProgram(kept, name))
            return true;
    }
    // A full profile refuses before any other profile is touched, so the program stays where it
    // was.
    if (programs.size() >= kMaxProgramsPerProfile)
        return false;
    // Removing the name from every other profile keeps each program on one profile at most; each
    // unbind that finds it writes the file, so a move writes twice.
    for (int other = 0; other < StorePaths::profileCount; ++other) {
        if (other != profile)
            unbind(other, name);
    }
    programs << name;
    store(keyOf(profile), programs);
    return true;
}

bool ProgramBindings::unbind(int profile, const QString &program)
{
    // The profile is not checked here: an invalid one reads as no programs and gives false.
    QStringList programs = programsOf(profile);
    const qsizetype before = programs.size();
    programs.removeIf([&](const QString &kept) { return sameProgram(kept, program.trimmed()); });
    // Nothing matched: nothing is written.
    if (programs.size() == before)
        return false;
    store(keyOf(profile), programs);
    return true;
}

void ProgramBindings::clearProfile(int profile)
{
    // Writes only when there is something to clear; an empty list makes store remove the key.
    if (isValidProfile(profile) && !programsOf(profile).isEmpty())
        store(keyOf(profile), {});
}

int ProgramBindings::profileOf(const QString &windowClass, const QString &instance) const
{
    // With neither name given nothing can match.
    if (windowClass.isEmpty() && instance.isEmpty())
        return -1;
    // Profiles are tried from 0 up and the first match wins; with the class bound to profile 2 and
    // the instance to profile 1, the result is 1.
    for (int profile = 0; profile < StorePaths::profileCount; ++profile) {
        for (const QString &program : programsOf(profile)) {
            if ((!windowClass.isEmpty() && sameProgram(program, windowClass))
                || (!instance.isEmpty() && sameProgram(program, instance)))
                return profile;
        }
    }
    return -1;
}

bool ProgramBindings::isPaused() const
{
    // Only the text "true" counts; a missing or other value reads as not paused.
    return m_file->value(pausedKey()).toString() == QLatin1String("true");
}

void ProgramBindings::setPaused(bool paused)
{
    // No change, no write.
    if (paused == isPaused())
        return;
    keepDamagedCopy();
    m_file->setValue(pausedKey(), paused);
    writeThrough();
}

void ProgramBindings::store(const QString &key, const QStringList &programs)
{
    keepDamagedCopy();
    // An empty list removes the key instead of storing an empty value.
    if (programs.isEmpty())
        m_file->remove(key);
    else
        m_file->setValue(key, programs);
    writeThrough();
}

bool ProgramBindings::writeThrough()
{
    // Health becomes Sound only after a successful sync; a failed write leaves it as it was.
    const bool written = m_file->sync();
    if (written)
        m_health = FileHealth::Sound;
    return written;
}

// A damaged file is rewritten whole by the first write (what could not be
// read is dropped then): its bytes go beside it first.
void ProgramBindings::keepDamagedCopy()
{
    if (m_damagedKept)
        return;
    switch (m_health) {
    case FileHealth::Binary:
    case FileHealth::Truncated:
    case FileHealth::Foreign:
    case FileHealth::Malformed:
        break;
    default:
        return; // sound, missing or empty: nothing to keep; not read at all: never written
    }
    // Set before reading, so each object tries the copy once even when the read or the copy fails.
    m_damagedKept = true;
    const CheckedRead read = readCheckedFile(m_path);
    if (!read.ok())
        return;
    QString problem;
    if (writeFileReplacing(damagedCopyPath(m_path), read.bytes, &problem))
        qWarning().noquote() << "Program bindings: the damaged" << m_path << "is kept as"
                             << damagedCopyPath(m_path);
    else
        qWarning().noquote() << "Program bindings: the damaged" << m_path << "could not be kept (" + problem + ")";
}
