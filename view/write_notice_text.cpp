/*
 * Builds the notice's wording from the "writeFailure" texts of SceneTexts, falling back to a
 * text's own name where the section gives nothing, and composes the failed-parts list and the
 * switch-stop lines from those pieces.
 */
#include "write_notice_text.h"

#include "scene_texts.h"

#include <QStringList>

namespace WriteNoticeText {

QString text(const SceneTexts &texts, const QString &name)
{
    const QString shown = texts.text(QStringLiteral("writeFailure"), name);
    return shown.isEmpty() ? name : shown;
}

QString partsOf(const SceneTexts &texts, const WriteResult &result)
{
    QStringList parts;
    // Parts keep the order failedParts() returns.
    for (const DevicePart part : result.failedParts())
        parts << text(texts, partName(part)) + QStringLiteral(" (") + text(texts, failureName(result.failureOf(part)))
                     + QLatin1Char(')');
    return parts.join(QStringLiteral(", "));
}

QString switchStopped(const SceneTexts &texts, bool connected)
{
    return text(texts, QStringLiteral("switchStopped")) + QLatin1Char('\n')
           + text(texts, connected ? QStringLiteral("staysRed") : QStringLiteral("staysRedUntilReplug"));
}

} // namespace WriteNoticeText
