// The board's health, watched in one place and whatever the printer does:
// the link's reports, a job line that could not be delivered, the board's
// unasked lines, its answers as the link delivered them, its heater targets
// and temperature reports. It owns the verdict (a Printer::BoardLoss) and
// hands it to whatever runs through the hub, which wires it.
#pragma once
#include <atomic>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class Comm;
class Heaters;
class Printer;

class BoardWatch : public QObject {
    Q_OBJECT
public:
    BoardWatch(Printer& hub, Comm& comm, Heaters& heaters);

    // Looks at the board's answers from now on (GUI thread): whenever the
    // link settled queries, answered or not, and at least once a second.
    void start();
    // The verdicts; see Printer::reportBoardLost and reportBoardBack.
    void reportLost(int why);
    void reportBack();
    void setLimits(int holdQueries, int failQueries, int temperatureQueries);
    int loss() const { return m_boardLoss.load(); }
    // Whether the board answers now: false once it has left as many queries
    // in a row unanswered as make running work hold (its readings are old
    // then, whatever the printer does), or while a lost link or silence
    // stands; true again with its answers. Any thread; a change is told as
    // the hub's sig_printerBoardAnswering.
    bool answering() const { return m_answering.load(); }
    // Every loss heard so far (a hold or lost link, silence, a restart's
    // "start" report, a fault), counted up and never back, verdict or not:
    // what was sent before a moved count may have gone into the silence.
    // Read from any thread.
    quint64 interruptions() const { return m_interruptions.load(); }
    qint64 boardLine() const { return m_boardLine.load(); }
    // What the program believes of the board: that it has been homed since it
    // last started. A homing proven with no loss heard up to the count at
    // (interruptions() then) holds until the next loss (a hold, a lost link,
    // silence, its "start" report, a fault): the board may have restarted or
    // dropped lines meanwhile. A program that has just started believes
    // nothing. Any thread.
    void homingProven(quint64 at) { m_homedAt.store(at + 1); }
    bool homed() const { return m_homedAt.load() == m_interruptions.load() + 1; }
    // A homing whose G28s each met a loss or a silence: counted as a loss
    // (nothing is believed homed, and the screen that waits on it ends its
    // work and says why) and the heaters go off. No verdict: the board
    // answers, it only could not be shown to have homed.
    void homingUnproven();
    // A new job watches afresh: a board that restarted, or whose lines a job
    // could not account for, was heard of.
    void jobStarts();
    // An answer of the poller's came over the link (GUI thread).
    void answerHeard();
    // What the board said unasked (the link's reader thread, at once).
    void heardFromBoard(const QString& line);
    // Every M39 answer: the line the board started last.
    void boardLineAnswer(const QString& answer);
    // A temperature report that cannot be (GUI thread): doubt at first, a
    // fault once such reports have come a few seconds in a row.
    void temperatureImplausible(const QString& answer);
    // A plausible extruder report (GUI thread).
    void extruderReport();
    // A plausible report of a heater (0 extruder, 2 platform), its reading
    // and the target the board reports (GUI thread): a heater is watched for
    // as long as it has a target, whoever set it (see heaterReport).
    void heaterReport(int module, int current, int target);
    // A heater short of its target must gain kHeatGain degrees within the
    // period (counted from its last gain) and reach it within the limit; one
    // well above its target must fall within a third of the period (see
    // heaterTooHot). Tests shorten both with the board's clock.
    static constexpr int kHeatGain = 2;
    static constexpr int kHeatWatchMs = 60 * 1000;
    static constexpr int kHeatLimitMs = 60 * 60 * 1000;
    void setHeatWatch(int periodMs, int limitMs);
    // What the last heater fault found (HeaterFault), and of which heater
    // (0 extruder, 2 platform; -1 when the fault names none). Any thread.
    int heaterFault(int* module) const;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // The board's answers, whatever the printer does.
    void watchAnswers();
    // The watch, and its fallback clock started afresh.
    void watchNow();
    // The one way to count a loss heard (interruptions()).
    void interrupted() { m_interruptions.fetch_add(1); }
    // Whether a heater's report is evidence of a heater fault: see
    // heaterReport.
    bool heaterFails(int module, int current, int target);
    // Whether a heater short of a target it has not reached has stopped
    // rising (or taken too long): see heaterReport.
    bool heaterStalls(int module, int current, int target);
    // Whether a heater's report is evidence that it heats too much: see
    // heaterReport.
    bool heaterTooHot(int module, int current, int target);
    // The one way to judge a heater fault: what was found, then the verdict.
    void judgeHeaters(int kind, int module);
    // The one way to change answering(), told once per change.
    void setAnswering(bool answering);

    Printer& m_hub;
    Comm& m_comm;
    Heaters& m_heaters;
    std::atomic<int> m_boardLoss{0};
    std::atomic<qint64> m_boardLine{-1};
    std::atomic<quint64> m_interruptions{0};
    std::atomic<bool> m_answering{true};
    // interruptions() + 1 when the last homing was proven; 0: none yet.
    std::atomic<quint64> m_homedAt{0};
    // A graver verdict (a job's restart, unsure board or heater fault) that
    // a silence heard while idle stands in front of: the silence is told as
    // it comes, and the board's return brings this one back (BoardFine: none).
    std::atomic<int> m_beneathSilence{0};
    // The silence has been logged: once per silence, not every watch.
    bool m_silenceLogged = false;
    // Temperature reports that could not be, less the good ones since, never
    // below 0 (GUI thread), and all of them since the count left 0: the log
    // says when such a run starts and when the count is back at 0, not each.
    int m_implausibleReports = 0;
    int m_implausibleSeen = 0;
    // Per heater (0 extruder, 2 platform; GUI thread): the target it reached
    // and is held to while it keeps a target (0: none), and the reports in a
    // row that found it far below that, or reading what no heated heater
    // reads.
    int m_heldAt[3] = {0, 0, 0};
    int m_failingReports[3] = {0, 0, 0};
    int m_failingSeen[3] = {0, 0, 0};
    // Per heater (GUI thread) while it rises to a target it has not reached:
    // the target (0: not rising), the reading it must gain on, when it last
    // gained and when it began to rise (m_clock's milliseconds).
    // A dip of the reading below the mark within the sensor's noise is no
    // fall: low is the lowest reading since the last gain.
    struct Rise {
        int target = 0;
        int from = 0;
        int low = 0;
        qint64 since = 0;
        qint64 began = 0;
    };
    Rise m_rise[3];
    // Per heater (GUI thread) while it reads well above its target: the
    // highest reading since it last fell and when it did (or began to read
    // so; since < 0: it does not), and the reports in a row above its limit.
    struct Hot {
        int mark = 0;
        qint64 since = -1;
        int aboveLimit = 0;
    };
    Hot m_hot[3];
    QElapsedTimer m_clock;
    std::atomic<int> m_heatWatchMs{kHeatWatchMs};
    std::atomic<int> m_heatLimitMs{kHeatLimitMs};
    std::atomic<int> m_faultKind{0};
    std::atomic<int> m_faultHeater{-1};
    std::atomic<int> m_holdQueries{3};
    std::atomic<int> m_failQueries{10};
    std::atomic<int> m_temperatureQueries{5};
    // Runs the watch when the link has said nothing for a second.
    QBasicTimer m_fallback;
    // Temperature queries the link had left unanswered in a row when the
    // board came back: the rule counts those after.
    std::atomic<int> m_temperatureMissedBefore{0};
};
