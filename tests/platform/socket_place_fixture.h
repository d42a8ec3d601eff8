#pragma once

// Sets the variables that choose where this user's sockets and lock files
// live (XDG_RUNTIME_DIR, XDG_CACHE_HOME, HOME) for one test, in a private
// temporary folder, and puts the old values back afterwards.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <optional>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

class SocketPlaceFixture
{
public:
    SocketPlaceFixture()
    {
        for (const char *name : kNames)
            m_saved.append(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    }
    ~SocketPlaceFixture()
    {
        for (int i = 0; i < int(std::size(kNames)); ++i) {
            if (m_saved.at(i))
                qputenv(kNames[i], *m_saved.at(i));
            else
                qunsetenv(kNames[i]);
        }
    }

    bool isValid() const { return m_dir.isValid(); }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // A folder below the temporary one, with the given mode.
    QString makeFolder(const QString &relative, mode_t mode = 0700) const
    {
        const QString folder = path(relative);
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(folder).constData(), mode);
        return folder;
    }

    static void setRuntime(const QString &folder)
    {
        if (folder.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    static void setCache(const QString &folder)
    {
        if (folder.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", QFile::encodeName(folder));
    }
    static void setHome(const QString &folder) { qputenv("HOME", QFile::encodeName(folder)); }

    // The unprivileged test user's id when this process may hand files to
    // it (root, with QM_TEST_USER naming a user); otherwise nothing.
    static std::optional<uid_t> testUser()
    {
        const QByteArray name = qgetenv("QM_TEST_USER");
        if (::geteuid() != 0 || name.isEmpty())
            return std::nullopt;
        const passwd *entry = ::getpwnam(name.constData());
        if (!entry || entry->pw_uid == 0)
            return std::nullopt;
        return entry->pw_uid;
    }

    // Mode bits and owner of a path, not following a link there.
    static bool inspect(const QString &path, mode_t *mode, uid_t *owner, bool *isLink = nullptr)
    {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return false;
        *mode = st.st_mode & 07777;
        *owner = st.st_uid;
        if (isLink)
            *isLink = S_ISLNK(st.st_mode);
        return true;
    }

private:
    static constexpr const char *kNames[] = {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"};
    QList<std::optional<QByteArray>> m_saved;
    QTemporaryDir m_dir;
};
