// Machine model of the simulated motion-control board (see Board.h and
// README.md for the reply layouts). Positions are in mm, feeds in mm/min,
// times in simulated seconds unless a name says real.
#include "Board.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

const double kAmbient = 25.0;
// Cooling rates in degrees per simulated second (the heating rates are
// settings).
const double kCoolRate[3] = {1.0, 1.0, 0.3};
// Where a stuck-on heater's climb ends (its fuse, or what melts first).
const double kHottest = 500.0;
const double kHomeSpeedXY = 50.0; // mm/s
const double kHomeSpeedZ = 10.0;  // mm/s

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// Value of the word with the given key letter, if present.
bool word(const std::vector<std::string>& ws, char key, double& value)
{
    for (size_t i = 1; i < ws.size(); ++i) {
        if (!ws[i].empty() && (ws[i][0] == key || ws[i][0] == key + ('a' - 'A'))) {
            value = std::atof(ws[i].c_str() + 1);
            return true;
        }
    }
    return false;
}

// The highest target a heater takes: a line asking more (or a number that is
// none: "nan", "1e999") sets nothing, as a board's own parser refuses it.
const double kHighestTarget = 500.0;

// Value of the word read as a finite number within [lowest, highest] before
// it is converted: a word out of that range counts as not given.
bool wordIn(const std::vector<std::string>& ws, char key, double lowest, double highest, int& value)
{
    double v = 0;
    if (!word(ws, key, v) || !std::isfinite(v) || v < lowest || v > highest)
        return false;
    value = int(v);
    return true;
}

bool hasKey(const std::vector<std::string>& ws, char key)
{
    double v;
    return word(ws, key, v);
}

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

} // namespace

bool Board::isQuery(const std::string& code)
{
    static const char* const codes[] = {"M901", "M128", "M38", "M105", "M134", "M170",
                                        "M39",  "M121", "M120", "M122", "M114"};
    for (const char* c : codes)
        if (code == c)
            return true;
    return false;
}

namespace {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...)
{
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

} // namespace

Board::Board(const BoardSettings& settings) : m_set(settings) {}

int Board::reportedReading(int h) const
{
    double reading = m_temp[h];
    const double amplitude = m_set.noiseAmplitude[h];
    if (amplitude > 0 && m_set.noisePeriod[h] > 0) {
        const long long half = static_cast<long long>(m_simClock / m_set.noisePeriod[h]);
        reading += half % 2 == 0 ? amplitude : -amplitude;
    }
    return int(std::lround(reading));
}

double Board::bedHeight(double x, double y) const
{
    return m_set.probeOffset + m_set.tiltX * x + m_set.tiltY * y;
}

void Board::setCurrentTemperature(int heater, double value)
{
    if (heater >= 0 && heater < 3)
        m_temp[heater] = value;
}

bool Board::receive(const std::string& rawLine, std::string& reply)
{
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
        line.pop_back();
    bool immediate;
    if (line.compare(0, 3, "CX ") == 0)
        immediate = true;
    else if (line.compare(0, 3, "HC ") == 0)
        immediate = false;
    else
        return false; // not a frame of the line protocol: ignored

    // One "HC " frame may carry several commands, each ended by "\r\n" on the
    // wire; main.cpp splits at line feeds, so a frame is one command here.
    std::string body = line.substr(3);
    long long lineNo = -1;
    std::vector<std::string> ws = words(body);
    if (ws.empty())
        return false;
    if ((ws[0][0] == 'N' || ws[0][0] == 'n') && ws[0].size() > 1) {
        lineNo = std::atoll(ws[0].c_str() + 1);
        size_t at = body.find(ws[0]) + ws[0].size();
        body = body.substr(at);
        ws.erase(ws.begin());
        if (ws.empty())
            return false;
    }
    const std::string code = upper(ws[0]);
    if (immediate && isQuery(code)) {
        reply = answer(code);
        return !reply.empty();
    }
    if (code == "M112") {
        stopMotion();
        executedNow(line);
        return false;
    }
    if (immediate && code[0] == 'M' && code != "M18") {
        execute(body, lineNo, true);
        executedNow(line);
        return false;
    }
    if (!immediate)
        ++m_pacedTaken;
    m_queue.push_back({body, lineNo, line});
    advance(0); // lines that take no time run at once
    return false;
}

