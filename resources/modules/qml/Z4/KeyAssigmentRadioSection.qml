import QtQuick

// A box of the assignment page that offers its fixed definitions as radio
// buttons, each labelled with its text (choices: { code: eight hexadecimal
// digits, label: the name of its text in texts.keyAssignment }).
KeyAssigmentSection {
    id: section
    property var choices: []
    // Button i is named namePrefix + i.
    property string namePrefix: ""
    property alias columns: grid.columns
    // Width of every button; 0 lets each take its label's.
    property int buttonWidth: 0
    // A button was clicked: its definition.
    signal chosen(var choice)

    // Selects the button of the definition `hex` (lower case), none for
    // another definition.
    function showCode(hex) {
        for (var i = 0; i < radios.count; ++i)
            radios.itemAt(i).isSelect = choices[i].code === hex
    }

    Grid {
        id: grid
        columns: section.choices.length
        columnSpacing: 20
        rowSpacing: 10
        Repeater {
            id: radios
            model: section.choices.length
            RadioButton {
                objectName: section.namePrefix + index
                index: model.index
                textValue: texts.keyAssignment[section.choices[model.index].label]
                onBtnClick: function(i) { section.chosen(section.choices[i]) }
                Binding on width {
                    when: section.buttonWidth > 0
                    value: section.buttonWidth
                }
            }
        }
    }
}
