/*
 * Round-trips text through the codec, then checks that damaged or foreign records give no value
 * instead of wrong text. Encode and Decode must be given the same key. TokenAt is tested apart
 * from them, on plain CRLF text.
 */
#include <gtest/gtest.h>

#include "platform/codec.h"

namespace codec_test {

using namespace tq;

TEST(Codec, RoundTripKeepsEveryCharacter) {
    const QString key = codec::DefaultKey();
    ASSERT_EQ(key.size(), 13);
    for (const QString& text : {QString(), QStringLiteral("begin\r\nname=Ann\r\nend\r\n"),
                                QStringLiteral("Zoë=Crème brûlée ♯♭ 音楽\r\n"), QString(5000, QChar(u'x'))}) {
        const QString enc = codec::Encode(key, text);
        EXPECT_FALSE(enc.contains(u'"'));
        const auto dec = codec::Decode(key, enc);
        ASSERT_TRUE(dec.has_value());
        EXPECT_EQ(*dec, text);
    }
}

TEST(Codec, AlteredTruncatedOrForeignRecordsDoNotDecode) {
    const QString enc = codec::Encode(codec::DefaultKey(), QStringLiteral("upper=90\r\n"));
    QString altered = enc;
    // Swapping in B where an A already stands makes sure the record really differs.
    altered[10] = altered[10] == u'A' ? u'B' : u'A';
    EXPECT_FALSE(codec::Decode(codec::DefaultKey(), altered));
    EXPECT_FALSE(codec::Decode(codec::DefaultKey(), enc.left(enc.size() - 4)));
    // This key has 13 characters, as many as the default one, so its length alone cannot be why
    // decoding fails.
    EXPECT_FALSE(codec::Decode(QStringLiteral("another key!!"), enc));
    EXPECT_FALSE(codec::Decode(codec::DefaultKey(), QString()));
    EXPECT_FALSE(codec::Decode(codec::DefaultKey(), QStringLiteral("not base64 at all ***")));
}

TEST(Codec, TokenAtCutsAtTheNextDelimiter) {
    const QString t = QStringLiteral("ab\r\ncd\r\n");
    EXPECT_EQ(codec::TokenAt("\r\n", t, 0), "ab");
    EXPECT_EQ(codec::TokenAt("\r\n", t, 4), "cd");
    EXPECT_EQ(codec::TokenAt("\r\n", t, 1), "b");
    // The text is 8 characters long: offset 8 is its end and 100 lies past it, and both give an
    // empty token.
    EXPECT_EQ(codec::TokenAt("\r\n", t, 8), "");
    EXPECT_EQ(codec::TokenAt("\r\n", t, 100), "");
    EXPECT_EQ(codec::TokenAt("\r\n", QStringLiteral("tail"), 0), "tail");
}

}  // namespace codec_test
