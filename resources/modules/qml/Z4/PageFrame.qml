import QtQuick
import "../basic"

// Frame of a floating page: background, a 40-pixel title bar with the
// page's title and a close mark, and a body for the page's content. The
// page can be dragged by its background, inside the main window.
Rectangle {
    id: frame
    property string title: ""
    property alias body: bodyItem
    default property alias content: bodyItem.data
    signal closeClicked()

    color: colorGray0
    border.width: 1
    border.color: colorGray1

    MouseArea {
        anchors.fill: parent
        drag.target: frame
        drag.minimumX: 0
        drag.minimumY: 0
        drag.maximumX: frame.parent ? frame.parent.width - frame.width : 0
        drag.maximumY: frame.parent ? frame.parent.height - frame.height : 0
        onWheel: function(wheel) { wheel.accepted = true }
    }

    Rectangle {
        id: titleBar
        x: 1; y: 1
        width: parent.width - 2
        height: 39
        color: colorBlack

        Rectangle {
            width: 3; height: 16
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            color: colorOrange
        }
        Text {
            objectName: "pageTitle"
            x: 22
            width: parent.width - 70
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: frame.title
            font.family: fontFamily
            font.pixelSize: fontMiddleSize
            font.bold: true
            color: fontColor
        }
        ImageButton {
            objectName: "closeMark"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            picture: "closeBtn"
            name: texts.controls.close
            margin: 6
            onClicked: frame.closeClicked()
        }
    }

    Item {
        id: bodyItem
        x: 1
        y: 40
        width: parent.width - 2
        height: parent.height - 41
    }
}
