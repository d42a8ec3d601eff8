#pragma once

#include "store/file_chooser.h"

class QFileDialog;
class QWidget;

// The platform's standard open and save dialogs, modal over the program's
// window and opened in the user's desktop folder (the home folder when there
// is none). Where the platform theme has the desktop's own file dialog
// (portal, GTK), that one is shown; otherwise Qt's, in the application's
// palette and the program's language.
class DialogFileChooser final : public FileChooser
{
public:
    // The object name of the dialog while it is open.
    static constexpr const char *kDialogName = "fileDialog";

    explicit DialogFileChooser(QWidget *owner);
    QString saveFileName(const QString &caption, const QString &filter, const QString &defaultSuffix) override;
    QString openFileName(const QString &caption, const QString &filter) override;

private:
    void useProgramLanguage() const;
    QString run(QFileDialog &dialog) const;

    QWidget *m_owner;
};
