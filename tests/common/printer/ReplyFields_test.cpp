// The board's status texts are cut by hand; each cut must give exactly the
// pieces a pattern split at the same characters gives, for the texts the board
// sends and for the odd ones it may.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "ReplyFields.h"

namespace ORVANE_TEST_UNIT {

TEST(ReplyFields, CutsAsAPatternSplitAtTheSameCharacters)
{
    const QStringList texts = {
        "",
        " ",
        ":::",
        "T0:25/210 T1:0/0 B:30/60\r\n",
        "T0:nan/210 T1:0/0 B:60/60\r\n",
        "  Filament: Sensor:1 State:T  \r\n",
        "X:1.5 Y:-2 Z:0.3 A:0\r\n",
        "Buffer: E\r\n",
        ":lead and trail:",
        "a::b  c//d :/ e",
        "\r\n",
        "Shutdown: T   \r\n",
        QString::fromUtf8("Temp\xc3\xa9rature: 21\xc2\xb0 /x"),
        // A character whose low byte is a separator's is not one.
        QString::fromUtf8("a\xc4\xa0" "b\xc4\xba" "c"),
        "no separators at all",
    };
    for (const QString& separators : {QString(" :"), QString(" :/")}) {
        const QRegularExpression pattern("[" + QRegularExpression::escape(separators) + "]");
        const QByteArray latin = separators.toLatin1();
        for (const QString& text : texts)
            EXPECT_EQ(splitAtAny(text, QLatin1String(latin)), text.split(pattern, Qt::SkipEmptyParts))
                << "text \"" << text.toStdString() << "\" cut at \"" << latin.constData() << "\"";
    }
}

TEST(ReplyFields, PiecesAreTrimmedAndCountedFromZero)
{
    const QString text = "M114 X:12.5 Y:7 Z:0.30\r\n";
    EXPECT_EQ(replyFields(text), QStringList({"M114", "X", "12.5", "Y", "7", "Z", "0.30"}));
    EXPECT_EQ(replyField(text, 2), "12.5");
    EXPECT_EQ(replyField(text, 7), QString());
    EXPECT_EQ(replyField(text, -1), QString());
    EXPECT_FLOAT_EQ(replyFieldFloat(text, 6), 0.30f);
}

} // namespace ORVANE_TEST_UNIT
