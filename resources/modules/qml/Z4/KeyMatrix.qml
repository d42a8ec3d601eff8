import QtQuick
import "../basic"
import MouseConfig 1.0

// Button list panel of the left column: one row per button of the mouse
// with its name and the display text of its definition. It holds the 16 key
// definitions of the current profile (modKeys) and their factory values
// (modKeys_tmp); the assignment pages edit them.
Rectangle {
    id: keyMatrix
    readonly property int rowCount: Math.max(0, Math.min(8, mouseMain.keyCount))
    width: 232
    height: 40 + 24 * rowCount + 2 * Math.max(0, rowCount - 1) + 8
    color: colorBlack

    property bool isSave: false
    property alias modKeys: modKeysModel
    property alias modKeys_tmp: modKeysTmpModel

    signal enterBtn(int index)
    signal leaveBtn(int index)
    signal clickBtn(int index)

    function storedDefinition(index, isRecovery) {
        return ui_Engine.storedKeyDefinition(index, isRecovery)
    }

    function textOf(codes) {
        return keyCatalogue.definitionText(codes[0], codes[1], codes[2], codes[3], texts.keyAssignment)
    }

    function fill(model, index, codes) {
        var entry = { keyCode0: codes[0], keyCode1: codes[1], keyCode2: codes[2], keyCode3: codes[3],
                      keyText: textOf(codes) }
        if (index < model.count)
            model.set(index, entry)
        else
            model.append(entry)
    }

    // Shows the current profile's definitions (the factory ones with
    // isRecovery) and keeps the factory ones for the restore.
    function init(isRecovery) {
        for (var j = 0; j < 16; ++j) {
            fill(modKeysModel, j, storedDefinition(j, isRecovery))
            fill(modKeysTmpModel, j, storedDefinition(j, true))
        }
    }

    ListModel {
        id: modKeysModel

        // The 16 shown definitions as 64 codes (definition i at 4i to 4i+3).
        function codes() {
            var list = []
            for (var i = 0; i < 16; ++i) {
                var entry = i < count ? get(i) : null
                list.push(entry ? entry.keyCode0 : 0, entry ? entry.keyCode1 : 0,
                          entry ? entry.keyCode2 : 0, entry ? entry.keyCode3 : 0)
            }
            return list
        }

        // Stores and uploads the 16 definitions with the gun slots' periods.
        function saveData() {
            ui_Engine.saveKeyMatrix(codes())
        }

        // True when exactly one definition is the left button and it is the
        // button being pointed at.
        function checkOneLeftKey() {
            var leftButtons = []
            for (var i = 0; i < count; ++i) {
                var entry = get(i)
                if (entry.keyCode0 === KeyFunction.MouseButton && entry.keyCode2 === 0xF0)
                    leftButtons.push(i)
            }
            return leftButtons.length === 1 && leftButtons[0] === mouseMain.selectKey
        }
    }

    ListModel { id: modKeysTmpModel }

    // Factory definitions for every button (back arrow), stored with Save;
    // the engine uploads a factory macro at once. Save is marked only when
    // a definition changed.
    function restoreAll() {
        var before = JSON.stringify(modKeysModel.codes())
        for (var i = 0; i < modKeysTmpModel.count && i < modKeysModel.count; ++i) {
            var factory = modKeysTmpModel.get(i)
            modKeysModel.set(i, { keyCode0: factory.keyCode0, keyCode1: factory.keyCode1, keyCode2: factory.keyCode2,
                                  keyCode3: factory.keyCode3, keyText: String(factory.keyText) })
        }
        ui_Engine.keysRestored()
        if (JSON.stringify(modKeysModel.codes()) !== before)
            isSave = true
    }

    ImageButton {
        objectName: "restoreAllMark"
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 12
        picture: "back"
        name: texts.controls.restore
        margin: 6
        onClicked: keyMatrix.restoreAll()
    }

    Text {
        x: 8; y: 12
        text: texts.keyMatrix.keyFunction
        font.family: fontFamily; font.pixelSize: fontMiddleSize; font.bold: true
        color: fontColor
    }

    Column {
        x: 8; y: 40
        spacing: 2

        Repeater {
            model: modKeysModel

            Rectangle {
                id: row
                objectName: "keyRow" + index
                visible: index < keyMatrix.rowCount
                width: 216
                height: 24
                readonly property bool isLit: rowArea.containsMouse || mouseMain.selectKey === index
                color: isLit ? colorOrange : colorGray0

                Text {
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: texts.keyMatrix.key + " " + (index + 1)
                    font.family: fontFamily; font.pixelSize: fontNormalSize
                    color: row.isLit ? fontColor : colorGray2
                }
                Text {
                    objectName: "keyText"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, 130)
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    text: model.keyText
                    font.family: fontFamily; font.pixelSize: fontNormalSize
                    color: fontColor
                }
                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onEntered: keyMatrix.enterBtn(index)
                    onExited: keyMatrix.leaveBtn(index)
                    onClicked: keyMatrix.clickBtn(index)
                }
            }
        }
    }
}
