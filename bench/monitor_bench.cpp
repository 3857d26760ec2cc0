// Cutting a burst of monitor commands out of the byte stream and building
// their replies, without sockets.
#include <benchmark/benchmark.h>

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

}  // namespace
