#pragma once

#include <QString>
#include <QVariant>

// A setting file keeps texts: numbers and booleans as decimal text and
// "true"/"false", lists of two or more items as the items separated by ", ",
// a list of one item as that item alone, an empty list as no value.
// These helpers give values the form they have on disk, so that a value
// reads the same whether it was written a moment ago or read from the file.
namespace StoredValue {

// Whether a setting file can hold the value: Qt's own value types (numbers,
// texts, lists and maps of them, ...). A value of a type that a library or
// the program registered (a script value of the scene) has no text form; the
// settings library would write it as an opaque blob that reads back as
// nothing.
bool isStorable(const QVariant &value);

// The form a value is written in: a list becomes a list of texts.
QVariant toWritable(const QVariant &value);

// The value as a read from the file would give it: numbers and booleans as
// text, a list of one item as its text, an empty list as an invalid value.
QVariant asStored(const QVariant &value);

// The value as a list of texts; empty unless the stored value is a real list.
// A single text where a list is expected gives an empty list, not its
// characters (QVariant::toList() of a text would split it).
QVariantList asList(const QVariant &value);

} // namespace StoredValue
