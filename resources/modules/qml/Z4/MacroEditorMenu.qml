import QtQuick

// Context menu of the macro editor: one row per text, orange under the
// pointer; chosen(row) tells which and closes the menu. Rows given as
// disabled when it opens are grey and take no click.
Rectangle {
    id: menu
    property var entries: []
    property var disabledRows: []
    signal chosen(int row)

    width: 140
    height: 24 * entries.length + 2
    color: colorGray0
    border.width: 1
    border.color: colorGray1
    visible: false
    z: 30

    function openAt(px, py, area, disabled) {
        disabledRows = disabled === undefined ? [] : disabled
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
                readonly property bool isEnabled: menu.disabledRows.indexOf(index) < 0
                width: menu.width - 2
                height: 24
                color: rowArea.containsMouse && isEnabled ? colorOrange : "transparent"
                Text {
                    x: 10
                    width: parent.width - 14
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: menu.entries[index]
                    font.family: fontFamily; font.pixelSize: fontNormalSize
                    color: parent.isEnabled ? fontColor : colorGray2
                }
                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: parent.isEnabled
                    onClicked: {
                        menu.visible = false
                        menu.chosen(index)
                    }
                }
            }
        }
    }
}
