// The board's health, watched in one place and whatever the printer does:
// the link's reports, a job line that could not be delivered, the board's
// unasked lines, its answers as the link delivered them, its heater targets
// and temperature reports. It owns the verdict (a Printer::BoardLoss) and
// hands it to whatever runs through the hub, which wires it.
#pragma once
#include <atomic>
#include <QBasicTimer>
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
    // A plausible extruder report and its target (GUI thread).
    void extruderReport(int target);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // The board's answers, whatever the printer does.
    void watchAnswers();
    // The watch, and its fallback clock started afresh.
    void watchNow();
    // A report of the board's extruder target while a job runs.
    void watchTarget(int reported);
    // The one way to count a loss heard (interruptions()).
    void interrupted() { m_interruptions.fetch_add(1); }

    Printer& m_hub;
    Comm& m_comm;
    Heaters& m_heaters;
    std::atomic<int> m_boardLoss{0};
    std::atomic<qint64> m_boardLine{-1};
    std::atomic<quint64> m_interruptions{0};
    // interruptions() + 1 when the last homing was proven; 0: none yet.
    std::atomic<quint64> m_homedAt{0};
    // Counted on the GUI thread; started afresh by the board's return, heard
    // on whichever thread saw it.
    std::atomic<int> m_targetMismatches{0};
    // Temperature reports in a row that could not be (GUI thread): the log
    // says when such a run starts and when it ends, not each one.
    int m_implausibleReports = 0;
    std::atomic<int> m_holdQueries{3};
    std::atomic<int> m_failQueries{10};
    std::atomic<int> m_temperatureQueries{5};
    // Runs the watch when the link has said nothing for a second.
    QBasicTimer m_fallback;
    // Temperature queries the link had left unanswered in a row when the
    // board came back: the rule counts those after.
    std::atomic<int> m_temperatureMissedBefore{0};
};
