#pragma once

#include <QVariant>

// A script array or object that the scene hands to a slot taking a QVariant
// arrives as a QJSValue. A setting file cannot hold one: the settings library
// would write it as an opaque blob that reads back as nothing. plainValue
// turns such a value, and any script value inside lists and maps, into plain
// lists, maps, texts and numbers; every other value comes back unchanged.
QVariant plainValue(const QVariant &value);
