import QtQuick
import "../basic"

// The key combination box of the assignment page: a click on the key box
// starts the capture (start), the keys typed so far show in it until ✓
// (confirm) or ✕ (cancel); otherwise it shows the definition when it is a
// combination.
KeyAssigmentSection {
    id: section
    // Keys are being captured; the text of the keys typed so far.
    property bool isInput: false
    property string typedText: ""
    // The definition being edited is a combination; its display text.
    property bool isCombination: false
    property string definitionText: ""

    signal start()
    signal confirm()
    signal cancel()

    title: texts.keyAssignment.groupFunction
    contentHeight: 26

    Row {
        spacing: 10
        Rectangle {
            objectName: "comboKeyBox"
            width: 300; height: 24
            color: colorGray0
            border.width: 1
            border.color: section.isInput ? colorOrange : colorGray1
            Text {
                anchors.centerIn: parent
                width: parent.width - 10
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: section.isInput ? (section.typedText === "" ? texts.keyAssignment.pressKeysThenConfirm
                                                                  : section.typedText)
                                      : (section.isCombination ? section.definitionText : texts.keyAssignment.clickInput)
                font.family: fontFamily; font.pixelSize: fontNormalSize
                color: section.isInput ? colorOrange : fontColor
            }
            MouseArea { anchors.fill: parent; onClicked: section.start() }
        }
        TextButton {
            objectName: "comboConfirm"
            opacity: section.isInput ? 1 : 0
            enabled: section.isInput
            width: 28
            text: "✓"
            onClicked: section.confirm()
        }
        TextButton {
            objectName: "comboCancel"
            opacity: section.isInput ? 1 : 0
            enabled: section.isInput
            width: 28
            text: "✕"
            onClicked: section.cancel()
        }
    }
}