bool Board::bufferFull() const { return m_queue.size() >= m_set.bufferLines; }

double Board::nextEventIn() const
{
    if (m_moving) {
        if (m_set.timeScale <= 0)
            return 0;
        return std::max(0.0, (m_move.duration - m_move.elapsed) / m_set.timeScale);
    }
    return -1;
}

void Board::tick(double realSeconds)
{
    const double sim = m_set.timeScale <= 0 ? 1e9 : realSeconds * m_set.timeScale;
    m_simClock += m_set.timeScale <= 0 ? realSeconds : sim;
    heaters(m_set.timeScale <= 0 ? 1e9 : sim);
    advance(sim);
}

void Board::heaters(double simSeconds)
{
    for (int h = 0; h < 3; ++h) {
        const double goal = m_target[h] > 0 ? m_target[h] : kAmbient;
        if (h == 1 && m_target[h] <= 0) {
            m_temp[h] = 0; // the second extruder is not fitted: it reads 0
            continue;
        }
        if (m_set.heaterRunaway[h] >= 0 && m_target[h] > 0) {
            m_temp[h] = std::min(kHottest, m_temp[h] + m_set.heaterRunaway[h] * simSeconds);
            continue;
        }
        if (m_set.heaterLoss[h] >= 0 && m_target[h] > 0) {
            if (m_temp[h] > kAmbient)
                m_temp[h] = std::max(kAmbient, m_temp[h] - m_set.heaterLoss[h] * simSeconds);
            continue;
        }
        if (m_set.overshoot > 0 && m_target[h] > 0) {
            overshootHeater(h, goal, simSeconds);
            continue;
        }
        m_settling[h] = false;
        if (m_temp[h] < goal)
            m_temp[h] = std::min(goal, m_temp[h] + m_set.heatRate[h] * simSeconds);
        else if (m_temp[h] > goal)
            m_temp[h] = std::max(goal, m_temp[h] - kCoolRate[h] * simSeconds);
    }
}

void Board::overshootHeater(int h, double goal, double simSeconds)
{
    const double kSettleRate = 0.1; // degrees per simulated second
    if (m_temp[h] < goal) {
        m_settling[h] = false;
        m_temp[h] += m_set.heatRate[h] * simSeconds;
        if (m_temp[h] >= goal) {
            m_temp[h] = goal + m_set.overshoot;
            m_settling[h] = true;
            m_overshootTold[h] = false;
        }
    } else if (m_temp[h] > goal) {
        // The overshoot lasts until a temperature answer has shown it: at a
        // test's time scale its settling takes a fraction of a poll's wait on
        // a loaded machine, where a real heater's takes many polls.
        if (m_settling[h] && !m_overshootTold[h])
            return;
        const double rate = m_settling[h] ? kSettleRate : kCoolRate[h];
        m_temp[h] = std::max(goal, m_temp[h] - rate * simSeconds);
        if (m_temp[h] <= goal)
            m_settling[h] = false;
    }
}

void Board::advance(double simSeconds)
{
    double budget = simSeconds;
    if (m_set.timeScale <= 0)
        budget = 1e18;
    for (;;) {
        if (m_moving) {
            const double left = m_move.duration - m_move.elapsed;
            if (left > budget) {
                m_move.elapsed += budget;
                return;
            }
            budget -= left;
            std::copy(m_move.to, m_move.to + 4, m_pos);
            m_moving = false;
            executedNow(m_move.frame);
            if (m_move.extrusion)
                m_laid.emplace_back(m_move.frame, m_move.to[3] - m_move.from[3]);
            if (m_move.homing) {
                m_homing = false;
                for (int i = 0; i < 3; ++i)
                    m_homed[i] = m_homed[i] || m_move.homes[i];
            }
        }
        if (m_queue.empty())
            return;
        Pending next = m_queue.front();
        m_queue.pop_front();
        startLine(next);
    }
}

