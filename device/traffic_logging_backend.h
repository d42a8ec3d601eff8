#pragma once

#include "hid_backend.h"

#include <QElapsedTimer>

// Passes every call to another backend and writes each enumerated interface
// (with its usage pair) and each report sent or received, in hex with its
// direction and time, to the debug output ("--log-traffic").
class TrafficLoggingBackend final : public HidBackend
{
public:
    explicit TrafficLoggingBackend(HidBackend &inner);

    QList<HidInterfaceInfo> enumerate(quint16 vendorId, quint16 productId) override;
    HidHandle open(const QByteArray &path) override;
    HidHandle openWithResult(const QByteArray &path, HidOpenResult &result) override;
    int setNonblocking(HidHandle handle, bool nonblocking) override;
    int sendFeatureReport(HidHandle handle, const uchar *data, std::size_t length) override;
    int getFeatureReport(HidHandle handle, uchar *data, std::size_t length) override;
    int write(HidHandle handle, const uchar *data, std::size_t length) override;
    int read(HidHandle handle, uchar *data, std::size_t length) override;
    int readTimeout(HidHandle handle, uchar *data, std::size_t length, int milliseconds) override;
    void close(HidHandle handle) override;

private:
    void logReport(const char *what, const uchar *data, int result, std::size_t length) const;

    HidBackend &m_inner;
    QElapsedTimer m_clock;
};
