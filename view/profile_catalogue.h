#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class myQQuickView;

// One row of the profile list: the name shown and the profile's number, which
// names its file (number n lives in p<n+1>.bin).
struct ProfileRow
{
    QString name;
    int number = 0;

    bool operator==(const ProfileRow &) const = default;
};

// The user's profile list and its rules, in one place for everything that
// shows or changes it: the Profile page and the title bar's drop-down
// (context property "profileCatalogue"), the commands from the shell and the
// tray menu.
//
// The list is stored as name list 2, each entry the row's name followed by
// its number as one digit ("Standard0"); a one-entry list carries the dummy
// second entry that the name lists add. Read back, entries that would give
// two rows one file, a row a file outside the six profiles, or two rows one
// name are left out; at most six rows are kept, a list with none gets the
// row of profile 0, and the first row always bears the language's name for
// the standard profile. New rows take the first free name "profile_<i>"
// (i from 0 to 11) and the smallest free number.
class ProfileCatalogue : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int maxProfiles READ maxProfiles CONSTANT)
public:
    static constexpr int kMaxProfiles = 6;
    static constexpr int kFreeNames = 12;

    // The rows of stored entries, and the entries that were left out.
    struct Parsed
    {
        QList<ProfileRow> rows;
        QStringList skipped;
    };
    static Parsed parse(QStringList entries, const QString &standardName);
    // The stored form of rows.
    static QStringList entriesOf(const QList<ProfileRow> &rows);
    // The row a new profile gets: the first free name and the smallest free
    // number; an empty name when all twelve are taken, number -1 when all six
    // are.
    static ProfileRow freeRow(const QList<ProfileRow> &rows);
    // A name the user gives a row (rename, import under a name), without
    // surrounding spaces: taken when it is not empty and no row bears it.
    static bool isNewName(const QList<ProfileRow> &rows, const QString &name);
    static bool hasName(const QList<ProfileRow> &rows, const QString &name);
    // The row of profile `number`; -1 for none.
    static int rowOf(const QList<ProfileRow> &rows, int number);
    // A stored active number as the program uses it: 0 to 5, else 0.
    static int validNumber(int number);

    explicit ProfileCatalogue(myQQuickView &view);

    int maxProfiles() const { return kMaxProfiles; }

    // The stored list with the language's standard name on row 0.
    QList<ProfileRow> rows() const;
    // Stores the list; listChanged follows.
    void store(const QList<ProfileRow> &rows);
    // The number of the active profile ("mouse/profileNo", as validNumber).
    int activeProfile() const;

    // For the scene: rows as {textValue, profileNo}. load reads the stored
    // list and warns about each entry it leaves out.
    Q_INVOKABLE QVariantList load();
    Q_INVOKABLE void storeRows(const QVariantList &rows);
    Q_INVOKABLE QVariantMap newRow(const QVariantList &rows) const;
    Q_INVOKABLE bool acceptsName(const QVariantList &rows, const QString &name) const;
    Q_INVOKABLE int validProfileNo(int number) const { return validNumber(number); }

signals:
    // The list was stored (a row added, removed or renamed, or the list
    // read afresh by the page).
    void listChanged();

private:
    QString standardName() const;
    static QList<ProfileRow> fromScene(const QVariantList &rows);
    static QVariantMap toScene(const ProfileRow &row);

    myQQuickView &m_view;
};