void Board::startLine(const Pending& line)
{
    const long long lineNo = line.lineNo;
    if (lineNo >= 0 && m_set.restartLine > 0 && lineNo >= m_set.restartLine) {
        // A restart of its own as the line starts: the line and everything
        // held after it are lost with the rest of the board's state.
        m_set.restartLine = 0;
        powerCut();
        return;
    }
    if (lineNo >= 0) {
        m_currentLine = lineNo;
        if (m_set.runoutLine > 0 && lineNo >= m_set.runoutLine) {
            m_runout = true;
            m_runoutAt = lineNo;
            m_set.runoutLine = 0;
        }
    }
    const std::vector<std::string> code = words(line.code);
    if (!code.empty() && upper(code[0]) == "G28") {
        char at[96];
        snprintf(at, sizeof at, "X:%.2f Y:%.2f Z:%.2f homed:", m_pos[0], m_pos[1], m_pos[2]);
        m_homings.emplace_back(line.frame, at + homedAxes());
    }
    execute(line.code, lineNo, false);
    if (m_moving)
        m_move.frame = line.frame; // reported when the move ends
    else
        executedNow(line.frame);
}

std::vector<std::string> Board::takeExecuted()
{
    std::vector<std::string> out;
    out.swap(m_executed);
    return out;
}

std::vector<std::string> Board::takeReports()
{
    std::vector<std::string> out;
    out.swap(m_reports);
    return out;
}

std::vector<std::pair<std::string, double>> Board::takeLaid()
{
    std::vector<std::pair<std::string, double>> out;
    out.swap(m_laid);
    return out;
}

std::vector<std::pair<std::string, std::string>> Board::takeHomings()
{
    std::vector<std::pair<std::string, std::string>> out;
    out.swap(m_homings);
    return out;
}

void Board::powerCut()
{
    stopMotion();
    std::fill(m_pos, m_pos + 4, 0.0);
    m_e1 = 0;
    m_relative = false;
    m_relativeE = false;
    m_feed = 3000;
    m_speedFactor = 1.0;
    m_tool = 0;
    m_probeOn = false;
    m_jogMode = false;
    std::fill(m_homed, m_homed + 3, false);
    m_currentLine = 0;
    m_pacedTaken = 0;
    std::fill(m_target, m_target + 3, 0);
    // What the board's firmware says first when it comes up.
    m_reports.push_back("start");
    // The restart stands in the executed log where it happened.
    executedNow("start");
}

void Board::currentPosition(double out[4]) const
{
    if (!m_moving || m_move.duration <= 0) {
        std::copy(m_pos, m_pos + 4, out);
        return;
    }
    const double f = std::min(1.0, m_move.elapsed / m_move.duration);
    for (int i = 0; i < 4; ++i)
        out[i] = m_move.from[i] + (m_move.to[i] - m_move.from[i]) * f;
}

void Board::stopMotion()
{
    currentPosition(m_pos);
    // A move cut short has laid the filament of the part it ran.
    if (m_moving && m_move.extrusion)
        m_laid.emplace_back(m_move.frame, m_pos[3] - m_move.from[3]);
    // A homing stopped part-way has not found its axes' ends.
    if (m_moving && m_move.homing)
        for (int i = 0; i < 3; ++i)
            m_homed[i] = m_homed[i] && !m_move.homes[i];
    m_moving = false;
    m_homing = false;
    m_queue.clear();
}

