#include "dialog_file_chooser.h"

#include <QFileDialog>

DialogFileChooser::DialogFileChooser(QWidget *parent)
    : m_parent(parent)
{
}

QString DialogFileChooser::saveFileName(const QString &caption, const QString &filter, const QString &defaultSuffix)
{
    QFileDialog dialog(m_parent, caption, FileChooserHelp::startFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Linux dialogs do not add the filter's suffix by themselves.
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString DialogFileChooser::openFileName(const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, FileChooserHelp::startFolder(), filter);
}
