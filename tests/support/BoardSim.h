// The motion-board simulator of a test's simulated machine: started as a child
// process on the test's SimRoot, steered through its control socket, and read
// back through its transcript (<root>/var/log/board.log: every line the board
// received, without line ends) and its executed log (board-executed.log: the
// lines it carried out). Stopped by the destructor.
//
// Both readers first ask the simulator to take in everything already written
// to the link ("sync"), so a test that reads them after the program's write
// returned sees that write: no test has to wait for the simulator by time.
#pragma once
#include <memory>
#include <mutex>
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
    // Has the simulator take in every byte written to the link so far; false
    // when it does not answer (not running).
    bool sync() const;
    // Every line the board has received so far.
    std::vector<std::string> transcript() const;
    // Every line the board has carried out so far ("HC N5 G1 X10 ..." for a
    // move that has ended), in the transcript's form.
    std::vector<std::string> executed() const;
    // Every G0/G1 move the board has ended so far, in order, with the
    // filament it laid down (its change of E, negative for a retraction).
    struct Laid {
        std::string frame;
        double mm;
    };
    std::vector<Laid> filament() const;
    // Waits until the board has carried out the given line.
    bool waitExecuted(const std::string& line, int timeoutMs = 120000) const;
    // Waits until the transcript holds a line equal to the given one.
    bool waitForLine(const std::string& line, int timeoutMs = 120000) const;

private:
    // A log the simulator appends to, read on from where the last read
    // ended: a case that waits on a long job's logs reads them every few
    // milliseconds, and reading them whole each time made the wait cost
    // more the longer the job ran.
    struct LogTail {
        std::mutex lock;
        ino_t inode = 0;
        off_t offset = 0;
        std::vector<std::string> lines; // every whole line up to offset
    };
    std::vector<std::string> readLog(const std::string& name, LogTail& tail) const;

    std::string m_root;
    std::vector<std::string> m_args;
    pid_t m_pid = -1;
    std::unique_ptr<LogTail> m_transcript = std::make_unique<LogTail>();
    std::unique_ptr<LogTail> m_executed = std::make_unique<LogTail>();
};
