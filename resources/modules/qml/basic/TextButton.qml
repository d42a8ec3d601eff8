import QtQuick

// A small text button of the bottom bar and the boxes: blue at rest (or the
// colour the owner gives), orange under the pointer. Tab reaches it, Return,
// Enter and Space press it, and a screen reader announces its text.
Rectangle {
    id: button
    property string text: ""
    property color restColor: colorBlue
    signal clicked()

    width: 64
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
        anchors.centerIn: parent
        width: Math.min(implicitWidth, button.width - 6)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: button.text
        font.family: fontFamily
        font.pixelSize: fontNormalSize
        color: fontColor
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
    FocusMark {}
}
