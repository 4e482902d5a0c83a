// The simulated motion-control board's machine model: what it does with each
// received line, how its motion, heaters, probe and sensors move with time,
// and what it answers to each query code. It knows nothing of ptys, files or
// sockets; main.cpp feeds it lines and clock ticks and carries its answers.
#pragma once
#include <deque>
#include <string>
#include <utility>
#include <vector>

struct BoardSettings {
    double timeScale = 1.0;       // simulated seconds per real second; 0 = everything instant
    unsigned bufferLines = 8;     // "HC " lines the board holds before it raises the ready line
    double probeOffset = 0.8;     // trigger height of the probe at the bed centre, mm
    double tiltX = 0.0;           // bed slope along X, mm per mm
    double tiltY = 0.0;           // bed slope along Y, mm per mm
    bool probeDead = false;       // the probe never triggers
    long long runoutLine = 0;     // filament runs out when this print line starts (0: never)
    long long restartLine = 0;    // the board restarts by itself when this print line starts (0: never)
    double overshoot = 0.0;       // degrees a heater overshoots its target by (0: none)
    // What the M105 answers report instead of the truth: "" (the truth),
    // "none" (no answer), "error" (the board's "Error:" line instead of the
    // answer), or a text the extruder reading shows ("nan", "inf", "-300" ...).
    std::string tempFault;
    int tempFaultCount = 0;       // M105 answers the fault lasts for (0: until it is switched off)
    // A flickering sensor: the M105 answers lie as tempFault would (a text
    // the extruder reading shows) for flickerBad answers, then tell the truth
    // for flickerGood, over and over ("" : no flicker).
    std::string flicker;
    int flickerBad = 0;
    int flickerGood = 0;
    long long flickerAnswers = 0; // M105 answers given since the flicker was set
    // Heating rates in degrees per simulated second (extruder, second
    // extruder, platform): a weak heater is a slow one.
    double heatRate[3] = {3.0, 3.0, 0.8};
    // A heater that lost its hold (a broken heater cartridge, a loose
    // connector): while its target stands it gives no heat and cools at this
    // many degrees per simulated second toward the room (0: it stands where
    // it is); below 0 the heater works.
    double heaterLoss[3] = {-1.0, -1.0, -1.0};
    // A stuck-on heater (a welded relay, a shorted driver): while its target
    // stands it heats at this many degrees per simulated second whatever the
    // target, past it; below 0 the heater works.
    double heaterRunaway[3] = {-1.0, -1.0, -1.0};
    // A noisy sensor: the M105 answers report the reading this many degrees
    // above it, then as many below, each for noisePeriod simulated seconds,
    // over and over (0: no noise).
    double noiseAmplitude[3] = {0.0, 0.0, 0.0};
    double noisePeriod[3] = {1.0, 1.0, 1.0};
    std::string version = "VC2.1.0";
};

class Board {
public:
    explicit Board(const BoardSettings& settings);

    BoardSettings& settings() { return m_set; }
    // Whether the code ("M105") is one of the queries that get an answer.
    static bool isQuery(const std::string& code);

    // One received line without its line end. Returns true and fills reply
    // (without line end) when the line is a query that gets an answer.
    bool receive(const std::string& line, std::string& reply);
    // Advances the machine by the given real time.
    void tick(double realSeconds);

    // The ready line as the board would drive it (1 while its buffer is full).
    bool bufferFull() const;
    // Earliest real time (s) after which something changes by itself; < 0 for none.
    double nextEventIn() const;

