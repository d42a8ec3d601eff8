#pragma once

#include "macro_encoder.h"

#include <QList>
#include <QString>
#include <QStringList>

class KeyCatalogue;

// Edits of a macro's action list that keep it playable: every result fits
// the mouse's macro block and no edit puts a key's (or button's) release
// before its press. The macro editor page asks; these rules decide.
// Pure: no store, no device.
namespace MacroEditRules {

enum class Refusal {
    None,
    NoSuchAction,       // the row is not in the list
    AtEdge,             // moving the first action up or the last one down
    ReleaseBeforePress, // the edit would put a release above its press
    TooLong,            // the result would not fit the macro block
};

struct Result
{
    QList<MacroAction> actions; // the edited list; the old one when refused
    int selected = -1;          // the row to select afterwards
    Refusal refusal = Refusal::None;
    bool ok() const { return refusal == Refusal::None; }
};

// True when the actions, packed with any repeat count, fit the macro block
// (and the store's action count).
bool fits(const QList<MacroAction> &actions, const KeyCatalogue &catalogue);

// Releases that come with no press of their key held before them.
int releasesBeforePress(const QList<MacroAction> &actions);

// The row of the other half of a press/release pair: the release that ends
// a press, or the press a release ends; -1 for a delay or an action without
// its other half.
int partnerOf(const QList<MacroAction> &actions, int row);

// Moves the action at `row` one row up (step -1) or down (step +1). A move
// that would make a release precede its press is refused (a press goes
// below its own release only with the release moved first).
Result move(const QList<MacroAction> &actions, int row, int step, const KeyCatalogue &catalogue);

// Duplicates the action at `row`: a delay is copied right below itself; a
// press or release copies its whole pair, the copy following the pair's
// release, so every copied press has its release. An action whose other
// half is missing is copied alone, right below itself. The copy is
// selected (its press, for a pair).
Result duplicate(const QList<MacroAction> &actions, int row, const KeyCatalogue &catalogue);

// A name for a copy of macro `name` that `taken` does not hold: `pattern`
// with %1 the name ("%1 copy"), then with " 2", " 3", ... appended. The
// name is shortened so the whole stays within `maxLength` characters.
QString copyName(const QString &name, const QStringList &taken, const QString &pattern, int maxLength);

} // namespace MacroEditRules
