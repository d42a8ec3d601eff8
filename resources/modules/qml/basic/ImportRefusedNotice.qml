import QtQuick

// Says on screen that an import (a profile, a macro) was refused: the
// view's importFailed names the file and the store's reason, a damaged or
// foreign file, or one that could not be read. One box; a later refusal
// replaces its content. Close hides it.
Item {
    id: box
    property string file: ""
    property string problem: ""
    property bool shown: false
    readonly property var names: texts.deviceState

    function fileName(path) {
        var text = String(path)
        var slash = text.lastIndexOf("/")
        return slash >= 0 ? text.substring(slash + 1) : text
    }

    function reasonText() {
        if (problem === "not a profile file")
            return names.notProfile
        if (problem === "not a macro file")
            return names.notMacro
        return String(names.unreadable).replace("%1", problem)
    }

    anchors.centerIn: parent
    width: 440
    height: frame.height
    visible: shown

    Connections {
        target: ui_View
        function onImportFailed(file, problem) {
            box.file = file
            box.problem = problem
            box.shown = true
        }
    }

    Rectangle {
        id: frame
        width: box.width
        height: column.height + 24
        radius: 3
        color: "#f8202020"
        border.width: 1
        border.color: "#ff3030"

        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: column
            x: 14
            y: 12
            width: parent.width - 28
            spacing: 8

            Text {
                objectName: "importRefusedTitle"
                width: parent.width
                text: box.names.importRefused
                font.family: fontFamily
                font.pixelSize: fontMiddleSize
                font.bold: true
                color: fontColor
            }
            Text {
                objectName: "importRefusedFile"
                width: parent.width
                elide: Text.ElideMiddle
                text: box.fileName(box.file)
                font.family: fontFamily
                font.pixelSize: fontNormalSize
                color: fontColor
            }
            Text {
                objectName: "importRefusedReason"
                width: parent.width
                wrapMode: Text.Wrap
                text: box.reasonText()
                font.family: fontFamily
                font.pixelSize: fontNormalSize
                color: colorGray3
            }
            TextButton {
                objectName: "importRefusedClose"
                anchors.right: parent.right
                text: box.names.close
                onClicked: box.shown = false
            }
        }
    }
}
