// The player file: finding blocks, reading progress lines and rewriting one
// player's block. Rewriting keeps every line of the block that it does not
// own, keeps every other block where it was, and reads back as written.
// Every name, whatever it holds, shows on one line of bounded length.
#include <QStringList>

#include "fuzz_support.h"
#include "platform/one_line_text.h"
#include "players/player_file.h"
#include "players/player_names.h"
#include "theory/data_files.h"

namespace {

using namespace tq;

// The lines of a block a rebuild may rewrite or add, and its closing line.
bool OwnedByRebuild(const QString& line, const BlockValues& v) {
    QString key, value;
    SplitBlockLine(line, key, value);
    if (key == u"password") return !v.password.isEmpty();
    return key == u"upper" || key == u"lower" || key == u"practice" || key == u"interval" || key == u"end" ||
           (!v.lessonKey.isEmpty() && key == v.lessonKey);
}

QStringList Kept(const QString& block, const BlockValues& v) {
    QStringList out;
    for (const QString& l : SplitCrLf(block))
        if (!OwnedByRebuild(l, v)) out << l;
    return out;
}

void CheckProgress(const QString& text) {
    std::array<std::array<QString, 6>, kLessonCount + 1> stats{};
    std::array<int, kLessonCount + 1> avg{}, high{}, att{};
    for (const QString& line : SplitCrLf(text)) {
        QString key, value;
        SplitBlockLine(line, key, value);
        if (!key.startsWith(u"lesson")) continue;
        int counter = 0;
        const int total = static_cast<int>(line.size() % 40);
        ParseLessonProgress(stats, 7, total, value, counter, avg, high, att);
        TQ_FUZZ_CHECK(counter >= 2 && counter <= std::max(total, 1) + 1);
        TQ_FUZZ_CHECK(avg[7] >= 0 && avg[7] <= 100);
        TQ_FUZZ_CHECK(high[7] >= 0 && high[7] <= std::max(total, 1));
        TQ_FUZZ_CHECK(att[7] >= 0 && att[7] <= kMaxLessonAttempts);
        TQ_FUZZ_CHECK(ClampedNumber(value, 1, 3) >= 1 && ClampedNumber(value, 1, 3) <= 3);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = tqfuzz::TextOf(data, size);
    const bool endsWithLineEnd = text.endsWith(sCrLf);
    TQ_FUZZ_CHECK(SplitCrLf(text).join(sCrLf) + (endsWithLineEnd ? sCrLf : QString()) == text);
    CheckProgress(text);

    const std::vector<PlayerBlock> before = PlayerBlocks(text);
    for (const PlayerBlock& b : before) {
        const QString shown = OneLineText(b.name);
        TQ_FUZZ_CHECK(!HoldsLineBreak(shown));
        TQ_FUZZ_CHECK(NameLength(shown) <= kMaxOneLineChars + 1);
        // The name itself, but for marked line breaks, unless it was cut.
        if (NameLength(b.name) > kMaxOneLineChars) continue;
        TQ_FUZZ_CHECK(shown.size() == b.name.size());
        for (qsizetype i = 0; i < shown.size(); ++i)
            TQ_FUZZ_CHECK(shown[i] == b.name[i] || shown[i] == QChar(kLineBreakMark));
    }
    if (before.empty()) return 0;
    const size_t chosen = (size > 0 ? data[0] : 0) % before.size();
    const PlayerBlock b = before[chosen];

    qsizetype start = 0, length = 0;
    const QString found = FindPlayerBlock(start, length, text, "name=" + b.name);
    TQ_FUZZ_CHECK(start >= 1 && found == text.mid(start - 1, length));
    TQ_FUZZ_CHECK(found.startsWith(QStringLiteral("begin\r\nname=") + b.name));

    // The rebuild of the first block of that name, as a save does it.
    BlockValues v;
    v.name = b.name;
    v.password = size > 1 && data[1] % 2 ? QStringLiteral("$argon2id$stored") : QString();
    v.upper = 77;
    v.lower = 33;
    v.practice = true;
    v.interval = 2;
    v.lessonKey = QStringLiteral("lesson3");
    v.progressLine = QStringLiteral("lesson3=L2S100M0Q0A");
    const QString rebuilt = RebuildBlock(found, v);
    TQ_FUZZ_CHECK(rebuilt.endsWith(QStringLiteral("\r\nend\r\n")));
    TQ_FUZZ_CHECK(Kept(rebuilt, v) == Kept(found, v));
    const QStringList lines = SplitCrLf(rebuilt);
    for (const char* written : {"upper=77", "lower=33", "practice=true", "interval=2", "lesson3=L2S100M0Q0A"})
        TQ_FUZZ_CHECK(lines.contains(QLatin1String(written)));
    if (!v.password.isEmpty()) TQ_FUZZ_CHECK(BlockPassword(rebuilt) == v.password);

    const QString newText = text.left(start - 1) + rebuilt + text.mid(start - 1 + length);
    const std::vector<PlayerBlock> after = PlayerBlocks(newText);
    TQ_FUZZ_CHECK(after.size() == before.size());
    const qsizetype shift = rebuilt.size() - length;
    for (size_t i = 0; i < after.size(); ++i) {
        const PlayerBlock& o = before[i];
        const PlayerBlock& n = after[i];
        TQ_FUZZ_CHECK(n.name == o.name);
        if (o.start == start - 1) {
            TQ_FUZZ_CHECK(n.start == o.start && n.ended && newText.mid(n.start, n.length) == rebuilt);
        } else {
            TQ_FUZZ_CHECK(n.start == o.start + (o.start > start - 1 ? shift : 0));
            TQ_FUZZ_CHECK(n.length == o.length && n.ended == o.ended);
        }
    }
    return 0;
}
