import QtQuick

// Background, title bar and title logo of the window.
Item {
    width: 1024
    height: 640

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: colorGray0
        border.color: colorGray1
        border.width: 1
    }
    Rectangle {
        id: titleBar
        x: 1; y: 1
        width: parent.width - 2
        height: 56
        radius: 6
        color: "#101010"
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 2; color: colorOrange }
    }
    Text {
        x: 52; y: 24
        text: "QUILLA"
        font.family: fontFamily
        font.pixelSize: fontMiddleSize + 4
        font.bold: true
        font.letterSpacing: 4
        color: fontColor
    }
}
