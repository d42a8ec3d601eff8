import QtQuick

// Title buttons: help (2), minimise (0) and close (1).
Row {
    id: menuUp
    spacing: 16
    signal btnClicked(int btnIndex)

    Repeater {
        model: [ { idx: 2, glyph: "?" }, { idx: 0, glyph: "–" }, { idx: 1, glyph: "×" } ]
        delegate: Rectangle {
            width: 20; height: 20; radius: 3
            color: area.containsMouse ? colorOrange : "transparent"
            border.color: colorGray2
            Text {
                anchors.centerIn: parent
                text: modelData.glyph
                color: fontColor
                font.pixelSize: fontMiddleSize
            }
            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                onClicked: menuUp.btnClicked(modelData.idx)
            }
        }
    }
}
