// The code page of the agency's files: accents, the euro and the bytes it leaves undefined.
#include <gtest/gtest.h>

#include "platform/delimited/Windows1252.h"

using namespace qzdelim;

TEST(Windows1252, DecodesAccentsAndTheHighControlsBlock) {
    EXPECT_EQ(QString::fromUtf8("ÑANDÚ áéíóú ü"), fromWindows1252("\xD1" "AND\xDA \xE1\xE9\xED\xF3\xFA \xFC"));
    // Bytes 0x80 to 0x9F decode to signs such as the euro and typographic quotes and dashes, not
    // to control characters.
    EXPECT_EQ(QString::fromUtf8("€ “x” – …"), fromWindows1252("\x80 \x93x\x94 \x96 \x85"));
}

TEST(Windows1252, EncodesAndRoundTripsEveryDefinedByte) {
    // Starts at 1, leaving NUL out; every defined byte must survive decoding and encoding again,
    // and an undefined byte decodes to U+FFFD.
    for (int b = 1; b < 256; ++b) {
        const QByteArray one(1, char(b));
        if (isUndefinedInWindows1252(uchar(b))) {
            EXPECT_EQ(QString(QChar(0xFFFD)), fromWindows1252(one));
            continue;
        }
        EXPECT_EQ(one, toWindows1252(fromWindows1252(one))) << b;
    }
    // A character with no Windows-1252 byte is written as '?'.
    EXPECT_EQ(QByteArray("a?b"), toWindows1252(QString::fromUtf8("a\u4e2db")));
}

TEST(Windows1252, UndefinedBytes) {
    int count = 0;
    // Exactly five of the 256 bytes are undefined, and the loop below names all five.
    for (int b = 0; b < 256; ++b) count += isUndefinedInWindows1252(uchar(b)) ? 1 : 0;
    EXPECT_EQ(5, count);
    for (const int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_TRUE(isUndefinedInWindows1252(uchar(b)));
}