    double bedHeight(double x, double y) const;
    void setCurrentTemperature(int heater, double value);
    void pressPowerKey() { m_powerKey = true; }
    void setFilamentOk() { m_runout = false; m_runoutAt = 0; }
    // The filament runs out now, at the line the board started last.
    void setFilamentOut() { m_runout = true; m_runoutAt = m_currentLine; }
    std::string state() const;
    // Frames ("HC ..." / "CX ...", as received) the board has carried out
    // since the last call, oldest first: a motion line once its move has
    // ended, any other line when it ran. Lines dropped by M112 or a pause
    // never appear.
    std::vector<std::string> takeExecuted();
    // The moves (G0/G1) that have ended since the last call, each with the
    // filament it laid down (its change of E; negative for a retraction); a
    // move cut short (M112, the M38 pause, a restart) with the part it laid.
    std::vector<std::pair<std::string, double>> takeLaid();
    // The G28s that have started since the last call, each with where the
    // head stood and which axes were homed as it started ("X:.. Y:.. Z:..
    // homed:..", as in `state`): what a homing dragged across.
    std::vector<std::pair<std::string, std::string>> takeHomings();
    // The board paused by itself (an M38 nobody asked: it stopped and
    // dropped what it held) and says so: the executed log shows its report
    // there, between the lines that ran before and after it.
    void pausedItself(const std::string& report) { executedNow(report); }
    // Lines the board says without being asked (its start report after a
    // restart), oldest first, since the last call.
    std::vector<std::string> takeReports();
    // The board restarts after its power was cut: motion and held lines are
    // gone, positions read 0, absolute positioning and extrusion, tool 0,
    // the default feed, heaters off. As a real board does when it starts, it
    // then says so on the link: "start" (see takeReports).
    void powerCut();

private:
    struct Move {
        double from[4];
        double to[4];
        double duration = 0; // simulated seconds
        double elapsed = 0;
        bool homing = false;
        bool homes[3] = {false, false, false}; // the axes this homing homes
        long long lineNo = -1;
        std::string frame; // the received frame, reported when the move ends
        bool extrusion = false; // a G0/G1 move: its E change is reported as laid
    };

    void execute(const std::string& code, long long lineNo, bool immediate);
    struct Pending { std::string code; long long lineNo; std::string frame; };
    void startLine(const Pending& line);
    void executedNow(const std::string& frame) { m_executed.push_back(frame); }
    void startMotion(const std::string& code);
    void advance(double simSeconds);
    void heaters(double simSeconds);
    // A heater that has just reached its target from below overshoots it and
    // settles back slowly, as a real one under its controller does.
    void overshootHeater(int heater, double goal, double simSeconds);
    void currentPosition(double out[4]) const;
    void stopMotion();
    // The manual-operation codes (end of Board.cpp): the jog mode pair, the
    // build volume that bounds a jog, and the straight jog itself.
    bool executeJogCode(const std::string& code, const std::vector<std::string>& ws);
    void jogTarget(const std::vector<std::string>& ws, double to[4]) const;
    std::string answer(const std::string& code);

    BoardSettings m_set;
    std::deque<Pending> m_queue;
    bool m_moving = false;
    Move m_move;

    double m_pos[4] = {0, 0, 0, 0}; // X Y Z E of the active tool, at the end of the last move
    double m_e1 = 0;                // E position of the second tool
    bool m_relative = false;        // G91: every axis relative
    bool m_relativeE = false;       // M83: E relative under G90 too (M82 ends it)
    double m_feed = 3000;           // mm/min
    double m_speedFactor = 1.0;     // M44 R
    int m_tool = 0;
    bool m_probeOn = false;
    bool m_homing = false;
    // Axes (X, Y, Z) homed since the board started: a G28 that ran to its
    // end homes its axes; a restart forgets them, and a homing cut short
    // leaves the axes it was homing unknown.
    bool m_homed[3] = {false, false, false};
    std::string homedAxes() const;
    double m_temp[3] = {25, 0, 25};
    int m_target[3] = {0, 0, 0};
    // Simulated seconds since the board started: the sensor's noise follows it.
    double m_simClock = 0;
    // The reading an M105 answer shows of a heater (its noise included).
    int reportedReading(int heater) const;
    bool m_settling[3] = {false, false, false}; // above the target after an overshoot
    bool m_overshootTold[3] = {false, false, false}; // an M105 answer has shown the overshoot
    int m_printFan = 0;
    int m_boxFan = 0;
    int m_light = 0;
    int m_brightness = 255;
    int m_headFan = 1;
    bool m_powerKey = false;
    bool m_runout = false;
    long long m_runoutAt = 0;
    long long m_currentLine = 0;    // N of the print line most recently started
    // "HC " lines taken into the buffer since the board came up (the M120
    // answer's count): a line a hung board dropped was never taken.
    long long m_pacedTaken = 0;
    double m_zOffset = 0;
    int m_powerLossSwitch = 0;
    bool m_jogMode = false;                        // between M34 and M35
    double m_volume[3] = {177.5, 177.5, 600.0};    // M127: X and Y half-travel, Z travel
    std::vector<std::string> m_executed;
    std::vector<std::pair<std::string, double>> m_laid;
    std::vector<std::pair<std::string, std::string>> m_homings;
    std::vector<std::string> m_reports;
};
