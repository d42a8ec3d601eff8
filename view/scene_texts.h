#pragma once

#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>

#include <span>

// One position of a language section: the name the scene reads its text by
// and its built-in English text. Rows whose names end in "[]" are the items,
// in row order, of one list of that name (a run of texts the scene shows by
// number, such as the macro run modes).
struct SceneTextRow
{
    const char *name;
    const char *english;
};

// A section of the language files ("keyAssigment"), the name of its texts in
// the scene ("keyAssignment") and its rows, position by position: row i is the
// file's text i.
struct SceneTextSection
{
    const char *section;
    const char *name;
    std::span<const SceneTextRow> rows;
};

namespace SceneTextTable {

// Every section of the scene's texts, in the order the language files hold
// them. The sections "keyCode" (position i names key code i) and "other"
// (the tray's DPI notices) are not here: the key catalogue and the tray take
// them whole.
std::span<const SceneTextSection> sections();

// The section of that file name, or of that scene name; null for none.
const SceneTextSection *bySection(QStringView section);
const SceneTextSection *byName(QStringView name);

// The name a row is read by: a list row's name without its "[]".
QString nameOf(const SceneTextRow &row);
bool isListRow(const SceneTextRow &row);

} // namespace SceneTextTable

// The scene's texts by name (context property "texts"): one map per section
// of the table, read as texts.keyAssignment.macroFunction, a list as
// texts.keyAssignment.macroModes[i]. They hold the built-in English texts
// until a language's sections replace them (merge); every binding that reads
// a text follows.
class SceneTexts : public QQmlPropertyMap
{
    Q_OBJECT
public:
    explicit SceneTexts(QObject *parent = nullptr);

    // The file sections of the table, in table order.
    Q_INVOKABLE QStringList sections() const;
    // Gives a section the texts of a language, position by position from the
    // built-in ones: positions `loaded` does not supply, or supplies empty,
    // keep the built-in text, so a missing file or section never blanks a
    // page. False, with nothing changed, for a section the table does not
    // hold.
    Q_INVOKABLE bool merge(const QString &section, const QStringList &loaded);

    // The named texts of a section by its scene name; null for none.
    QQmlPropertyMap *named(const QString &name) const;
    // The current text of that name in a section (by scene name); "" for a
    // name the section does not have or a list.
    QString text(const QString &name, const QString &textName) const;

signals:
    // A section (by scene name) took a language's texts: holders of texts
    // outside the scene (the tray) read theirs again.
    void merged(const QString &name);
};
