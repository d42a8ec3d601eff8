#pragma once

#include <QObject>

class QWidget;
class myQQuickView;
class QObject;

// Turns the main widget into the frameless translucent window, creates the
// view inside it, loads the scene and offers the scene the window operations
// (drag, minimise, close) as the context property "ui_Ctl".
class Ui_Controler : public QObject
{
    Q_OBJECT
    // Whether the close button ends the program (no system tray) or hides the
    // window to the tray.
    Q_PROPERTY(bool closeQuits READ closeQuits CONSTANT)
public:
    explicit Ui_Controler(QObject *parent = nullptr);

    // Builds the window and the view. Must run once, from the main widget's
    // constructor.
    void setupUi(QWidget *window);

    QWidget *window() const { return m_window; }
    myQQuickView *view() const { return m_view; }

    // Where the close button leads when the desktop has no system tray: hiding
    // the window would leave the user no way back, so it quits instead. Set
    // before the scene is loaded.
    void setCloseQuits(bool quits) { m_closeQuits = quits; }
    bool closeQuits() const { return m_closeQuits; }

public slots:
    void onMinimize();
    void onClose();
    void onXChanged(int x);
    void onYChanged(int y);

signals:
    // Emitted by onClose() when closing must end the program (no tray).
    void quitRequested();

private:
    QWidget *m_window = nullptr;
    myQQuickView *m_view = nullptr;
    bool m_closeQuits = false;
};
