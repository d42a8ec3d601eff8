import QtQuick

// The window while no mouse is connected: what to check, or, when a mouse is
// there that this user may not open, that this is the cause and the command
// that installs the udev rule. It covers the whole scene and takes every
// click, so nothing behind it can be used without a mouse. The mouse is
// detected on its own when it comes; the panel then gives way to the scene.
Item {
    id: waiting

    readonly property var words: texts.noMouse
    readonly property bool denied: noMouse.permissionDenied

    // The whole window: the scene's artwork is not loaded without a mouse.
    Rectangle {
        anchors.fill: parent
        color: "#0f0f11"
        border.color: colorGray1
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: function(wheel) { wheel.accepted = true }
    }

    // The window has no title bar here: its top edge moves it.
    Item {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 40
        WindowDragArea {}
    }

    Rectangle {
        id: box
        objectName: "noMouseBox"
        anchors.centerIn: parent
        width: 640
        height: content.implicitHeight + 48
        radius: 6
        color: colorGray0
        border.color: colorGray1

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            spacing: 12

            Text {
                objectName: "noMouseTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: waiting.denied ? waiting.words.deniedTitle : waiting.words.title
                font.family: fontFamily; font.pixelSize: fontMiddleSize + 4; font.bold: true
                color: waiting.denied ? colorOrange : fontColor
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "noMouseLead"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: waiting.denied ? waiting.words.deniedCause.replace("%1", noMouse.deniedPath)
                                     : waiting.words.autoDetect
                font.family: fontFamily; font.pixelSize: fontNormalSize
                color: colorGray3
                wrapMode: Text.Wrap
            }

            // No mouse at all: what to look at.
            Column {
                objectName: "noMouseChecks"
                visible: !waiting.denied
                width: parent.width
                spacing: 6
                Text {
                    text: waiting.words.checkTitle
                    font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
                    color: fontColor
                }
                Repeater {
                    model: [waiting.words.checkPlugged, waiting.words.checkCable, waiting.words.checkRule]
                    Text {
                        width: parent.width
                        text: "•  " + modelData
                        font.family: fontFamily; font.pixelSize: fontNormalSize
                        color: fontColor
                        wrapMode: Text.Wrap
                    }
                }
            }

            // The rule, for the denied mouse always, otherwise as the third check.
            Text {
                width: parent.width
                visible: waiting.denied
                text: waiting.words.deniedFix
                font.family: fontFamily; font.pixelSize: fontNormalSize
                color: fontColor
                wrapMode: Text.Wrap
            }
            Rectangle {
                width: parent.width
                height: command.contentHeight + 16
                color: "#101012"
                border.color: colorGray1
                TextEdit {
                    id: command
                    objectName: "ruleCommand"
                    anchors { left: parent.left; right: copyButton.left; verticalCenter: parent.verticalCenter; margins: 8 }
                    text: noMouse.ruleCommand
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    font.family: "monospace"; font.pixelSize: fontNormalSize
                    color: fontColor
                    selectionColor: colorBlue
                }
                Rectangle {
                    id: copyButton
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 6 }
                    width: copyLabel.implicitWidth + 20; height: 24
                    color: copyArea.containsMouse ? colorOrange : colorBlue
                    Text {
                        id: copyLabel
                        anchors.centerIn: parent
                        text: waiting.words.copy
                        font.family: fontFamily; font.pixelSize: fontNormalSize
                        color: fontColor
                    }
                    MouseArea {
                        id: copyArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: { command.selectAll(); command.copy(); command.deselect() }
                    }
                }
            }

            Text {
                objectName: "noMouseBugReport"
                width: parent.width
                text: waiting.words.bugReport
                font.family: fontFamily; font.pixelSize: fontNormalSize - 1
                color: colorGray3
                wrapMode: Text.Wrap
            }

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 88; height: 25
                color: quitArea.containsMouse ? colorOrange : colorBlue
                Text {
                    anchors.centerIn: parent
                    text: ui_Ctl.closeQuits ? waiting.words.quit : waiting.words.close
                    color: fontColor; font.family: fontFamily; font.pixelSize: fontNormalSize
                }
                MouseArea { id: quitArea; anchors.fill: parent; hoverEnabled: true; onClicked: ui_Ctl.onClose() }
            }
        }
    }
}
