import QtQuick 2.15
import QtTest 1.2
import "../../resources/modules/qml/Z4"

SceneRoot {
    id: scene

    Component {
        id: listComponent
        DropDownList { x: 100; y: 40; width: 120 }
    }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        name: "DropDownList"
        when: windowShown

        function makeList(entries) {
            var list = createTemporaryObject(listComponent, scene)
            verify(list)
            for (var i = 0; i < entries; ++i)
                list.mdItems.append({ textValue: "Item " + i })
            return list
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, scene, { target: target, signalName: signalName })
        }

        function listArea(list) { return findChild(list, "listArea") }

        function openFully(list) {
            mouseClick(list, 30, 12)
            verify(list.isDrop)
            tryCompare(listArea(list), "contentY", 0)
            tryVerify(function() { return !list.isAnimating })
        }

        function rowCentre(list, row) {
            return 24 + 24 * row + 12 - listArea(list).contentY
        }

        function test_thirdEntryIsCurrentUntilSet() {
            var list = makeList(4)
            compare(list.count, 4)
            compare(list.currentSelect, 2)
            compare(list.textValue, "Item 2")
            list.mdItems.setProperty(2, "textValue", "Renamed")
            compare(list.textValue, "Renamed")
            var valueSpy = spyOn(list, "valueChange")
            list.currentSelect = 0
            compare(list.textValue, "Item 0")
            compare(valueSpy.count, 0)
            compare(makeList(0).textValue, "")
        }

        function test_openCloseByField() {
            var list = makeList(4)
            var clickSpy = spyOn(list, "btnClick")
            verify(!listArea(list).visible)
            compare(String(findChild(list, "arrow").source), scene.art.image("index", "dropBtn"))
            compare(findChild(list, "arrow").status, Image.Ready)
            // The rows are made when the list first opens.
            verify(!findChild(list, "row0"))

            mouseClick(list, 30, 12)
            compare(clickSpy.count, 1)
            verify(list.isDrop)
            verify(findChild(list, "row3"))
            // A click while the list moves is ignored.
            mouseClick(list, 30, 12)
            compare(clickSpy.count, 1)
            verify(list.isDrop)
            tryCompare(listArea(list), "contentY", 0)
            tryVerify(function() { return !list.isAnimating })
            compare(listArea(list).height, 96)
            verify(!findChild(list, "scrollBar").visible)
            compare(String(findChild(list, "arrow").source), scene.art.image("index", "dropBtnU"))
            compare(findChild(list, "arrow").status, Image.Ready)

            mouseClick(list, 30, 12)
            compare(clickSpy.count, 2)
            verify(!list.isDrop)
            tryCompare(listArea(list), "contentY", 96)
            tryVerify(function() { return !listArea(list).visible })
        }

        function test_choiceReportedAfterClosing_data() {
            return [ { tag: "other entry", row: 0 }, { tag: "current entry", row: 2 } ]
        }

        function test_choiceReportedAfterClosing(data) {
            var list = makeList(4)
            var valueSpy = spyOn(list, "valueChange")
            openFully(list)
            mouseClick(list, 30, rowCentre(list, data.row))
            verify(!list.isDrop)
            compare(list.currentSelect, data.row)
            compare(valueSpy.count, 0)
            valueSpy.wait(3000)
            compare(valueSpy.count, 1)
            compare(valueSpy.signalArguments[0][0], data.row)
            compare(listArea(list).contentY, 96)
            compare(list.textValue, "Item " + data.row)
        }

        function test_closeMenuOnlyClosesAFullyOpenList() {
            var list = makeList(4)
            var valueSpy = spyOn(list, "valueChange")
            list.closeMenu()
            verify(!list.isDrop)
            verify(!list.isAnimating)

            mouseClick(list, 30, 12)
            list.closeMenu()        // still opening
            verify(list.isDrop)
            tryCompare(listArea(list), "contentY", 0)
            tryVerify(function() { return !list.isAnimating })

            list.closeMenu()
            verify(!list.isDrop)
            tryCompare(listArea(list), "contentY", 96)
            tryVerify(function() { return !list.isAnimating })
            compare(valueSpy.count, 0)
        }

        function test_longListScrolls() {
            var list = makeList(12)
            openFully(list)
            var area = listArea(list)
            compare(area.height, 240)
            var bar = findChild(list, "scrollBar")
            verify(bar.visible)
            compare(bar.width, 12)
            compare(bar.height, 200)
            compare(bar.y, 0)

            mouseWheel(area, 40, 100, 0, -120)
            compare(area.contentY, 24)
            compare(bar.y, 20)
            mouseWheel(area, 40, 100, 0, -360)
            compare(area.contentY, 48)  // the last entry sits at the bottom
            mouseWheel(area, 40, 100, 0, 480)
            compare(area.contentY, 0)

            var dragSpy = spyOn(list, "dragSignal")
            mousePress(bar, 6, 20)
            compare(dragSpy.count, 1)
            compare(dragSpy.signalArguments[0][0], true)
            mouseMove(bar, 6, 30, -1, Qt.LeftButton)
            compare(area.contentY, 12)
            mouseMove(bar, 6, 200, -1, Qt.LeftButton)
            compare(area.contentY, 48)
            mouseMove(bar, 6, -300, -1, Qt.LeftButton)
            compare(area.contentY, 0)
            mouseRelease(bar, 6, -300)
            compare(dragSpy.count, 2)
            compare(dragSpy.signalArguments[1][0], false)

            // Scrolled rows are chosen by what is shown under the pointer.
            mouseWheel(area, 40, 100, 0, -240)
            compare(area.contentY, 48)
            var valueSpy = spyOn(list, "valueChange")
            mouseClick(list, 30, 24 + 240 - 12)
            valueSpy.wait(3000)
            compare(valueSpy.signalArguments[0][0], 11)
        }
    }
}
