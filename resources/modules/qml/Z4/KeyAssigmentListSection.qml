import QtQuick

// A box of the assignment page that offers its fixed definitions in a
// drop-down list on its title line (choices: { code: eight hexadecimal
// digits, label: the name of its text in texts.keyAssignment }).
KeyAssigmentSection {
    id: section
    property var choices: []
    // objectName of the list.
    property string listName: ""
    readonly property alias list: dropList
    // A row was chosen: its definition.
    signal chosen(var choice)
    // The list's field was clicked (the page closes the other lists).
    signal opening()
    // The list opened or closed.
    signal dropChanged()
    // The list's scroll bar is being dragged (true) or let go.
    signal dragging(bool isDrag)

    // The rows' texts in the current language.
    function fillLabels() {
        labels.clear()
        for (var i = 0; i < choices.length; ++i)
            labels.append({ textValue: String(texts.keyAssignment[choices[i].label]) })
    }

    // Shows the row of the definition `hex` (lower case), none for another
    // definition.
    function showCode(hex) {
        var row = -1
        for (var i = 0; i < choices.length && row < 0; ++i) {
            if (choices[i].code === hex)
                row = i
        }
        dropList.currentSelect = row
    }

    z: dropList.isDrop || dropList.isAnimating ? 5 : 0

    DropDownList {
        id: dropList
        objectName: section.listName
        onIsDropChanged: section.dropChanged()
        parent: section.header
        anchors.right: parent.right
        width: 180
        mdItems: labels
        currentSelect: -1
        onDragSignal: function(isDrag) { section.dragging(isDrag) }
        onBtnClick: section.opening()
        onValueChange: function(i) { section.chosen(section.choices[i]) }
    }

    ListModel { id: labels }
}
