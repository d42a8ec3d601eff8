import QtQuick

// DPI panel of the right column. It shows the stages of the current profile
// with the one the mouse is in lit; editing and sending the stages come with
// the DPI page, until then init and saveData only read and keep the values.
Rectangle {
    id: dpiSetting
    width: 232
    height: 280
    color: colorBlack

    readonly property var dpiSettingLangDefaults: ["DPI", "", "", "", ""]
    property var dpiSettingLang: dpiSettingLangDefaults.slice()
    property bool isSave: false
    property int currentDPI: 0
    property int dpiCount: 4
    property int currentDpiCount: 4
    property var dpiValueArray: [500, 1000, 1500, 2000, 3000, 4000, 5000, 6000]
    // The stage-count drop-down (closed by the main scene's focus handling).
    property alias dpiSegment: segmentList

    function intOr(value, fallback) {
        var number = parseInt(value)
        return isNaN(number) ? fallback : number
    }

    function init(isSendData, isRecovery) {
        if (!isRecovery) {
            dpiCount = intOr(ui_View.getData("mouse/dpiCount"), dpiCount)
            currentDpiCount = Math.max(1, Math.min(8, intOr(ui_View.getData("mouse/currentDpiCount"), currentDpiCount)))
        }
        var stored = ui_View.getDataList("mouse/dpiValueArray", isRecovery)
        if (stored && stored.length === 8) {
            var values = []
            for (var i = 0; i < 8; ++i)
                values.push(intOr(stored[i], dpiValueArray[i]))
            dpiValueArray = values
        }
        segmentList.currentSelect = currentDpiCount - 1
        if (isSendData)
            saveData(true)
    }

    function saveData(isSendData) {
        if (isSendData)
            mainIten.callView("mouseSetDpi", [currentDpiCount, String(ui_View.getGlobalData("mouse/sensorType")),
                                              dpiValueArray])
    }

    Text {
        x: 8; y: 12
        text: dpiSettingLang[0]
        font.family: fontFamily; font.pixelSize: fontMiddleSize; font.bold: true
        color: fontColor
    }

    DropDownList {
        id: segmentList
        objectName: "dpiSegment"
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 8
        width: 56
        z: 5
        enabled: false
        mdItems: ListModel {
            ListElement { textValue: "1" }
            ListElement { textValue: "2" }
            ListElement { textValue: "3" }
            ListElement { textValue: "4" }
            ListElement { textValue: "5" }
            ListElement { textValue: "6" }
            ListElement { textValue: "7" }
            ListElement { textValue: "8" }
        }
    }

    Column {
        x: 8; y: 44
        spacing: 4

        Repeater {
            model: 8

            Item {
                objectName: "dpiStage" + index
                opacity: index < dpiSetting.currentDpiCount ? 1 : 0.3
                width: 216
                height: 24
                readonly property bool isCurrent: index === dpiSetting.currentDPI
                readonly property int value: dpiSetting.dpiValueArray[index]

                Text {
                    width: 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: index + 1
                    font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: parent.isCurrent
                    color: parent.isCurrent ? colorOrange : colorGray2
                }
                Rectangle {
                    x: 24
                    anchors.verticalCenter: parent.verticalCenter
                    width: 132; height: 6; radius: 3
                    color: colorGray1
                    Rectangle {
                        height: parent.height; radius: 3
                        width: Math.max(6, parent.width * Math.min(1, parent.parent.value / 6000))
                        color: parent.parent.isCurrent ? colorOrange : colorGray2
                    }
                }
                Text {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.value
                    font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: parent.isCurrent
                    color: parent.isCurrent ? colorOrange : fontColor
                }
            }
        }
    }
}
