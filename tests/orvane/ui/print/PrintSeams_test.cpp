// A pause or a resume asked of a print at the seams between its phases: as
// the end's park goes, as a resume lands. The asks come over the remote
// roads of the main window (the LAN's, the maker cloud's), as a client's
// thread sends them; the board simulator's executed log says what ran.
#include <gtest/gtest.h>

#include <QPointer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "MainWidget.h"
#include "MainWindowKit.h"
#include "Printer.h"

namespace ORVANE_TEST_UNIT {

namespace {

using Lines = std::vector<std::string>;

Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }

// Line n (from 3 on) of a job of this many moves: move n - 2, to Y 20 + n.
std::string zigzag(int moves)
{
    std::string text = ";right_extruder_material: PETG\nM104 S230\nM140 S70\n;layer_count: 1\n;layer:0\nG90\nG92 E0\n";
    for (int i = 1; i <= moves; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 30) + " Y" + std::to_string(20 + i) + " E" + std::to_string(i)
                + " F3000\n";
    return text;
}

long long lineNumber(const std::string& frame)
{
    return frame.rfind("HC N", 0) == 0 ? std::atoll(frame.c_str() + 4) : -1;
}

size_t countOf(const Lines& lines, const std::string& line)
{
    return size_t(std::count(lines.begin(), lines.end(), line));
}

// The remote road an ask comes over.
struct Road {
    const char* name;
    const char* pause;
    const char* resume;
    std::function<QObject*(TestServices&)> source;
};

void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

const Road kRoads[] = {
    {"Lan", "sig_printPause", "sig_printContinue", [](TestServices& t) -> QObject* { return t.listener; }},
    {"MakerCloud", "sig_cloudprintpause", "sig_cloudprintresume", [](TestServices& t) -> QObject* { return t.cloud; }},
};

std::string roadName(const ::testing::TestParamInfo<Road>& i) { return i.param.name; }

class SeamWindow : public StartedWindow {
public:
    bool begin(const char* timeScale)
    {
        if (!boardUp)
            return false;
        board.control(std::string("time-scale ") + timeScale);
        start();
        return true;
    }
    // A job of the LAN's (its M23), the print screen opened on it.
    bool remoteJob(const std::string& name, const std::string& content)
    {
        writeFile(root.path("/data/model/" + name), content);
        emit services.listener->sig_printFile(QString::fromStdString("/data/model/" + name));
        drain();
        screen = dynamic_cast<MainWidget*>(window->currentWidget());
        return !screen.isNull();
    }
    void ask(const Road& road, const char* what)
    {
        QMetaObject::invokeMethod(road.source(services), what, Qt::DirectConnection);
    }
    bool until(const std::function<bool()>& pred, int ms = 90000) { return settle(pred, ms); }
    bool closed() { return until([&] { drain(); return screen.isNull(); }); }
    bool ran(const std::function<bool(const std::string&)>& pred) const
    {
        const Lines ran = board.executed();
        return std::any_of(ran.begin(), ran.end(), pred);
    }
    QPointer<MainWidget> screen;
};

const char* const kLift = "HC G1 Z600 F800";
const char* const kToTheFront = "HC G1 Y173 F4800";
// The pause's parking, to the front (Y 173 under the default calibration).
const char* const kPauseParked = "HC G1 Y173.00 F4800";

class PauseAtTheEndsPark : public ::testing::TestWithParam<Road> {};
class PauseAsTheResumeLands : public ::testing::TestWithParam<Road> {};

} // namespace

