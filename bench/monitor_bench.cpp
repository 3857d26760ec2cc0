// Cutting a burst of monitor commands out of the byte stream and building
// their replies, without sockets.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "monitor/protocol.h"

namespace {

void BM_BurstOf1000Commands(benchmark::State& state) {
    QByteArray burst;
    for (int i = 0; i < 1000; ++i) burst += "@@COMPUTERNAME:<";
    const tq::monitor::ReplySources sources{[] { return QString(); }, [] { return QStringLiteral("classroom-pc-12"); }};
    const qsizetype chunk = state.range(0);
    for (auto _ : state) {
        tq::monitor::CommandStream stream;
        qsizetype replied = 0;
        for (qsizetype at = 0; at < burst.size(); at += chunk) {
            stream.Feed(burst.mid(at, chunk));
            while (auto command = stream.Next()) replied += tq::monitor::ReplyTo(*command, sources)->size();
        }
        benchmark::DoNotOptimize(replied);
    }
}
BENCHMARK(BM_BurstOf1000Commands)->Arg(16 * 1024)->Arg(1460)->Arg(7)->Unit(benchmark::kMicrosecond);

void BM_MegabyteOfGarbage(benchmark::State& state) {
    const QByteArray chunk(16 * 1024, 'A');
    for (auto _ : state) {
        tq::monitor::CommandStream stream;
        for (int i = 0; i < 64; ++i) {
            stream.Feed(chunk);
            benchmark::DoNotOptimize(stream.Next());
        }
    }
}
BENCHMARK(BM_MegabyteOfGarbage)->Unit(benchmark::kMicrosecond);

// 10 MiB of what a hostile server may send, read as the link reads it. Each
// kind once cost time that grew with the square of the bytes or held the
// stream's memory: a flood of command prefixes, a flood of prefixes cut by
// ":<" now and then, text without any command end, and one over-long command
// after another.
QByteArray Hostile(int kind) {
    constexpr qsizetype kTotal = 10 * 1024 * 1024;
    QByteArray b;
    b.reserve(kTotal + 8 * 1024);
    switch (kind) {
    case 0: b.fill('@', kTotal); break;
    case 1:
        while (b.size() < kTotal) b += QByteArray(16 * 1024 - 2, '@') + ":<";
        break;
    case 2: b.fill('A', kTotal); break;
    default:
        while (b.size() < kTotal) b += "@@" + QByteArray(tq::monitor::kMaxCommandBytes + 1, 'B') + ":<";
        break;
    }
    return b;
}

void BM_TenMegabytesOfHostileBytes(benchmark::State& state) {
    const QByteArray bytes = Hostile(static_cast<int>(state.range(0)));
    const qsizetype chunk = state.range(1);
    qsizetype commands = 0;
    for (auto _ : state) {
        tq::monitor::CommandStream stream;
        for (qsizetype at = 0; at < bytes.size(); at += chunk) {
            stream.Feed(QByteArray::fromRawData(bytes.constData() + at, std::min(chunk, bytes.size() - at)));
            while (stream.Next()) ++commands;
        }
        if (stream.Held() > tq::monitor::kMaxCommandBytes + 1) state.SkipWithError("the stream kept the flood");
    }
    benchmark::DoNotOptimize(commands);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_TenMegabytesOfHostileBytes)
    ->ArgNames({"kind", "read"})
    ->ArgsProduct({{0, 1, 2, 3}, {16 * 1024, 1460}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
