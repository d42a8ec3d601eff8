#pragma once

#include <QString>

// The two controller families of the mouse. Every upload picks its command set
// by the cached "mouse/icType": "560" selects that family, anything else the
// "553" one.
enum class ControllerFamily { Ic553, Ic560 };

inline ControllerFamily controllerFamily(const QString &icType)
{
    return icType == QLatin1String("560") ? ControllerFamily::Ic560 : ControllerFamily::Ic553;
}
