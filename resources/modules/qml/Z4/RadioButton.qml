import QtQuick 2.15
import "../basic"

// Round face with a dot when selected, label to its right. A click only ever
// selects; clearing the other buttons of a group is up to the page.
Item {
    id: radioButton

    property string textValue: "Text"
    property bool isSelect: false
    property int index: -1
    property int gapValue: 16

    signal btnClick(int index)

    // The face is 10 wide but counts as 8, as the pages' layouts expect.
    width: 8 + label.width + gapValue
    height: label.height

    // The keyboard: Tab reaches it, Space, Return or Enter picks it, as a
    // click does; a screen reader announces its text and state.
    function pick() {
        isSelect = true
        btnClick(index)
    }
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: textValue
    Accessible.checkable: true
    Accessible.checked: isSelect
    Accessible.focusable: true
    Accessible.onPressAction: pick()
    Keys.onSpacePressed: pick()
    Keys.onReturnPressed: pick()
    Keys.onEnterPressed: pick()

    Rectangle {
        id: face
        objectName: "face"
        y: (radioButton.height - height) / 2
        width: 10
        height: 10
        radius: 4
        color: colorGray3

        Rectangle {
            objectName: "dot"
            anchors.centerIn: parent
            width: 6
            height: 6
            radius: 2
            color: colorOrange
            visible: radioButton.isSelect
        }
    }

    Text {
        id: label
        objectName: "label"
        x: face.width + radioButton.gapValue
        anchors.verticalCenter: face.verticalCenter
        text: radioButton.textValue
        font.family: fontFamily
        font.pixelSize: fontNormalSize
        color: fontColor
    }

    MouseArea {
        objectName: "clickArea"
        anchors.fill: parent
        anchors.margins: -6
        onClicked: radioButton.pick()
    }
    FocusMark {}
}
