#pragma once

#include <QString>

// Seam for the platform's file dialogs, so that tests choose the answer.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Empty string = cancelled. Implementations open in the desktop folder (home if none)
    // and add defaultSuffix when the user typed none.
    virtual QString saveFileName(const QString &caption, const QString &filter, const QString &defaultSuffix) = 0;
    virtual QString openFileName(const QString &caption, const QString &filter) = 0;
};

namespace FileChooserHelp {
// The folder the dialogs open in: the desktop folder, or home when there is none.
QString startFolder();
// name with "." + suffix appended when it has no suffix of its own.
QString withDefaultSuffix(const QString &name, const QString &suffix);
} // namespace FileChooserHelp
