/*
 * Maps the page's slider positions to speed indexes and from indexes to the values applied to the
 * desktop. It also reads the three stored values from the profile store, clamps them into the
 * ranges the page uses, and logs each value it has to correct.
 */
#include "pointer_speed.h"

#include "platform/pointer_settings.h"
#include "setting_values.h"
#include "store/config_store.h"

#include <QDebug>

#include <algorithm>
#include <array>

namespace PointerSpeed {

namespace {

// Position 154 is first below 172 (i = 5), giving index 5; position 3 is below 4, giving index 0.
constexpr std::array<int, kMaxIndex + 1> kThresholds{4, 37, 70, 104, 138, 172, 205, 239, 272, 305, 338};

int clampIndex(int index)
{
    return std::clamp(index, 0, kMaxIndex);
}

int storedPosition(const ConfigStore &store, const char *key, bool isRecovery)
{
    const QVariant raw = store.getData(QString::fromLatin1(key), isRecovery);
    const std::optional<int> position = storedInt(raw);
    // A missing key stays quiet; a stored value that is not a number is logged, and both use the
    // default.
    if (!position) {
        if (raw.isValid())
            qDebug() << "Pointer settings:" << key << raw.toString() << "is no position - using" << kDefaultPosition;
        return kDefaultPosition;
    }
    const int clamped = std::clamp(*position, kMinPosition, kMaxPosition);
    if (clamped != *position)
        qDebug() << "Pointer settings:" << key << *position << "is not 3 to 337 - using" << clamped;
    return clamped;
}

} // namespace

int indexOfPosition(int position)
{
    for (int i = 0; i <= kMaxIndex; ++i)
        if (position < kThresholds[std::size_t(i)])
            return i;
    // Positions of 338 and above reach here and give 10; any position below 4, including negative
    // ones, returns 0 in the loop.
    return kMaxIndex;
}

int indexOfPosition(const QVariant &position)
{
    return indexOfPosition(storedInt(position).value_or(kDefaultPosition));
}

int cursorSpeedOfIndex(int index)
{
    const int i = clampIndex(index);
    // Index 0 gives 1, 5 gives 10, 10 gives 20.
    return i == 0 ? 1 : 2 * i;
}

int doubleClickMsOfIndex(int index)
{
    // Index 0 gives 900 ms, 5 gives 550 ms, 10 gives 200 ms.
    return 900 - 70 * clampIndex(index);
}

QVariantMap storedSettings(const ConfigStore &store, bool isRecovery)
{
    const QVariant rawScroll = store.getData(QStringLiteral("mouse/scrollRate"), isRecovery);
    int scroll = storedInt(rawScroll).value_or(kDefaultScroll);
    // 150 becomes the one-screen value; 0 or negative becomes 1.
    if (scroll > WheelScroll::kMaxLines)
        scroll = WheelScroll::kStoredOneScreen;
    else if (scroll < 1)
        scroll = 1;
    // Logs only when the result differs from the stored text, so a stored "1000" stays quiet and
    // "150" is logged.
    if (rawScroll.isValid() && rawScroll.toString() != QString::number(scroll))
        qDebug() << "Pointer settings: mouse/scrollRate" << rawScroll.toString() << "- using" << scroll;
    return {{QStringLiteral("mouseRate"), storedPosition(store, "mouse/mouseRate", isRecovery)},
            {QStringLiteral("doubleRate"), storedPosition(store, "mouse/doubleRate", isRecovery)},
            {QStringLiteral("scrollRate"), scroll}};
}

} // namespace PointerSpeed
