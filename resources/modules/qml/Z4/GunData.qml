import QtQml

// The stored guns and gun slots as the gun editor page needs them, read
// through the device engine (which also gives every key matrix upload the
// slots' firing periods and restores the factory guns). The page writes
// every change through the engine at once, so the store is always current.
QtObject {
    readonly property var builtInGuns: ui_Engine.builtInGuns()

    function numberOf(text, fallback, low, high) {
        var value = parseInt(String(text), 10)
        return isNaN(value) ? fallback : Math.max(low, Math.min(high, value))
    }

    // Gun `row` as the page's list shows it: every role as text, numbers
    // kept in their ranges; the built-in values where nothing usable is stored.
    function storedGun(row) {
        return ui_Engine.storedGun(row)
    }

    // Gun rows of slots 1 to 3.
    function readSlots() {
        return ui_Engine.gunSlotRows()
    }
}
