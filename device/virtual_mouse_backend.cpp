/*
 * Implements the HID calls over a list of virtual mice. open() matches a path against each mouse's
 * command and event paths and allocates a Handle that records which interface it is and the
 * mouse's plug epoch at that moment. Every later call first checks that the handle is still usable
 * (mouse plugged, same epoch), so a handle from before an unplug keeps failing even after a
 * replug. Feature and output calls go to the mouse only from a command-interface handle, and reads
 * go to the input or event queue. The backend mutex guards only the mouse list and the set of open
 * handles.
 */
#include "virtual_mouse_backend.h"

struct VirtualMouseBackend::Handle
{
    std::shared_ptr<VirtualMouse> mouse;
    bool eventInterface = false;
    int epoch = 0;
    bool nonblocking = false;
};

VirtualMouseBackend::VirtualMouseBackend(QObject *parent)
    : QObject(parent)
{
}

VirtualMouseBackend::~VirtualMouseBackend()
{
    for (Handle *handle : m_handles) {
        if (handle->mouse->heldCalls() == 0)
            delete handle;
    }
}

std::shared_ptr<VirtualMouse> VirtualMouseBackend::addMouse(const VirtualMouseConfig &config)
{
    std::shared_ptr<VirtualMouse> mouse;
    {
        std::lock_guard lock(m_mutex);
        // The prefix counts the mice added so far, so the third mouse added, of family "553", gets
        // "virtual-mouse/553/2"; this file only appends to m_mice, so prefixes stay distinct.
        const QByteArray prefix = "virtual-mouse/" + config.family.toLatin1() + "/"
                                  + QByteArray::number(m_mice.size());
        mouse = std::make_shared<VirtualMouse>(config, prefix);
        m_mice.append(mouse);
    }
    // Emitted after the lock is released, so a slot that calls mice() or enumerate() does not
    // block on the non-recursive mutex.
    emit devicesChanged();
    return mouse;
}

QList<std::shared_ptr<VirtualMouse>> VirtualMouseBackend::mice() const
{
    std::lock_guard lock(m_mutex);
    return m_mice;
}

int VirtualMouseBackend::openHandleCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_handles.size());
}

void VirtualMouseBackend::unplug(const std::shared_ptr<VirtualMouse> &mouse)
{
    mouse->unplug();
    emit devicesChanged();
}

void VirtualMouseBackend::plug(const std::shared_ptr<VirtualMouse> &mouse)
{
    mouse->plug();
    emit devicesChanged();
}

QList<HidInterfaceInfo> VirtualMouseBackend::enumerate(quint16 vendorId, quint16 productId)
{
    QList<HidInterfaceInfo> result;
    // mice() returns a copy taken under the lock, so the loop runs unlocked; a vendorId or
    // productId of 0 matches any mouse.
    for (const auto &mouse : mice()) {
        const VirtualMouseConfig &config = mouse->config();
        if ((vendorId == 0 || vendorId == config.vid) && (productId == 0 || productId == config.pid))
            result += mouse->interfaces();
    }
    return result;
}

HidHandle VirtualMouseBackend::open(const QByteArray &path)
{
    HidOpenResult result = HidOpenResult::Failed;
    return openWithResult(path, result);
}

HidHandle VirtualMouseBackend::openWithResult(const QByteArray &path, HidOpenResult &result)
{
    result = HidOpenResult::Failed;
    // A path matching no mouse, or a mouse that is unplugged, yields nullptr with Failed; only
    // DenyOpen yields PermissionDenied.
    for (const auto &mouse : mice()) {
        const bool command = path == mouse->commandPath();
        if (!command && path != mouse->eventPath())
            continue;
        if (!mouse->isPlugged())
            return nullptr;
        if (mouse->deniesOpen()) {
            result = HidOpenResult::PermissionDenied;
            return nullptr;
        }
        // The epoch is captured here; a handle always starts in blocking mode.
        auto *handle = new Handle{mouse, !command, mouse->plugEpoch(), false};
        std::lock_guard lock(m_mutex);
        m_handles.insert(handle);
        result = HidOpenResult::Opened;
        // The HidHandle is the Handle pointer itself; handleOf() casts it back without looking it
        // up in m_handles, so a closed handle must not be passed again.
        return reinterpret_cast<HidHandle>(handle);
    }
    return nullptr;
}

VirtualMouseBackend::Handle *VirtualMouseBackend::handleOf(HidHandle handle)
{
    return reinterpret_cast<Handle *>(handle);
}

bool VirtualMouseBackend::usable(const Handle *handle)
{
    // Example: a handle opened at epoch 1 fails after unplug and plug raise the mouse to epoch 2,
    // although the mouse is plugged.
    return handle && handle->mouse->isPlugged() && handle->mouse->plugEpoch() == handle->epoch;
}

int VirtualMouseBackend::setNonblocking(HidHandle handle, bool nonblocking)
{
    Handle *h = handleOf(handle);
    if (!usable(h))
        return -1;
    h->nonblocking = nonblocking;
    return 0;
}

int VirtualMouseBackend::sendFeatureReport(HidHandle handle, const uchar *data, std::size_t length)
{
    Handle *h = handleOf(handle);
    // An event-interface handle refuses feature reports.
    if (!usable(h) || h->eventInterface)
        return -1;
    return h->mouse->sendFeatureReport(data, length);
}

int VirtualMouseBackend::getFeatureReport(HidHandle handle, uchar *data, std::size_t length)
{
    Handle *h = handleOf(handle);
    if (!usable(h) || h->eventInterface)
        return -1;
    return h->mouse->getFeatureReport(data, length);
}

int VirtualMouseBackend::write(HidHandle handle, const uchar *data, std::size_t length)
{
    Handle *h = handleOf(handle);
    if (!usable(h) || h->eventInterface)
        return -1;
    return h->mouse->write(data, length);
}

int VirtualMouseBackend::read(HidHandle handle, uchar *data, std::size_t length)
{
    Handle *h = handleOf(handle);
    // Nonblocking maps to a zero timeout, otherwise -1, which the mouse treats as blocking.
    return readTimeout(handle, data, length, h && h->nonblocking ? 0 : -1);
}

int VirtualMouseBackend::readTimeout(HidHandle handle, uchar *data, std::size_t length, int milliseconds)
{
    Handle *h = handleOf(handle);
    if (!usable(h))
        return -1;
    // Event reads carry the epoch the handle was opened in.
    if (h->eventInterface)
        return h->mouse->readEvent(data, length, milliseconds, h->epoch);
    return h->mouse->readInput(data, length, milliseconds);
}

void VirtualMouseBackend::close(HidHandle handle)
{
    Handle *h = handleOf(handle);
    if (!h)
        return;
    {
        std::lock_guard lock(m_mutex);
        // Removed from the set before deletion; a null handle is ignored.
        m_handles.erase(h);
    }
    delete h;
}
