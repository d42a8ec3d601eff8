#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The key codes with their display names, in catalogue order: keyboard
// usages 0x04 to 0x73 and 21 more, the five mouse buttons 0xF0 to 0xF4 last.
// Macro files name their keys by display name, so packing a macro looks the
// codes up here. The names can be replaced whole, position by position, by a
// language's list.
class KeyCatalogue
{
public:
    static constexpr int kSize = 133;

    KeyCatalogue(); // built-in names

    // Replaces the names by a language's list, position i naming code i.
    // Positions the list does not supply, or supplies empty, get their
    // built-in names (an empty name would resolve the empty text to a code);
    // extra names are ignored.
    void setNames(const QStringList &names);
    const QStringList &names() const { return m_names; }

    // Code of the first entry whose name equals name exactly; 0 when none
    // (also for the empty text).
    int codeOf(const QString &name) const;
    // Code of a name a macro file holds: a name stored under another
    // language resolves through the built-in names, and a name an earlier
    // version gave the key ("Pgu", "Back") still reads as that key.
    int codeOfStoredName(const QString &name) const;
    // Name of the first entry with that code; empty when none.
    QString nameOf(int code) const;

    static const QList<int> &codes();

private:
    QStringList m_names;
};
