import QtQml

// The stored guns and gun slots as the main scene needs them whether or not
// the gun editor page has been opened: the firing periods that go with every
// key matrix upload, and the factory values. The page edits the same records
// and writes every change through at once, so the store is always current.
QtObject {
    readonly property var builtInGuns: ["M416", "AKM", "M16A4", "SCAR-L", "UNP9", "Thomson"]

    function numberOf(text, fallback, low, high) {
        var value = parseInt(String(text), 10)
        return isNaN(value) ? fallback : Math.max(low, Math.min(high, value))
    }

    // Gun `row` as the page's list shows it: every role as text, numbers
    // kept in their ranges; the built-in values where nothing usable is stored.
    function storedGun(row) {
        var entry = { gunName: builtInGuns[row], gunKey: "L-Click", gunPeriod: "10", gunX: "0", gunY: "10",
                      gunTimes: "0" }
        var stored = typeof ui_View.getGunData === "function" ? ui_View.getGunData(String(row)) : []
        if (stored && stored.length >= 6) {
            entry = { gunName: String(stored[0]), gunKey: String(stored[1]),
                      gunPeriod: String(numberOf(stored[2], 10, 4, 90)), gunX: String(numberOf(stored[3], 0, 0, 64)),
                      gunY: String(numberOf(stored[4], 10, 0, 64)), gunTimes: String(numberOf(stored[5], 0, 0, 255)) }
        }
        return entry
    }

    // A record as the store keeps it: name, key, period, x, y, times.
    function recordOf(gun) {
        return [String(gun.gunName), String(gun.gunKey), String(gun.gunPeriod), String(gun.gunX), String(gun.gunY),
                String(gun.gunTimes)]
    }

    // Gun rows of slots 1 to 3.
    function readSlots() {
        var stored = ui_View.getGlobalData("mouse/selectGun")
        var items = typeof stored === "string" ? stored.split(",") : stored
        var slots = [0, 1, 2]
        for (var i = 0; items && i < 3 && i < items.length; ++i) {
            var row = parseInt(String(items[i]).trim(), 10)
            if (!isNaN(row) && row >= 0 && row < builtInGuns.length)
                slots[i] = row
        }
        return slots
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

    // Firing periods of the guns of slots 1 to 3, for the key matrix upload.
    function gunPeriods() {
        var slots = readSlots()
        var periods = []
        for (var s = 0; s < 3; ++s)
            periods.push(numberOf(storedGun(slots[s]).gunPeriod, 10, 4, 90))
        return periods
    }

    // Factory slots (the first three guns) and factory recoil of those three
    // guns, stored and uploaded.
    function factoryReset() {
        var slots = [0, 1, 2]
        writeSlots(slots)
        var ys = [5, 7, 8]
        var guns = []
        for (var row = 0; row < 3; ++row) {
            var gun = storedGun(row)
            gun.gunY = String(ys[row])
            gun.gunPeriod = "9"
            ui_View.mouseSaveGundata(row, recordOf(gun))
            guns.push(gun)
        }
        sendSlots(guns)
    }
}
