import QtQuick

// Says on screen that the help menu's address could not be opened: the
// desktop has no web browser or document viewer for it. Names the address,
// so it can be opened by hand. Close hides it.
Item {
    id: box
    property string address: ""
    property bool shown: false
    readonly property var names: texts.help

    function show(text) {
        address = text
        shown = true
    }

    anchors.centerIn: parent
    width: 440
    height: frame.height
    visible: shown

    Rectangle {
        id: frame
        width: box.width
        height: column.height + 24
        radius: 3
        color: "#f8202020"
        border.width: 1
        border.color: "#ff3030"

        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: column
            x: 14
            y: 12
            width: parent.width - 28
            spacing: 8

            Text {
                objectName: "helpNotOpenedTitle"
                width: parent.width
                text: box.names.notOpenedTitle
                font.family: fontFamily
                font.pixelSize: fontMiddleSize
                font.bold: true
                color: fontColor
            }
            Text {
                objectName: "helpNotOpenedText"
                width: parent.width
                wrapMode: Text.WrapAnywhere
                text: box.names.notOpened.arg(box.address)
                font.family: fontFamily
                font.pixelSize: fontNormalSize
                color: fontColor
            }
            TextButton {
                objectName: "helpNotOpenedClose"
                anchors.right: parent.right
                text: box.names.close
                onClicked: box.shown = false
            }
        }
    }
}
