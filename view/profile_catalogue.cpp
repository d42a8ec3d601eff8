/*
 * Keeps the rules of the user's profile list, which the view stores as a name list. parse turns
 * the stored entries into rows, entriesOf turns rows back into entries, and freeRow, isNewName,
 * hasName and rowOf check rows; all of these are static and pure. The object methods read and
 * write the list through the view, and the Q_INVOKABLE ones convert to and from the scene's maps
 * around those rules. store is the only path that writes, and it emits listChanged each time.
 */
#include "profile_catalogue.h"

#include "my_qquick_view.h"
#include "scene_texts.h"
#include "store/name_lists.h"

#include <QDebug>

#include <algorithm>

namespace {

// Name list 2 holds the profile list.
constexpr int kProfileList = 2;

} // namespace

ProfileCatalogue::Parsed ProfileCatalogue::parse(QStringList entries, const QString &standardName)
{
    // The dummy second entry of a one-entry list is dropped before parsing.
    if (entries.size() == 2 && entries.at(1) == QLatin1String(NameLists::dummyEntry))
        entries.removeLast();
    Parsed parsed;
    QList<int> used;
    for (const QString &entry : std::as_const(entries)) {
        // Rows beyond six are dropped without being listed as skipped.
        if (parsed.rows.size() >= kMaxProfiles)
            break;
        bool ok = false;
        // Only the last character is the number: "Mouse12" gives name "Mouse1" and number 2.
        const int number = entry.right(1).toInt(&ok);
        const QString name = entry.chopped(entry.isEmpty() ? 0 : 1);
        // A damaged list must not give two rows one file, or a row a file
        // outside the six profiles.
        if (entry.isEmpty() || !ok || number < 0 || number >= kMaxProfiles || used.contains(number)
            || hasName(parsed.rows, name)) {
            // E.g. ["Standard0","Work1","Work3","Game1"] keeps Standard and Work; "Work3" repeats
            // a name and "Game1" repeats number 1.
            parsed.skipped << entry;
            continue;
        }
        used << number;
        parsed.rows << ProfileRow{name, number};
    }
    // An empty or fully damaged list still yields one row for profile 0.
    if (parsed.rows.isEmpty())
        parsed.rows << ProfileRow{QString(), 0};
    // Row 0 always gets the language's standard name, whatever was stored for it.
    parsed.rows[0].name = standardName;
    return parsed;
}

QStringList ProfileCatalogue::entriesOf(const QList<ProfileRow> &rows)
{
    QStringList entries;
    for (const ProfileRow &row : rows)
        entries << row.name + QString::number(row.number);
    return entries;
}

ProfileRow ProfileCatalogue::freeRow(const QList<ProfileRow> &rows)
{
    // The -1 number and the empty name stay when nothing is free; each loop stops at its first
    // free value.
    ProfileRow row{QString(), -1};
    for (int i = 0; i < kFreeNames && row.name.isEmpty(); ++i) {
        const QString name = QStringLiteral("profile_%1").arg(i);
        if (!hasName(rows, name))
            row.name = name;
    }
    // With rows numbered 0 and 2, the new row gets number 1.
    for (int number = 0; number < kMaxProfiles && row.number < 0; ++number) {
        if (rowOf(rows, number) < 0)
            row.number = number;
    }
    return row;
}

bool ProfileCatalogue::isNewName(const QList<ProfileRow> &rows, const QString &name)
{
    // The name is trimmed before the check, so " Work " counts as taken when a row is named
    // "Work".
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && !hasName(rows, trimmed);
}

bool ProfileCatalogue::hasName(const QList<ProfileRow> &rows, const QString &name)
{
    return std::any_of(rows.begin(), rows.end(), [&](const ProfileRow &row) { return row.name == name; });
}

int ProfileCatalogue::rowOf(const QList<ProfileRow> &rows, int number)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).number == number)
            return int(i);
    }
    return -1;
}

int ProfileCatalogue::validNumber(int number)
{
    // Negative numbers and numbers of six or more become 0.
    return number >= 0 && number < kMaxProfiles ? number : 0;
}

ProfileCatalogue::ProfileCatalogue(myQQuickView &view)
    : QObject(&view)
    , m_view(view)
{
    setObjectName(QStringLiteral("profileCatalogue"));
}

QString ProfileCatalogue::standardName() const
{
    return m_view.texts().text(QStringLiteral("profile"), QStringLiteral("standard"));
}

QList<ProfileRow> ProfileCatalogue::rows() const
{
    QStringList entries;
    for (const QVariant &entry : m_view.getNameList(kProfileList))
        entries << entry.toString();
    return parse(entries, standardName()).rows;
}

void ProfileCatalogue::store(const QList<ProfileRow> &rows)
{
    m_view.updataNameList(kProfileList, entriesOf(rows));
    emit listChanged();
}

int ProfileCatalogue::activeProfile() const
{
    bool ok = false;
    // A stored value that is not a number gives 0, the same as one out of range.
    const int number = m_view.getGlobalData(QStringLiteral("mouse/profileNo")).toString().toInt(&ok);
    return ok ? validNumber(number) : 0;
}

QVariantMap ProfileCatalogue::toScene(const ProfileRow &row)
{
    return {{QStringLiteral("textValue"), row.name}, {QStringLiteral("profileNo"), row.number}};
}

QList<ProfileRow> ProfileCatalogue::fromScene(const QVariantList &rows)
{
    QList<ProfileRow> list;
    for (const QVariant &row : rows) {
        // A map without these keys gives an empty name and number 0.
        const QVariantMap map = row.toMap();
        list << ProfileRow{map.value(QStringLiteral("textValue")).toString(),
                           map.value(QStringLiteral("profileNo")).toInt()};
    }
    return list;
}

QVariantList ProfileCatalogue::load()
{
    QStringList entries;
    for (const QVariant &entry : m_view.getNameList(kProfileList))
        entries << entry.toString();
    // Parses the same way as rows(), but also warns about each entry it left out.
    const Parsed parsed = parse(entries, standardName());
    for (const QString &entry : parsed.skipped)
        qWarning().noquote() << "profile: skipping damaged name list entry" << entry;
    QVariantList rows;
    for (const ProfileRow &row : parsed.rows)
        rows << toScene(row);
    return rows;
}

void ProfileCatalogue::storeRows(const QVariantList &rows)
{
    // The scene's rows are stored as given; parse's checks apply only when they are read back.
    store(fromScene(rows));
}

QVariantMap ProfileCatalogue::newRow(const QVariantList &rows) const
{
    return toScene(freeRow(fromScene(rows)));
}

bool ProfileCatalogue::acceptsName(const QVariantList &rows, const QString &name) const
{
    return isNewName(fromScene(rows), name);
}
