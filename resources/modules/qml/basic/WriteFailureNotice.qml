import QtQuick

// The notice of settings the mouse did not take (the device engine's
// "writeNotice"): what was not written and why, whether a profile switch or
// a factory reset stopped part-way, and Retry; or, once they were written
// after all (on Retry or when the mouse was plugged in again), what was.
// Save stays red while anything is unwritten. Its content is made when it is
// first shown; its texts are the scene's texts of the language file's section
// "writeFailure", by name.
Item {
    id: box
    readonly property var notice: ui_Engine.writeNotice
    readonly property bool shown: notice.shown === true
    readonly property var names: texts.writeFailure

    function title() {
        var state = String(notice.state)
        return state === "rewritten" ? names.writtenAfterReplug : state === "written" ? names.written : names.notWritten
    }

    // "Lighting (mouse removed), DPI (write error)"; names only once written.
    function partsText() {
        var parts = notice.parts || []
        var shown = []
        for (var i = 0; i < parts.length; ++i) {
            var name = names[parts[i].part] || String(parts[i].part)
            var why = names[parts[i].failure]
            shown.push(notice.state === "unwritten" && why !== undefined ? name + " (" + why + ")" : name)
        }
        return shown.join(", ")
    }

    function detailText() {
        if (notice.state !== "unwritten")
            return ""
        var lines = []
        var stopped = notice.stopped || []
        if (stopped.indexOf("profileSwitch") >= 0)
            lines.push(names.switchStopped)
        if (stopped.indexOf("factoryReset") >= 0)
            lines.push(names.resetStopped)
        lines.push(ui_View.connected ? names.staysRed : names.staysRedUntilReplug)
        return lines.join("\n")
    }

    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 44
    width: 600
    height: content.item ? content.item.height : 0
    visible: shown

    Loader {
        id: content
        active: box.shown
        width: box.width
        sourceComponent: Rectangle {
            width: box.width
            height: column.height + 20
            radius: 3
            color: "#f0202020"
            border.width: 1
            border.color: box.notice.state === "unwritten" ? "#ff3030" : colorBlue

            Column {
                id: column
                x: 12
                y: 10
                width: parent.width - 24
                spacing: 6

                Text {
                    objectName: "writeNoticeTitle"
                    width: parent.width
                    text: box.title()
                    font.family: fontFamily
                    font.pixelSize: fontMiddleSize
                    font.bold: true
                    color: fontColor
                }
                Text {
                    objectName: "writeNoticeParts"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: box.partsText()
                    font.family: fontFamily
                    font.pixelSize: fontNormalSize
                    color: fontColor
                }
                Text {
                    objectName: "writeNoticeDetail"
                    width: parent.width
                    wrapMode: Text.Wrap
                    visible: text !== ""
                    text: box.detailText()
                    font.family: fontFamily
                    font.pixelSize: fontNormalSize
                    color: colorGray3
                }
                Row {
                    anchors.right: parent.right
                    spacing: 16
                    TextButton {
                        objectName: "writeRetry"
                        visible: box.notice.state === "unwritten" && ui_View.connected
                        text: box.names.retry
                        restColor: "#ff3030"
                        onClicked: {
                            mainIten.controlUIEnable(false)
                            ui_Engine.retryUnwritten()
                            mainIten.controlUIEnable(true)
                        }
                    }
                    TextButton {
                        objectName: "writeClose"
                        text: box.names.close
                        onClicked: ui_Engine.dismissWriteNotice()
                    }
                }
            }
        }
    }
}
