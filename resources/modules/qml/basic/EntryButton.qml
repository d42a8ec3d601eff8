import QtQuick

// A row-wide entry of a panel: text on a plain strip that turns orange under
// the pointer. Tab reaches it, Return, Enter and Space open it, and a screen
// reader announces its text.
Rectangle {
    id: entry
    property string text: ""
    property color restColor: "transparent"
    property bool centred: false
    property bool bold: false
    signal clicked()

    width: 216
    height: 24
    color: area.containsMouse ? colorOrange : restColor
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.focusable: true
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onSpacePressed: clicked()

    Text {
        x: entry.centred ? Math.max(6, (entry.width - width) / 2) : 6
        width: Math.min(implicitWidth, entry.width - 12)
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: entry.text
        font.family: fontFamily
        font.pixelSize: fontNormalSize
        font.bold: entry.bold
        color: fontColor
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: entry.clicked()
    }
    FocusMark {}
}
