import QtQuick

// Context menu of the macro editor: one row per text, orange under the
// pointer; chosen(row) tells which and closes the menu.
Rectangle {
    id: menu
    property var entries: []
    signal chosen(int row)

    width: 140
    height: 24 * entries.length + 2
    color: colorGray0
    border.width: 1
    border.color: colorGray1
    visible: false
    z: 30

    function openAt(px, py, area) {
        x = Math.min(px, area.width - width - 2)
        y = Math.min(py, area.height - height - 2)
        visible = true
    }

    Column {
        x: 1; y: 1
        Repeater {
            model: menu.entries.length
            Rectangle {
                objectName: "menuRow" + index
                width: menu.width - 2
                height: 24
                color: rowArea.containsMouse ? colorOrange : "transparent"
                Text {
                    x: 10
                    width: parent.width - 14
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: menu.entries[index]
                    font.family: fontFamily; font.pixelSize: fontNormalSize
                    color: fontColor
                }
                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        menu.visible = false
                        menu.chosen(index)
                    }
                }
            }
        }
    }
}
