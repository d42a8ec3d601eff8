import QtQuick

// A short message over the scene's bottom edge that explains why an edit
// was refused; it goes away by itself after a few seconds or on a click.
Rectangle {
    id: notice
    property string text: ""

    function show(message) {
        text = String(message)
        visible = true
        hideTimer.restart()
    }

    width: Math.min(640, label.implicitWidth + 40)
    height: 36
    radius: 3
    color: "#e0202020"
    border.width: 1
    border.color: colorOrange
    visible: false
    z: 97

    Text {
        id: label
        objectName: "noticeText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, notice.width - 20)
        elide: Text.ElideRight
        text: notice.text
        font.family: fontFamily
        font.pixelSize: fontNormalSize
        color: fontColor
    }
    MouseArea {
        anchors.fill: parent
        onClicked: notice.visible = false
    }
    Timer {
        id: hideTimer
        interval: 4000
        onTriggered: notice.visible = false
    }
}
