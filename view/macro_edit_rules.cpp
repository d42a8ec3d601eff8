/*
 * Decides each macro edit on a copy of the action list: move and duplicate return the changed copy
 * with the row to select, or the untouched list, the given row and a Refusal. Pairs are found by
 * type and info alone: a press (type 1 or 3) is ended by a release one type higher with the same
 * info, and repeated presses of one key nest, the innermost closing first. move refuses a result
 * with more stray releases than before or one that does not fit; duplicate checks only the fit.
 */
#include "macro_edit_rules.h"

#include "store/macro_store.h"

#include <algorithm>

namespace MacroEditRules {

namespace {

bool isPress(const MacroAction &a) { return a.type == 1 || a.type == 3; }
bool isRelease(const MacroAction &a) { return a.type == 2 || a.type == 4; }
// The release type that ends a press of this type.
bool ends(const MacroAction &release, const MacroAction &press)
{
    // Type 1 pairs with 2 and type 3 with 4; checking isPress first keeps a type 0 delay from
    // pairing with a type 1 press of the same info.
    return isPress(press) && release.type == press.type + 1 && release.info == press.info;
}

Result refused(const QList<MacroAction> &actions, int row, Refusal why)
{
    return {actions, row, why};
}

} // namespace

bool fits(const QList<MacroAction> &actions, const KeyCatalogue &catalogue)
{
    // The repeat count only fills the two leading bytes, so packing with 1 gives the same size as
    // any other count.
    return actions.size() <= MacroStore::kMaxActions
           && MacroEncoder::pack(actions, 1, catalogue).size() <= MacroEncoder::kBlockSize;
}

int releasesBeforePress(const QList<MacroAction> &actions)
{
    QList<MacroAction> held;
    int early = 0;
    for (const MacroAction &a : actions) {
        if (isPress(a)) {
            held << a;
        } else if (isRelease(a)) {
            qsizetype at = -1;
            // The loop keeps the last match, so a release closes the most recent held press of its
            // key: press A, press A, release A leaves the first press held.
            for (qsizetype h = 0; h < held.size(); ++h)
                if (ends(a, held.at(h)))
                    at = h;
            if (at < 0)
                ++early;
            else
                held.removeAt(at);
        }
    }
    return early;
}

int partnerOf(const QList<MacroAction> &actions, int row)
{
    if (row < 0 || row >= actions.size())
        return -1;
    const MacroAction &a = actions.at(row);
    if (isPress(a)) {
        // Further presses of the same key nest.
        int depth = 0;
        // For press A, press A, release A, release A from row 0, the second press raises depth to
        // 1, the first release lowers it to 0, and row 3 is returned.
        for (int i = row + 1; i < actions.size(); ++i) {
            const MacroAction &b = actions.at(i);
            if (b.type == a.type && b.info == a.info)
                ++depth;
            else if (ends(b, a) && depth-- == 0)
                return i;
        }
    } else if (isRelease(a)) {
        int depth = 0;
        for (int i = row - 1; i >= 0; --i) {
            const MacroAction &b = actions.at(i);
            if (b.type == a.type && b.info == a.info)
                ++depth;
            else if (ends(a, b) && depth-- == 0)
                return i;
        }
    }
    return -1;
}

Result move(const QList<MacroAction> &actions, int row, int step, const KeyCatalogue &catalogue)
{
    if (row < 0 || row >= actions.size() || (step != -1 && step != 1))
        return refused(actions, row, Refusal::NoSuchAction);
    const int to = row + step;
    if (to < 0 || to >= actions.size())
        return refused(actions, row, Refusal::AtEdge);
    QList<MacroAction> moved = actions;
    moved.swapItemsAt(row, to);
    // A list that already held a stray release (an old file) may still be
    // edited, as long as the edit adds none.
    if (releasesBeforePress(moved) > releasesBeforePress(actions))
        return refused(actions, row, Refusal::ReleaseBeforePress);
    // Moving a delay can join two pauses into a long one, which packs larger.
    if (!fits(moved, catalogue))
        return refused(actions, row, Refusal::TooLong);
    return {moved, to, Refusal::None};
}

Result duplicate(const QList<MacroAction> &actions, int row, const KeyCatalogue &catalogue)
{
    if (row < 0 || row >= actions.size())
        return refused(actions, row, Refusal::NoSuchAction);
    QList<MacroAction> copied = actions;
    int selected = row + 1;
    const int partner = partnerOf(actions, row);
    if (partner < 0) {
        copied.insert(row + 1, actions.at(row));
    } else {
        const int press = std::min(row, partner);
        const int release = std::max(row, partner);
        // Press A, delay, release A duplicated at row 0 or 2 gives press A, delay, release A,
        // press A, release A with row 3 selected; the delay between is not copied.
        copied.insert(release + 1, actions.at(press));
        copied.insert(release + 2, actions.at(release));
        selected = release + 1;
    }
    if (!fits(copied, catalogue))
        return refused(actions, row, Refusal::TooLong);
    return {copied, selected, Refusal::None};
}

QString copyName(const QString &name, const QStringList &taken, const QString &pattern, int maxLength)
{
    const QString wanted = pattern.contains(QLatin1String("%1")) ? pattern : QStringLiteral("%1 ") + pattern;
    for (int n = 1;; ++n) {
        const QString number = n == 1 ? QString() : QStringLiteral(" %1").arg(n);
        // What the pattern and the number add to the name.
        const int extra = int(wanted.size()) - 2 + int(number.size());
        // The pattern's %1 takes two characters that the name replaces. With "%1 copy" and
        // maxLength 10, "Shooting" gives "Shoot copy", then "Sho copy 2"; at least one character
        // of the name stays even past maxLength.
        const QString base = name.left(std::max(1, maxLength - extra));
        const QString candidate = wanted.arg(base) + number;
        if (!taken.contains(candidate))
            return candidate;
    }
}

} // namespace MacroEditRules
