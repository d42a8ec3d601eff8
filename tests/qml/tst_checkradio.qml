import QtQuick 2.15
import QtTest 1.2
import "../../resources/modules/qml/Z4"

SceneRoot {
    id: scene

    Component { id: checkBoxComponent; CheckBox { x: 100; y: 100 } }
    Component { id: radioComponent; RadioButton { x: 100; y: 100 } }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        name: "CheckBoxAndRadioButton"
        when: windowShown

        function child(item, name) {
            var found = findChild(item, name)
            verify(found, "no child " + name)
            return found
        }

        function test_checkBoxLayout() {
            var box = createTemporaryObject(checkBoxComponent, scene, { textValue: "Endless", gapValue: 8 })
            var label = child(box, "label")
            compare(box.width, 12 + label.width + 8)
            compare(box.height, label.height)
            var square = child(box, "box")
            compare(square.x, label.width + 8)
            compare(square.y, (label.height - 12) / 2 - 1)
            compare(square.border.color, scene.colorGray2)
            var mark = child(box, "mark")
            compare(mark.status, Image.Ready)
            verify(!mark.visible)
        }

        function test_checkBoxClickTogglesAfterSignal() {
            var box = createTemporaryObject(checkBoxComponent, scene, { index: 3 })
            var spy = createTemporaryObject(spyComponent, scene, { target: box, signalName: "btnClick" })
            var seenAtSignal = []
            box.btnClick.connect(function() { seenAtSignal.push(box.isSelect) })

            mouseClick(box, box.width / 2, box.height / 2)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], 3)
            verify(box.isSelect)
            verify(child(box, "mark").visible)

            // The click area reaches 6 pixels beyond the control.
            mouseClick(box, -5, box.height / 2)
            compare(spy.count, 2)
            verify(!box.isSelect)
            compare(seenAtSignal, [false, true])

            mouseClick(box, box.width + 9, box.height / 2)
            compare(spy.count, 2)
        }

        function test_radioButtonLayout() {
            var radio = createTemporaryObject(radioComponent, scene, { textValue: "DPI+" })
            var label = child(radio, "label")
            compare(radio.gapValue, 16)
            compare(radio.width, 8 + label.width + 16)
            compare(radio.height, label.height)
            compare(label.x, 10 + 16)
            verify(!child(radio, "dot").visible)
        }

        function test_radioButtonOnlySelects() {
            var radio = createTemporaryObject(radioComponent, scene, { index: 7 })
            var spy = createTemporaryObject(spyComponent, scene, { target: radio, signalName: "btnClick" })
            var seenAtSignal = []
            radio.btnClick.connect(function() { seenAtSignal.push(radio.isSelect) })

            mouseClick(radio, 2, radio.height / 2)
            mouseClick(radio, radio.width + 5, radio.height / 2)
            compare(spy.count, 2)
            compare(spy.signalArguments[1][0], 7)
            verify(radio.isSelect)
            verify(child(radio, "dot").visible)
            compare(seenAtSignal, [true, true])
        }
    }
}
