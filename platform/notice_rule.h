#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// The identifier of the external notice that shows a warning box.
constexpr quint32 kWarningNoticeId = 9487;

// The text of an external notice, or nothing when the notice shows no box.
// Only identifier kWarningNoticeId counts. The data is read as UTF-8 up to
// its first zero byte, never beyond its byte count (the terminating zero may
// be absent). A notice without data, with invalid UTF-8, or whose text does
// not re-encode to exactly the byte count (a counted zero, an embedded zero)
// shows nothing.
std::optional<QString> acceptNotice(quint32 id, const QByteArray &data);
