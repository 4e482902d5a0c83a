// The motion-board simulator of a test's simulated machine: started as a child
// process on the test's SimRoot, steered through its control socket, and read
// back through its transcript (<root>/var/log/board.log: every line the board
// received, without line ends). Stopped by the destructor.
#pragma once
#include <string>
#include <vector>
#include <sys/types.h>

class SimRoot;

class BoardSim {
public:
    // extraArgs are passed to orvane-boardsim after "--root ROOT"
    // (for example {"--time-scale", "0"}).
    explicit BoardSim(const SimRoot& root, std::vector<std::string> extraArgs = {});
    ~BoardSim();
    BoardSim(const BoardSim&) = delete;
    BoardSim& operator=(const BoardSim&) = delete;

    // Starts the simulator and waits until its link exists; false on failure.
    bool start();
    void stop();
    bool running() const { return m_pid > 0; }

    // One control command ("silent on", "ready hold", "state" ...); returns the
    // simulator's answer line ("ok ..." or "error ...").
    std::string control(const std::string& command) const;
    // Every line the board has received so far.
    std::vector<std::string> transcript() const;
    // Waits until the transcript holds a line equal to the given one.
    bool waitForLine(const std::string& line, int timeoutMs = 5000) const;

private:
    std::string m_root;
    std::vector<std::string> m_args;
    pid_t m_pid = -1;
};
