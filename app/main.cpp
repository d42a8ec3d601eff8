#include "command_line.h"
#include "demo_mode.h"
#include "device/virtual_mouse_backend.h"
#include "external_notice.h"
#include "font_database_warm_up.h"
#include "input_hook.h"
#include "platform/session_autostart.h"
#include "qt_single_core_application.h"
#include "run_set_up.h"
#include "shell_client.h"
#include "shell_service.h"
#include "startup_clock.h"
#include "unix_signal_quit.h"
#include "view/my_qquick_view.h"
#include "widget.h"

#include <QDebug>
#include <QFileInfo>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char *argv[])
{
#ifdef __GLIBC__
    // glibc gives each thread that allocates a heap arena of its own; after
    // start-up the arenas of the image reader, the font-list worker and the
    // D-Bus and event threads each held free space that a shared arena
    // reuses. This program's threads allocate little and seldom, so one
    // arena serves them all.
    mallopt(M_ARENA_MAX, 1);
#endif
    const CommandLine options = parseCommandLine(argc, argv);
    if (options.exitNow) {
        const QByteArray text = options.output.toLocal8Bit();
        std::fputs(text.constData(), options.exitCode == 0 ? stdout : stderr);
        return options.exitCode;
    }
    if (!options.command.isEmpty())
        return runShellCommand(argc, argv, options);

    // The scene is flat 2D: the software renderer draws it as well as OpenGL
    // and needs far less memory (no GL stack; ~90 MB less on llvmpipe).
    // QT_QUICK_BACKEND still chooses another one.
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    QtSingleCoreApplication app(argc, argv);
    if (app.isRunning()) {
        app.sendMessage(QString(), 5000);
        if (shellCommandHoldsMouse())
            std::fputs("quilla-mouse: a command from the shell holds the mouse; start the utility again "
                       "when it is done\n", stderr);
        return 1;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    warmUpFontDatabase();

    const RunSetUp run = enterDataFolder(options);
    if (!QFileInfo::exists(QStringLiteral("./modules/setting/apConfig.bin")))
        qWarning("data tree not found: %s/modules/setting/apConfig.bin is missing", qPrintable(run.dataFolder));

    Widget widget;
    QObject::connect(&app, &QtSingleCoreApplication::messageReceived, &widget, &Widget::receiveMessage);
    // Commands from the shell are carried out here while the utility runs.
    ShellService shellCommands(*widget.view(), [] { return Widget::isConnected(); });
    shellCommands.start();
    // The virtual mouse's plug and unplug reach the same handler as the
    // system's device-change notices.
    if (run.demo && run.demo->backend())
        QObject::connect(run.demo->backend(), &VirtualMouseBackend::devicesChanged, &widget, &Widget::deviceChangeNotice);
    QObject::connect(widget.view(), &myQQuickView::firstFrameRendered, [] {
        qInfo("first frame: %.1f ms after process start", millisecondsSinceProcessStart());
    });
    QObject::connect(widget.view(), &myQQuickView::fullSceneRendered, [](double msSinceRun) {
        qInfo("full scene: %.1f ms after run, %.1f ms after process start", msSinceRun,
              millisecondsSinceProcessStart());
    });

    InputHook hook(false);
    registerKeyboardCallback(&Widget::keyboardCallback, &widget);
    registerMouseCallback(&Widget::mouseCallback, &widget);
    installMessageFilter(&ExternalNotice::filter, widget.externalNotice());

    UnixSignalQuit signalQuit;
    QObject::connect(&signalQuit, &UnixSignalQuit::quitRequested, &widget, &Widget::exitSYS);

    // An autostart entry of an older version starts the program without
    // --tray: it gets the option now.
    createSessionAutostart()->updateEntry();

    // Started in the tray, the window shows only once a mouse is found.
    widget.setStartInTray(options.tray);
    const bool showWhenFound = options.tray && widget.hasTray();
    if (!showWhenFound)
        widget.showNormal();
    widget.checkDevice();
    if (widget.isExiting())
        return 0;
    if (showWhenFound && Widget::isConnected())
        widget.showNormal();
    return app.exec();
}
