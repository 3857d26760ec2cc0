#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "monitor/protocol.h"

namespace protocol_test {

using namespace tq::monitor;

namespace {

struct Cut {
    QByteArray command;
    QByteArray payload;  // as last seen while its bytes arrived
    bool operator==(const Cut&) const = default;
};

void PrintTo(const Cut& c, std::ostream* os) { *os << c.command.toStdString() << " | " << c.payload.toStdString(); }

// Feeds the chunks one after the other and takes every command that becomes complete.
std::vector<Cut> CutStream(CommandStream& s, const std::vector<QByteArray>& chunks) {
    std::vector<Cut> out;
    for (const auto& chunk : chunks) {
        s.Feed(chunk);
        while (auto c = s.Next()) out.push_back({*c, {}});
        if (!out.empty()) out.back().payload = s.Payload();
    }
    return out;
}

std::vector<QByteArray> Bytewise(const QByteArray& b) {
    std::vector<QByteArray> r;
    for (char c : b) r.emplace_back(1, c);
    return r;
}

const ReplySources kSources{[] { return QStringLiteral("\"QUJD\"stored"); }, [] { return QStringLiteral("pc-12"); }};

}  // namespace

TEST(MonitorProtocol, RepliesByCommand) {
    const std::vector<std::pair<QByteArray, std::optional<QByteArray>>> cases{
        {"@@GET_DATA", "@@GET_DATA:>\"QUJD\"stored"},
        {"@@COMPUTERNAME", "@@COMPUTERNAME:>pc-12"},
        {"@@PRODUCTNAME", "@@PRODUCTNAME:>Rerevidir 2.1"},
        {"@@CLOSE_SOCKET", std::nullopt},
        {"@@CLOSE_SERVER", std::nullopt},
        // Names compare exactly: letter case and spaces count.
        {"@@computername", "@@computername:>NOT FOUND"},
        {"@@GET_DATA ", "@@GET_DATA :>NOT FOUND"},
        {"@@Close_Socket", "@@Close_Socket:>NOT FOUND"},
        {"", ":>NOT FOUND"},
        // Bytes that are not UTF-8 come back unchanged.
        {QByteArray("\xff\xfe@@x\x80\x00y", 8), QByteArray("\xff\xfe@@x\x80\x00y:>NOT FOUND", 19)},
    };
    for (const auto& [command, reply] : cases) EXPECT_EQ(ReplyTo(command, kSources), reply) << command.toStdString();
}

TEST(MonitorProtocol, WireTextIsLatin1BothWays) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    EXPECT_EQ(ToWire(FromWire(all)), all);
    EXPECT_EQ(FromWire("caf\xe9"), QStringLiteral("caf\u00e9"));
}

TEST(MonitorProtocol, StreamCutsCommandsWhereverThePacketsEnd) {
    const QByteArray joined = "@@COMPUTERNAME:<@@PRODUCTNAME:<hello:<there@@GET_DATA:<@@X:<";
    const std::vector<Cut> expected{
        {"@@COMPUTERNAME", ""}, {"@@PRODUCTNAME", "hello:<there"}, {"@@GET_DATA", ""}, {"@@X", ""}};

    CommandStream whole;
    auto cuts = CutStream(whole, {joined});
    ASSERT_EQ(cuts.size(), 4u);
    EXPECT_EQ(cuts.back(), expected.back());

    CommandStream bytewise;
    EXPECT_EQ(CutStream(bytewise, Bytewise(joined)), expected);

    for (qsizetype at = 1; at < joined.size(); ++at) {
        CommandStream s;
        const auto got = CutStream(s, {joined.left(at), joined.mid(at)});
        std::vector<QByteArray> names;
        for (const auto& c : got) names.push_back(c.command);
        EXPECT_EQ(names, (std::vector<QByteArray>{"@@COMPUTERNAME", "@@PRODUCTNAME", "@@GET_DATA", "@@X"}))
            << "split at " << at;
    }
}

