// The heaters' owner: the targets the program wants (what a job or the
// operator set last), their compare with the targets the board reports, the
// fault hold that refuses every command that would heat, and the preheat's
// idle auto-off. The hub wires it: its command paths note every target line
// here, and its temperature reports come here.
#pragma once
#include <atomic>
#include <deque>
#include <mutex>
#include <vector>
#include <QObject>
#include <QString>

class Comm;
class Printer;
class QTimer;

class Heaters : public QObject {
    Q_OBJECT
public:
    Heaters(Printer& hub, Comm& comm);

    // The heater (0, 1, 2) and target a command sets (M104/M109/M136,
    // M140/M190/M137); false for any other command. The target is the
    // text's number as it stands ("3000000000", "nan" too): whoever takes it
    // checks it against the heater's range (inRange) before it becomes an
    // int.
    static bool targetOf(const QString& command, int* module, double* target);
    // Whether a heater takes that target: a finite number from absolute
    // zero (anything up to 0 is "off") to its limit.
    static bool inRange(int module, double target);
    // A target as the logs and the news write it (3000000000, not 3e+09).
    static QString targetText(double target);
    // Notes the target a command sets as the wanted one; true when the
    // command must not go: it would heat while a fault holds, or asks a
    // heater for more than its limit (see limitOf). An immediate command's
    // target is the board's at once; a paced line's once the board has run
    // it (see compareTarget).
    bool noteTargets(const QString& command, bool paced);
    // The job's paused head is parked: the board holds none of its lines,
    // each ran or was dropped, and the replay sends them again. The targets
    // the job's lines set are the board's as the program last set them.
    void jobLinesSettled();
    // The highest target a heater (0, 1 extruders, 2 platform) takes.
    static int limitOf(int module);
    // Whether a command sets a target its heater does not take (beyond its
    // limit, or no temperature at all: its heater, target and limit then).
    static bool beyondLimit(const QString& command, int* module, double* target, int* limit);
    // Sets a heater's target (0 extruder, 2 platform) through the hub's
    // immediate path; refused while a fault holds unless it is 0.
    void heat(int module, int temperature);
    // 0 while a fault holds.
    int wantedTarget(int module) const;
    // The target last set, fault or not (the restart watch compares it).
    int lastSetTarget(int module) const;
    bool faultHolds() const { return m_heatFault.load(); }
    // The temperature reports cannot be, too few in a row yet for a fault:
    // idle, a command that would raise a heater's target is refused until a
    // good report ends the doubt (work that runs keeps its own targets).
    void doubtBegins() { m_doubt.store(true); }
    void doubtEnds() { m_doubt.store(false); }
    // A fault begins (an impossible reading, an "Error:" line, no
    // temperature): the heaters are switched off once, as it begins.
    void faultBegins();
    // A good extruder reading; true when it ended a fault (a few in a row).
    bool goodReading();
    // A reading no heater gives that is fit to heat (0 degrees or less):
    // the good readings that end a fault count afresh after it.
    void readingUnfit() { m_goodReadings.store(0); }
    // Sends a heater's target as it stands, at once.
    void sendTarget(int module, int target);
    // A temperature report's target against the wanted one (GUI thread).
    void compareTarget(int module, int reported);
    // A temperature report: a preheated heater at its target starts the
    // auto-off (GUI thread).
    void reportTemperature(int module, int current, int target);

    void setPreheatFlags(int module, int preheating, int heatHold);
    int isPreheating(int module) const;
    void startPreheatTimer(int module, int milliseconds);
    void cancelPreheatTimer(int module);
    // Ends the preheats on the GUI thread (the hub's sig_printerPreheatEnded).
    void endPreheatsLater();
    void setAutoOffIntervals(int extruderMs, int platformMs, int platformMinuteMs);
    // A preheat's hold time ran out: the heater goes off while idle.
    void closeHeater(int module);

private:
    QTimer*& preheatTimer(int module);
    // Whether a command that sets the target of a heater must not go (it
    // logs why and tells the window).
    bool refuses(int module, double target, const QString& command);
    void countTargetReportsAfresh();
    // While the print loop runs: the target the board holds by now, as the
    // lines it has run and the immediate commands set it; false while a
    // paced line that sets it has not run for all the board tells.
    bool boardTargetKnown(int module, int reported, int* target);
    // The paced targets the board's line shows it has run become its
    // targets, in their order (m_pacedMutex held).
    void takeRunTargetsLocked();
    // Out of the print loop the paced targets count as sent (see
    // compareTarget).
    void forgetPacedTargets();
    // The board's targets are the ones last set, none on its way
    // (m_pacedMutex held).
    void pacedTargetsSentLocked();

    Printer& m_hub;
    Comm& m_comm;
    // The targets the program last sent, per heater (0 extruder, 2 platform).
    std::atomic<int> m_sentTarget[3] = {{0}, {0}, {0}};
    // A heater fault holds (see faultHolds); the good readings in a row
    // since the last bad one, and the reports in a row whose target differed
    // from the wanted one, per heater (GUI thread).
    std::atomic<bool> m_heatFault{false};
    std::atomic<bool> m_doubt{false};
    std::atomic<int> m_goodReadings{0};
    int m_targetDiffers[3] = {0, 0, 0};
    std::atomic<int> m_targetReportsPending{0}; // see countTargetReportsAfresh
    // A paced line that set a target: the board holds it once it has
    // started the print line numbered `ranAt` (or a later one). One still on
    // its way as an immediate command set the heater may have run before the
    // command reached the board or after it (beforeCommand).
    struct PacedTarget {
        int module;
        int target;
        qint64 ranAt;
        bool beforeCommand;
    };
    // The board's targets as the print loop's lines and the immediate
    // commands set them in the board's order; the paced ones it has not
    // been seen to run yet, in the order they went; the targets of those
    // that ran with no telling whether before the immediate command or after
    // it (either is the board's); the number of the last numbered paced line
    // (an unnumbered one runs before the next).
    std::mutex m_pacedMutex;
    int m_boardTarget[3] = {0, 0, 0};
    std::deque<PacedTarget> m_paced;
    std::vector<int> m_eitherTarget[3];
    qint64 m_lastNumbered = 0;
    std::atomic<int> m_preheating[3] = {{0}, {0}, {0}};
    std::atomic<int> m_heatHold[3] = {{0}, {0}, {0}};
    QTimer* m_extruderTimer = nullptr;
    QTimer* m_platformTimer = nullptr;
    int m_extruderOffMs = 600000;
    int m_platformOffMs = 900000;
    int m_platformMinuteMs = 60000;
};
