import QtQuick
import "./basic"
import "./Z4"

// The window's frame behind the start-up logo: title bar, side panels and
// their slots, bottom bar, the dimming mask, the profile page and the reset
// box and help menu. It is made after the window's first frame; the scene
// root and the pages it makes reach its parts through these aliases, as
// sceneFrame.<part> (the documents declared here use the ids directly).
Item {
    id: sceneFrame

    // The parts the scene root and the pages use, by the names of their ids.
    property alias envItem: envItem
    property alias panelleft: panelleft
    property alias keyMatrixSlot: keyMatrixSlot
    property alias reportRateRect: reportRateRect
    property alias reportRateList: reportRateList
    property alias bottomBar: bottomBar
    property alias panelRight: panelRight
    property alias dpiSettingSlot: dpiSettingSlot
    property alias lightControlSlot: lightControlSlot
    property alias upItem: upItem
    property alias mouseSlot: mouseSlot
    property alias mainMask: mainMask
    property alias devicePages: devicePages
    property alias profileMain: profileMain
    property alias factorysure: factorysure
    property alias askMenu: askMenu
    property alias askModel: askModel

    Environment {
        id: envItem
        objectName: "envItem"
        visible: false
    }

    Column {
        id: panelleft
        objectName: "panelleft"
        x: 24
        y: 88
        spacing: 8
        visible: false
        // Under the mask of a page only the page takes keys and Tab.
        enabled: !mainMask.visible

        Item {
            id: keyMatrixSlot
            width: childrenRect.width
            height: childrenRect.height
        }

        Rectangle {
            id: editorBox
        objectName: "editorBox"
            width: 232
            height: isGun ? 100 : 76
            color: colorBlack

            Text {
                x: 8; y: 12
                text: texts.main.editor
                font.family: fontFamily; font.pixelSize: fontMiddleSize; font.bold: true
                color: fontColor
            }

            Column {
                x: 8; y: 40
                spacing: 2

                EntryButton {
                    objectName: "macroEditorEntry"
                    text: texts.main.macroEditor
                    onClicked: mainIten.showModal(mainIten.devicePage("macroEditorMain"))
                }
                Rectangle {
                    visible: isGun
                    width: 216; height: 1
                    color: colorGray0
                }
                EntryButton {
                    objectName: "gunEditorEntry"
                    visible: isGun
                    text: texts.main.gunEditor
                    onClicked: mainIten.showModal(mainIten.devicePage("gunControlMain"))
                }
            }
        }

        Rectangle {
            id: reportRateRect
        objectName: "reportRateRect"
            width: 232
            height: 42
            color: colorBlack
            z: 1

            // Shows the rate stored in the current profile (a damaged or
            // missing index is the fastest rate).
            function init() {
                reportRateList.currentSelect = ui_View.getReportRateIndex()
            }

            function choose(index) {
                ui_Engine.chooseReportRate(index)
            }

            Text {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                text: texts.main.reportRate
                font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
                color: fontColor
            }

            DropDownList {
                id: reportRateList
                objectName: "reportRateList"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 120
                mdItems: ListModel {
                    id: reportRateModel
                    // The rates the back end knows, by index.
                    Component.onCompleted: {
                        var labels = ui_View.reportRateLabels()
                        for (var i = 0; i < labels.length; ++i)
                            append({ textValue: labels[i] })
                    }
                }
                onBtnClick: {
                    upItem.profileBtn.closeMenu()
                    askMenu.visible = false
                }
                onValueChange: function(index) { reportRateRect.choose(index) }
            }
        }

        EntryButton {
            id: systemSettingEntry
            objectName: "systemSettingEntry"
            width: 232
            height: 24
            restColor: colorBlack
            centred: true
            bold: true
            text: texts.main.systemSetting
            onClicked: mainIten.showModal(mainIten.devicePage("systemSettingMain"))
        }
    }

    Row {
        id: bottomBar
        objectName: "bottomBar"
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        spacing: 16
        visible: false
        enabled: !mainMask.visible

        TextButton {
            id: configBtn
            objectName: "configButton"
            text: texts.main.config
            onClicked: mainIten.showModal(profileMain)
        }
        TextButton {
            id: resetBtn
            objectName: "resetButton"
            text: texts.main.reset
            onClicked: mainIten.showModal(factorysure)
        }
        TextButton {
            id: saveBtn
            objectName: "saveButton"
            text: texts.main.save
            restColor: mainIten.hasUnsavedEdits ? "#ff3030" : colorBlue
            onClicked: mainIten.saveAll()
        }
    }

    // The bottom strip of the background, behind the bottom bar: the panels
    // end above its top line.
    Item {
        id: bottomBand
        objectName: "bottomBand"
        y: parent.height - 44
        width: parent.width
        height: 44
    }

    Column {
        id: panelRight
        objectName: "panelRight"
        x: 768
        y: 56
        spacing: 8
        visible: false
        enabled: !mainMask.visible

        Item { id: dpiSettingSlot; width: childrenRect.width; height: childrenRect.height }
        Item { id: lightControlSlot; width: childrenRect.width; height: childrenRect.height }
    }

    Menu_Up {
        id: upItem
        objectName: "upItem"
        x: 920
        y: 16
        visible: false
        enabled: !mainMask.visible
        onBtnClicked: function(btnIndex) {
            if (btnIndex === 0) {
                ui_Ctl.onMinimize()
            } else if (btnIndex === 1) {
                ui_Ctl.onClose()
            } else {
                mainIten.mainFocus()
                askMenu.visible = true
            }
        }
        onProfileChosen: function(index) {
            var entry = profileMain.profileDataModel0.get(index)
            if (entry)
                profileMain.changeProfile(entry.profileNo)
        }
        onProfileOpened: {
            reportRateList.closeMenu()
            askMenu.visible = false
        }
    }

    Item {
        id: mouseSlot
        anchors.fill: parent
    }

    Rectangle {
        id: mainMask
        objectName: "mainMask"
        anchors.fill: parent
        color: "#90000000"
        visible: false
        // The keys go to the scene again when a page opens or closes (a
        // control under the mask that had them loses them).
        onVisibleChanged: mainIten.forceActiveFocus()

        WindowDragArea {
            onPressed: {
                if (macroEditorMain && macroEditorMain.visible) macroEditorMain.macroEditorFocus()
                if (profileMain.visible) profileMain.profileFocus()
                if (gunControlMain && gunControlMain.visible) gunControlMain.gunControlFocus()
                if (lightControlMain && lightControlMain.visible) lightControlMain.lightControlFocus()
                if (systemSettingMain && systemSettingMain.visible) systemSettingMain.systemSettingFocus()
            }
            onWheel: function(wheel) { wheel.accepted = true }
        }
    }

    // The macro editor, gun editor, system settings and assignment pages are
    // made here by devicePage when they are first opened.
    Item {
        id: devicePages
        objectName: "devicePages"
        anchors.fill: parent
    }
    Profile {
        id: profileMain
        objectName: "profileMain"
        visible: false
        onChangeProfile: function(tmpProfileNo) { mainIten.chooseProfile(tmpProfileNo) }
        onActiveProfileReplaced: mainIten.reloadActiveProfile()
    }

    Rectangle {
        id: factorysure
        objectName: "factorysure"
        width: 427
        // A line more says that unsaved edits are lost.
        height: mainIten.hasPageEdits ? 146 : 124
        color: colorGray0
        border.width: 1
        border.color: colorGray1
        visible: false

        MouseArea {
            anchors.fill: parent
            drag.target: factorysure
            drag.minimumX: 0
            drag.maximumX: mainIten.width - factorysure.width
            drag.minimumY: 0
            drag.maximumY: mainIten.height - factorysure.height
        }

        // Its title, question and buttons are made when it is first shown.
        MadeWhenShown {
            anchors.fill: parent
            shown: factorysure.visible
            sourceComponent: Component {
                Item {
                    Rectangle {
                        id: sureTitle
                        x: 1; y: 1
                        width: parent.width - 2
                        height: 30
                        color: colorBlack
                        Text {
                            x: 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: texts.main.resetFactorySetting
                            font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
                            color: fontColor
                        }
                    }

                    // Names the profile that goes back to its factory
                    // settings; the recoil data is global, so the reset
                    // changes it for every profile.
                    Text {
                        id: sureQuestion
                        objectName: "resetQuestion"
                        x: 30
                        y: sureTitle.y + sureTitle.height + 15
                        width: parent.width - 60
                        elide: Text.ElideRight
                        text: texts.confirm.resetProfile.arg(profileMain.nameOf(profileMain.profileNo))
                        font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
                        color: fontColor
                    }

                    Text {
                        id: sureRecoil
                        objectName: "resetRecoil"
                        x: 30
                        y: sureQuestion.y + sureQuestion.height + 6
                        width: parent.width - 60
                        elide: Text.ElideRight
                        text: texts.confirm.resetRecoil
                        font.family: fontFamily; font.pixelSize: fontNormalSize
                        color: fontColor
                    }

                    Text {
                        id: sureLost
                        objectName: "resetLosesEdits"
                        x: 30
                        y: sureRecoil.y + sureRecoil.height + 6
                        width: parent.width - 60
                        visible: mainIten.hasPageEdits
                        elide: Text.ElideRight
                        text: texts.confirm.unsavedLost
                        font.family: fontFamily; font.pixelSize: fontNormalSize
                        color: "#ff3030"
                    }

                    // Declared first: Tab reaches Cancel, on the left, first.
                    TextButton {
                        objectName: "resetCancel"
                        width: 88; height: 25
                        anchors.right: sureOk.left
                        anchors.rightMargin: 7
                        y: sureOk.y
                        text: texts.main.cancel
                        onClicked: {
                            factorysure.visible = false
                            mainMask.visible = false
                        }
                    }
                    TextButton {
                        id: sureOk
                        objectName: "resetOk"
                        width: 88; height: 25
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        y: Math.min(parent.height - height - 4,
                                    (sureLost.visible ? sureLost.y + sureLost.height : sureRecoil.y + sureRecoil.height) + 6)
                        text: texts.main.ok
                        onClicked: mainIten.factoryReset()
                    }
                }
            }
        }
    }

    Rectangle {
        id: askMenu
        objectName: "askMenu"
        anchors.right: parent.right
        anchors.rightMargin: 300
        y: 30
        width: 200
        height: 24 * askModel.count + 2
        color: colorGray0
        border.width: 1
        border.color: colorGray1
        visible: false
        z: 20

        ListModel {
            id: askModel
            ListElement { textValue: "" }
            // The version row shows mainIten.versionText.
            ListElement { textValue: "" }
        }

        // The rows are made when the menu is first shown.
        MadeWhenShown {
            x: 1; y: 1
            shown: askMenu.visible
            sourceComponent: Component {
                Column {
                    Repeater {
                        model: askModel
                        Rectangle {
                            objectName: "askRow" + index
                            width: askMenu.width - 2
                            height: 24
                            color: askArea.containsMouse ? colorOrange : "transparent"
                            Text {
                                objectName: "askText"
                                x: 6
                                width: parent.width - 12
                                anchors.verticalCenter: parent.verticalCenter
                                elide: Text.ElideRight
                                text: index === 1 ? versionText : model.textValue
                                font.family: fontFamily; font.pixelSize: fontNormalSize
                                color: fontColor
                            }
                            MouseArea {
                                id: askArea
                                anchors.fill: parent
                                hoverEnabled: true
                                onClicked: {
                                    askMenu.visible = false
                                    mainIten.askMenuCmd(index)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
