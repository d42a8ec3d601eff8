import QtQuick

// Shown while no mouse is connected on desktops without a system tray, where
// the window cannot hide in the tray. It covers the whole scene and takes
// every click, so nothing behind it can be used without a mouse.
Item {
    id: waiting

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: function(wheel) { wheel.accepted = true }
    }

    Rectangle {
        anchors.centerIn: parent
        width: 420; height: 160; radius: 6
        color: colorGray0
        border.color: colorGray1
        Column {
            anchors.centerIn: parent
            spacing: 14
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("No mouse detected")
                font.family: fontFamily; font.pixelSize: fontMiddleSize + 4; font.bold: true
                color: fontColor
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Plug in your mouse; it is detected automatically.")
                font.family: fontFamily; font.pixelSize: fontNormalSize
                color: colorGray3
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 88; height: 25
                color: quitArea.containsMouse ? colorOrange : colorBlue
                Text { anchors.centerIn: parent; text: qsTr("Quit"); color: fontColor; font.family: fontFamily; font.pixelSize: fontNormalSize }
                MouseArea { id: quitArea; anchors.fill: parent; hoverEnabled: true; onClicked: ui_Ctl.onClose() }
            }
        }
    }
}
