// The print status screen's reader of a job file's head: material, the two
// extruder temperatures and the platform temperature with their caps, and
// the layer count, from plain G-code and from ".gx" files.
#include <gtest/gtest.h>

#include <QByteArray>
#include <string>

#include "MainWidget.h"
#include "PrintFileHead.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

// A ".gx" file: the 60-byte header (G-code offset at byte 24) and the G-code.
std::string gxFile(const std::string& gcode)
{
    QByteArray b(60, '\0');
    memcpy(b.data(), "xgcode 1.0\n", 11);
    const quint32 offset = 60 + 7;
    for (int i = 0; i < 4; ++i)
        b[24 + i] = char(offset >> (8 * i));
    b += "PICTURE";
    b += QByteArray::fromStdString(gcode);
    return b.toStdString();
}

std::string lines(int count, const std::string& line)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += line + "\n";
    return out;
}

struct HeadCase {
    const char* name;
    const char* file;
    std::string content;
    int layers;
    const char* material;
    int extruder, left, platform;
};

void PrintTo(const HeadCase& c, std::ostream* os) { *os << c.name; }

class JobHeadReader : public ::testing::TestWithParam<HeadCase> {};

TEST_P(JobHeadReader, ReadsTheHead)
{
    const HeadCase& c = GetParam();
    SimRoot root;
    const std::string path = root.path(std::string("/data/model/") + c.file);
    writeFile(path, c.content);
    JobHead head;
    EXPECT_EQ(MainWidget::parseFileHead(QString::fromStdString(path), head), c.layers);
    EXPECT_EQ(head.material.toStdString(), c.material);
    EXPECT_EQ(head.extruderTemp, c.extruder);
    EXPECT_EQ(head.leftTemp, c.left);
    EXPECT_EQ(head.platformTemp, c.platform);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JobHeadReader,
    ::testing::Values(
        HeadCase{"GxHeadWithCaps", "a.gx", gxFile("M104 S250 T0\nM104 S0 T1\nM140 S130\n;layer_count: 12\n"), 12,
                 "PLA", 250, 0, 120},
        HeadCase{"UpperCaseGxSuffixSkipsTheHeader", "b.GX",
                 gxFile(";right_extruder_material: PETG\r\nM104 S215\n;layer_count: 7\n"), 7, "PETG", 215, 0, 0},
        HeadCase{"FirstM104Capped", "c.gcode", "M104 S400\n;layer_count: 3\n", 3, "PLA", 320, 0, 0},
        HeadCase{"ThirdM104NotLookedAt", "d.gcode", "M104 S200\nM104 T1 S190\nM104 S230\n;layer_count: 1\n", 1, "PLA",
                 200, 190, 0},
        HeadCase{"NegativeTemperaturesAreZeroNotWrapped", "e.gcode", "M104 S-5\nM140 S-5\n;layer_count: 2\n", 2, "PLA",
                 0, 0, 0},
        HeadCase{"FractionIsNoNumber", "f.g", "M104 S210.5\nM140 S60\n", 0, "PLA", 0, 0, 60},
        HeadCase{"EndOfFileBeforeTheCount", "g.gcode", ";right_extruder_material:ABS\nM104 S240\n", 0, "ABS", 240, 0, 0},
        HeadCase{"TheHundredAndFirstLineEndsTheScan", "h.gcode",
                 lines(100, "G1 X10") + "G1 X10 Y10\n;layer_count: 9\nM104 S200\n", 0, "PLA", 0, 0, 0},
        HeadCase{"HundredAndFirstLineIsTakenAsTheCount", "i.gcode", lines(100, ";x") + "; layer: 44\n", 44, "PLA", 0,
                 0, 0},
        HeadCase{"TextEndsAtANul", "j.gcode", std::string("M104 S2\0" "10\n;layer_count: 4\n", 27), 4, "PLA", 2, 0,
                 0},
        // Slicers write the count in capitals, without the blank.
        HeadCase{"CapitalLayerCountEndsTheScan", "k.gcode", "M104 S215\nM140 S60\n;LAYER_COUNT:12\nM104 S0\n", 12,
                 "PLA", 215, 0, 60},
        // A heater switched off (a file's end block, a start block that
        // turns a tool off) is no print temperature, and is not one of the
        // two temperature lines taken.
        HeadCase{"EndBlockM104S0IsNoTarget", "l.gcode", "M104 S205\nG1 X10\nM104 S0\nM84\n", 0, "PLA", 205, 0, 0},
        HeadCase{"OffLinesAreNotTheTwoTaken", "m.gcode", "M104 S0\nM104 S0 T1\nM104 S200\nM104 T1 S190\n", 0, "PLA",
                 200, 190, 0}),
    [](const ::testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.name); });

// A line longer than the reader keeps (a file without line ends, a binary
// file) is one line: only its start is held, its rest is passed over, and
// the next line is read whole.
TEST(JobHeadReader, OverlongLineIsOneLineKeptOnlyInPart)
{
    SimRoot root;
    const std::string path = root.path("/data/model/long.gcode");
    const std::string overlong = "M104 S215 ;" + std::string(4 << 20, 'x');
    writeFile(path, overlong + "\nM140 S70\n" + std::string(1 << 20, 'y'));
    printhead::HeadLines reader;
    ASSERT_TRUE(reader.open(QString::fromStdString(path)));
    QString line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_TRUE(line.startsWith(QStringLiteral("M104 S215 ;xxx")));
    EXPECT_LE(line.size(), 8192);
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, QStringLiteral("M140 S70\n"));
    ASSERT_TRUE(reader.next(line));
    EXPECT_LE(line.size(), 8192);
    EXPECT_TRUE(line.startsWith(QStringLiteral("yyy")));
    EXPECT_FALSE(reader.next(line));

    JobHead head;
    EXPECT_EQ(MainWidget::parseFileHead(QString::fromStdString(path), head), 0);
    EXPECT_EQ(head.extruderTemp, 215);
    EXPECT_EQ(head.platformTemp, 70);
}

TEST(JobHeadReader, FileThatCannotBeOpenedChangesNothing)
{
    SimRoot root;
    JobHead head;
    head.extruderTemp = 7;
    EXPECT_EQ(MainWidget::parseFileHead(QString::fromStdString(root.path("/data/model/none.gcode")), head), 0);
    EXPECT_EQ(head.extruderTemp, 7);
    EXPECT_EQ(head.material, QStringLiteral("PLA"));
}

TEST(JobHeadReader, GxFileShorterThanItsHeaderHasNoHead)
{
    SimRoot root;
    const std::string path = root.path("/data/model/short.gx");
    writeFile(path, "M104 S200\n;layer_count: 5\n");
    JobHead head;
    EXPECT_EQ(MainWidget::parseFileHead(QString::fromStdString(path), head), 0);
    EXPECT_EQ(head.extruderTemp, 0);
}



} // namespace
