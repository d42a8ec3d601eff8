/*
 * Vets macro names in two ways. newNameProblem gives the first reason a new name is refused, with
 * the checks in a fixed order. addressesFileInFolder applies the looser test used for names
 * already on disk.
 */
#include "file_name_check.h"

namespace FileNameCheck {

QString newNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("the name is empty");
    if (name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return QStringLiteral("the name holds \".\" or \"..\"");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("the name holds a path separator");
    for (const QChar c : name) {
        // Line and paragraph separators (U+2028, U+2029) are not in the Other_Control category, so
        // they are tested on their own.
        if (c.category() == QChar::Other_Control || c == QChar(0x2028) || c == QChar(0x2029))
            return QStringLiteral("the name holds a control character");
    }
    // QString::size counts UTF-16 code units, so each Chinese character of the basic plane counts
    // as one.
    if (name.size() > kMaxNameLength)
        return QStringLiteral("the name is longer than %1 characters").arg(kMaxNameLength);
    return {};
}

bool addressesFileInFolder(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

} // namespace FileNameCheck
