import QtQuick
import "../Z4"

// The programs bound to one profile for the automatic profile switch: the
// bound window classes with Remove, a window class typed in with Add, and
// the windows open now, a click on one binding its program. Says when no
// windows can be seen (no X server, or a Wayland session without one), that
// only X11 programs are seen on a Wayland session, and when the switch is
// paused. Backed by "autoProfiles".
PageFrame {
    id: bindings
    width: 460
    height: 460
    title: texts.autoProfile.title.arg(profileName)

    // The profile whose programs are shown, and its name.
    property int profileNo: 0
    property string profileName: ""
    // The bound programs (read again whenever the bindings change).
    readonly property var bound: autoProfiles.revision >= 0 ? autoProfiles.programsOf(profileNo) : []
    // The windows open now, as they were when the panel opened or was
    // refreshed.
    property var windows: []

    // Shows the programs of profile `number`, named `name`.
    function open(number, name) {
        profileNo = number
        profileName = name
        input.text = ""
        refresh()
        visible = true
    }

    function refresh() {
        windows = autoProfiles.openWindows()
    }

    function addTyped() {
        if (autoProfiles.bind(profileNo, input.text))
            input.text = ""
        refresh()
    }

    function bindWindow(index) {
        var window = windows[index]
        if (!window)
            return
        autoProfiles.bind(profileNo, window.windowClass !== "" ? window.windowClass : window.instance)
        refresh()
    }

    // The note under the explanation: why nothing can be seen, what can
    // be seen on Wayland, a pause or a waiting switch.
    readonly property string note: {
        if (!autoProfiles.available)
            return autoProfiles.limit === "waylandOnly" ? texts.autoProfile.waylandOnly : texts.autoProfile.noDisplay
        var lines = []
        if (autoProfiles.waylandSession)
            lines.push(texts.autoProfile.waylandNote)
        if (autoProfiles.paused)
            lines.push(texts.autoProfile.paused)
        else if (autoProfiles.waiting)
            lines.push(texts.autoProfile.waiting)
        return lines.join("\n")
    }

    onCloseClicked: visible = false

    Text {
        id: explain
        x: 14; y: 8
        width: parent.width - 28
        wrapMode: Text.Wrap
        text: texts.autoProfile.explain
        font.family: fontFamily; font.pixelSize: fontNormalSize
        color: colorGray3
    }
    Text {
        id: noteText
        objectName: "bindingNote"
        x: 14
        anchors.top: explain.bottom
        anchors.topMargin: 6
        width: parent.width - 28
        wrapMode: Text.Wrap
        visible: text !== ""
        text: bindings.note
        font.family: fontFamily; font.pixelSize: fontNormalSize
        color: "#ff9a5c"
    }

    Column {
        id: boundColumn
        x: 14
        anchors.top: noteText.visible ? noteText.bottom : explain.bottom
        anchors.topMargin: 8
        width: parent.width - 28
        spacing: 4

        Text {
            text: texts.autoProfile.bound
            font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
            color: fontColor
        }
        Rectangle {
            objectName: "boundList"
            width: parent.width
            height: 84
            color: colorBlack
            border.width: 1
            border.color: colorGray1
            clip: true

            Text {
                x: 8; y: 6
                visible: bindings.bound.length === 0
                text: texts.autoProfile.noneBound
                font.family: fontFamily; font.pixelSize: fontNormalSize
                color: colorGray2
            }
            Flickable {
                anchors.fill: parent
                anchors.margins: 1
                contentHeight: boundRows.height
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: boundRows
                    width: parent.width
                    Repeater {
                        model: bindings.bound
                        Item {
                            objectName: "boundProgram" + index
                            width: boundRows.width
                            height: 27
                            Text {
                                x: 8
                                width: parent.width - 96
                                anchors.verticalCenter: parent.verticalCenter
                                elide: Text.ElideRight
                                text: modelData
                                font.family: fontFamily; font.pixelSize: fontNormalSize
                                color: fontColor
                            }
                            TextButton {
                                objectName: "unbindProgram" + index
                                anchors.right: parent.right
                                anchors.rightMargin: 6
                                anchors.verticalCenter: parent.verticalCenter
                                width: 76
                                height: 21
                                text: texts.autoProfile.remove
                                onClicked: autoProfiles.unbind(bindings.profileNo, modelData)
                            }
                        }
                    }
                }
            }
        }

        Row {
            spacing: 8
            height: 26
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: texts.autoProfile.typeClass
                font.family: fontFamily; font.pixelSize: fontNormalSize
                color: fontColor
            }
            Rectangle {
                width: 250
                height: 24
                color: colorGray0
                border.width: 1
                border.color: input.activeFocus ? colorOrange : colorGray1
                TextInput {
                    id: input
                    objectName: "programInput"
                    anchors.fill: parent
                    anchors.margins: 5
                    clip: true
                    maximumLength: 256
                    selectByMouse: true
                    font.family: fontFamily; font.pixelSize: fontNormalSize
                    color: fontColor
                    selectionColor: colorBlue
                    Keys.onReturnPressed: bindings.addTyped()
                    Keys.onEnterPressed: bindings.addTyped()
                }
            }
            TextButton {
                objectName: "addProgram"
                width: 76
                text: texts.autoProfile.add
                opacity: input.text.trim() === "" ? 0.5 : 1
                onClicked: bindings.addTyped()
            }
        }

        Item {
            width: parent.width
            height: 24
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 90
                elide: Text.ElideRight
                text: texts.autoProfile.openWindows
                font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
                color: fontColor
            }
            TextButton {
                objectName: "refreshWindows"
                anchors.right: parent.right
                width: 76
                height: 21
                text: texts.autoProfile.refresh
                onClicked: bindings.refresh()
            }
        }
        Rectangle {
            objectName: "openWindowList"
            width: parent.width
            height: 172
            color: colorBlack
            border.width: 1
            border.color: colorGray1
            clip: true

            Text {
                x: 8; y: 6
                visible: bindings.windows.length === 0
                text: autoProfiles.available ? texts.autoProfile.noWindows : ""
                font.family: fontFamily; font.pixelSize: fontNormalSize
                color: colorGray2
            }
            ListView {
                anchors.fill: parent
                anchors.margins: 1
                boundsBehavior: Flickable.StopAtBounds
                model: bindings.windows
                delegate: Rectangle {
                    objectName: "openWindow" + index
                    width: ListView.view.width
                    height: 36
                    readonly property bool boundHere: modelData.profile === bindings.profileNo
                    color: windowArea.containsMouse && !boundHere ? colorGray1 : "transparent"
                    Text {
                        x: 8; y: 3
                        width: parent.width - 16
                        elide: Text.ElideRight
                        text: modelData.windowClass + (modelData.profile >= 0
                              ? "  (" + texts.autoProfile.boundTo.arg(profileMain.nameOf(modelData.profile)) + ")" : "")
                        font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
                        color: boundHere ? colorGray2 : fontColor
                    }
                    Text {
                        x: 8; y: 19
                        width: parent.width - 16
                        elide: Text.ElideRight
                        text: modelData.title
                        font.family: fontFamily; font.pixelSize: fontNormalSize - 1
                        color: colorGray2
                    }
                    MouseArea {
                        id: windowArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: if (!parent.boundHere) bindings.bindWindow(index)
                    }
                }
            }
        }
    }
}
