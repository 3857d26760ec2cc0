// Encoding and decoding a 64 KiB player file.
#include <benchmark/benchmark.h>

#include "platform/codec.h"

namespace {

// Appends player records until the text is long enough, then cuts it, so the result has exactly
// the asked number of ASCII characters and its last record may break off midway.
QString PlayerFileText(int bytes) {
    QString t;
    int player = 0;
    while (t.size() < bytes) {
        t += QStringLiteral("begin\r\nname=Player %1\r\npassword=$argon2id$v=19$m=65536,t=2,p=1$abc$def\r\n").arg(player++);
        // No digit follows the percent sign after 87, so arg() fills %1 and leaves that sign
        // alone.
        for (int lesson = 1; lesson <= 98 && t.size() < bytes; ++lesson)
            t += QStringLiteral("lesson%1=3,87%,5,4\r\n").arg(lesson);
        t += QStringLiteral("upper=90\r\nlower=80\r\npractice=false\r\nterm=1\r\nend\r\n");
    }
    return t.left(bytes);
}

void BM_Encode64K(benchmark::State& state) {
    const QString text = PlayerFileText(64 * 1024);
    const QString key = tq::codec::DefaultKey();
    for (auto _ : state) benchmark::DoNotOptimize(tq::codec::Encode(key, text));
}
BENCHMARK(BM_Encode64K)->Unit(benchmark::kMicrosecond);

void BM_Decode64K(benchmark::State& state) {
    const QString key = tq::codec::DefaultKey();
    // Encoded once before the loop, with the key Decode gets, so only decoding is timed.
    const QString enc = tq::codec::Encode(key, PlayerFileText(64 * 1024));
    for (auto _ : state) benchmark::DoNotOptimize(tq::codec::Decode(key, enc));
}
BENCHMARK(BM_Decode64K)->Unit(benchmark::kMicrosecond);

}  // namespace
