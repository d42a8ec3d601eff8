import QtQuick 2.15
import QtTest 1.2
import "../../resources/modules/qml/Z4"

SceneRoot {
    id: scene

    Component { id: sliderComponent; SliderButton { x: 100; y: 100; width: 100 } }
    Component { id: dropSliderComponent; DropDownSlider { x: 100; y: 200; width: 120 } }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        name: "Sliders"
        when: windowShown

        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, scene, { target: target, signalName: signalName })
        }

        function makeSlider(properties) {
            var slider = createTemporaryObject(sliderComponent, scene, properties || {})
            verify(slider)
            compare(findChild(slider, "knob").width, 16)
            return slider
        }

        function knob(slider) { return findChild(slider, "knob") }

        function test_range() {
            var slider = makeSlider()
            compare(slider.minX, 4)
            compare(slider.maxX, 80)
            compare(knob(slider).x, 4)
            compare(knob(slider).y, -4)
            compare(findChild(slider, "fill").width, 12)
        }

        function test_functions() {
            var slider = makeSlider()
            var valueSpy = spyOn(slider, "valueChange")
            slider.setRatioValue(0.5)
            compare(knob(slider).x, 43)
            compare(valueSpy.count, 1)
            compare(valueSpy.signalArguments[0][0], 43)

            slider.setIndexValue(5, false)
            compare(knob(slider).x, 42)
            compare(slider.segmentValue, 5)
            compare(valueSpy.count, 1)
            slider.setIndexValue(10, true)
            compare(knob(slider).x, 80)
            compare(valueSpy.count, 2)
            compare(valueSpy.signalArguments[1][0], 80)

            slider.setValue(17)
            compare(knob(slider).x, 17)
            compare(findChild(slider, "fill").width, 25)
            compare(valueSpy.count, 2)
        }

        function test_plainDragReportsEveryMove() {
            var slider = makeSlider()
            var valueSpy = spyOn(slider, "valueChange")
            var delaySpy = spyOn(slider, "valueChangeDelay")
            var dragSpy = spyOn(slider, "dragSignal")
            var clickSpy = spyOn(slider, "btnClick")

            mousePress(slider, 12, 3)
            compare(clickSpy.count, 1)
            compare(dragSpy.signalArguments[0][0], true)
            mouseMove(slider, 22, 3, -1, Qt.LeftButton)
            compare(knob(slider).x, 14)
            mouseMove(slider, 52, 3, -1, Qt.LeftButton)
            compare(knob(slider).x, 44)
            mouseMove(slider, 300, 3, -1, Qt.LeftButton)
            compare(knob(slider).x, 80)
            compare(valueSpy.count, 3)
            compare(valueSpy.signalArguments[2][0], 80)
            compare(delaySpy.count, 0)
            mouseRelease(slider, 300, 3)
            compare(delaySpy.count, 1)
            compare(delaySpy.signalArguments[0][0], 80)
            compare(dragSpy.count, 2)
            compare(dragSpy.signalArguments[1][0], false)
        }

        function test_scaledDragSnapsOnRelease_data() {
            // Segment width 7.6: a knob up to one pixel past a segment
            // position still snaps back to it.
            return [
                { tag: "40 snaps to 42", releaseX: 40, snapped: 42, segmentValue: 5 },
                { tag: "43 snaps to 42", releaseX: 43, snapped: 42, segmentValue: 5 },
                { tag: "44 snaps to 50", releaseX: 44, snapped: 50, segmentValue: 6 },
                { tag: "left end", releaseX: 4, snapped: 4, segmentValue: 0 },
                { tag: "right end", releaseX: 80, snapped: 80, segmentValue: 10 }
            ]
        }

        function test_scaledDragSnapsOnRelease(data) {
            var slider = makeSlider({ isScale: true, segment: 10 })
            var valueSpy = spyOn(slider, "valueChange")
            var delaySpy = spyOn(slider, "valueChangeDelay")
            var pointerX = 12 + data.releaseX - 4
            mousePress(slider, 12, 3)
            mouseMove(slider, pointerX, 3, -1, Qt.LeftButton)
            compare(knob(slider).x, data.releaseX)
            mouseRelease(slider, pointerX, 3)
            compare(Math.round(knob(slider).x), data.snapped)
            compare(slider.segmentValue, data.segmentValue)
            compare(valueSpy.count, 0)
            compare(delaySpy.count, 1)
            compare(delaySpy.signalArguments[0][0], data.snapped)
        }

        function test_trackClick_data() {
            return [
                { tag: "plain", isScale: false, clickX: 60, target: 52, segmentValue: 0 },
                { tag: "plain, clamped left", isScale: false, clickX: -2, target: 4, segmentValue: 0 },
                { tag: "scaled", isScale: true, clickX: 60, target: 57, segmentValue: 7 },
                { tag: "scaled, right end", isScale: true, clickX: 102, target: 80, segmentValue: 10 }
            ]
        }

        function test_trackClick(data) {
            var slider = makeSlider({ isScale: data.isScale })
            var valueSpy = spyOn(slider, "valueChange")
            var delaySpy = spyOn(slider, "valueChangeDelay")
            var clickSpy = spyOn(slider, "btnClick")
            mouseClick(slider, data.clickX, 3)
            compare(clickSpy.count, 1)
            delaySpy.wait(3000)
            compare(valueSpy.count, 1)
            compare(valueSpy.signalArguments[0][0], data.target)
            compare(delaySpy.signalArguments[0][0], data.target)
            compare(Math.round(knob(slider).x), data.target)
            compare(slider.segmentValue, data.segmentValue)
        }

        function test_dropDownSlider() {
            var drop = createTemporaryObject(dropSliderComponent, scene, { textValue: "10ms" })
            verify(drop)
            var inner = drop.sliderControl
            compare(inner.width, 104)
            compare(inner.parent.color, Qt.color("white"))
            var area = findChild(drop, "dropArea")
            var clickSpy = spyOn(drop, "btnClick")
            var valueSpy = spyOn(drop, "valueChange")
            var dragSpy = spyOn(drop, "dragSignal")
            verify(!area.visible)

            mouseClick(drop, 30, 12)
            compare(clickSpy.count, 1)
            verify(drop.isDrop)
            mouseClick(drop, 30, 12)    // still opening: only the signal
            compare(clickSpy.count, 2)
            verify(drop.isDrop)
            tryCompare(area, "contentY", 0)
            tryVerify(function() { return !drop.isAnimating })

            drop.setValue(0.5)
            compare(valueSpy.count, 1)
            compare(valueSpy.signalArguments[0][0], 45)

            var k = findChild(inner, "knob")
            mousePress(k, 8, 7)
            mouseMove(k, 18, 7, -1, Qt.LeftButton)
            mouseRelease(k, 18, 7)
            compare(valueSpy.count, 2)
            compare(valueSpy.signalArguments[1][0], 55)
            compare(dragSpy.count, 2)

            drop.closeMenu()
            verify(!drop.isDrop)
            tryCompare(area, "contentY", 24)
        }
    }
}
