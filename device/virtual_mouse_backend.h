#pragma once

#include "hid_backend.h"
#include "virtual_mouse.h"

#include <QObject>

#include <memory>
#include <mutex>
#include <set>

// HidBackend whose devices are virtual mice. Install it with
// setDefaultHidBackend() (demo mode) or pass it to Hid_Thread (tests).
class VirtualMouseBackend final : public QObject, public HidBackend
{
    Q_OBJECT

public:
    explicit VirtualMouseBackend(QObject *parent = nullptr);
    // Frees the handles still open (a device object that went while its
    // call was held leaves its handle), except those of a mouse that still
    // holds a call: the thread in that call keeps using them.
    ~VirtualMouseBackend() override;

    // Attaches a new mouse (plugged in) and returns it.
    std::shared_ptr<VirtualMouse> addMouse(const VirtualMouseConfig &config);
    QList<std::shared_ptr<VirtualMouse>> mice() const;
    // Handles opened and not yet closed, over all mice.
    int openHandleCount() const;

    // Plug and unplug through the backend, so that devicesChanged() follows.
    void unplug(const std::shared_ptr<VirtualMouse> &mouse);
    void plug(const std::shared_ptr<VirtualMouse> &mouse);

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

signals:
    // A mouse was plugged in or out (emitted on the calling thread).
    void devicesChanged();

private:
    struct Handle;
    static Handle *handleOf(HidHandle handle);
    static bool usable(const Handle *handle);

    mutable std::mutex m_mutex;
    QList<std::shared_ptr<VirtualMouse>> m_mice;
    std::set<Handle *> m_handles;
};
