#pragma once

// A view over a private copy of the data tree (no device) with a scripted
// file dialog, and helpers to look at every file of the tree.

#include "../store/data_tree_fixture.h"

#include "my_qquick_view.h"
#include "store/config_store.h"

#include <QDirIterator>
#include <QSettings>

#include <functional>
#include <memory>

// A file dialog that answers what the test set and may run a step of the
// test while it is "open" (to make a file vanish, for instance).
class HookedChooser final : public FileChooser
{
public:
    QString answer;
    std::function<void()> whileOpen;
    QString caption, filter, suffix;
    int calls = 0;

    QString saveFileName(const QString &c, const QString &f, const QString &s) override
    {
        record(c, f, s);
        return answer;
    }
    QString openFileName(const QString &c, const QString &f) override
    {
        record(c, f, {});
        return answer;
    }

private:
    void record(const QString &c, const QString &f, const QString &s)
    {
        ++calls;
        caption = c;
        filter = f;
        suffix = s;
        if (whileOpen)
            whileOpen();
    }
};

struct MacroFixture
{
    MacroFixture()
    {
        if (!tree.isValid())
            return;
        view = std::make_unique<myQQuickView>();
        auto owned = std::make_unique<HookedChooser>();
        chooser = owned.get();
        view->setFileChooser(std::move(owned));
    }

    QString macroFile(const QString &name) const { return tree.path("modules/macro/" + name + ".bin"); }
    void writeMacro(const QString &name, const QByteArray &content) const
    {
        tree.write("modules/macro/" + name + ".bin", content);
    }
    QByteArray macroBytes(const QString &name) const { return tree.bytes("modules/macro/" + name + ".bin"); }

    // Every file below the tree's root (and in the folder above it) with
    // its bytes: anything created, changed or left behind shows.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(tree.root(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            files.insert(QDir(tree.root()).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
        }
        const QDir above = QFileInfo(tree.root()).dir();
        for (const QString &name : above.entryList({"*.bin"}, QDir::Files | QDir::Hidden))
            files.insert("../" + name, {});
        return files;
    }

    // A profile's binding of macro slot n, read from its file.
    QString binding(int profile, int slot) const
    {
        view->store().syncAll();
        QSettings settings(tree.setting(QStringLiteral("p%1.bin").arg(profile + 1)), QSettings::IniFormat);
        return settings.value(QStringLiteral("mouseMacroKey/%1").arg(slot)).toString();
    }
    void bind(int profile, int slot, const QString &name) const
    {
        view->store().profileStore(profile)->setValue(QStringLiteral("mouseMacroKey/%1").arg(slot), name);
        view->store().syncAll();
    }

    DataTreeFixture tree;
    std::unique_ptr<myQQuickView> view;
    HookedChooser *chooser = nullptr;
};

inline const QByteArray kSampleMacro = "[config]\nindex=0\ntotal=3\nrepeat=3\ndid=-1\n\n[macro]\n0=\"1,A\"\n1=\"0,50\"\n2=\"2,A\"\n";