void Board::execute(const std::string& body, long long lineNo, bool immediate)
{
    const std::vector<std::string> ws = words(body);
    if (ws.empty())
        return;
    const std::string code = upper(ws[0]);
    double v = 0;
    auto tool = [&](int dflt) {
        double t;
        return word(ws, 'T', t) ? int(t) : dflt;
    };

    if (executeJogCode(code, ws))
        return;
    if (code == "G0" || code == "G1" || code == "G3" || code == "G28" || code == "G4") {
        startMotion(body);
    } else if (code == "G92") {
        const char keys[4] = {'X', 'Y', 'Z', 'E'};
        bool any = false;
        for (int i = 0; i < 4; ++i)
            if (word(ws, keys[i], v)) {
                m_pos[i] = v;
                any = true;
            }
        if (!any)
            std::fill(m_pos, m_pos + 4, 0.0);
    } else if (code == "G90") {
        m_relative = false;
    } else if (code == "G91") {
        m_relative = true;
    } else if (code == "M82") {
        m_relativeE = false;
    } else if (code == "M83") {
        m_relativeE = true;
    } else if (code == "M104" || code == "M109" || code == "M136") {
        int t = 0;
        if (wordIn(ws, 'S', 0, kHighestTarget, t))
            m_target[tool(m_tool) == 1 ? 1 : 0] = t;
    } else if (code == "M140" || code == "M190" || code == "M137") {
        int t = 0;
        if (wordIn(ws, 'S', 0, kHighestTarget, t))
            m_target[2] = t;
    } else if (code == "M106") {
        int fan = 255;
        if (!hasKey(ws, 'S') || wordIn(ws, 'S', 0, 1e6, fan))
            m_printFan = fan;
    } else if (code == "M107") {
        m_printFan = 0;
    } else if (code == "M40") {
        // The print fan in percent of full speed (M106 takes 0..255).
        if (word(ws, 'S', v))
            m_printFan = int(std::min(std::max(v, 0.0), 100.0) * 255 / 100);
    } else if (code == "M42" || code == "M651") {
        m_boxFan = 1;
    } else if (code == "M43" || code == "M652") {
        m_boxFan = 0;
    } else if (code == "M144") {
        m_light = 0;
    } else if (code == "M145") {
        m_light = 1;
    } else if (code == "M146") {
        int bright = 0;
        if (wordIn(ws, 'S', -1e6, 1e6, bright))
            m_brightness = bright;
    } else if (code == "M44") {
        if (word(ws, 'R', v) && v > 0)
            m_speedFactor = v;
    } else if (code == "M108") {
        m_tool = tool(m_tool) == 1 ? 1 : 0;
    } else if (code == "M141") {
        m_probeOn = true;
    } else if (code == "M142") {
        m_probeOn = false;
    } else if (code == "M36") {
        m_zOffset += 0.05;
    } else if (code == "M37") {
        m_zOffset -= 0.05;
    } else if (code == "M50") {
        int on = 0;
        if (wordIn(ws, 'S', -1e6, 1e6, on))
            m_powerLossSwitch = on;
    } else if (code == "M129" || code == "M130") {
        m_powerKey = false;
    }
    // Every other code (M18, M25, M133, M301, M888 ...) is
    // taken without effect on the model; the transcript keeps it.
    (void)lineNo;
    (void)immediate;
}

