// "--log-traffic": every enumerated interface and every report, in hex, with
// its direction, reaches the debug output.

#include "hid_thread.h"
#include "traffic_logging_backend.h"
#include "virtual_mouse_backend.h"

#include <QtTest>

namespace {

// A message handler must be a plain function with no captures, so collected lines go to this
// file-level list, which the test clears before installing the handler.
QStringList g_lines;

void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_lines << message;
}

} // namespace

class TestTrafficLog : public QObject
{
    Q_OBJECT

private slots:
    void logsInterfacesAndReports();
};

void TestTrafficLog::logsInterfacesAndReports()
{
    VirtualMouseBackend virtualBackend;
    VirtualMouseConfig config;
    config.reportLength = 32;
    auto mouse = virtualBackend.addMouse(config);
    // Both lookupInterfaces and the Hid_Thread go through this wrapper, so the enumeration and
    // every report reach the debug output.
    TrafficLoggingBackend logging(virtualBackend);

    g_lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    {
        QList<DeviceEntry> table(1);
        table[0].vid = config.vid;
        table[0].pid = config.pid;
        table[0].usagePage = config.usagePage;
        table[0].usage = config.usage;
        lookupInterfaces(logging, table);
        Hid_Thread hid(&logging);
        hid.setDeviceTable(table);
        hid.chkDeviceIsEnCode(0);
        hid.run(Commands553::SetReportRate, {3});
        hid.run(Commands553::GetCurrentDPI);
    }
    qInstallMessageHandler(previous);

    const QString all = g_lines.join('\n');
    QVERIFY2(all.contains("usage ff00/ff00 if 0 " + mouse->commandPath()), qPrintable(all));
    QVERIFY2(all.contains("usage ff01/ff01 if 1 " + mouse->eventPath()), qPrintable(all));
    // MultilineOption lets ^ and $ match each joined line. The final 0xfb is 0xFF minus 01+03, and
    // 0x74 below is 0xFF minus 0x8b, the same checksum rule the cipher tests use.
    QVERIFY2(all.contains(QRegularExpression(
                 "^hid \\S+ out feature 00 01 03 00 00 00 00 00 fb$", QRegularExpression::MultilineOption)),
             qPrintable(all));
    QVERIFY2(all.contains(QRegularExpression(
                 "^hid \\S+ in  feature 00 8b 00 00 00 00 00 00 74$", QRegularExpression::MultilineOption)),
             qPrintable(all));
}

QTEST_GUILESS_MAIN(TestTrafficLog)
#include "tst_traffic_log.moc"
