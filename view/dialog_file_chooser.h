#pragma once

#include "store/file_chooser.h"

class QWidget;

// The platform's standard open and save dialogs, parented to the view and
// opened in the user's desktop folder (the home folder when there is none).
class DialogFileChooser final : public FileChooser
{
public:
    explicit DialogFileChooser(QWidget *parent);
    QString saveFileName(const QString &caption, const QString &filter, const QString &defaultSuffix) override;
    QString openFileName(const QString &caption, const QString &filter) override;

private:
    QWidget *m_parent;
};
