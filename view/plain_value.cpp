/*
 * Converts values from the scene into plain Qt values. Script values become variants, and lists
 * and maps are rebuilt with each element converted in turn.
 */
#include "plain_value.h"

#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>

namespace {

bool isScriptValue(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<QJSValue>();
}

} // namespace

QVariant plainValue(const QVariant &value)
{
    if (isScriptValue(value)) {
        const QJSValue script = value.value<QJSValue>();
        // The converted variant may still contain script values inside lists or maps, so it goes
        // through plainValue again.
        const QVariant converted = script.toVariant();
        // A script value that has no plain form (a function) keeps its text.
        return isScriptValue(converted) ? QVariant(script.toString()) : plainValue(converted);
    }
    // Lists and maps are copied and each element converted, so nesting at any depth is handled.
    if (value.typeId() == QMetaType::QVariantList) {
        QVariantList items = value.toList();
        for (QVariant &item : items)
            item = plainValue(item);
        return items;
    }
    if (value.typeId() == QMetaType::QVariantMap) {
        QVariantMap entries = value.toMap();
        for (QVariant &entry : entries)
            entry = plainValue(entry);
        return entries;
    }
    return value;
}
