import QtQuick
import "../basic"

// Profile page: the user's profiles by name, with New, Import, rename (double
// click), Delete and Export (context menu). Its list is also the item list of
// the profile drop-down in the title bar, through which profiles are switched.
// What the list holds and how its rows are named, read and stored is the
// back end's "profileCatalogue"; this page keeps the rows it shows.
PageFrame {
    id: profile
    width: 415
    height: 288
    title: texts.profile.title

    // The active profile's number (set by the main scene).
    property int profileNo: 0
    property alias profileDataModel0: listModel
    property int selectedRow: 0
    property int editingRow: -1
    readonly property int maxProfiles: profileCatalogue.maxProfiles

    // Raised by the title bar's drop-down with the chosen entry's number.
    signal changeProfile(int tmpProfileNo)
    // An import replaced the active profile's file.
    signal activeProfileReplaced()

    function validProfileNo(number) {
        return isNaN(number) ? 0 : profileCatalogue.validProfileNo(number)
    }

    function rowOfProfile(number) {
        for (var i = 0; i < listModel.count; ++i) {
            if (listModel.get(i).profileNo === number)
                return i
        }
        return -1
    }

    // The display name of profile `number`, or "" when no row has it.
    function nameOf(number) {
        var row = rowOfProfile(number)
        return row < 0 ? "" : String(listModel.get(row).textValue)
    }

    // The shown rows as the catalogue takes them.
    function shownRows() {
        var rows = []
        for (var i = 0; i < listModel.count; ++i)
            rows.push({ textValue: String(listModel.get(i).textValue), profileNo: listModel.get(i).profileNo })
        return rows
    }

    // Reads the stored list afresh (and stores it, with row 0's name in
    // this language).
    function init() {
        closeMenu()
        var rows = profileCatalogue.load()
        listModel.clear()
        for (var i = 0; i < rows.length; ++i)
            listModel.append({ textValue: String(rows[i].textValue), profileNo: Number(rows[i].profileNo) })
        selectedRow = Math.max(0, rowOfProfile(profileNo))
        storeList()
    }

    function storeList() {
        profileCatalogue.storeRows(shownRows())
        upItem.profileBtn.currentSelect = rowOfProfile(profileNo)
    }

    function freeEntry() {
        var row = profileCatalogue.newRow(shownRows())
        return { textValue: String(row.textValue), profileNo: Number(row.profileNo) }
    }

    function newProfile() {
        profileFocus()
        if (listModel.count >= maxProfiles)
            return
        var entry = freeEntry()
        listModel.append(entry)
        selectedRow = listModel.count - 1
        storeList()
        ui_View.resetProfile(entry.profileNo)
    }

    function importProfile() {
        profileFocus()
        var added = false
        var previousRow = selectedRow
        if (listModel.count < maxProfiles) {
            listModel.append(freeEntry())
            selectedRow = listModel.count - 1
            added = true
            storeList()
        }
        var target = listModel.get(selectedRow).profileNo
        if (ui_View.loadProfile(target)) {
            if (target === profileNo)
                activeProfileReplaced()
            return
        }
        // Cancelled (or not a profile file): the new entry would show another
        // profile's values, so it goes again.
        if (added) {
            listModel.remove(listModel.count - 1)
            selectedRow = Math.min(previousRow, listModel.count - 1)
            storeList()
        }
    }

    function deleteSelected() {
        closeMenu()
        if (selectedRow <= 0 || selectedRow >= listModel.count)
            return
        if (listModel.get(selectedRow).profileNo === profileNo)
            return
        // A profile that goes takes its programs with it: a new profile in
        // its file starts with none.
        autoProfiles.forgetProfile(listModel.get(selectedRow).profileNo)
        listModel.remove(selectedRow)
        selectedRow = Math.min(selectedRow, listModel.count - 1)
        storeList()
    }

    // The context menu's Delete: a row that may go asks first, naming the
    // profile; confirmed, that row goes (deleteSelected).
    function askDeleteSelected() {
        closeMenu()
        if (selectedRow <= 0 || selectedRow >= listModel.count)
            return
        var entry = listModel.get(selectedRow)
        if (entry.profileNo === profileNo)
            return
        var number = entry.profileNo
        mainIten.confirmDelete(texts.confirm.deleteProfile.arg(entry.textValue), "", function() {
            var row = rowOfProfile(number)
            if (row <= 0)
                return
            selectedRow = row
            deleteSelected()
        })
    }

    // The context menu's Export: the row the menu was opened on, whichever
    // profile is active.
    function exportSelected() {
        closeMenu()
        if (selectedRow < 0 || selectedRow >= listModel.count)
            return
        ui_View.saveProfile(listModel.get(selectedRow).profileNo)
    }

    // A row's play icon: switch to that row's profile the way the title
    // bar's drop-down does (unsaved edits are asked about first).
    function switchToRow(row) {
        profileFocus()
        if (row < 0 || row >= listModel.count)
            return
        selectedRow = row
        var number = listModel.get(row).profileNo
        if (number !== profileNo)
            changeProfile(number)
    }

    // A row's Programs button: the programs bound to the selected row's
    // profile, for the automatic profile switch.
    function openPrograms() {
        profileFocus()
        if (selectedRow < 0 || selectedRow >= listModel.count)
            return
        programPanel.active = true
        var entry = listModel.get(selectedRow)
        programPanel.item.open(entry.profileNo, String(entry.textValue))
    }

    function startEditing(row) {
        closeMenu()
        selectedRow = row
        editingRow = row
    }

    // Ends a name edit: a new name unique in the list replaces the old one.
    function finishEditing(text) {
        var row = editingRow
        editingRow = -1
        if (row < 0 || row >= listModel.count)
            return
        var name = String(text).trim()
        if (!profileCatalogue.acceptsName(shownRows(), name))
            return
        listModel.setProperty(row, "textValue", name)
        storeList()
    }

    function profileFocus() {
        var editor = pageContent.item ? pageContent.item.editor : null
        if (editingRow >= 0 && editor && editor.visible)
            finishEditing(editor.text)
        editingRow = -1
        closeMenu()
    }

    function closeMenu() {
        if (pageContent.item)
            pageContent.item.menu.visible = false
    }

    onCloseClicked: {
        profileFocus()
        if (programPanel.item)
            programPanel.item.visible = false
        visible = false
        mainMask.visible = false
        upItem.profileBtn.closeMenu()
    }

    ListModel { id: listModel }

    // The programs of a profile, over the page; made when first opened.
    Loader {
        id: programPanel
        active: false
        parent: profile.parent
        z: profile.z + 1
        x: profile.parent ? Math.round((profile.parent.width - width) / 2) : 0
        y: profile.parent ? Math.round((profile.parent.height - height) / 2) : 0
        sourceComponent: Component {
            ProgramBindings { objectName: "programBindings"; visible: false }
        }
    }

    // The page's list, buttons and menu are made when the page is first
    // shown: a start that never opens it does not build them.
    MadeWhenShown {
        id: pageContent
        anchors.fill: parent
        shown: profile.visible
        sourceComponent: Component {
            Item {
                property alias menu: contextMenu
                property alias editor: nameEditor

                // Clicks on the page outside the list end an edit and close the menu.
                MouseArea {
                    anchors.fill: parent
                    onPressed: function(mouse) {
                        profile.profileFocus()
                        mouse.accepted = false
                    }
                }

                Rectangle {
                    id: listArea
                    objectName: "profileList"
                    x: Math.round((parent.width - width) / 2)
                    y: 12
                    width: 384
                    height: 180
                    color: colorBlack
                    border.width: 1
                    border.color: colorGray1
                    clip: true

                    Column {
                        x: 1; y: 1
                        Repeater {
                            model: listModel

                            Rectangle {
                                id: row
                                objectName: "profileRow" + index
                                width: listArea.width - 2
                                height: 27
                                readonly property bool isActive: model.profileNo === profile.profileNo
                                color: index === profile.selectedRow ? colorOrange
                                       : rowArea.containsMouse ? colorGray1 : "transparent"

                                Image {
                                    id: playIcon
                                    objectName: "profilePlay" + index
                                    x: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    source: art.image("profile", row.isActive ? "profileStartBtnS" : "profileStartBtn")
                                }
                                Text {
                                    x: 36
                                    width: parent.width - 44 - 100
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: profile.editingRow !== index
                                    elide: Text.ElideRight
                                    text: model.textValue
                                    font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: row.isActive
                                    color: fontColor
                                }
                                MouseArea {
                                    id: rowArea
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                                    onPressed: function(mouse) {
                                        if (profile.editingRow >= 0 && profile.editingRow !== index)
                                            profile.profileFocus()
                                        contextMenu.visible = false
                                        profile.selectedRow = index
                                        if (mouse.button === Qt.RightButton) {
                                            var at = mapToItem(profile.body, mouse.x, mouse.y)
                                            contextMenu.x = Math.min(at.x, profile.body.width - contextMenu.width)
                                            contextMenu.y = Math.min(at.y, profile.body.height - contextMenu.height)
                                            contextMenu.visible = true
                                        }
                                    }
                                    onDoubleClicked: function(mouse) {
                                        if (mouse.button === Qt.LeftButton)
                                            profile.startEditing(index)
                                    }
                                }
                                // The programs bound to the row's profile (shown on
                                // the chosen row, the row under the pointer and rows
                                // with programs), with their count.
                                TextButton {
                                    objectName: "profilePrograms" + index
                                    readonly property int count: autoProfiles.revision >= 0
                                                                 ? autoProfiles.programsOf(model.profileNo).length : 0
                                    anchors.right: parent.right
                                    anchors.rightMargin: 4
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 96
                                    height: 21
                                    visible: profile.editingRow !== index
                                             && (index === profile.selectedRow || rowArea.containsMouse || count > 0)
                                    restColor: index === profile.selectedRow ? colorBlue : colorGray1
                                    text: texts.autoProfile.programs + (count > 0 ? " (" + count + ")" : "")
                                    onClicked: {
                                        profile.selectedRow = index
                                        profile.openPrograms()
                                    }
                                }
                                // Over the row's own area: a click on the icon
                                // switches instead of only choosing the row.
                                MouseArea {
                                    x: 0
                                    width: 32
                                    height: parent.height
                                    onClicked: profile.switchToRow(index)
                                }
                            }
                        }
                    }

                    Rectangle {
                        x: 32
                        y: nameEditor.y - 4
                        width: listArea.width - 40
                        height: nameEditor.height + 8
                        visible: nameEditor.visible
                        color: colorGray0
                        border.width: 1
                        border.color: colorOrange
                    }

                    TextInput {
                        id: nameEditor
                        objectName: "nameEditor"
                        x: 37
                        y: 1 + 27 * Math.max(0, profile.editingRow) + (27 - height) / 2
                        width: listArea.width - 46
                        visible: profile.editingRow >= 0
                        maximumLength: 20
                        selectByMouse: true
                        font.family: fontFamily; font.pixelSize: fontNormalSize
                        color: fontColor
                        selectionColor: colorBlue
                        onVisibleChanged: {
                            if (visible) {
                                text = listModel.get(profile.editingRow).textValue
                                forceActiveFocus()
                                selectAll()
                            }
                        }
                        Keys.onReturnPressed: profile.finishEditing(text)
                        Keys.onEnterPressed: profile.finishEditing(text)
                        Keys.onEscapePressed: profile.editingRow = -1
                    }
                }

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: listArea.y + listArea.height + 14
                    spacing: 24

                    Repeater {
                        model: [
                            { label: "newProfile", icon: art.image("profile", "profileNewBtn"), name: "newButton" },
                            { label: "importProfile", icon: art.image("profile", "profileCopyBtn"), name: "importButton" }
                        ]
                        Rectangle {
                            objectName: modelData.name
                            width: 120
                            height: 26
                            color: buttonArea.containsMouse ? colorOrange : colorBlue
                            opacity: listModel.count >= profile.maxProfiles && modelData.label === "newProfile" ? 0.5 : 1
                            Row {
                                anchors.centerIn: parent
                                spacing: 6
                                Image { anchors.verticalCenter: parent.verticalCenter; source: modelData.icon }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: texts.profile[modelData.label]
                                    font.family: fontFamily; font.pixelSize: fontNormalSize
                                    color: fontColor
                                }
                            }
                            MouseArea {
                                id: buttonArea
                                anchors.fill: parent
                                hoverEnabled: true
                                onClicked: modelData.label === "newProfile" ? profile.newProfile() : profile.importProfile()
                            }
                        }
                    }
                }

                Rectangle {
                    id: contextMenu
                    objectName: "profileMenu"
                    width: 120
                    height: 2 + 24 * 2
                    color: colorGray0
                    border.width: 1
                    border.color: colorGray1
                    visible: false
                    z: 10

                    Column {
                        x: 1; y: 1
                        Repeater {
                            model: [{ label: "deleteProfile", name: "deleteEntry" }, { label: "exportProfile", name: "exportEntry" }]
                            Rectangle {
                                objectName: modelData.name
                                width: contextMenu.width - 2
                                height: 24
                                color: menuArea.containsMouse ? colorOrange : "transparent"
                                Text {
                                    x: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: texts.profile[modelData.label]
                                    font.family: fontFamily; font.pixelSize: fontNormalSize
                                    color: fontColor
                                }
                                MouseArea {
                                    id: menuArea
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    onClicked: modelData.label === "deleteProfile" ? profile.askDeleteSelected() : profile.exportSelected()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