void Board::startMotion(const std::string& body)
{
    const std::vector<std::string> ws = words(body);
    const std::string code = upper(ws[0]);
    Move mv;
    std::copy(m_pos, m_pos + 4, mv.from);
    std::copy(m_pos, m_pos + 4, mv.to);
    double v;
    if (code == "G4") {
        mv.duration = word(ws, 'P', v) ? v / 1000.0 : (word(ws, 'S', v) ? v : 0);
    } else if (code == "G28") {
        const bool x = hasKey(ws, 'X'), y = hasKey(ws, 'Y'), z = hasKey(ws, 'Z');
        const bool all = !x && !y && !z;
        double t = 0;
        if (all || x) {
            mv.to[0] = 0;
            t = std::max(t, std::fabs(mv.from[0]) / kHomeSpeedXY);
        }
        if (all || y) {
            mv.to[1] = 0;
            t = std::max(t, std::fabs(mv.from[1]) / kHomeSpeedXY);
        }
        if (all || z) {
            mv.to[2] = 0;
            t = std::max(t, std::fabs(mv.from[2]) / kHomeSpeedZ);
        }
        mv.duration = t + 0.5;
        mv.homing = true;
        mv.homes[0] = all || x;
        mv.homes[1] = all || y;
        mv.homes[2] = all || z;
        m_homing = true;
    } else if (code == "G3") {
        jogTarget(ws, mv.to);
        if (word(ws, 'F', v) && v > 0)
            m_feed = v;
        const double dx = mv.to[0] - mv.from[0], dy = mv.to[1] - mv.from[1], dz = mv.to[2] - mv.from[2];
        mv.duration = std::sqrt(dx * dx + dy * dy + dz * dz) / (m_feed / 60.0) / m_speedFactor;
    } else {
        const char keys[4] = {'X', 'Y', 'Z', 'E'};
        for (int i = 0; i < 4; ++i) {
            const bool relative = m_relative || (i == 3 && m_relativeE);
            if (word(ws, keys[i], v))
                mv.to[i] = relative ? mv.from[i] + v : v;
        }
        mv.extrusion = code == "G0" || code == "G1";
        if (word(ws, 'F', v) && v > 0)
            m_feed = v;
        // The probe stops a downward Z move where it touches the bed.
        if (m_probeOn && !m_set.probeDead && mv.to[2] < mv.from[2]) {
            const double trigger = bedHeight(mv.to[0], mv.to[1]);
            if (mv.from[2] >= trigger && mv.to[2] < trigger)
                mv.to[2] = trigger;
        }
        const double dx = mv.to[0] - mv.from[0], dy = mv.to[1] - mv.from[1],
                     dz = mv.to[2] - mv.from[2], de = mv.to[3] - mv.from[3];
        double dist = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (dist == 0)
            dist = std::fabs(de);
        mv.duration = dist / (m_feed / 60.0) / m_speedFactor;
    }
    if (m_tool == 1) {
        // E of the second tool is kept apart; the model moves one E axis.
        m_e1 += mv.to[3] - mv.from[3];
    }
    m_move = mv;
    m_moving = true;
    if (m_set.timeScale <= 0)
        m_move.elapsed = m_move.duration;
}

std::string Board::answer(const std::string& code)
{
    if (m_set.timeScale <= 0)
        heaters(1e9); // instant machine: targets are reached before any answer
    const char* tf;
    if (code == "M105") {
        std::string fault = m_set.tempFault;
        // A fault that lasts a number of answers is the truth again after them.
        if (!fault.empty() && m_set.tempFaultCount > 0 && --m_set.tempFaultCount == 0)
            m_set.tempFault.clear();
        if (fault.empty() && !m_set.flicker.empty()) {
            const int cycle = m_set.flickerBad + m_set.flickerGood;
            if (m_set.flickerAnswers++ % cycle < m_set.flickerBad)
                fault = m_set.flicker;
        }
        if (fault == "none")
            return std::string();
        if (fault == "error")
            return "Error:Thermal Runaway";
        if (!fault.empty())
            return format("M105 T0:%s/%d T1:%d/%d B:%d/%d", fault.c_str(), m_target[0],
                          int(std::lround(m_temp[1])), m_target[1], int(std::lround(m_temp[2])), m_target[2]);
        for (bool& told : m_overshootTold)
            told = true;
        return format("M105 T0:%d/%d T1:%d/%d B:%d/%d", reportedReading(0), m_target[0], reportedReading(1),
                      m_target[1], reportedReading(2), m_target[2]);
    }
    if (code == "M128")
        return std::string("M128 Shutdown: ") + (m_powerKey ? "T" : "F");
    if (code == "M134") {
        tf = m_runout ? "F" : "T";
        return format("M134 Filament: Sensor:1 State:%s Line:%lld", tf, m_runoutAt);
    }
    if (code == "M170") {
        return format("M170 Fan state: Box:%d Light:%d Bright:%d Head:%d Power:%d Print:%d Speed:%d",
                      m_boxFan, m_light, m_brightness, m_headFan, m_powerLossSwitch, m_printFan,
                      int(std::lround(m_speedFactor * 100)));
    }
    if (code == "M121")
        return std::string("M121 Moving: ") + (m_moving ? "T" : "F");
    if (code == "M120")
        return std::string("M120 Buffer: ") + (m_moving || !m_queue.empty() ? "F" : "E")
               + format(" Got:%lld", m_pacedTaken);
    if (code == "M122")
        return std::string("M122 Homing: ") + (m_homing ? "F" : "T");
    double p[4];
    currentPosition(p);
    const double e0 = m_tool == 1 ? 0 : p[3];
    if (code == "M114") {
        return format("M114 Pos: X:%.2f A:%.2f Y:%.2f Z:%.2f E:%.4f B:%.4f", p[0], p[0], p[1], p[2],
                      e0, m_e1);
    }
    if (code == "M38") {
        // The board stops where it is, drops the lines it still holds and
        // reports the line it was executing with the position it stopped at.
        stopMotion();
        return format("M38 Pause: N:%lld F:%d X:%.2f A:%.2f Y:%.2f Z:%.2f E:%.4f B:%.4f",
                      m_currentLine, int(std::lround(m_feed)), p[0], p[0], p[1], p[2], e0, m_e1);
    }
    if (code == "M39") {
        return format("M39 Line: N:%lld F:%d T:%d B:%d E:%.4f", m_currentLine,
                      int(std::lround(m_speedFactor * 100)), int(std::lround(m_temp[0])),
                      int(std::lround(m_temp[2])), e0);
    }
    if (code == "M901")
        return "M901 Version: " + m_set.version + " Board: simulator";
    return std::string();
}

