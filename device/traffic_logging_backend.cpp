/*
 * Wraps another HidBackend: each call goes to m_inner and its result comes back unchanged, while
 * enumerate, failed opens and the calls that move reports also write a debug line. Report lines
 * carry the wall-clock time, a direction label padded to one width, and either the bytes in hex or
 * the negative error code.
 */
#include "traffic_logging_backend.h"

#include <QDateTime>
#include <QDebug>

TrafficLoggingBackend::TrafficLoggingBackend(HidBackend &inner)
    : m_inner(inner)
{
    m_clock.start();
}

void TrafficLoggingBackend::logReport(const char *what, const uchar *data, int result,
                                      std::size_t length) const
{
    const QString time = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    if (result < 0) {
        qDebug().noquote() << "hid" << time << what << "failed (" << result << ")";
        return;
    }
    // The count is capped at length so the dump never reads past the buffer; a result of 9 with a
    // length of 8 prints 8 bytes.
    const auto count = qsizetype(std::min<std::size_t>(std::size_t(result), length));
    qDebug().noquote() << "hid" << time << what
                       << QByteArray(reinterpret_cast<const char *>(data), count).toHex(' ');
}

QList<HidInterfaceInfo> TrafficLoggingBackend::enumerate(quint16 vendorId, quint16 productId)
{
    const QList<HidInterfaceInfo> list = m_inner.enumerate(vendorId, productId);
    // Vendor and product are printed as four hex digits each, followed by one line per interface
    // with its usage page, usage, interface number and path.
    qDebug().noquote() << "hid enumerate" << QString::asprintf("%04x:%04x", vendorId, productId)
                       << "->" << list.size() << "interfaces";
    for (const HidInterfaceInfo &info : list) {
        qDebug().noquote() << "hid   interface"
                           << QString::asprintf("%04x:%04x usage %04x/%04x if %d",
                                                info.vendorId, info.productId, info.usagePage,
                                                info.usage, info.interfaceNumber)
                           << QString::fromLocal8Bit(info.path);
    }
    return list;
}

HidHandle TrafficLoggingBackend::open(const QByteArray &path)
{
    // The result is discarded; open only reuses openWithResult's logging.
    HidOpenResult result = HidOpenResult::Failed;
    return openWithResult(path, result);
}

HidHandle TrafficLoggingBackend::openWithResult(const QByteArray &path, HidOpenResult &result)
{
    HidHandle handle = m_inner.openWithResult(path, result);
    // A denied permission gets its own line, any other null handle a generic one.
    if (result == HidOpenResult::PermissionDenied)
        qDebug().noquote() << "hid open failed (permission denied)" << QString::fromLocal8Bit(path);
    else if (!handle)
        qDebug().noquote() << "hid open failed" << QString::fromLocal8Bit(path);
    return handle;
}

int TrafficLoggingBackend::setNonblocking(HidHandle handle, bool nonblocking)
{
    return m_inner.setNonblocking(handle, nonblocking);
}

int TrafficLoggingBackend::sendFeatureReport(HidHandle handle, const uchar *data, std::size_t length)
{
    const int result = m_inner.sendFeatureReport(handle, data, length);
    // On success the whole length sent is dumped, not the count the inner backend returned, since
    // data is the caller's outgoing buffer.
    logReport("out feature", data, result < 0 ? result : int(length), length);
    return result;
}

int TrafficLoggingBackend::getFeatureReport(HidHandle handle, uchar *data, std::size_t length)
{
    const int result = m_inner.getFeatureReport(handle, data, length);
    // Reads dump only as many bytes as result says arrived.
    logReport("in  feature", data, result, length);
    return result;
}

int TrafficLoggingBackend::write(HidHandle handle, const uchar *data, std::size_t length)
{
    const int result = m_inner.write(handle, data, length);
    logReport("out report ", data, result < 0 ? result : int(length), length);
    return result;
}

int TrafficLoggingBackend::read(HidHandle handle, uchar *data, std::size_t length)
{
    const int result = m_inner.read(handle, data, length);
    logReport("in  report ", data, result, length);
    return result;
}

int TrafficLoggingBackend::readTimeout(HidHandle handle, uchar *data, std::size_t length, int milliseconds)
{
    const int result = m_inner.readTimeout(handle, data, length, milliseconds);
    if (result != 0) // a quiet pass of the event listener is not traffic
        logReport("in  report ", data, result, length);
    return result;
}

void TrafficLoggingBackend::close(HidHandle handle)
{
    m_inner.close(handle);
}
