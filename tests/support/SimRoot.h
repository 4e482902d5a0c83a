// A fresh root of the simulated machine for one test process: a temporary
// directory laid out as sim/mkroot lays it out (a copy of the root the build
// made with it) and named in ORVANE_ROOT. Create it before
// anything maps a path (the mapping is read once per process); CTest runs
// every test case in a process of its own.
#pragma once
#include <string>
#include <vector>
#include <functional>

class SimRoot {
public:
    SimRoot();
    ~SimRoot();
    SimRoot(const SimRoot&) = delete;
    SimRoot& operator=(const SimRoot&) = delete;

    const std::string& root() const { return m_root; }
    // "/data/log" -> "<root>/data/log"
    std::string path(const std::string& fixedPath) const { return m_root + fixedPath; }
    // The lines the stubs recorded in <root>/var/log/commands.log.
    std::vector<std::string> commands() const;
    // Those recorded after the first `from` lines (a mark taken earlier).
    std::vector<std::string> commandsSince(size_t from) const;
    // Every log file the program wrote under <root>/data/log, one after another.
    std::string logs() const;

private:
    std::string m_root;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
// A job of the given number of print lines (short moves, each numbered as
// the print loop numbers lines): a resume record's line up to that number
// lies within it.
std::string jobOfPrintLines(int lines);
std::vector<std::string> readLines(const std::string& path);
// Polls until pred() holds or the time runs out; returns the last pred().
bool waitFor(const std::function<bool()>& pred, int timeoutMs = 120000);
// The pause between two looks of a wait that began `waitedMs` ago: `firstMs`
// at first, then a tenth of the time waited, up to 10 ms. A state that comes
// quickly is seen as quickly as before, and a long wait (a job, a heater, a
// board's hang) no longer looks two hundred times a second, each look a
// round trip to the board simulator or a read of a growing log, while being
// seen late by a tenth of its time at most.
inline int waitStepMs(long long waitedMs, int firstMs)
{
    const long long step = waitedMs / 10 < 10 ? waitedMs / 10 : 10;
    return int(step > firstMs ? step : firstMs);
}
