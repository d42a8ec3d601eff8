/*
 * Adapts the key catalogue and the key function tables for the scene. Names and modifier bits pass
 * straight through. Definition texts are built with the page's label map and the injected macro
 * namer, and choice lists become maps of hex code and label. The KeyFunction enumeration is
 * registered for QML once per process.
 */
#include "scene_key_catalogue.h"

#include "key_function.h"

#include <QQmlEngine>
#include <QQmlPropertyMap>

SceneKeyCatalogue::SceneKeyCatalogue(std::function<QString(int)> macroName, QObject *parent)
    : QObject(parent)
    , m_macroName(std::move(macroName))
{
}

void SceneKeyCatalogue::registerTypes()
{
    // The function-local static runs the registration on the first call only, so repeated calls
    // never register the type twice.
    static const bool registered = [] {
        qmlRegisterUncreatableMetaObject(KeyFunctions::staticMetaObject, "MouseConfig", 1, 0, "KeyFunction",
                                         QStringLiteral("KeyFunction holds the key function types only"));
        return true;
    }();
    Q_UNUSED(registered);
}

void SceneKeyCatalogue::setNames(const QStringList &names)
{
    m_catalogue.setNames(names);
    emit namesChanged();
}

int SceneKeyCatalogue::modifierBit(int code) const
{
    return ::modifierBit(code);
}

QString SceneKeyCatalogue::nameOf(int code) const
{
    return m_catalogue.nameOf(code);
}

QString SceneKeyCatalogue::definitionText(int code0, int code1, int code2, int code3, QObject *labels) const
{
    const auto *named = qobject_cast<const QQmlPropertyMap *>(labels);
    // A label missing from the map, or one that is not a string, becomes an empty string. Without
    // a property map every label is empty.
    const auto label = [named](const char *name) {
        const QVariant text = named ? named->value(QLatin1StringView(name)) : QVariant();
        return text.typeId() == QMetaType::QString ? text.toString() : QString();
    };
    return keyDefinitionText({code0, code1, code2, code3}, m_catalogue, label, m_macroName);
}

namespace {

QVariantList choiceList(int function, bool offeredOnly)
{
    QVariantList list;
    // Numbers outside the enumeration, which ends at KeyFunction::Gun, give an empty list instead
    // of an invalid enum cast.
    if (function < 0 || function > int(KeyFunction::Gun))
        return list;
    for (const KeyChoice &choice : keyChoices(KeyFunction(function))) {
        if (!offeredOnly || keyChoiceActsHere(choice))
            list << QVariantMap{{QStringLiteral("code"), keyChoiceHex(choice)},
                                {QStringLiteral("label"), QLatin1StringView(choice.label)}};
    }
    return list;
}

} // namespace

QVariantList SceneKeyCatalogue::choices(int function) const
{
    return choiceList(function, false);
}

QVariantList SceneKeyCatalogue::offeredChoices(int function) const
{
    return choiceList(function, true);
}
