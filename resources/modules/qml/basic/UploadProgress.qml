import QtQuick

// The progress of a long upload (a profile switch or a factory reset), as
// the device engine counts it ("ui_Engine": upload, stepsDone, stepsTotal,
// stepPart): what runs, a bar, "steps done of steps" and the part being
// written, named as the write failure notice names it. Shown below the busy
// overlay while the engine reports an upload; the scene only shows.
Item {
    id: box
    readonly property string upload: ui_Engine.upload
    readonly property int done: ui_Engine.stepsDone
    readonly property int total: ui_Engine.stepsTotal
    readonly property string part: ui_Engine.stepPart
    readonly property var names: texts.deviceState
    readonly property bool shown: upload !== "" && total > 0

    function titleText() {
        return upload === "factoryReset" ? names.resetting : names.switching
    }

    function stepsText() {
        return String(names.stepsOf).replace("%1", done).replace("%2", total)
    }

    function partText() {
        if (part === "")
            return ""
        var partNames = texts.writeFailure
        return String(names.writing).replace("%1", partNames[part] || part)
    }

    width: 320
    height: 96
    visible: shown

    Rectangle {
        anchors.fill: parent
        radius: 3
        color: "#f0202020"
        border.width: 1
        border.color: colorBlue

        Column {
            x: 14
            y: 10
            width: parent.width - 28
            spacing: 8

            Text {
                objectName: "uploadTitle"
                width: parent.width
                text: box.titleText()
                font.family: fontFamily
                font.pixelSize: fontMiddleSize
                font.bold: true
                color: fontColor
            }
            Rectangle {
                objectName: "uploadBar"
                width: parent.width
                height: 8
                radius: 2
                color: colorGray1
                Rectangle {
                    objectName: "uploadBarFill"
                    width: box.total > 0 ? Math.round(parent.width * Math.min(box.done, box.total) / box.total) : 0
                    height: parent.height
                    radius: 2
                    color: colorOrange
                }
            }
            Item {
                width: parent.width
                height: Math.max(partLabel.height, stepsLabel.height)
                Text {
                    id: partLabel
                    objectName: "uploadPart"
                    width: parent.width - stepsLabel.width - 8
                    elide: Text.ElideRight
                    text: box.partText()
                    font.family: fontFamily
                    font.pixelSize: fontNormalSize
                    color: colorGray3
                }
                Text {
                    id: stepsLabel
                    objectName: "uploadSteps"
                    anchors.right: parent.right
                    text: box.stepsText()
                    font.family: fontFamily
                    font.pixelSize: fontNormalSize
                    color: colorGray3
                }
            }
        }
    }
}