std::string Board::state() const
{
    double p[4];
    currentPosition(p);
    return format("X:%.3f Y:%.3f Z:%.3f E:%.4f line:%lld queued:%zu moving:%d homing:%d probe:%d "
                  "T0:%.1f/%d B:%.1f/%d fan:%d box:%d light:%d bright:%d speed:%.2f runout:%d "
                  "zoffset:%.2f tool:%d jog:%d volume:%.2f,%.2f,%.2f homed:%s",
                  p[0], p[1], p[2], p[3], m_currentLine, m_queue.size(), m_moving ? 1 : 0,
                  m_homing ? 1 : 0, m_probeOn ? 1 : 0, m_temp[0], m_target[0], m_temp[2],
                  m_target[2], m_printFan, m_boxFan, m_light, m_brightness, m_speedFactor,
                  m_runout ? 1 : 0, m_zOffset, m_tool, m_jogMode ? 1 : 0, m_volume[0], m_volume[1],
                  m_volume[2], homedAxes().c_str());
}

std::string Board::homedAxes() const
{
    std::string out;
    const char names[3] = {'X', 'Y', 'Z'};
    for (int i = 0; i < 3; ++i)
        if (m_homed[i])
            out += names[i];
    return out.empty() ? "-" : out;
}

// ---- Manual operation: jog mode, build volume, straight jogs ---------------
//
// The machine screens jog with "G3 <axis><d> F<f>", which this board takes as
// a straight move of that axis (not an arc): by d in relative positioning
// (G91), towards d in absolute positioning (G90). A jog never leaves the build
// volume last set by "M127 X<half> Y<half> Z<height>" (X and Y run from -half
// to +half about the bed centre, Z from 0 to the height): the "No Fixed" jog
// aims at the far end (X350, Z-605 ...) and the board ends it at the limit
// unless an M112 stops it first.

bool Board::executeJogCode(const std::string& code, const std::vector<std::string>& ws)
{
    if (code == "M34" || code == "M35") {
        m_jogMode = code == "M34";
        return true;
    }
    if (code == "M127") {
        const char keys[3] = {'X', 'Y', 'Z'};
        double v;
        for (int i = 0; i < 3; ++i)
            if (word(ws, keys[i], v) && v > 0)
                m_volume[i] = v;
        return true;
    }
    return false;
}

void Board::jogTarget(const std::vector<std::string>& ws, double to[4]) const
{
    const char keys[3] = {'X', 'Y', 'Z'};
    const double low[3] = {-m_volume[0], -m_volume[1], 0.0};
    const double high[3] = {m_volume[0], m_volume[1], m_volume[2]};
    double v;
    for (int i = 0; i < 3; ++i) {
        if (!word(ws, keys[i], v))
            continue;
        const double target = m_relative ? m_pos[i] + v : v;
        // A jog that starts outside the volume (after a G92) may still run
        // back towards it, never further out.
        const double lo = std::min(low[i], m_pos[i]), hi = std::max(high[i], m_pos[i]);
        to[i] = std::max(lo, std::min(hi, target));
    }
}
