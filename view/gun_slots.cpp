/*
 * Reads the guns of the recoil file and the slot selection from the global configuration, and
 * converts a gun between the forms used by the gun editor, the recoil file and the slot upload.
 * storedGun() is the one reader of records. slotRows(), periods() and factoryGuns() build on it,
 * while gunOf(), recordOf() and uploadValuesOf() turn an editor row into a map, a record and
 * upload values. Numeric roles are clamped through ScriptNumber with the same bounds wherever they
 * are read.
 */
#include "gun_slots.h"

#include "plain_value.h"
#include "script_number.h"
#include "store/config_store.h"
#include "store/recoil_store.h"

namespace GunSlots {

namespace {

// These role names key the maps, fix the record order in recordOf, and name the properties gunOf
// reads from an editor row.
const QString kName = QStringLiteral("gunName");
const QString kKey = QStringLiteral("gunKey");
const QString kPeriod = QStringLiteral("gunPeriod");
const QString kX = QStringLiteral("gunX");
const QString kY = QStringLiteral("gunY");
const QString kTimes = QStringLiteral("gunTimes");

// Returns the clamped number as text, because the editor's list holds every role as text.
QString number(const QVariant &value, int fallback, int low, int high)
{
    return QString::number(ScriptNumber::clampedInt(value, fallback, low, high));
}

} // namespace

const QStringList &builtInGuns()
{
    static const QStringList guns{QStringLiteral("M416"),   QStringLiteral("AKM"),  QStringLiteral("M16A4"),
                                  QStringLiteral("SCAR-L"), QStringLiteral("UNP9"), QStringLiteral("Thomson")};
    return guns;
}

QVariantMap storedGun(int row)
{
    // The record is keyed by the row number as text, "0" to "5".
    const QVariantList stored = RecoilStore().record(QString::number(row));
    // A short record gives the built-in gun. builtInGuns().value(row) yields an empty name for a
    // row outside 0..5.
    if (stored.size() < 6)
        return {{kName, builtInGuns().value(row)}, {kKey, QStringLiteral("L-Click")}, {kPeriod, QStringLiteral("10")},
                {kX, QStringLiteral("0")}, {kY, QStringLiteral("10")}, {kTimes, QStringLiteral("0")}};
    // Name and key are passed on as text. Each number goes through clampedInt with its own
    // fallback and bounds, so a stored period of 2 reads as "4".
    return {{kName, ScriptNumber::text(stored.at(0))}, {kKey, ScriptNumber::text(stored.at(1))},
            {kPeriod, number(stored.at(2), 10, 4, 90)}, {kX, number(stored.at(3), 0, 0, 64)},
            {kY, number(stored.at(4), 10, 0, 64)}, {kTimes, number(stored.at(5), 0, 0, 255)}};
}

std::array<int, kSlots> slotRows(const ConfigStore &store)
{
    // Slot i defaults to row i, and only a valid item replaces it, so a short or partly damaged
    // list keeps the defaults of the other slots.
    std::array<int, kSlots> rows{0, 1, 2};
    const QVariant stored = store.getGlobalData(QStringLiteral("mouse/selectGun"));
    QStringList items;
    // A comma-separated string and a list are both accepted; any other type leaves every slot at
    // its default. For example, "3,x,5" gives rows 3, 1 and 5.
    if (stored.typeId() == QMetaType::QString)
        items = stored.toString().split(QLatin1Char(','));
    else if (stored.typeId() == QMetaType::QStringList || stored.typeId() == QMetaType::QVariantList)
        for (const QVariant &item : stored.toList())
            items << ScriptNumber::text(item);
    for (int slot = 0; slot < kSlots && slot < items.size(); ++slot) {
        const std::optional<qint64> row = ScriptNumber::parseInt(items.at(slot).trimmed(), 10);
        // Rows outside 0..5 are skipped, since only six guns exist.
        if (row && *row >= 0 && *row < kGuns)
            rows[slot] = int(*row);
    }
    return rows;
}

QVariantList periods(const ConfigStore &store)
{
    QVariantList list;
    // Periods come back as ints in slot order, re-clamped from storedGun's text.
    for (int row : slotRows(store))
        list << ScriptNumber::clampedInt(storedGun(row).value(kPeriod), 10, 4, 90);
    return list;
}

QVariantMap gunOf(const QVariant &value)
{
    // A map is taken as it is. Otherwise the six role properties of an object are read, and
    // anything else gives an empty map.
    const QVariant plain = plainValue(value);
    if (plain.typeId() == QMetaType::QVariantMap)
        return plain.toMap();
    QVariantMap gun;
    if (const QObject *object = plain.value<QObject *>())
        for (const QString &role : {kName, kKey, kPeriod, kX, kY, kTimes})
            gun.insert(role, object->property(role.toLatin1().constData()));
    return gun;
}

QVariantList recordOf(const QVariantMap &gun)
{
    QVariantList record;
    for (const QString &role : {kName, kKey, kPeriod, kX, kY, kTimes})
        record << ScriptNumber::text(gun.value(role));
    return record;
}

QVariantList uploadValuesOf(const QVariantMap &gun)
{
    // The order here is times, x, y, unlike the record. y falls back to 0 here, not to 10 as in
    // storedGun.
    return {ScriptNumber::clampedInt(gun.value(kTimes), 0, 0, 255), ScriptNumber::clampedInt(gun.value(kX), 0, 0, 64),
            ScriptNumber::clampedInt(gun.value(kY), 0, 0, 64)};
}

std::array<QVariantMap, kSlots> factoryGuns()
{
    // Recoil y per slot. Rows 0 to 2 keep their stored name, key, x and times; only y and period
    // are replaced.
    const std::array<int, kSlots> ys{5, 7, 8};
    std::array<QVariantMap, kSlots> guns;
    for (int row = 0; row < kSlots; ++row) {
        guns[row] = storedGun(row);
        guns[row][kY] = QString::number(ys[row]);
        guns[row][kPeriod] = QStringLiteral("9");
    }
    return guns;
}

} // namespace GunSlots
