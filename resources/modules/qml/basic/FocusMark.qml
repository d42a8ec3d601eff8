import QtQuick

// The outline of the control that has the keyboard focus (put inside the
// control): it shows where Tab has gone and what Return would press.
Rectangle {
    anchors.fill: parent
    anchors.margins: -2
    color: "transparent"
    border.width: 1
    border.color: fontColor
    radius: 2
    visible: parent !== null && parent.activeFocus
}
