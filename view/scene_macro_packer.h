#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class KeyCatalogue;
class myQQuickView;

// Macro packing and upload as the scene sees them (context property
// "macroPacker"): the button list, the assignment page and the macro editor
// pack stored macros into the mouse's macro block and upload them to a
// button's macro slot through it, whether or not the macro editor has been
// opened. Key names resolve through the catalogue the scene's language set.
class SceneMacroPacker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int blockSize READ blockSize CONSTANT)
    Q_PROPERTY(int maxActions READ maxActions CONSTANT)
public:
    SceneMacroPacker(myQQuickView &view, const KeyCatalogue &catalogue, QObject *parent = nullptr);

    int blockSize() const;
    int maxActions() const;

    // The packed block without its zero fill, one number per byte, of
    // `actions` ({ type, info } each, as the macro file has them).
    Q_INVOKABLE QVariantList pack(const QVariantList &actions, const QVariant &repeat) const;
    // The stored macro of that name as { actions: [{ type, info }], repeat };
    // null when it has no file.
    Q_INVOKABLE QVariant storedMacro(const QString &name) const;
    // Packs the stored macro and uploads it to macro slot `slot`; false when
    // there is no such macro or the view refused the block.
    Q_INVOKABLE bool sendMacro(const QVariant &slot, const QString &name) const;
    // The stored macro names in their order, without the placeholder a fresh
    // data tree lists after its first name.
    Q_INVOKABLE QStringList storedNames() const;

    // Edits of the macro editor's action list, decided by MacroEditRules:
    // { ok, actions, selected, refusal } with refusal "" when done, else
    // "noSuchAction", "atEdge", "releaseBeforePress" or "tooLong" (and the
    // actions unchanged). `step` is -1 (up) or +1 (down).
    Q_INVOKABLE QVariantMap moveAction(const QVariantList &actions, int row, int step) const;
    Q_INVOKABLE QVariantMap duplicateAction(const QVariantList &actions, int row) const;
    // A free name for a copy of macro `name` among `taken`, by `pattern`
    // ("%1 copy"), within the store's name length.
    Q_INVOKABLE QString copyName(const QString &name, const QStringList &taken, const QString &pattern) const;

private:
    myQQuickView &m_view;
    const KeyCatalogue &m_catalogue;
};
