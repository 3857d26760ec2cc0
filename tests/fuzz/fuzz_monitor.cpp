// The monitor command stream: whatever the server sends and however TCP cuts
// it, the stream reads what a plain reading of all the bytes at once gives,
// and holds no more than a command's worth of them.
#include <algorithm>
#include <vector>

#include "fuzz_support.h"
#include "monitor/protocol.h"

namespace {

using namespace tq::monitor;

struct Read {
    std::vector<QByteArray> commands;
    QByteArray payload;  // of the last command
    bool operator==(const Read&) const = default;
};

// Where a command starts at or after `from`: a "@@" followed by a byte that
// is not '@'; -1 when there is none yet.
qsizetype Start(const QByteArray& s, qsizetype from) {
    for (qsizetype q = from; q + 2 < s.size(); ++q)
        if (s[q] == '@' && s[q + 1] == '@' && s[q + 2] != '@') return q;
    return -1;
}

// The rules read straight off all the bytes, one dropped command at a time.
Read Reference(const QByteArray& s) {
    Read r;
    qsizetype pos = 0;
    bool command = true;
    qsizetype end = -2;  // the first ":<" at or after pos, once searched
    for (;;) {
        if (command) {
            if (end == -2 || (end >= 0 && end < pos)) end = s.indexOf(":<", pos);
            if (end >= 0 && end - pos <= kMaxCommandBytes) {
                r.commands.push_back(s.mid(pos, end - pos));
                r.payload.clear();
                pos = end + 2;
                command = false;
                continue;
            }
            const qsizetype known = end >= 0 ? end : s.size() - (s.endsWith(':') ? 1 : 0);
            if (end < 0 && known - pos <= kMaxCommandBytes) return r;  // still coming
            const qsizetype next = Start(s, pos + 1);                    // dropped
            if (next < 0) return r;
            pos = next;
        } else {
            qsizetype next = Start(s, pos);
            const bool found = next >= 0;
            if (!found) {  // a last "@" or "@@" may still begin a command
                next = s.size();
                for (int i = 0; i < 2 && next > pos && s[next - 1] == '@'; ++i) --next;
            }
            r.payload += s.mid(pos, std::min(next - pos, kMaxPayloadBytes - r.payload.size()));
            if (!found) return r;
            pos = next;
            command = true;
        }
    }
}

Read InPieces(const QByteArray& s, quint32 seed, int maxPiece) {
    CommandStream stream;
    Read r;
    for (qsizetype at = 0; at < s.size();) {
        seed = seed * 1103515245u + 12345u;
        const qsizetype piece = std::min<qsizetype>(1 + (seed >> 8) % static_cast<quint32>(maxPiece), s.size() - at);
        stream.Feed(s.mid(at, piece));
        at += piece;
        while (auto c = stream.Next()) r.commands.push_back(*c);
        TQ_FUZZ_CHECK(stream.Held() <= kMaxCommandBytes + 1);
        TQ_FUZZ_CHECK(stream.Payload().size() <= kMaxPayloadBytes);
    }
    r.payload = stream.Payload();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose how the rest is cut.
    const quint32 seed = data[0];
    const int maxPiece = 1 << (data[1] % 14);
    const QByteArray s = tqfuzz::BytesOf(data + 2, size - 2);

    const Read expected = Reference(s);
    TQ_FUZZ_CHECK(InPieces(s, seed, maxPiece) == expected);
    TQ_FUZZ_CHECK(InPieces(s, seed, 1 << 20) == expected);
    const ReplySources sources{[] { return QStringLiteral("stored"); }, [] { return QStringLiteral("pc"); }};
    for (const QByteArray& c : expected.commands) {
        const auto reply = ReplyTo(c, sources);
        TQ_FUZZ_CHECK(!reply || reply->startsWith(c + ":>"));
    }
    return 0;
}
