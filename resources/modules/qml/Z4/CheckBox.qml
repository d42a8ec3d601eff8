import QtQuick 2.15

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
        onClicked: {
            checkBox.btnClick(checkBox.index)
            checkBox.isSelect = !checkBox.isSelect
        }
    }
}
