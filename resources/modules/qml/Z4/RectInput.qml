import QtQuick 2.15

// Small number field. Only integers from minValue to maxValue can be typed;
// leaving the field normalises the text ("" and values below 1 become "0",
// other values are held inside the range) before endInputSignal().
Rectangle {
    id: rectInput

    property int maxValue: 255
    property int minValue: 0
    property alias textValue: txtInput.text
    property alias txtInput: txtInput

    signal endInputSignal()
    signal inputSignal()

    function closeFocus() {
        if (txtInput.activeFocus) {
            txtInput.deselect()
            txtInput.focus = false
        }
    }

    // Text as it should stand once the user leaves the field.
    function normalisedText(text) {
        var value = parseInt(text, 10)
        if (text.length === 0 || isNaN(value) || value < 1)
            return "0"
        if (value < minValue)
            return String(minValue)
        if (value > maxValue)
            return String(maxValue)
        return String(value)
    }

    width: 48
    height: 20
    color: "transparent"

    TextInput {
        id: txtInput
        objectName: "txtInput"

        // Last text that passed the range check; an edit beyond the range is
        // rolled back to it (the validator alone lets "300" through as
        // intermediate input against a top of 255).
        property string acceptedText: "0"

        anchors.fill: parent
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        text: "0"
        font.family: fontFamily
        font.pixelSize: fontNormalSize
        color: fontColor
        selectionColor: colorOrange
        selectedTextColor: fontColor
        selectByMouse: true
        // Tab reaches the field; leaving it by Tab ends the input as a click
        // elsewhere does.
        activeFocusOnTab: true
        maximumLength: 4
        clip: true
        validator: IntValidator {
            bottom: Math.min(0, rectInput.minValue)
            top: rectInput.maxValue
        }

        onTextEdited: {
            var value = parseInt(text, 10)
            if (text.length > 0 && (isNaN(value) || value > rectInput.maxValue)) {
                var cursor = Math.max(0, cursorPosition - 1)
                text = acceptedText
                cursorPosition = Math.min(cursor, text.length)
            } else {
                acceptedText = text
            }
        }
        onTextChanged: {
            if (!activeFocus)
                acceptedText = text
        }

        Keys.onReturnPressed: focus = false
        Keys.onEnterPressed: focus = false

        onActiveFocusChanged: {
            if (activeFocus) {
                acceptedText = text
                rectInput.inputSignal()
            } else {
                text = rectInput.normalisedText(text)
                acceptedText = text
                rectInput.endInputSignal()
            }
        }
    }
}
