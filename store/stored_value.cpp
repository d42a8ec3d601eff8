/*
 * Gives values the text form a setting file keeps. isStorable walks lists and maps item by item
 * and refuses any registered type; toWritable turns every list into a list of texts before it is
 * written; asStored reduces a value to what a read from the file would give; asList builds on
 * asStored, so a list comes back only when two or more texts remain.
 */
#include "stored_value.h"

#include <QStringList>
#include <QVariantMap>

#include <algorithm>

namespace StoredValue {

namespace {

bool isList(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::QStringList || type == QMetaType::QVariantList;
}

// Each item goes through QVariant::toString, so the number 3 becomes "3"; a QStringList is
// returned as it is.
QStringList itemTexts(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    QStringList texts;
    const QVariantList items = value.toList();
    texts.reserve(items.size());
    for (const QVariant &item : items)
        texts.append(item.toString());
    return texts;
}

bool isScalar(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

} // namespace

bool isStorable(const QVariant &value)
{
    // Any type id at or above QMetaType::User is a registered type and is refused; because lists
    // and maps are checked item by item, one such item anywhere refuses the whole value.
    if (value.typeId() >= QMetaType::User)
        return false;
    if (value.typeId() == QMetaType::QVariantList) {
        const QVariantList items = value.toList();
        return std::all_of(items.begin(), items.end(), [](const QVariant &item) { return isStorable(item); });
    }
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap entries = value.toMap();
        return std::all_of(entries.begin(), entries.end(), [](const QVariant &entry) { return isStorable(entry); });
    }
    return true;
}

QVariant toWritable(const QVariant &value)
{
    // A list of numbers of length one would otherwise be written as a
    // serialised binary blob rather than as its text.
    if (isList(value))
        return itemTexts(value);
    return value;
}

QVariant asStored(const QVariant &value)
{
    if (isList(value)) {
        const QStringList texts = itemTexts(value);
        if (texts.isEmpty())
            return {};
        // Example: {5} gives "5", {5, 6} gives {"5", "6"}, and {} gives an invalid value.
        if (texts.size() == 1)
            return texts.constFirst();
        return texts;
    }
    // Example: true gives "true" and 42 gives "42", as a read from the file returns them.
    if (isScalar(value))
        return value.toString();
    return value;
}

QVariantList asList(const QVariant &value)
{
    const QVariant stored = asStored(value);
    // A value that asStored reduced to one text or to an invalid value gives an empty list here.
    if (stored.typeId() != QMetaType::QStringList)
        return {};
    QVariantList list;
    const QStringList texts = stored.toStringList();
    list.reserve(texts.size());
    for (const QString &text : texts)
        list.append(text);
    return list;
}

} // namespace StoredValue
