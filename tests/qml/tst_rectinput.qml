import QtQuick 2.15
import QtTest 1.2
import "../../resources/modules/qml/Z4"

SceneRoot {
    id: scene

    Component { id: inputComponent; RectInput { x: 100; y: 100 } }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        name: "RectInput"
        when: windowShown

        function makeInput(minValue, maxValue) {
            var input = createTemporaryObject(inputComponent, scene,
                                              { minValue: minValue, maxValue: maxValue })
            verify(input)
            return input
        }

        function typeText(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // Clicks into the field, replaces its text by typing, leaves with Enter.
        function enter(input, typed) {
            mouseClick(input, input.width / 2, input.height / 2)
            verify(input.txtInput.activeFocus)
            input.txtInput.selectAll()
            if (typed.length === 0)
                keyClick(Qt.Key_Delete)
            else
                typeText(typed)
            keyClick(Qt.Key_Return)
            verify(!input.txtInput.activeFocus)
        }

        function test_shape() {
            var input = makeInput(0, 255)
            compare(input.width, 48)
            compare(input.height, 20)
            compare(input.textValue, "0")
            compare(input.txtInput.maximumLength, 4)
        }

        function test_typedValue_data() {
            return [
                { tag: "in range", min: 1, max: 255, typed: "128", shown: "128" },
                { tag: "zero below minimum stays zero", min: 1, max: 255, typed: "0", shown: "0" },
                { tag: "empty becomes zero", min: 1, max: 255, typed: "", shown: "0" },
                { tag: "digit beyond maximum refused", min: 1, max: 255, typed: "300", shown: "30" },
                { tag: "top of range", min: 0, max: 255, typed: "255", shown: "255" },
                { tag: "one past top refused", min: 0, max: 255, typed: "256", shown: "25" },
                { tag: "letters refused", min: 0, max: 255, typed: "a7b", shown: "7" },
                { tag: "minus refused", min: 0, max: 255, typed: "-5", shown: "5" },
                { tag: "below minimum raised", min: 10, max: 255, typed: "5", shown: "10" },
                { tag: "four characters at most", min: 0, max: 99999, typed: "12345", shown: "1234" },
                { tag: "leading zeros dropped", min: 0, max: 255, typed: "007", shown: "7" }
            ]
        }

        function test_typedValue(data) {
            var input = makeInput(data.min, data.max)
            var endSpy = createTemporaryObject(spyComponent, scene, { target: input, signalName: "endInputSignal" })
            enter(input, data.typed)
            compare(input.textValue, data.shown)
            compare(endSpy.count, 1)
        }

        function test_focusSignals() {
            var input = makeInput(0, 255)
            var startSpy = createTemporaryObject(spyComponent, scene, { target: input, signalName: "inputSignal" })
            var endSpy = createTemporaryObject(spyComponent, scene, { target: input, signalName: "endInputSignal" })
            var textAtEnd = ""
            input.endInputSignal.connect(function() { textAtEnd = input.textValue })

            mouseClick(input, 24, 10)
            compare(startSpy.count, 1)
            compare(endSpy.count, 0)
            input.txtInput.selectAll()
            keyClick(Qt.Key_Backspace)
            compare(input.textValue, "")

            input.closeFocus()
            verify(!input.txtInput.activeFocus)
            compare(endSpy.count, 1)
            compare(textAtEnd, "0")
            compare(input.txtInput.selectedText, "")

            // Without the focus closeFocus() has nothing to end.
            input.closeFocus()
            compare(endSpy.count, 1)
            compare(startSpy.count, 1)
        }

        function test_pageSetTextIsKept() {
            var input = makeInput(1, 255)
            input.textValue = "42"
            mouseClick(input, 24, 10)
            keyClick(Qt.Key_End)
            typeText("9")          // 429 is beyond the range: refused
            compare(input.textValue, "42")
            keyClick(Qt.Key_Enter)
            compare(input.textValue, "42")
        }
    }
}
