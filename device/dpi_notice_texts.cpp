/*
 * Keeps the eight DPI notice texts in one lazily built list behind a single mutex; every function
 * locks it first, and all() returns a copy.
 */
#include "dpi_notice_texts.h"

#include <QMutex>

namespace {

QMutex g_mutex;

QStringList &texts()
{
    static QStringList list(DpiNoticeTexts::kCount, QStringLiteral("DPI Switch to"));
    return list;
}

} // namespace

namespace DpiNoticeTexts {

QStringList all()
{
    QMutexLocker lock(&g_mutex);
    return texts();
}

void replaceFrom(const QStringList &given)
{
    QMutexLocker lock(&g_mutex);
    for (int k = 0; k < kCount && k < given.size(); ++k)
        texts()[k] = given.at(k);
}

QString forStage(int stage)
{
    QMutexLocker lock(&g_mutex);
    // Stage 3 reads text 2; stage 0, stage 9 or a negative stage all read text 7.
    const int k = (stage >= 1 && stage <= 7) ? stage - 1 : 7;
    return texts().at(k);
}

void reset()
{
    QMutexLocker lock(&g_mutex);
    texts() = QStringList(kCount, QStringLiteral("DPI Switch to"));
}

} // namespace DpiNoticeTexts
