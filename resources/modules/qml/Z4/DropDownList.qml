import QtQuick 2.15
import "../basic"

// A field showing the current entry and a list that slides out below it.
// The list's content offset is animated: 24 × count is closed, 0 is open.
// valueChange(index) follows a user's choice only, once the list has closed.
Item {
    id: dropDownList

    property bool isDrop: false
    property int count: mdItems ? mdItems.count : 0
    property ListModel mdItems: ListModel {}
    property int currentSelect: 2
    property string textValue: entryText(currentSelect, modelRevision)
    property color borderColor: colorGray1
    property color bgColor: colorGray0
    property int horizontalOffset: 0

    // Index chosen by the user, reported once the closing animation ends.
    property int pendingIndex: -1
    // Bumped when an entry's text changes, so that textValue follows it.
    property int modelRevision: 0
    // The row under the pointer (-1: none). One row is lit: this one, or
    // the current entry while the pointer is on no row.
    property int hoveredRow: -1
    readonly property int litRow: hoveredRow >= 0 ? hoveredRow : currentSelect

    readonly property int rowHeight: 24
    readonly property int visibleRows: Math.min(count, 10)
    readonly property bool hasScrollBar: count > 10
    readonly property int animationDuration: Math.max(0, 180 - 10 * count)
    readonly property bool isAnimating: openAnimation.running || closeAnimation.running

    signal dragSignal(bool isDrag)
    signal btnClick()
    signal valueChange(int index)

    // A closed list has no row under the pointer.
    onIsDropChanged: if (!isDrop) hoveredRow = -1

    function closeMenu() {
        if (isAnimating || listArea.contentY !== 0)
            return
        closeAnimation.restart()
        isDrop = false
    }

    function entryText(row, revision) {
        if (!mdItems || row < 0 || row >= mdItems.count)
            return ""
        var text = mdItems.get(row).textValue
        return text === undefined ? "" : String(text)
    }

    function toggle() {
        if (isAnimating)
            return
        btnClick()
        if (isDrop) {
            closeAnimation.restart()
            isDrop = false
        } else {
            openAnimation.restart()
            isDrop = true
        }
    }

    function choose(row) {
        currentSelect = row
        pendingIndex = row
        closeAnimation.restart()
        isDrop = false
    }

    // The keyboard: Tab reaches the field; Return, Enter or Space opens the
    // list and takes the lit row, the arrows move the light, Escape closes.
    function moveLight(step) {
        var row = Math.max(0, Math.min(count - 1, litRow + step))
        hoveredRow = row
        var top = row * rowHeight
        if (top < listArea.contentY)
            listArea.contentY = top
        else if (top + rowHeight > listArea.contentY + listArea.height)
            listArea.contentY = top + rowHeight - listArea.height
    }

    function pressKey(event) {
        var key = event.key
        if (key === Qt.Key_Return || key === Qt.Key_Enter || key === Qt.Key_Space) {
            if (isDrop && !isAnimating && litRow >= 0 && litRow < count)
                choose(litRow)
            else
                toggle()
        } else if (isDrop && (key === Qt.Key_Down || key === Qt.Key_Up)) {
            if (!isAnimating)
                moveLight(key === Qt.Key_Down ? 1 : -1)
        } else if (isDrop && key === Qt.Key_Escape) {
            closeMenu()
        } else {
            return
        }
        event.accepted = true
    }

    width: 120
    height: rowHeight
    z: isDrop || isAnimating ? 10 : 0
    activeFocusOnTab: true
    Accessible.role: Accessible.ComboBox
    Accessible.name: textValue
    Accessible.focusable: true
    Accessible.onPressAction: toggle()
    Keys.onPressed: function(event) { pressKey(event) }

    Connections {
        target: dropDownList.mdItems
        function onDataChanged() { dropDownList.modelRevision++ }
    }

    // Keep the closed list closed when entries come and go.
    onCountChanged: {
        if (!isDrop && !isAnimating)
            listArea.contentY = rowHeight * count
    }

    Rectangle {
        id: field
        objectName: "field"
        z: 2
        width: parent.width
        height: dropDownList.rowHeight
        color: dropDownList.bgColor
        border.width: 1
        border.color: dropDownList.borderColor

        // Centred between the left edge and the arrow; a long name ends in
        // an ellipsis.
        Text {
            objectName: "fieldText"
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: dropDownList.horizontalOffset
            width: Math.max(0, parent.width - 2 * 22)
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: dropDownList.textValue
            font.family: fontFamily
            font.pixelSize: fontNormalSize
            color: fontColor
        }

        Image {
            objectName: "arrow"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            source: art.image("index", dropDownList.isDrop ? "dropBtnU" : "dropBtn")
        }

        MouseArea {
            objectName: "fieldArea"
            anchors.fill: parent
            onClicked: dropDownList.toggle()
        }
        FocusMark {
            anchors.margins: 1
            visible: dropDownList.activeFocus
        }
    }

    Item {
        id: listArea
        objectName: "listArea"

        property real contentY: dropDownList.rowHeight * dropDownList.count
        readonly property real contentHeight: dropDownList.rowHeight * dropDownList.count
        readonly property real maxContentY: Math.max(0, contentHeight - height)

        y: dropDownList.rowHeight
        z: 1
        width: parent.width
        height: dropDownList.hasScrollBar ? 240 : dropDownList.rowHeight * dropDownList.visibleRows
        clip: true
        visible: dropDownList.isDrop || dropDownList.isAnimating

        // The rows are made when the list first opens.
        MadeWhenShown {
            y: -listArea.contentY
            width: listArea.width
            shown: listArea.visible
            sourceComponent: Component {
                Column {
                    id: rows

                    Repeater {
                        model: dropDownList.mdItems

                        Rectangle {
                            id: row
                            objectName: "row" + index
                            width: rows.width
                            height: dropDownList.rowHeight
                            readonly property bool isLit: index === dropDownList.litRow
                            color: isLit ? colorOrange : dropDownList.bgColor

                            Text {
                                objectName: "rowText"
                                anchors.centerIn: parent
                                anchors.horizontalCenterOffset: dropDownList.horizontalOffset
                                width: Math.max(0, rowArea.width - 12)
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                text: model.textValue === undefined ? "" : model.textValue
                                font.family: fontFamily
                                font.pixelSize: fontNormalSize
                                color: fontColor
                            }

                            MouseArea {
                                id: rowArea
                                // The rightmost 15 pixels belong to the scroll bar.
                                width: dropDownList.hasScrollBar ? parent.width - 15 : parent.width
                                height: parent.height
                                hoverEnabled: true
                                // The next row's entry may come before this
                                // row's exit.
                                onEntered: dropDownList.hoveredRow = index
                                onExited: if (dropDownList.hoveredRow === index) dropDownList.hoveredRow = -1
                                onClicked: dropDownList.choose(index)
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: dropDownList.borderColor
        }

        MouseArea {
            // Wheel scrolling of a long open list; clicks pass to the rows.
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            enabled: dropDownList.hasScrollBar && dropDownList.isDrop && !dropDownList.isAnimating
            onWheel: function(wheel) {
                var step = wheel.angleDelta.y / 120 * dropDownList.rowHeight
                listArea.contentY = Math.max(0, Math.min(listArea.maxContentY,
                                                         listArea.contentY - step))
            }
        }

        Rectangle {
            id: scrollBar
            objectName: "scrollBar"
            visible: dropDownList.hasScrollBar
            x: parent.width - width - 1
            y: listArea.contentY / Math.max(1, listArea.contentHeight) * 240
            width: 12
            height: 240 * 240 / Math.max(240, listArea.contentHeight)
            radius: 2
            color: "white"
            border.width: 1
            border.color: colorGray3

            MouseArea {
                objectName: "scrollBarArea"
                property real pressY: 0
                property real pressContentY: 0
                anchors.fill: parent
                onPressed: function(mouse) {
                    pressY = mapToItem(listArea, mouse.x, mouse.y).y
                    pressContentY = listArea.contentY
                    dropDownList.dragSignal(true)
                }
                onPositionChanged: function(mouse) {
                    var offset = mapToItem(listArea, mouse.x, mouse.y).y - pressY
                    var target = pressContentY + offset * listArea.contentHeight / 240
                    listArea.contentY = Math.max(0, Math.min(listArea.maxContentY, target))
                }
                onReleased: dropDownList.dragSignal(false)
                onCanceled: dropDownList.dragSignal(false)
            }
        }
    }

    NumberAnimation {
        id: openAnimation
        target: listArea
        property: "contentY"
        to: 0
        duration: dropDownList.animationDuration
        easing.type: Easing.OutQuad
    }

    NumberAnimation {
        id: closeAnimation
        target: listArea
        property: "contentY"
        to: dropDownList.rowHeight * dropDownList.count
        duration: dropDownList.animationDuration
        easing.type: Easing.OutQuad
        onFinished: {
            if (dropDownList.pendingIndex >= 0) {
                var chosen = dropDownList.pendingIndex
                dropDownList.pendingIndex = -1
                dropDownList.valueChange(chosen)
            }
        }
    }
}
