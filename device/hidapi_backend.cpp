/*
 * Implements HidBackend by passing each call to the matching hidapi function, with the opaque
 * HidHandle cast to and from a hid_device pointer. Enumeration copies hidapi's linked list into a
 * QList and frees the list before returning. Opening is the one call with logic of its own: it
 * captures errno around hid_open_path so that a failed open can be told apart as a permission
 * denial or a plain failure, and a denial logs a hint about access rights.
 */
#include "hidapi_backend.h"

#include <QDebug>

#include <hidapi.h>

#include <cerrno>
#include <unistd.h>

namespace {

hid_device *device(HidHandle handle)
{
    // A handle is only ever a pointer that openWithResult produced, so casting it back is how
    // every forwarder reaches hidapi.
    return reinterpret_cast<hid_device *>(handle);
}

// hidapi reports a failed open without a reason of its own. Its open(2) of
// the node leaves errno behind; when that was overwritten on the way out, the
// node's access rights tell the usual cause on Linux (no udev rule).
bool deniedOpen(const QByteArray &path, int openErrno)
{
    if (openErrno == EACCES || openErrno == EPERM)
        return true;
    // When the open's errno names neither code, access(2) probes read and write rights on the
    // node; this counts as a denial only if access itself fails with EACCES or EPERM, so a missing
    // node stays a plain failure.
    return ::access(path.constData(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM);
}

void explainDeniedOpen(const QByteArray &path)
{
    qWarning().noquote() << "Cannot open" << QString::fromLocal8Bit(path)
                         << "(permission denied): install the udev rule"
                         << "\"70-quilla-mouse.rules\" into /etc/udev/rules.d"
                         << "(or /usr/lib/udev/rules.d) and replug the mouse";
}

} // namespace

HidapiBackend::HidapiBackend()
{
    // hid_init is not thread-safe; do it once, before any thread uses hidapi.
    hid_init();
}

HidapiBackend::~HidapiBackend() = default;

QList<HidInterfaceInfo> HidapiBackend::enumerate(quint16 vendorId, quint16 productId)
{
    QList<HidInterfaceInfo> result;
    hid_device_info *list = hid_enumerate(vendorId, productId);
    for (hid_device_info *it = list; it; it = it->next) {
        HidInterfaceInfo info;
        // A null path from hidapi becomes an empty array.
        info.path = QByteArray(it->path ? it->path : "");
        info.vendorId = it->vendor_id;
        info.productId = it->product_id;
        info.usagePage = it->usage_page;
        info.usage = it->usage;
        info.interfaceNumber = it->interface_number;
        result.append(info);
    }
    // Freeing is safe here because each path was copied into its own QByteArray.
    hid_free_enumeration(list);
    return result;
}

HidHandle HidapiBackend::open(const QByteArray &path)
{
    HidOpenResult result = HidOpenResult::Failed;
    return openWithResult(path, result);
}

HidHandle HidapiBackend::openWithResult(const QByteArray &path, HidOpenResult &result)
{
    // errno is cleared first so a value left by an earlier call is not taken as the open's reason,
    // and it is saved right after hid_open_path, before other calls can change it.
    errno = 0;
    hid_device *dev = hid_open_path(path.constData());
    const int openErrno = errno;
    if (dev) {
        result = HidOpenResult::Opened;
    } else if (deniedOpen(path, openErrno)) {
        result = HidOpenResult::PermissionDenied;
        explainDeniedOpen(path);
    } else {
        result = HidOpenResult::Failed;
    }
    // On failure dev is null, so the caller gets a null handle together with the result code.
    return reinterpret_cast<HidHandle>(dev);
}

int HidapiBackend::setNonblocking(HidHandle handle, bool nonblocking)
{
    return hid_set_nonblocking(device(handle), nonblocking ? 1 : 0);
}

int HidapiBackend::sendFeatureReport(HidHandle handle, const uchar *data, std::size_t length)
{
    return hid_send_feature_report(device(handle), data, length);
}

int HidapiBackend::getFeatureReport(HidHandle handle, uchar *data, std::size_t length)
{
    return hid_get_feature_report(device(handle), data, length);
}

int HidapiBackend::write(HidHandle handle, const uchar *data, std::size_t length)
{
    return hid_write(device(handle), data, length);
}

int HidapiBackend::read(HidHandle handle, uchar *data, std::size_t length)
{
    return hid_read(device(handle), data, length);
}

int HidapiBackend::readTimeout(HidHandle handle, uchar *data, std::size_t length, int milliseconds)
{
    return hid_read_timeout(device(handle), data, length, milliseconds);
}

void HidapiBackend::close(HidHandle handle)
{
    // A null handle is ignored, so the result of a failed open can be closed without a check.
    if (handle)
        hid_close(device(handle));
}
