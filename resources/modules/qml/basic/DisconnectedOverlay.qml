import QtQuick

// The state of a served mouse that was pulled out (or stopped answering):
// the window keeps the last settings shown, dimmed and disabled under this
// box, until the mouse is accepted again (ui_View.connected). A start
// without any mouse is not this state: it never served one.
Item {
    id: overlay
    // A mouse has been served since the start (the scene's start step ran).
    property bool served: false
    readonly property bool shown: served && !ui_View.connected
    readonly property var names: texts.deviceState

    anchors.fill: parent
    visible: shown

    // The disabled view under it stays visible, dimmed.
    Rectangle {
        anchors.fill: parent
        color: "#a0000000"
    }
    // Takes every click meant for what lies under it.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
    }

    Rectangle {
        objectName: "disconnectedBox"
        anchors.centerIn: parent
        width: 420
        height: column.height + 32
        radius: 3
        color: "#f0202020"
        border.width: 1
        border.color: colorOrange

        Column {
            id: column
            x: 20
            y: 16
            width: parent.width - 40
            spacing: 10

            Text {
                objectName: "disconnectedTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: overlay.names.disconnectedTitle
                font.family: fontFamily
                font.pixelSize: fontMiddleSize + 4
                font.bold: true
                color: fontColor
            }
            Text {
                objectName: "disconnectedDetail"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: overlay.names.disconnectedDetail
                font.family: fontFamily
                font.pixelSize: fontNormalSize
                color: colorGray3
            }
        }
    }
}
