// The codec and the record reader: any bytes of a stored file are read
// without a crash, and never decode unless they are a record of the key; any
// text survives an encode and decode unchanged.
#include "fuzz_support.h"
#include "platform/codec.h"
#include "theory/data_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tq;
    const QByteArray bytes = tqfuzz::BytesOf(data, size);
    const QString key = codec::DefaultKey();

    QString joined;
    if (JoinRecordItems(bytes, joined)) (void)codec::Decode(key, joined);
    (void)codec::Decode(key, QString::fromLatin1(bytes));

    const QString plain = tqfuzz::TextOf(data, size);
    const QString encoded = codec::Encode(key, plain);
    TQ_FUZZ_CHECK(!encoded.contains(u'"'));
    TQ_FUZZ_CHECK(codec::Decode(key, encoded) == plain);
    TQ_FUZZ_CHECK(!codec::Decode(key + "x", encoded));

    const int start = size > 0 ? data[0] % 64 - 8 : 0;
    const QString token = codec::TokenAt(sCrLf, plain, start);
    TQ_FUZZ_CHECK(!token.contains(sCrLf));
    return 0;
}
