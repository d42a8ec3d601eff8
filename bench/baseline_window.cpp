// The smallest window of the same kind as the program's: a frameless 1024 x
// 640 QQuickWidget holding one rectangle. It prints the same "first frame"
// line, so the start-up benchmark can time both alike.
#include "startup_clock.h"

#include <QApplication>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QUrl>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QQuickWidget view;
    view.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    view.setResizeMode(QQuickWidget::SizeViewToRootObject);
    view.setSource(QUrl(QStringLiteral("qrc:/baseline.qml")));
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(view.quickWindow(), &QQuickWindow::afterRendering, &view, [connection] {
        QObject::disconnect(*connection);
        qInfo("first frame: %.1f ms after process start", millisecondsSinceProcessStart());
    }, Qt::QueuedConnection);
    view.show();
    return app.exec();
}