TEST(MonitorProtocol, StreamWaitsForTheEndOfACommandAndStartsOverOnReset) {
    CommandStream s;
    EXPECT_TRUE(CutStream(s, {"@@COMPUTER", "NAME:"}).empty());
    EXPECT_EQ(s.Held(), 15);
    EXPECT_EQ(CutStream(s, {"<payload"}), (std::vector<Cut>{{"@@COMPUTERNAME", "payload"}}));
    EXPECT_TRUE(s.TakePayloadGrowth());
    EXPECT_FALSE(s.TakePayloadGrowth());
    // Text before the first command of a stream is part of that command.
    EXPECT_EQ(CutStream(s, {" more"}), std::vector<Cut>{});
    EXPECT_EQ(s.Payload(), "payload more");

    s.Reset();
    EXPECT_EQ(s.Payload(), "");
    EXPECT_EQ(CutStream(s, {"junk@@PRODUCTNAME:<"}), (std::vector<Cut>{{"junk@@PRODUCTNAME", ""}}));
}

TEST(MonitorProtocol, OverLongInputIsDroppedAndTheStreamRecovers) {
    struct Case {
        const char* what;
        QByteArray before;
        char fill;
        QByteArray after;
        std::vector<QByteArray> commands;
    };
    const std::vector<Case> cases{
        {"a megabyte without end", "", 'A', ":<@@COMPUTERNAME:<", {"@@COMPUTERNAME"}},
        {"a megabyte-long command", "@@", 'A', ":<@@COMPUTERNAME:<", {"@@COMPUTERNAME"}},
        {"a megabyte of payload", "@@PRODUCTNAME:<", 'x', "@@COMPUTERNAME:<", {"@@PRODUCTNAME", "@@COMPUTERNAME"}},
        // In a run of '@' the command begins at the last two.
        {"a megabyte of prefixes", "", '@', "COMPUTERNAME:<", {"@@COMPUTERNAME"}},
    };
    for (const auto& c : cases) {
        const QByteArray chunk(16 * 1024, c.fill);
        CommandStream s;
        std::vector<Cut> got = CutStream(s, {c.before});
        for (int i = 0; i < 64; ++i) {
            const auto more = CutStream(s, {chunk});
            got.insert(got.end(), more.begin(), more.end());
            ASSERT_LE(s.Held(), kMaxCommandBytes + chunk.size()) << c.what;
            ASSERT_LE(s.Payload().size(), kMaxPayloadBytes) << c.what;
        }
        const auto tail = CutStream(s, {c.after});
        got.insert(got.end(), tail.begin(), tail.end());
        std::vector<QByteArray> names;
        for (const auto& g : got) names.push_back(g.command);
        EXPECT_EQ(names, c.commands) << c.what;
    }

    // The payload kept is cut at its limit.
    CommandStream p;
    p.Feed("@@PRODUCTNAME:<" + QByteArray(kMaxPayloadBytes + 10, 'x'));
    ASSERT_TRUE(p.Next());
    EXPECT_FALSE(p.Next());
    EXPECT_EQ(p.Payload().size(), kMaxPayloadBytes);

    // Within one read too: an over-long command is dropped, with its payload,
    // however the packets fell, and the next real command is found.
    for (const QByteArray& read : {QByteArray(kMaxCommandBytes + 904, 'B') + "@@COMPUTERNAME:<",
                                   "@@" + QByteArray(kMaxCommandBytes, 'B') + ":<payload@@COMPUTERNAME:<"}) {
        CommandStream s;
        EXPECT_EQ(CutStream(s, {read}), (std::vector<Cut>{{"@@COMPUTERNAME", ""}}));
    }
}

