import QtQuick
import "../basic"

// The macro editor's "Insert Key" box over a mask of the page: shows the key
// last pressed (the page sets keyName) until OK or ✕ closes it.
Rectangle {
    id: insertKey
    // Name of the key chosen so far, "" for none yet.
    property string keyName: ""
    // closed(true) for OK, closed(false) for ✕.
    signal closed(bool isOk)

    color: "#90000000"
    z: 40
    MouseArea { anchors.fill: parent; onWheel: function(wheel) { wheel.accepted = true } }

    Rectangle {
        anchors.centerIn: parent
        width: 260; height: 130
        color: colorGray0
        border.width: 1; border.color: colorGray1
        Rectangle {
            x: 1; y: 1
            width: parent.width - 2; height: 30
            color: colorBlack
            Text {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                text: texts.macroEditor.insertKey
                font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
                color: fontColor
            }
        }
        Rectangle {
            objectName: "insertKeyField"
            x: 30; y: 46
            width: 200; height: 28
            color: colorBlack
            border.width: 1; border.color: colorOrange
            Text {
                anchors.centerIn: parent
                text: insertKey.keyName
                font.family: fontFamily; font.pixelSize: fontMiddleSize
                color: fontColor
            }
        }
        TextButton {
            objectName: "insertKeyOk"
            x: 30; y: 90
            width: 88
            text: texts.macroEditor.ok
            onClicked: insertKey.closed(true)
        }
        TextButton {
            objectName: "insertKeyCancel"
            x: 142; y: 90
            width: 88
            text: "✕"
            onClicked: insertKey.closed(false)
        }
    }
}