// A pause arrives as the end's lift reaches the board (a hang of the board
// keeps the park going while it comes). The print is over: the pause is
// refused, the park runs to its end (lift, then to the front), and the pause
// does not outlive the job: the next job homes and prints every line.
TEST_P(PauseAtTheEndsPark, IsRefusedAndTheNextJobPrints)
{
    SeamWindow s;
    ASSERT_TRUE(s.begin("0"));
    ASSERT_EQ(s.board.control("hang-at G1 Z600,1500"), "ok");
    ASSERT_TRUE(s.remoteJob("first.gcode", zigzag(20)));
    ASSERT_TRUE(s.waitForBoard(kLift)) << s.log();
    s.ask(GetParam(), GetParam().pause);
    // Refused with its reason: the hang keeps the park going for 1.5 s.
    const std::string refused = "pause refused: the print has ended: the head parks";
    EXPECT_TRUE(s.until([&] { return s.log().find(refused) != std::string::npos; })) << s.log();
    ASSERT_TRUE(s.closed()) << s.log();
    Lines ran = s.board.executed();
    const auto lift = std::find(ran.begin(), ran.end(), std::string(kLift));
    EXPECT_NE(lift, ran.end()) << "the end's lift never ran";
    EXPECT_NE(std::find(lift == ran.end() ? ran.begin() : lift, ran.end(), std::string(kToTheFront)), ran.end())
        << "the job ended with the head not parked";
    EXPECT_EQ(countOf(ran, kPauseParked), 0u) << "the ended job paused";
    const size_t firstJob = ran.size();

    ASSERT_TRUE(s.remoteJob("second.gcode", zigzag(8))) << s.log();
    ASSERT_TRUE(s.closed()) << s.log();
    ran = s.board.executed();
    const Lines after(ran.begin() + long(firstJob), ran.end());
    const auto homing = std::find_if(after.begin(), after.end(),
                                     [](const std::string& f) { return f.rfind("HC G28", 0) == 0; });
    ASSERT_NE(homing, after.end()) << "the next job did not home. " << s.log();
    std::vector<long long> numbers, expected;
    for (auto it = homing; it != after.end(); ++it)
        if (lineNumber(*it) > 0)
            numbers.push_back(lineNumber(*it));
    for (long long n = 1; n <= 8 + 2; ++n)
        expected.push_back(n);
    EXPECT_EQ(numbers, expected) << s.log();
    EXPECT_NE(std::find(homing, after.end(), std::string(kToTheFront)), after.end()) << s.log();
}

INSTANTIATE_TEST_SUITE_P(PrintSeams, PauseAtTheEndsPark, ::testing::ValuesIn(kRoads), roadName);

// A pause asked as the resume before it lands (in the reply to the resume's
// own report: the status still paused, the pause flag down) is not dropped:
// it is taken once the head is back, and the job parks again. Resumed once
// more, it prints on.
TEST_P(PauseAsTheResumeLands, IsTakenOnceTheHeadIsBack)
{
    SeamWindow s;
    ASSERT_TRUE(s.begin("5"));
    ASSERT_TRUE(s.remoteJob("long.gcode", zigzag(3000)));
    ASSERT_TRUE(s.until([] { return printer()->status() == 4; })) << s.log();
    s.ask(GetParam(), GetParam().pause);
    ASSERT_TRUE(s.until([] { return printer()->status() == 6; })) << s.log();
    ASSERT_EQ(countOf(s.board.executed(), kPauseParked), 1u);

    s.ask(GetParam(), GetParam().resume);
    s.ask(GetParam(), GetParam().pause);
    const long long resumedAt = printer()->boardLine();
    // Paused again, or printing on well past where it stood.
    ASSERT_TRUE(s.until([&] {
        return (printer()->status() == 6 && countOf(s.board.executed(), kPauseParked) == 2)
               || s.ran([&](const std::string& f) { return lineNumber(f) > resumedAt + 150; }) || s.screen.isNull();
    })) << s.log();
    EXPECT_EQ(printer()->status(), 6) << "the pause was dropped. " << s.log();
    EXPECT_EQ(countOf(s.board.executed(), kPauseParked), 2u) << s.log();

    const long long pausedAt = printer()->boardLine();
    s.ask(GetParam(), GetParam().resume);
    EXPECT_TRUE(s.until([&] { return s.ran([&](const std::string& f) { return lineNumber(f) > pausedAt + 20; }); }))
        << s.log();
    emit s.services.listener->sig_printAbort();
    EXPECT_TRUE(s.closed());
}

INSTANTIATE_TEST_SUITE_P(PrintSeams, PauseAsTheResumeLands, ::testing::ValuesIn(kRoads), roadName);

} // namespace ORVANE_TEST_UNIT
