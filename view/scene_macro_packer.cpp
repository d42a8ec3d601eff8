/*
 * Converts between the scene's loose JavaScript values and typed macro actions, then hands them to
 * MacroEncoder, MacroEditRules and the view. Actions arrive as lists of { type, info } maps and
 * are normalised into MacroAction values. Results go back as plain maps, or as lists with one
 * number per byte. Stored macros are read through the view's loader and uploaded through its macro
 * send slot. The catalogue is held by reference only, so it must outlive the packer.
 */
#include "scene_macro_packer.h"

#include "macro_edit_rules.h"
#include "macro_encoder.h"
#include "my_qquick_view.h"
#include "store/file_name_check.h"
#include "store/macro_store.h"

#include <QDebug>

#include <cmath>

namespace {

// The placeholder name a fresh data tree lists after its first macro name.
const QLatin1String kPlaceholderName("loaderzevrit");

// The action type of a number the scene holds: a fraction between the key
// types counts as a press.
int actionType(const QVariant &value)
{
    bool ok = false;
    const double type = value.toDouble(&ok);
    // A non-number or NaN becomes -1, which matches none of the types 0 to 4.
    if (!ok || std::isnan(type))
        return -1;
    if (type == 0 || type == 1 || type == 2 || type == 3 || type == 4)
        return int(type);
    // Only fractions strictly between 1 and 4 map to 1. For example, 2.5 gives 1, while 0.5 and
    // 4.5 give -1.
    return type > 1 && type < 4 ? 1 : -1;
}

QList<MacroAction> actionsOf(const QVariantList &list)
{
    QList<MacroAction> actions;
    actions.reserve(list.size());
    for (const QVariant &item : list) {
        const QVariantMap map = item.toMap();
        // An item that is not a map yields an empty map, so its type comes out as -1 and its info
        // as an empty string.
        actions << MacroAction{actionType(map.value(QStringLiteral("type"))),
                               map.value(QStringLiteral("info")).toString()};
    }
    return actions;
}

qint64 repeatOf(const QVariant &value)
{
    bool ok = false;
    // The value is floored before clamping, so 2.9 becomes 2, -3 becomes 0 and 70000 becomes
    // 65535. A non-number or NaN gives 0.
    const double repeat = std::floor(value.toDouble(&ok));
    if (!ok || std::isnan(repeat))
        return 0;
    return qint64(std::clamp(repeat, 0.0, double(0xFFFF)));
}

QVariantList numbersOf(const QByteArray &bytes)
{
    QVariantList numbers;
    numbers.reserve(bytes.size());
    // Each byte goes through uchar, so bytes above 127 come out as 128 to 255 rather than negative
    // numbers.
    for (char byte : bytes)
        numbers << int(uchar(byte));
    return numbers;
}

QString refusalName(MacroEditRules::Refusal refusal)
{
    switch (refusal) {
    case MacroEditRules::Refusal::None: return {};
    case MacroEditRules::Refusal::NoSuchAction: return QStringLiteral("noSuchAction");
    case MacroEditRules::Refusal::AtEdge: return QStringLiteral("atEdge");
    case MacroEditRules::Refusal::ReleaseBeforePress: return QStringLiteral("releaseBeforePress");
    case MacroEditRules::Refusal::TooLong: return QStringLiteral("tooLong");
    }
    // Reached only for a value outside the named enumerators, which then reads as an empty refusal
    // name.
    return {};
}

QVariantMap resultMap(const MacroEditRules::Result &result)
{
    QVariantList actions;
    for (const MacroAction &action : result.actions)
        actions << QVariantMap{{QStringLiteral("type"), action.type}, {QStringLiteral("info"), action.info}};
    return {{QStringLiteral("ok"), result.ok()},
            {QStringLiteral("actions"), actions},
            {QStringLiteral("selected"), result.selected},
            {QStringLiteral("refusal"), refusalName(result.refusal)}};
}

} // namespace

SceneMacroPacker::SceneMacroPacker(myQQuickView &view, const KeyCatalogue &catalogue, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_catalogue(catalogue)
{
}

int SceneMacroPacker::blockSize() const
{
    return MacroEncoder::kBlockSize;
}

int SceneMacroPacker::maxActions() const
{
    return MacroStore::kMaxActions;
}

QVariantList SceneMacroPacker::pack(const QVariantList &actions, const QVariant &repeat) const
{
    return numbersOf(MacroEncoder::pack(actionsOf(actions), repeatOf(repeat), m_catalogue));
}

QVariant SceneMacroPacker::storedMacro(const QString &name) const
{
    // The view's loader supplies the file's contents. When fromLoaded yields nothing, the scene
    // receives null.
    const std::optional<StoredMacro> macro = MacroEncoder::fromLoaded(m_view.loadMacroIni(name));
    if (!macro)
        return QVariant::fromValue(nullptr);
    QVariantList actions;
    for (const MacroAction &action : macro->actions)
        actions << QVariantMap{{QStringLiteral("type"), action.type}, {QStringLiteral("info"), action.info}};
    // The repeat count is handed over as a double, a plain number on the scene side.
    return QVariantMap{{QStringLiteral("actions"), actions}, {QStringLiteral("repeat"), double(macro->repeat)}};
}

bool SceneMacroPacker::sendMacro(const QVariant &slot, const QString &name) const
{
    const std::optional<StoredMacro> macro = MacroEncoder::fromLoaded(m_view.loadMacroIni(name));
    if (!macro) {
        qWarning().noquote() << "macro editor: macro" << name << "has no file, nothing uploaded";
        return false;
    }
    const QByteArray packed = MacroEncoder::pack(macro->actions, macro->repeat, m_catalogue);
    // Only a returned false counts as a refusal; any other value from the view counts as uploaded.
    if (m_view.mouseSendMacroData(numbersOf(packed), slot) == QVariant(false)) {
        qWarning().noquote() << "macro editor: macro" << name << "was not uploaded to slot" << slot.toString();
        return false;
    }
    return true;
}

QStringList SceneMacroPacker::storedNames() const
{
    QStringList names;
    for (const QVariant &name : m_view.getNameList(0))
        names << name.toString();
    // The list is trimmed only when it holds exactly two names and the second is the placeholder.
    // A placeholder in a longer list stays.
    if (names.size() == 2 && names.at(1) == kPlaceholderName)
        names.removeLast();
    return names;
}

QVariantMap SceneMacroPacker::moveAction(const QVariantList &actions, int row, int step) const
{
    // No checks happen here: the row and step go to MacroEditRules as given, and its result is
    // translated into the scene's map.
    return resultMap(MacroEditRules::move(actionsOf(actions), row, step, m_catalogue));
}

QVariantMap SceneMacroPacker::duplicateAction(const QVariantList &actions, int row) const
{
    return resultMap(MacroEditRules::duplicate(actionsOf(actions), row, m_catalogue));
}

QString SceneMacroPacker::copyName(const QString &name, const QStringList &taken, const QString &pattern) const
{
    // The copy's name is bounded by the store's maximum file name length.
    return MacroEditRules::copyName(name, taken, pattern, FileNameCheck::kMaxNameLength);
}
