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

    // Replaces the names positionally; a shorter list keeps the built-in names
    // of the positions it lacks, extra names are ignored.
    void setNames(const QStringList &names);

    // Code of the first entry whose name equals name exactly; 0 when none.
    int codeOf(const QString &name) const;
    // Name of the first entry with that code; empty when none.
    QString nameOf(int code) const;

    static const QList<int> &codes();

private:
    QStringList m_names;
};
