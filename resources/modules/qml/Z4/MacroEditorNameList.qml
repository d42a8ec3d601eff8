import QtQuick

// The macro editor's list of macro names: a click selects a macro, a right
// click opens the name menu, a double click renames the macro in place (the
// page renames it once the store has).
ListView {
    id: nameList
    // The macro editor page and its name menu.
    property Item editor: null
    property Item menu: null
    // Row being renamed; -1 for none.
    property int editRow: -1

    clip: true
    currentIndex: -1
    boundsBehavior: Flickable.StopAtBounds
    delegate: Rectangle {
        objectName: "macroRow" + index
        width: nameList.width
        height: 26
        color: ListView.isCurrentItem ? colorOrange : (rowArea.containsMouse ? colorGray1 : "transparent")
        Text {
            x: 10
            width: parent.width - 20
            anchors.verticalCenter: parent.verticalCenter
            visible: nameList.editRow !== index
            elide: Text.ElideRight
            text: model.textValue
            font.family: fontFamily; font.pixelSize: fontNormalSize
            color: fontColor
        }
        MouseArea {
            id: rowArea
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onPressed: function(mouse) {
                nameList.editor.macroEditorFocus()
                if (nameList.currentIndex !== index)
                    nameList.editor.selectMacro(index)
                if (mouse.button === Qt.RightButton) {
                    var p = mapToItem(nameList.editor.body, mouse.x, mouse.y)
                    nameList.menu.openAt(p.x, p.y, nameList.editor.body)
                }
            }
            onDoubleClicked: function(mouse) {
                if (mouse.button === Qt.LeftButton)
                    nameList.editRow = index
            }
        }
        Loader {
            anchors.fill: parent
            active: index >= 0 && nameList.editRow === index
            sourceComponent: Rectangle {
                color: colorGray0
                border.width: 1; border.color: colorOrange
                TextInput {
                    id: nameInput
                    objectName: "macroNameInput"
                    x: 9
                    width: parent.width - 18
                    anchors.verticalCenter: parent.verticalCenter
                    text: model.textValue
                    maximumLength: 64
                    clip: true
                    selectByMouse: true
                    font.family: fontFamily; font.pixelSize: fontNormalSize
                    color: fontColor
                    selectionColor: colorOrange
                    function commit() {
                        if (nameList.editRow !== index)
                            return
                        var row = index, value = text
                        nameList.editRow = -1
                        nameList.editor.renameMacro(row, value)
                    }
                    Component.onCompleted: { selectAll(); forceActiveFocus() }
                    onAccepted: commit()
                    onActiveFocusChanged: if (!activeFocus) commit()
                }
            }
        }
    }
}
