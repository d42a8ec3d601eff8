#pragma once

#include <QString>
#include <QStringList>

// The eight process-wide DPI notice texts. Text k (0..6) is shown for stage
// k + 1, text 7 for any other stage. All start as "DPI Switch to".
namespace DpiNoticeTexts {

inline constexpr int kCount = 8;

QStringList all();
// Overwrites the first texts, in order, with at most eight given ones; the
// rest keep their values (the language section "other").
void replaceFrom(const QStringList &texts);
// The text for a reported stage number.
QString forStage(int stage);
// Back to the initial texts.
void reset();

} // namespace DpiNoticeTexts
