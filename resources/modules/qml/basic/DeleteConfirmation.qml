import QtQuick

// Asks before a delete (the scene's deleteQuestion: the question, a second
// line, and what deleting does). Cancel leaves everything as it is.
QuestionBox {
    readonly property var asked: mainIten.deleteQuestion
    title: texts.confirm.deleteTitle
    text: asked ? asked.text : ""
    detail: asked ? asked.detail : ""
    buttons: [{ label: texts.confirm.cancel, name: "deleteCancel" },
              { label: texts.confirm.deleteButton, name: "deleteConfirm" }]
    onAnswered: function(index) {
        var action = asked ? asked.action : null
        mainIten.deleteQuestion = null
        if (index === 1 && action)
            action()
    }
}
