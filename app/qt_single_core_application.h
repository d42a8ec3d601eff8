#pragma once

#include <QApplication>

class LocalPeer;

// The application object with a single-instance peer: the instance identity
// is derived from the executable's full path and the user, so a copy in
// another folder is another application.
class QtSingleCoreApplication : public QApplication
{
    Q_OBJECT
public:
    QtSingleCoreApplication(int &argc, char **argv, const QString &appId = QString());
    ~QtSingleCoreApplication() override;

    bool isRunning();
    bool sendMessage(const QString &message, int timeout = 5000);

signals:
    void messageReceived(const QString &message);

private:
    LocalPeer *m_peer;
};
