// The view's slots of the help menu: the program's version, the address the
// first entry opens (the installed user guide unless the user stored one)
// and opening it through the desktop, with the failure told to the scene.
#include "help_guide.h"

#include "my_qquick_view.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {

class HelpOpenerHolder final : public QObject
{
public:
    HelpOpenerHolder(QObject *parent, HelpOpener opener) : QObject(parent), opener(std::move(opener)) {}
    HelpOpener opener;
};

// Not a meta-object class of its own, so found by its C++ type.
HelpOpenerHolder *holderOf(myQQuickView &view)
{
    for (QObject *child : view.children()) {
        if (auto *holder = dynamic_cast<HelpOpenerHolder *>(child))
            return holder;
    }
    return nullptr;
}

bool openWithDesktop(const QUrl &address)
{
    return QDesktopServices::openUrl(address);
}

} // namespace

namespace HelpGuide {

QString guideFile(const QString &programDir)
{
    const QFileInfo installed(QDir(programDir).filePath(QStringLiteral(QM_GUIDE_FROM_PROGRAM)));
    if (installed.isFile())
        return QDir::cleanPath(installed.absoluteFilePath());
    const QFileInfo source(QStringLiteral(QM_SOURCE_GUIDE));
    return source.isFile() ? source.absoluteFilePath() : QString();
}

QString guideAddress()
{
    const QString file = guideFile(QCoreApplication::applicationDirPath());
    return file.isEmpty() ? QString() : QUrl::fromLocalFile(file).toString();
}

QString addressOf(const QVariant &stored, const QString &guide)
{
    if (!stored.isValid() || stored.isNull())
        return guide;
    return stored.toString();
}

} // namespace HelpGuide

void setViewHelpOpener(myQQuickView &view, HelpOpener opener)
{
    if (HelpOpenerHolder *holder = holderOf(view))
        holder->opener = std::move(opener);
    else
        new HelpOpenerHolder(&view, std::move(opener));
}

QString myQQuickView::programVersion()
{
    return QStringLiteral(QM_VERSION);
}

QString myQQuickView::helpAddress(const QVariant &stored)
{
    return HelpGuide::addressOf(stored, HelpGuide::guideAddress());
}

bool myQQuickView::isUserGuide(const QString &address)
{
    const QString guide = HelpGuide::guideAddress();
    return !guide.isEmpty() && address.trimmed() == guide;
}

bool myQQuickView::openHelp(const QString &address)
{
    const QUrl url(address.trimmed());
    HelpOpenerHolder *holder = holderOf(*this);
    const bool opened = url.isValid() && (holder && holder->opener ? holder->opener(url) : openWithDesktop(url));
    if (!opened)
        qDebug() << "openHelp: nothing opened" << address;
    return opened;
}
