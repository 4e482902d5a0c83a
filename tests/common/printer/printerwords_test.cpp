// The word functions of the printer hub, as tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PrinterWords.h"

namespace ORVANE_TEST_UNIT {

// Each case gives a line, a key and the expected value: the value is what follows the first
// occurrence of the key, up to the next space. The key may be several characters. A missing key,
// nothing after the key, or an empty line all give an empty string.
TEST(PrinterWords, GetParamValue)
{
    struct Case {
        QString text, key, value;
    };
    const Case cases[] = {
        {"G1 X10 Y20", "Y", "20"},
        {"G1 X10 Y20", "Z", ""},
        {"G1 X10 Y20", "X", "10"},
        {"G1 X10 Y20", "G", "1"},
        {"G1 X10 Y20 X30", "X", "10"},           // first occurrence
        {"M104 S210 T0", "S", "210"},
        {"G1 X10 Y", "Y", ""},                    // key at the very end
        {"M23 0:/user/a b.gx", "0:/user/", "a"},  // a key text
        {"M140 s60", "S", ""},                    // case-sensitive
        {"M117 T=温度 X", "T=", "温度"},          // UTF-8 value
        {"", "X", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrinterWords::getParamValue(c.text, c.key), c.value)
            << c.text.toStdString() << " / " << c.key.toStdString();
}

// The X value runs for 2000 characters before " Y1", yet only the first 511 come back, so a long
// value is cut at that length rather than returned whole.
TEST(PrinterWords, GetParamValueCutsLongValuesAt511Bytes)
{
    const QString value(2000, 'v');
    EXPECT_EQ(PrinterWords::getParamValue("G1 X" + value + " Y1", "X"), QString(511, 'v'));
}

TEST(PrinterWords, ExtractBetween)
{
    char out[16];
    // Filling the buffer with 'z' first means a result without its own terminator would not
    // compare equal in the EXPECT_STREQ checks.
    memset(out, 'z', sizeof out);
    EXPECT_STREQ(extractBetween("a=[12]", "[", "]", out, sizeof out), "12");
    EXPECT_EQ(extractBetween("a=[12", "[", "]", out, sizeof out), nullptr);
    EXPECT_EQ(extractBetween("a=12]", "[", "]", out, sizeof out), nullptr);
    EXPECT_EQ(extractBetween("[", "[", "]", out, sizeof out), nullptr); // shorter than both patterns
    EXPECT_EQ(extractBetween(nullptr, "[", "]", out, sizeof out), nullptr);
    EXPECT_EQ(extractBetween("[1]", nullptr, "]", out, sizeof out), nullptr);
    // With a 16-byte buffer, the 20 characters between the brackets come back as their first 15,
    // leaving room for the terminator.
    EXPECT_STREQ(extractBetween("[0123456789abcdefghij]", "[", "]", out, sizeof out), "0123456789abcde");
}

TEST(PrinterWords, ReplaceAndReadWords)
{
    struct Case {
        QByteArray line;
        char key;
        float value;
        bool replaced;
        QByteArray result;
    };
    // A replaced value is written with four decimals in place of the old one, and the rest of the
    // line is kept. A key with no digits after it still takes the value. A missing key leaves the
    // line as it was and returns false.
    const Case cases[] = {
        {"G1 F3000", 'F', 1800, true, "G1 F1800.0000"},
        {"G1 F3000 X1", 'F', 1800, true, "G1 F1800.0000 X1"},
        {"G1 X1", 'F', 1800, false, "G1 X1"},
        {"G1 Z0.3", 'Z', 0.5f, true, "G1 Z0.5000"},
        {"G1 E", 'E', 2, true, "G1 E2.0000"},
    };
    for (const Case& c : cases) {
        QByteArray line = c.line;
        EXPECT_EQ(PrinterWords::replaceParamValue(line, c.key, c.value), c.replaced) << c.line.constData();
        EXPECT_EQ(line, c.result);
    }

    // readParamFloat returns true whenever the key is present and writes 0 for text that is not a
    // number ("Xabc"). When the key is absent, it leaves f as it was (7). readParamInt returns 0
    // both for an absent key and for a non-numeric one.
    float f = -1;
    EXPECT_TRUE(PrinterWords::readParamFloat("G1 X12.5 Y3", 'X', f));
    EXPECT_FLOAT_EQ(f, 12.5f);
    EXPECT_TRUE(PrinterWords::readParamFloat("G1 Xabc", 'X', f));
    EXPECT_FLOAT_EQ(f, 0.0f);
    f = 7;
    EXPECT_FALSE(PrinterWords::readParamFloat("G1 Y3", 'X', f));
    EXPECT_FLOAT_EQ(f, 7.0f);
    EXPECT_EQ(PrinterWords::readParamInt("M106 S128", 'S'), 128);
    EXPECT_EQ(PrinterWords::readParamInt("M106", 'S'), 0);
    EXPECT_EQ(PrinterWords::readParamInt("M106 Sx", 'S'), 0);
}

TEST(PrinterWords, LineRewrites)
{
    // offsetXWord adds the offset to the X value (10 + 2.5 gives 12.5000) and leaves a line
    // without X as it is. normaliseZWord rewrites Z with four decimals only when its second
    // argument is nonzero.
    EXPECT_EQ(PrinterWords::offsetXWord("G1 X10 Y5", 2.5f), QByteArray("G1 X12.5000 Y5"));
    EXPECT_EQ(PrinterWords::offsetXWord("G1 Y5", 2.5f), QByteArray("G1 Y5"));
    EXPECT_EQ(PrinterWords::normaliseZWord("G1 Z0.3 F400", 1), QByteArray("G1 Z0.3000 F400"));
    EXPECT_EQ(PrinterWords::normaliseZWord("G1 Z0.3 F400", 0), QByteArray("G1 Z0.3 F400"));
    EXPECT_EQ(PrinterWords::normaliseZWord("G1 X1", 1), QByteArray("G1 X1"));

    struct Clean {
        QByteArray in, out;
    };
    // cleanLine upper-cases the line, cuts it at the first ';' and trims the spaces around what
    // remains, so a comment-only line becomes empty.
    const Clean cleans[] = {{"g1 x10 ; move", "G1 X10"}, {";layer:3", ""}, {"  m104 s200  ", "M104 S200"},
                            {"G1 X1;a;b", "G1 X1"},       {"", ""}};
    for (const Clean& c : cleans)
        EXPECT_EQ(PrinterWords::cleanLine(c.in), c.out) << c.in.constData();

    EXPECT_EQ(PrinterWords::numberLine("G1 X1", 42), QByteArray("N42 G1 X1"));
    // 5000000000 does not fit in 32 bits, so numberLine must carry the full 64-bit count into the
    // N word.
    EXPECT_EQ(PrinterWords::numberLine("M105", 5000000000LL), QByteArray("N5000000000 M105"));
}

TEST(PrinterWords, SkippedLines)
{
    struct Case {
        QByteArray line;
        bool skipped;
    };
    // Only the text before the first NUL counts: "G1 X1\0zz" is treated as "G1 X1" and kept, while
    // a leading NUL leaves an empty line, which is skipped.
    const Case cases[] = {
        {"G28", false},         {"G1 X10 Y-2.5 F3000", false}, {"M104 S200 T0", false},
        {"G91", true},          {"g1 x1", true},               {"", true},
        {"G162 Z", true},       {"G161 X Y", true},            {"M18", true},
        {"M117 hello", true},   {"T0", true},                  {"G1 X1 ;c", true},
        {QByteArray("G1 X1\0zz", 8), false}, // text up to the first NUL
        {QByteArray("\0G1", 3), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrinterWords::isSkippedLine(c.line), c.skipped) << c.line.constData();
}

// Job derives from PrinterWords only to read its extrusion and Z state after each call.
struct Job : PrinterWords {
    float total() const { return m_extrusionTotal; }
    float lastE() const { return m_lastE; }
    float z() const { return m_ZAxis; }
    float compensatedZ() const { return m_compensatedZ; }
};

TEST(PrinterWords, FilamentAccounting)
{
    Job job;
    struct Step {
        QByteArray line;
        float reported, total, lastE;
    };
    // Each "G92 E0" adds the last E to the running total and zeroes it: 12.5 first, then 12.5 + 3
    // = 15.5. The reported amount stays at 12.5 after "E3" and reaches 15.5 only at that reset.
    const Step steps[] = {
        {"G1 X1 E5", 5, 0, 5},
        {"G1 X2 E12.5", 12.5f, 0, 12.5f},
        {"G1 X3", 12.5f, 0, 12.5f},
        {"G92 E0", 12.5f, 12.5f, 0},
        {"G1 X4 E3", 12.5f, 12.5f, 3},
        {"G92 E0", 15.5f, 15.5f, 0},
    };
    for (const Step& s : steps) {
        EXPECT_FLOAT_EQ(job.accountFilamentLine(s.line), s.reported) << s.line.constData();
        EXPECT_FLOAT_EQ(job.total(), s.total);
        EXPECT_FLOAT_EQ(job.lastE(), s.lastE);
    }
}

TEST(PrinterWords, ZWord)
{
    Job job;
    // One Z word sets both z and compensatedZ. A line without Z returns false and keeps the
    // earlier 0.35.
    EXPECT_TRUE(job.readZWord("G1 Z0.35 F400"));
    EXPECT_FLOAT_EQ(job.z(), 0.35f);
    EXPECT_FLOAT_EQ(job.compensatedZ(), 0.35f);
    EXPECT_FALSE(job.readZWord("G1 X3"));
    EXPECT_FLOAT_EQ(job.z(), 0.35f);
}

} // namespace
