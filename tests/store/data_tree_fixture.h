#pragma once

#include "store/file_chooser.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

// A private copy of the shipped data tree (env QM_TEST_DATA, the source
// modules/ folder) in a temporary folder that is made the working directory,
// so the store's "./modules/..." paths land in the copy.
class DataTreeFixture
{
public:
    DataTreeFixture()
        : m_previous(QDir::currentPath())
    {
        const QString source = qEnvironmentVariable("QM_TEST_DATA");
        if (source.isEmpty())
            qWarning("QM_TEST_DATA (the source modules/ folder) is not set");
        if (!m_dir.isValid() || source.isEmpty())
            return;
        QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = m_dir.filePath(QStringLiteral("modules/") + QDir(source).relativeFilePath(file));
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (!QFile::copy(file, target))
                return;
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        m_ok = QDir::setCurrent(m_dir.path());
    }
    ~DataTreeFixture() { QDir::setCurrent(m_previous); }
    DataTreeFixture(const DataTreeFixture &) = delete;
    DataTreeFixture &operator=(const DataTreeFixture &) = delete;

    bool isValid() const { return m_ok; }
    QString root() const { return m_dir.path(); }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    static QString setting(const QString &name) { return QStringLiteral("modules/setting/") + name; }

    QByteArray bytes(const QString &relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void write(const QString &relative, const QByteArray &content) const
    {
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), content.size());
    }
    // Every file of the setting folder with its bytes (leftover temporary
    // files show up as extra entries).
    QMap<QString, QByteArray> settingSnapshot() const
    {
        QMap<QString, QByteArray> files;
        const QDir dir(path(QStringLiteral("modules/setting")));
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
            files.insert(name, bytes(setting(name)));
        return files;
    }
    // Every file of the whole data tree (modules/) with its bytes, by path
    // relative to the tree: changes to recoil data, macros or language files
    // show as well.
    QMap<QString, QByteArray> treeSnapshot() const
    {
        QMap<QString, QByteArray> files;
        const QString modules = path(QStringLiteral("modules"));
        QDirIterator it(modules, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            files.insert(QDir(modules).relativeFilePath(file), bytes(QStringLiteral("modules/") + QDir(modules).relativeFilePath(file)));
        }
        return files;
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    bool m_ok = false;
};

// A file dialog whose answers the test sets; it records how it was asked.
class ScriptedChooser final : public FileChooser
{
public:
    QString answer;
    int calls = 0;
    QString caption, filter, suffix;

    QString saveFileName(const QString &c, const QString &f, const QString &s) override
    {
        ++calls;
        caption = c;
        filter = f;
        suffix = s;
        return answer;
    }
    QString openFileName(const QString &c, const QString &f) override
    {
        ++calls;
        caption = c;
        filter = f;
        suffix.clear();
        return answer;
    }
};
