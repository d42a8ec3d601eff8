import QtQuick

// The question before a profile switch or a quit leaves unsaved edits
// behind ("unsavedEdits" decides when to ask and runs what waited): Save
// saves them through the normal Save and goes on, Discard goes on without
// saving, Cancel stays.
QuestionBox {
    title: texts.confirm.unsavedTitle
    text: unsavedEdits.pendingAction === "quit" ? texts.confirm.unsavedQuit : texts.confirm.unsavedSwitch
    buttons: [{ label: texts.confirm.save, name: "unsavedSave" },
              { label: texts.confirm.discard, name: "unsavedDiscard" },
              { label: texts.confirm.cancel, name: "unsavedCancel" }]
    onAnswered: function(index) {
        if (index === 0)
            unsavedEdits.saveAndGoOn()
        else if (index === 1)
            unsavedEdits.discardAndGoOn()
        else
            unsavedEdits.cancel()
    }
}
