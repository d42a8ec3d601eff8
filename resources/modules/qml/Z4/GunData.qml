import QtQml

// The stored guns and gun slots as the gun editor page needs them, read
// through the device engine (which also gives every key matrix upload the
// slots' firing periods and restores the factory guns). The page edits the
// same records and writes every change through at once, so the store is
// always current.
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

    // A record as the store keeps it: name, key, period, x, y, times.
    function recordOf(gun) {
        return [String(gun.gunName), String(gun.gunKey), String(gun.gunPeriod), String(gun.gunX), String(gun.gunY),
                String(gun.gunTimes)]
    }

    // Gun rows of slots 1 to 3.
    function readSlots() {
        return ui_Engine.gunSlotRows()
    }

    function writeSlots(slots) {
        ui_View.setGlobalData("mouse/selectGun", [String(slots[0]), String(slots[1]), String(slots[2])])
    }

    // Uploads the recoil values of the guns `guns` (one per slot, in the
    // page's text form) to slots 1 to 3.
    function sendSlots(guns) {
        for (var s = 0; s < 3; ++s)
            ui_View.mouseSendGundata(s + 1, [numberOf(guns[s].gunTimes, 0, 0, 255), numberOf(guns[s].gunX, 0, 0, 64),
                                             numberOf(guns[s].gunY, 0, 0, 64)])
    }
}
