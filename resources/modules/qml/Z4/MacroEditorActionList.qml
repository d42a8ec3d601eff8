import QtQuick

// The actions of the macro shown in the macro editor, one row each (number,
// kind, key or delay): a right click opens the action menu, a double click
// on a delay edits it in place. Neither works while the page records.
ListView {
    id: actionList
    // The macro editor page and its action menu.
    property Item editor: null
    property Item menu: null
    // Row whose delay is being edited; -1 for none.
    property int editRow: -1

    clip: true
    currentIndex: -1
    boundsBehavior: Flickable.StopAtBounds
    delegate: Rectangle {
        objectName: "actionRow" + index
        width: actionList.width
        height: 24
        color: ListView.isCurrentItem ? colorOrange : (actionArea.containsMouse ? colorGray1 : "transparent")
        readonly property int actionType: Number(model.type)
        // Presses (kinds 1 and 3) and releases (2 and 4) differ at a glance:
        // an arrow down or up beside the icon, and a colour of their own.
        readonly property bool isPress: actionType === 1 || actionType === 3
        readonly property bool isRelease: actionType === 2 || actionType === 4
        // White on the orange of the current row.
        readonly property color kindColor: ListView.isCurrentItem ? fontColor
                                           : (isPress ? "#ff8a3d" : (isRelease ? "#6fb6ff" : fontColor))
        Text {
            x: 10; width: 36
            anchors.verticalCenter: parent.verticalCenter
            text: index
            font.family: fontFamily; font.pixelSize: fontNormalSize
            color: colorGray3
        }
        Image {
            objectName: "actionIcon"
            x: 50
            anchors.verticalCenter: parent.verticalCenter
            source: art.image("macros", ["macroKeyDelay", "macroKeyPress", "macroKeyRelease", "macroMousePress",
                                         "macroMouseRelease"][Math.max(0, Math.min(4, actionType))])
        }
        Text {
            objectName: "actionArrow"
            x: 68
            anchors.verticalCenter: parent.verticalCenter
            text: isPress ? "\u2193" : (isRelease ? "\u2191" : "")
            font.family: fontFamily; font.pixelSize: fontMiddleSize; font.bold: true
            color: kindColor
        }
        Text {
            objectName: "actionText"
            x: 82
            width: parent.width - 94
            anchors.verticalCenter: parent.verticalCenter
            visible: actionList.editRow !== index
            elide: Text.ElideRight
            text: actionType === 0 ? model.info + " ms" : model.info
            font.family: fontFamily; font.pixelSize: fontNormalSize
            color: kindColor
        }
        MouseArea {
            id: actionArea
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onPressed: function(mouse) {
                actionList.editor.macroEditorFocus()
                actionList.currentIndex = index
                if (mouse.button === Qt.RightButton && !actionList.editor.isInputting) {
                    var p = mapToItem(actionList.editor.body, mouse.x, mouse.y)
                    actionList.menu.openAt(p.x, p.y, actionList.editor.body,
                                           actionList.editor.disabledActionRows(index))
                }
            }
            onDoubleClicked: function(mouse) {
                if (mouse.button === Qt.LeftButton && actionType === 0 && !actionList.editor.isInputting)
                    actionList.editRow = index
            }
        }
        Loader {
            x: 74; width: 120; height: parent.height
            active: index >= 0 && actionList.editRow === index
            sourceComponent: Rectangle {
                color: colorGray0
                border.width: 1; border.color: colorOrange
                // A press anywhere else in the window ends the edit and goes
                // on to whatever is there.
                MouseArea {
                    parent: mainIten
                    anchors.fill: parent
                    z: 1000
                    onPressed: function(mouse) {
                        var p = mapToItem(delayInput, mouse.x, mouse.y)
                        if (!delayInput.contains(p))
                            delayInput.commit()
                        mouse.accepted = false
                    }
                }
                TextInput {
                    id: delayInput
                    objectName: "delayInput"
                    x: 4
                    width: parent.width - 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: model.info
                    // Digits only; a value above the longest delay is
                    // taken as the longest when the edit ends.
                    validator: RegularExpressionValidator { regularExpression: /[0-9]{0,5}/ }
                    selectByMouse: true
                    font.family: fontFamily; font.pixelSize: fontNormalSize
                    color: fontColor
                    selectionColor: colorOrange
                    function commit() {
                        if (actionList.editRow !== index)
                            return
                        var row = index, value = text
                        actionList.editRow = -1
                        actionList.editor.editDelay(row, value)
                    }
                    Component.onCompleted: { selectAll(); forceActiveFocus() }
                    onAccepted: commit()
                    Keys.onReturnPressed: commit()
                    Keys.onEnterPressed: commit()
                    onActiveFocusChanged: if (!activeFocus) commit()
                }
            }
        }
    }
}
