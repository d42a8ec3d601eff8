import QtQuick

// A picture button (the title bar's buttons, the close mark of a page, the
// restore arrows): its lit picture ("<picture>H") under the pointer or while
// it has the keyboard focus. Tab reaches it, Return, Enter and Space press
// it, and a screen reader announces it by `name`.
Image {
    id: button
    property string group: "index"
    property string picture: ""
    property string name: ""
    // How far around the picture a click still counts.
    property real margin: 4
    readonly property bool isLit: area.containsMouse || activeFocus
    signal clicked()

    source: art.image(group, picture + (isLit ? "H" : ""))
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.focusable: true
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onSpacePressed: clicked()

    MouseArea {
        id: area
        anchors.fill: parent
        anchors.margins: -button.margin
        hoverEnabled: true
        onClicked: button.clicked()
    }
    FocusMark {}
}
