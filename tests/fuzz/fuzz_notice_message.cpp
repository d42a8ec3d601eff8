// The external notice message as it arrives over the local socket: the frame
// parser fed in pieces of fuzzed sizes, then the notice rule on the result.

#include "fuzz_support.h"
#include "message_frame.h"
#include "notice_rule.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // First byte: the size of the pieces the socket delivers (1..256).
    const size_t piece = size_t(data[0]) + 1;
    const QByteArray stream = FuzzSupport::bytesOf(data + 1, size - 1);

    FrameParser parser;
    for (qsizetype at = 0; at < stream.size(); at += qsizetype(piece)) {
        const FrameParser::State state = parser.feed(stream.mid(at, qsizetype(piece)));
        if (state != FrameParser::State::Incomplete)
            break;
    }
    if (parser.bytesReceived() > stream.size())
        __builtin_trap(); // counted more than it was given
    if (parser.state() == FrameParser::State::Complete) {
        if (quint32(parser.data().size()) > kMaxFrameData)
            __builtin_trap();
        (void)acceptNotice(parser.id(), parser.data());
        // The same message must parse the same in one piece.
        FrameParser whole;
        if (whole.feed(stream) != FrameParser::State::Complete || whole.data() != parser.data()
            || whole.id() != parser.id())
            __builtin_trap();
    }
    // The rule on raw data too, with the warning identifier.
    (void)acceptNotice(kWarningNoticeId, stream);
    return 0;
}
