#pragma once

#include "key_catalogue.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The key catalogue and the key function tables as the scene sees them
// (context property "keyCatalogue"): key names and codes in the current
// language, the display text of a key definition and the fixed definitions
// the assignment page offers. The language's names replace the built-in ones
// through setNames.
class SceneKeyCatalogue : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList names READ names NOTIFY namesChanged)
public:
    // `macroName(slot)` names the macro stored for a macro slot.
    SceneKeyCatalogue(std::function<QString(int)> macroName, QObject *parent = nullptr);

    const KeyCatalogue &catalogue() const { return m_catalogue; }
    const QStringList &names() const { return m_catalogue.names(); }

    // Makes the key function enumeration known to the scene as "KeyFunction"
    // (import "MouseConfig"); once per process, before the scene loads.
    static void registerTypes();

    Q_INVOKABLE void setNames(const QStringList &names);
    // The name of a key code; "" when the catalogue does not list it.
    Q_INVOKABLE QString nameOf(int code) const;
    // The bit of a modifier key in a combination's modifier code; 0 for a
    // key that is no modifier.
    Q_INVOKABLE int modifierBit(int code) const;
    // Display text of a key definition; `labels` are the assignment page's
    // named texts (texts.keyAssignment); a label they lack is "".
    Q_INVOKABLE QString definitionText(int code0, int code1, int code2, int code3, QObject *labels) const;
    // The fixed definitions of a key function type in the page's order, each
    // as { code: eight hexadecimal digits, label: the name of its text in the
    // page's texts }; empty for a type without them.
    Q_INVOKABLE QVariantList choices(int function) const;
    // The choices the assignment page offers: those the desktop acts on.
    Q_INVOKABLE QVariantList offeredChoices(int function) const;

signals:
    void namesChanged();

private:
    KeyCatalogue m_catalogue;
    std::function<QString(int)> m_macroName;
};
