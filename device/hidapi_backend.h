/*
 * Declares the HidBackend that uses hidapi; each override maps to one hidapi call, and the
 * constructor runs hid_init once, before any thread uses the library.
 */
#pragma once

#include "hid_backend.h"

// HidBackend on top of the system hidapi library (hidraw).
class HidapiBackend final : public HidBackend
{
public:
    HidapiBackend();
    ~HidapiBackend() override;

    QList<HidInterfaceInfo> enumerate(quint16 vendorId, quint16 productId) override;
    HidHandle open(const QByteArray &path) override;
    // Same as open, but also reports whether a failure was a permission denial; open is this call
    // with the result discarded.
    HidHandle openWithResult(const QByteArray &path, HidOpenResult &result) override;
    int setNonblocking(HidHandle handle, bool nonblocking) override;
    int sendFeatureReport(HidHandle handle, const uchar *data, std::size_t length) override;
    int getFeatureReport(HidHandle handle, uchar *data, std::size_t length) override;
    int write(HidHandle handle, const uchar *data, std::size_t length) override;
    int read(HidHandle handle, uchar *data, std::size_t length) override;
    int readTimeout(HidHandle handle, uchar *data, std::size_t length, int milliseconds) override;
    void close(HidHandle handle) override;
};
