#include "dialog_file_chooser.h"

#include "my_qquick_view.h"
#include "qt_translation.h"

#include <QFileDialog>
#include <QWindow>

// The program's window has a transparent style sheet (its frameless look,
// view/ui_controler.cpp) that every widget under it inherits: a dialog
// parented to it would draw its text on a see-through, black background.
// The dialog is therefore a window of its own, without a parent widget, kept
// above the program's window (its transient parent) and modal to the
// application, so it is drawn with the application's own palette and style.
DialogFileChooser::DialogFileChooser(QWidget *owner)
    : m_owner(owner)
{
}

void DialogFileChooser::useProgramLanguage() const
{
    // Qt's own dialog speaks the program's language; set before the dialog
    // is made, which takes its texts then.
    if (auto *view = qobject_cast<myQQuickView *>(m_owner))
        QtTranslation::use(view->getGlobalData(QStringLiteral("common/language")).toString());
}

QString DialogFileChooser::run(QFileDialog &dialog) const
{
    dialog.setObjectName(QLatin1StringView(kDialogName));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (m_owner && m_owner->window()->windowHandle()) {
        dialog.winId();
        if (QWindow *window = dialog.windowHandle())
            window->setTransientParent(m_owner->window()->windowHandle());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString DialogFileChooser::saveFileName(const QString &caption, const QString &filter, const QString &defaultSuffix)
{
    useProgramLanguage();
    QFileDialog dialog(nullptr, caption, FileChooserHelp::startFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Linux dialogs do not add the filter's suffix by themselves.
    dialog.setDefaultSuffix(defaultSuffix);
    return run(dialog);
}

QString DialogFileChooser::openFileName(const QString &caption, const QString &filter)
{
    useProgramLanguage();
    QFileDialog dialog(nullptr, caption, FileChooserHelp::startFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}
