import QtQuick 2.15
import QtTest 1.2
import "../../resources/modules/qml/Z4"

SceneRoot {
    id: scene

    Component {
        id: gridComponent
        DropDownGrid { x: 100; y: 40; width: 100 }
    }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        name: "DropDownGrid"
        when: windowShown

        // Nine cells, the last two empty placeholders.
        function makeGrid() {
            var grid = createTemporaryObject(gridComponent, scene)
            verify(grid)
            var texts = ["Play", "Next", "Prev", "Stop", "Mute", "Vol+", "Vol-", "", ""]
            for (var i = 0; i < texts.length; ++i)
                grid.mdItems.append({ textValue: texts[i] })
            return grid
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, scene, { target: target, signalName: signalName })
        }

        function gridArea(grid) { return findChild(grid, "gridArea") }

        function openFully(grid) {
            mouseClick(grid, 20, 12)
            verify(grid.isDrop)
            tryCompare(gridArea(grid), "contentY", 0)
            tryVerify(function() { return !grid.isAnimating })
        }

        function cellClick(grid, cell) {
            mouseClick(grid, (cell % 3) * 100 + 50, 24 + Math.floor(cell / 3) * 24 + 12)
        }

        function test_fieldTogglesWithoutSignal() {
            var grid = makeGrid()
            var clickSpy = spyOn(grid, "btnClick")
            compare(grid.textValue, "Play")
            openFully(grid)
            compare(gridArea(grid).width, 300)
            compare(gridArea(grid).height, 72)
            mouseClick(grid, 20, 12)
            verify(!grid.isDrop)
            tryCompare(gridArea(grid), "contentY", 72)
            compare(clickSpy.count, 0)
        }

        function test_cellChoice_data() {
            return [
                { tag: "text cell", cell: 4, current: 4, text: "Mute" },
                { tag: "empty placeholder", cell: 8, current: 0, text: "Play" }
            ]
        }

        function test_cellChoice(data) {
            var grid = makeGrid()
            var clickSpy = spyOn(grid, "btnClick")
            openFully(grid)
            cellClick(grid, data.cell)
            compare(clickSpy.count, 1)
            verify(!grid.isDrop)
            compare(grid.currentSelect, data.current)
            compare(grid.textValue, data.text)
            tryCompare(gridArea(grid), "contentY", 72)
        }

        function test_closeMenuAlwaysCloses() {
            var grid = makeGrid()
            mouseClick(grid, 20, 12)
            grid.closeMenu()        // even while opening
            verify(!grid.isDrop)
            tryCompare(gridArea(grid), "contentY", 72)
            tryVerify(function() { return !gridArea(grid).visible })
        }

        function test_partialRowShownWhole() {
            var grid = makeGrid()
            grid.mdItems.append({ textValue: "Calc" })
            openFully(grid)
            compare(gridArea(grid).height, 96)
            cellClick(grid, 9)
            compare(grid.currentSelect, 9)
        }
    }
}
