#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a call of the normal quit path on the GUI
// thread, so teardown stays in order and the exit code is 0.
class UnixSignalQuit : public QObject
{
    Q_OBJECT
public:
    explicit UnixSignalQuit(QObject *parent = nullptr);
    ~UnixSignalQuit() override;

signals:
    void quitRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
};