namespace {

// What a stream reads: its commands, and the payload of the last one.
struct Read {
    std::vector<QByteArray> commands;
    QByteArray lastPayload;
    bool operator==(const Read&) const = default;
};

void PrintTo(const Read& r, std::ostream* os) {
    auto shown = [](const QByteArray& b) {
        return b.size() <= 40 ? b.toStdString() : b.left(20).toStdString() + "..(" + std::to_string(b.size()) + ")";
    };
    for (const auto& c : r.commands) *os << shown(c) << " | ";
    *os << "payload " << shown(r.lastPayload);
}

// The bytes fed in pieces of `piece` bytes (0: all at once).
Read ReadInPieces(const QByteArray& bytes, qsizetype piece) {
    CommandStream s;
    Read r;
    const qsizetype step = piece > 0 ? piece : std::max<qsizetype>(bytes.size(), 1);
    for (qsizetype at = 0; at < bytes.size(); at += step) {
        s.Feed(QByteArray::fromRawData(bytes.constData() + at, std::min(step, bytes.size() - at)));
        while (auto c = s.Next()) r.commands.push_back(*c);
    }
    r.lastPayload = s.Payload();
    return r;
}

Read ReadInTwo(const QByteArray& bytes, qsizetype at) {
    CommandStream s;
    Read r;
    for (const QByteArray& part : {bytes.left(at), bytes.mid(at)}) {
        s.Feed(part);
        while (auto c = s.Next()) r.commands.push_back(*c);
    }
    r.lastPayload = s.Payload();
    return r;
}

}  // namespace

TEST(MonitorProtocol, WhatIsReadNeverDependsOnWhereThePacketsAreCut) {
    const QByteArray atLimit = "@@" + QByteArray(kMaxCommandBytes - 2, 'C');
    const QByteArray tail = "pay@@@@PRODUCTNAME:<end@";
    // The last '@' may still begin a command: it waits, and is no payload yet.
    const std::vector<std::pair<Read, QByteArray>> streams{
        // Answered when whole, so also when the packet ends between ':' and '<'.
        {{{atLimit, "@@PRODUCTNAME"}, "end"}, atLimit + ":<x" + tail},
        // One byte longer: dropped with what follows up to the next command.
        {{{"@@PRODUCTNAME"}, "end"}, atLimit + "C:<x" + tail},
        // Extra '@' before a command end the payload before it.
        {{{"@@X", "@@PRODUCTNAME"}, "end"}, "@@X:<mail@" + tail},
        // A command too long for its ":<" gives way to the last command start
        // that is not.
        {{{"@@E" + QByteArray(kMaxCommandBytes - 5, 'F'), "@@PRODUCTNAME"}, "end"},
         "@@" + QByteArray(kMaxCommandBytes, 'D') + "@@@E" + QByteArray(kMaxCommandBytes - 5, 'F') + ":<" + tail},
        {{{"@@", "@@PRODUCTNAME"}, "end"}, QByteArray(kMaxCommandBytes + 3, '@') + ":<" + tail},
    };
    for (const auto& [expected, bytes] : streams) {
        SCOPED_TRACE(bytes.left(40).toStdString());
        EXPECT_EQ(ReadInPieces(bytes, 0), expected);
        EXPECT_EQ(ReadInPieces(bytes, 1), expected);
        // Cut in two wherever a ':', '<' or the edge of a run of '@' is near, and every 61 bytes between.
        auto marks = [&b = bytes](qsizetype i) {
            return i > 0 && i < b.size() && (b[i] == ':' || b[i] == '<' || (b[i] == '@') != (b[i - 1] == '@'));
        };
        for (qsizetype at = 1; at < bytes.size(); ++at)
            if (at % 61 == 0 || marks(at - 1) || marks(at) || marks(at + 1)) {
                ASSERT_EQ(ReadInTwo(bytes, at), expected) << "cut at " << at;
            }
    }
}

TEST(MonitorProtocol, TwoMegabytesOfPrefixesThenACommandGetOneReplyInPiecesOfAnySize) {
    const QByteArray bytes = QByteArray(2 * 1024 * 1024, '@') + "@@PRODUCTNAME:<";
    for (qsizetype piece = 1; piece <= 17; ++piece) {
        std::vector<QByteArray> replies;
        for (const QByteArray& command : ReadInPieces(bytes, piece).commands)
            if (auto reply = ReplyTo(command, kSources)) replies.push_back(*reply);
        EXPECT_EQ(replies, std::vector<QByteArray>{"@@PRODUCTNAME:>Rerevidir 2.1"}) << "pieces of " << piece;
    }
}

}  // namespace protocol_test
