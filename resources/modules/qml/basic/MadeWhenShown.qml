import QtQuick

// Makes its content the first time `shown` is true and keeps it from then
// on: parts of the scene that many starts never open (pages, menus, the rows
// of closed lists) are not built at start-up.
Loader {
    property bool shown: false

    active: false
    onShownChanged: if (shown) active = true
    Component.onCompleted: if (shown) active = true
}
