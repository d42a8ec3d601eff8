import QtQuick

// A question over the whole scene: the scene behind it is dimmed and takes
// no input until one of the buttons is clicked. A box of the reset box's
// width with its title strip, the question, an optional second line, and the
// buttons at the bottom right, in the order given (`buttons`: one
// { label, name } each, the name being the button's objectName).
Item {
    id: question
    property string title: ""
    property string text: ""
    property string detail: ""
    property var buttons: []
    // The button clicked, by its position in `buttons`.
    signal answered(int index)

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: function(wheel) { wheel.accepted = true }
    }
    Rectangle {
        anchors.fill: parent
        color: "#90000000"
    }

    Rectangle {
        id: box
        objectName: "questionBox"
        anchors.centerIn: parent
        width: 427
        height: buttonRow.y + buttonRow.height + 12
        color: colorGray0
        border.width: 1
        border.color: colorGray1

        Rectangle {
            id: titleStrip
            x: 1; y: 1
            width: parent.width - 2
            height: 30
            color: colorBlack
            Text {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                text: question.title
                font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
                color: fontColor
            }
        }

        Text {
            id: questionText
            objectName: "questionText"
            x: 30
            y: titleStrip.y + titleStrip.height + 15
            width: parent.width - 60
            wrapMode: Text.Wrap
            text: question.text
            font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
            color: fontColor
        }
        Text {
            id: detailText
            objectName: "questionDetail"
            x: 30
            y: questionText.y + questionText.height + 6
            width: parent.width - 60
            visible: question.detail !== ""
            wrapMode: Text.Wrap
            text: question.detail
            font.family: fontFamily; font.pixelSize: fontNormalSize
            color: colorGray3
        }

        Row {
            id: buttonRow
            anchors.right: parent.right
            anchors.rightMargin: 12
            y: (detailText.visible ? detailText.y + detailText.height : questionText.y + questionText.height) + 10
            spacing: 7
            Repeater {
                model: question.buttons
                TextButton {
                    objectName: modelData.name
                    width: 88; height: 25
                    text: modelData.label
                    onClicked: question.answered(index)
                }
            }
        }
    }
}
