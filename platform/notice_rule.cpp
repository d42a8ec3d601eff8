#include "notice_rule.h"

#include <QStringDecoder>

std::optional<QString> acceptNotice(quint32 id, const QByteArray &data)
{
    if (id != kWarningNoticeId || data.isEmpty())
        return std::nullopt;
    const qsizetype zero = data.indexOf('\0');
    const QByteArray textBytes = zero < 0 ? data : data.left(zero);

    // Keep a leading byte order mark as a character, as a plain UTF-8 read does,
    // but notice malformed sequences instead of replacing them.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder(textBytes);
    if (decoder.hasError() || text.toUtf8().size() != data.size())
        return std::nullopt;
    return text;
}
