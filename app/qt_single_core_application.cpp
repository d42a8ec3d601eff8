#include "qt_single_core_application.h"

#include "platform/local_peer.h"

QtSingleCoreApplication::QtSingleCoreApplication(int &argc, char **argv, const QString &appId)
    : QApplication(argc, argv)
    , m_peer(new LocalPeer(appId, this))
{
    connect(m_peer, &LocalPeer::messageReceived, this, &QtSingleCoreApplication::messageReceived);
}

QtSingleCoreApplication::~QtSingleCoreApplication() = default;

bool QtSingleCoreApplication::isRunning()
{
    return m_peer->isClient();
}

bool QtSingleCoreApplication::sendMessage(const QString &message, int timeout)
{
    return m_peer->sendMessage(message, timeout);
}
