#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstddef>

// One HID interface as the enumeration reports it.
struct HidInterfaceInfo
{
    QByteArray path;
    quint16 vendorId = 0;
    quint16 productId = 0;
    quint16 usagePage = 0;
    quint16 usage = 0;
    int interfaceNumber = -1;
};

// Opaque handle of an opened HID interface; each backend gives it its own meaning.
struct HidHandleOpaque;
using HidHandle = HidHandleOpaque *;

// Why an open failed. On Linux an interface the user may not open (its hidraw
// node lacks the access a udev rule gives) fails with PermissionDenied.
enum class HidOpenResult { Opened, Failed, PermissionDenied };

// The HID calls the device link makes, shaped like the hidapi functions they
// stand for. Results follow hidapi: a negative number is an error, otherwise
// the number of bytes moved. Implementations must allow calls from several
// threads at once on different handles (commands and the event listener).
class HidBackend
{
public:
    virtual ~HidBackend();

    // All interfaces of vid/pid; 0 acts as a wildcard for either.
    virtual QList<HidInterfaceInfo> enumerate(quint16 vendorId, quint16 productId) = 0;
    // Opens an interface by path; null on failure.
    virtual HidHandle open(const QByteArray &path) = 0;
    // The same, telling why it failed. The default knows no reasons: a null
    // handle is Failed.
    virtual HidHandle openWithResult(const QByteArray &path, HidOpenResult &result);
    virtual int setNonblocking(HidHandle handle, bool nonblocking) = 0;
    virtual int sendFeatureReport(HidHandle handle, const uchar *data, std::size_t length) = 0;
    virtual int getFeatureReport(HidHandle handle, uchar *data, std::size_t length) = 0;
    virtual int write(HidHandle handle, const uchar *data, std::size_t length) = 0;
    // Blocking read (in blocking mode) of one input report.
    virtual int read(HidHandle handle, uchar *data, std::size_t length) = 0;
    // Read of one input report with a time limit; 0 when nothing arrived in time.
    virtual int readTimeout(HidHandle handle, uchar *data, std::size_t length, int milliseconds) = 0;
    virtual void close(HidHandle handle) = 0;
};

// The backend that new device objects and the interface lookup use unless
// they are given another one. Starts as the system hidapi backend.
HidBackend &defaultHidBackend();
// Replaces the default backend (not owned); null restores the system hidapi one.
void setDefaultHidBackend(HidBackend *backend);
