#include "ui_controler.h"

#include "my_qquick_view.h"
#include "store/checked_read.h"
#include "store/store_paths.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlContext>
#include <QSettings>
#include <QWidget>

Ui_Controler::Ui_Controler(QObject *parent)
    : QObject(parent)
{
}

void Ui_Controler::setupUi(QWidget *window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("Widget"));
    m_window = window;
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    window->setWindowOpacity(1.0);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setStyleSheet(QStringLiteral("background:transparent;"));

    // The scene asks for "微软雅黑", a Windows font with both Chinese and
    // Latin letters. Here its counterpart is the CJK sans font the package
    // depends on: one font for every text, as there, instead of a search of
    // the system's fonts for each script the texts use.
    QFont::insertSubstitution(QStringLiteral("微软雅黑"), QStringLiteral("WenQuanYi Micro Hei"));
    // The widgets (tray menu, notice boxes) use it too. Qt looks the
    // application's font up beside a text's own when it first lays the text
    // out; with the desktop's default sans there, that second font was
    // loaded for nothing.
    QFont appFont = QGuiApplication::font();
    appFont.setFamilies({QStringLiteral("WenQuanYi Micro Hei")});
    QGuiApplication::setFont(appFont);

    m_view = new myQQuickView(window);
    m_view->setObjectName(QStringLiteral("ui_View"));

    // Qt 6 resolves context properties while the scene is created, so they
    // are set before the source (bindings would otherwise raise errors).
    QQmlContext *context = m_view->rootContext();
    context->setContextProperty(QStringLiteral("ui_View"), m_view);
    context->setContextProperty(QStringLiteral("ui_Ctl"), this);
    m_view->setSource(QUrl(QStringLiteral("qrc:/modules/qml/main.qml")));

    window->resize(m_view->size());

    const SettingsSnapshot config(StorePaths::globalFile());
    window->setWindowTitle(config.settings().value(QStringLiteral("common/name"), QString()).toString());
}

void Ui_Controler::onMinimize()
{
    if (m_window)
        m_window->showMinimized();
}

void Ui_Controler::onClose()
{
    if (!m_window)
        return;
    if (m_closeQuits) {
        emit quitRequested();
        return;
    }
    m_window->setVisible(false);
}

void Ui_Controler::onXChanged(int x)
{
    if (m_window)
        m_window->move(m_window->x() + x, m_window->y());
}

void Ui_Controler::onYChanged(int y)
{
    if (m_window)
        m_window->move(m_window->x(), m_window->y() + y);
}

