#pragma once
// Shared pieces of the fuzz targets: turning the fuzzer's bytes into texts
// and stopping with a message when a property does not hold.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tqfuzz {

// Ends the run as a crash, so the fuzzer keeps the input that broke `what`.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

#define TQ_FUZZ_CHECK(cond) \
    do {                    \
        if (!(cond)) ::tqfuzz::Fail(#cond); \
    } while (false)

inline QByteArray BytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The decoded texts are UTF-8; invalid bytes become replacement characters.
inline QString TextOf(const uint8_t* data, size_t size) { return QString::fromUtf8(BytesOf(data, size)); }

// The input cut in two at its first zero byte (the second part empty without one).
inline std::pair<QByteArray, QByteArray> SplitAtZero(const uint8_t* data, size_t size) {
    const QByteArray all = BytesOf(data, size);
    const qsizetype at = all.indexOf('\0');
    if (at < 0) return {all, QByteArray()};
    return {all.left(at), all.mid(at + 1)};
}

}  // namespace tqfuzz
