import QtQuick

// The notice of settings the mouse did not take (the device engine's
// "writeNotice"): what was not written and why, whether a profile switch or
// a factory reset stopped part-way, and Retry; or, once they were written
// after all (on Retry or when the mouse was plugged in again), what was.
// Save stays red while anything is unwritten. Its content is made when it is
// first shown; its texts come from the language file's section
// "writeFailure".
Item {
    id: box
    readonly property var notice: ui_Engine.writeNotice
    readonly property bool shown: notice.shown === true
    readonly property var writeFailureLangDefaults: ["Not written to the mouse",
        "Written to the mouse after it was plugged in again", "Written to the mouse",
        "Buttons", "Macros", "DPI", "Lighting", "Report rate", "Recoil", "Profile switch",
        "write error", "no reply", "time limit", "mouse removed", "link busy",
        "The profile switch stopped part-way.", "The factory reset stopped part-way.",
        "Save stays red until they are written; the mouse gets them when it is plugged in again.",
        "Retry", "Close", "Save stays red until they are written."]
    property var writeFailureLang: writeFailureLangDefaults.slice()

    readonly property var partTexts: ({ buttons: 3, macros: 4, dpi: 5, lighting: 6, reportRate: 7, recoil: 8,
                                        profileSwitch: 9 })
    readonly property var failureTexts: ({ writeError: 10, noReply: 11, timeLimit: 12, removed: 13, busy: 14 })

    function title() {
        var state = String(notice.state)
        return writeFailureLang[state === "rewritten" ? 1 : state === "written" ? 2 : 0]
    }

    // "Lighting (mouse removed), DPI (write error)"; names only once written.
    function partsText() {
        var parts = notice.parts || []
        var names = []
        for (var i = 0; i < parts.length; ++i) {
            var name = writeFailureLang[partTexts[parts[i].part]] || String(parts[i].part)
            var why = failureTexts[parts[i].failure]
            names.push(notice.state === "unwritten" && why !== undefined ? name + " (" + writeFailureLang[why] + ")" : name)
        }
        return names.join(", ")
    }

    function detailText() {
        if (notice.state !== "unwritten")
            return ""
        var lines = []
        var stopped = notice.stopped || []
        if (stopped.indexOf("profileSwitch") >= 0)
            lines.push(writeFailureLang[15])
        if (stopped.indexOf("factoryReset") >= 0)
            lines.push(writeFailureLang[16])
        lines.push(writeFailureLang[ui_View.connected ? 20 : 17])
        return lines.join("\n")
    }

    // Texts of the scene's language, read when the notice is shown.
    onShownChanged: {
        if (shown)
            writeFailureLang = mainIten.mergeTexts(writeFailureLangDefaults, mainIten.loadTexts("writeFailure"))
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
                        text: box.writeFailureLang[18]
                        restColor: "#ff3030"
                        onClicked: {
                            mainIten.controlUIEnable(false)
                            ui_Engine.retryUnwritten()
                            mainIten.controlUIEnable(true)
                        }
                    }
                    TextButton {
                        objectName: "writeClose"
                        text: box.writeFailureLang[19]
                        onClicked: ui_Engine.dismissWriteNotice()
                    }
                }
            }
        }
    }
}
