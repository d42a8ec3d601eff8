#pragma once

#include "settings_file_check.h"
#include "write_failure.h"

#include <QString>
#include <QStringList>

#include <memory>

class StoreFile;

// Which programs each profile is bound to, for the automatic profile
// switch: "programBindings.ini" beside the other setting files, INI like
// them, read and written through the store (checked read within the size
// cap, atomic replacement, no write through a link). It is no part of a
// profile file, so an exported profile carries no bindings.
//
//   [bindings]
//   profile1=steam_app_730, blender
//   [automatic]
//   paused=false
//
// A program is named by its window class (or instance name); matching
// ignores case. A program is bound to one profile at most. A damaged file is
// reported with one debug line and reads what can be read; before the first
// write replaces it, its bytes are kept beside it as
// "programBindings.ini.damaged", so nothing the user had is lost.
class ProgramBindings
{
public:
    static constexpr int kMaxProgramsPerProfile = 32;
    static constexpr int kMaxNameLength = 256;

    static QString defaultPath();
    static QString damagedCopyPath(const QString &path) { return path + QStringLiteral(".damaged"); }

    explicit ProgramBindings(const QString &path = defaultPath(), const WriteFailureReport *report = nullptr);
    ~ProgramBindings();
    ProgramBindings(const ProgramBindings &) = delete;
    ProgramBindings &operator=(const ProgramBindings &) = delete;

    QString path() const { return m_path; }
    FileHealth health() const { return m_health; }

    // The programs of profile `profile` (0 to the profile count - 1), in the
    // order they were bound.
    QStringList programsOf(int profile) const;
    // Binds the program to the profile (and to no other). False, with
    // nothing written, for an empty or too long name, a profile outside the
    // range or a profile with kMaxProgramsPerProfile programs.
    bool bind(int profile, const QString &program);
    // False when the program was not bound to the profile.
    bool unbind(int profile, const QString &program);
    // The profile goes away: its programs are bound to nothing.
    void clearProfile(int profile);
    // The profile the window's class or instance is bound to; -1 for none.
    int profileOf(const QString &windowClass, const QString &instance) const;

    // Whether the automatic switch is paused (kept in the file).
    bool isPaused() const;
    void setPaused(bool paused);

    static bool isValidProfile(int profile);

private:
    static QString keyOf(int profile);
    void store(const QString &key, const QStringList &programs);
    void keepDamagedCopy();
    bool writeThrough();

    QString m_path;
    std::unique_ptr<StoreFile> m_file;
    FileHealth m_health = FileHealth::Sound;
    bool m_damagedKept = false;
};
