import QtQuick 2.15
import "../basic"

// Label followed by a small square box; the check mark image overhangs the
// box's upper right. Fonts, colours and the mark come from the scene root.
Item {
    id: checkBox

    property string textValue: "Text"
    property bool isSelect: false
    property int index: -1
    property int gapValue: 8
    property color bgColor: "transparent"
    property color borderColor: colorGray2

    signal btnClick(int index)

    width: 12 + label.width + gapValue
    height: label.height

    // The keyboard: Tab reaches it, Space, Return or Enter flips it, as a
    // click does; a screen reader announces its text and state.
    function toggle() {
        btnClick(index)
        isSelect = !isSelect
    }
    activeFocusOnTab: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: textValue
    Accessible.checkable: true
    Accessible.checked: isSelect
    Accessible.focusable: true
    Accessible.onToggleAction: toggle()
    Accessible.onPressAction: toggle()
    Keys.onSpacePressed: toggle()
    Keys.onReturnPressed: toggle()
    Keys.onEnterPressed: toggle()

    Text {
        id: label
        objectName: "label"
        text: checkBox.textValue
        font.family: fontFamily
        font.pixelSize: fontNormalSize
        color: fontColor
    }

    Rectangle {
        id: box
        objectName: "box"
        x: label.width + checkBox.gapValue
        y: (label.height - height) / 2 - 1
        width: 12
        height: 12
        radius: 2
        color: checkBox.bgColor
        border.width: 1
        border.color: checkBox.borderColor

        Image {
            objectName: "mark"
            x: 3
            y: -3
            source: art.image("index", "checkBtn")
            visible: checkBox.isSelect
        }
    }

    MouseArea {
        objectName: "clickArea"
        anchors.fill: parent
        anchors.margins: -6
        onClicked: checkBox.toggle()
    }
    FocusMark {}
}
