// Base64 round trips and where decoding stops.
#include <gtest/gtest.h>
#include "base64.h"

namespace ORVANE_TEST_UNIT {

TEST(Base64, EncodesTheRfcVectorsAndDecodesThemBack)
{
    // RFC 4648 vectors cover each padding case (one, two or no '=' signs); the last row adds a
    // zero byte and two bytes above 127, so embedded NULs and high bytes must survive.
    const std::pair<std::string, std::string> table[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xff\xfe", 3), "AP/+"},
    };
    for (const auto& row : table) {
        // Decoded starts as "stale" so the check proves base64_decode replaces its output rather
        // than appending to it.
        std::string encoded, decoded = "stale";
        EXPECT_EQ(base64_encode(reinterpret_cast<const unsigned char*>(row.first.data()),
                                row.first.size(), encoded), 0);
        EXPECT_EQ(encoded, row.second);
        EXPECT_EQ(base64_decode(encoded, decoded), 0);
        EXPECT_EQ(decoded, row.first);
    }
}

TEST(Base64, AllByteValuesSurviveARoundTrip)
{
    std::string bytes;
    // All 256 byte values once each, in order.
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    std::string encoded, decoded;
    base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), encoded);
    base64_decode(encoded, decoded);
    EXPECT_EQ(decoded, bytes);
}

TEST(Base64, DecodingStopsAtTheFirstForeignCharacter)
{
    std::string out;
    // The same out is reused across calls, so each result also shows it was replaced. The newline
    // is foreign, so only "Zm9v" is decoded to "foo".
    base64_decode("Zm9v\nYmFy", out);
    EXPECT_EQ(out, "foo");
    base64_decode("Zm8=trailing", out);
    EXPECT_EQ(out, "fo");
    base64_decode("Zm9vY", out); // a single leftover character yields nothing
    EXPECT_EQ(out, "foo");
    // Decoding stops at '!': the two characters "Zm" give one byte, "f".
    base64_decode("Zm!9v", out);
    EXPECT_EQ(out, "f");
    EXPECT_TRUE(isBase64Char('+'));
    // '=' is padding, not an alphabet character; 0xc3 checks that a byte above 127 is rejected.
    EXPECT_FALSE(isBase64Char('='));
    EXPECT_FALSE(isBase64Char(0xc3));
}

} // namespace
