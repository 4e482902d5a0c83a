// Runner of child programs for the network manager (wpa_supplicant, udhcpc,
// hostapd...): fork and execvp, a wait without limit or with a time-out after
// which the child is killed, and a report of how the child ended.
//
// Only children started here are ever collected here: SIGCHLD is passed on to
// whatever handler was installed before, and the reaper looks at the pids in
// its own table only, so popen, the shell runner and QProcess keep the exit
// statuses of their children.
#pragma once
#include <atomic>
#include <map>
#include <vector>
#include <memory>
#include <string>
#include <pthread.h>
#include <signal.h>
#include "qmsdk/Mutex.h"

namespace qmsdk {

class ProcessManager {
public:
    static ProcessManager* instance();

    // Throws std::runtime_error when the signal handlers cannot be installed.
    ProcessManager();
    ~ProcessManager();
    ProcessManager(const ProcessManager&) = delete;
    ProcessManager& operator=(const ProcessManager&) = delete;

    // argv: null-terminated, argv[0] the program name. timeoutMs 0 waits
    // without limit. 0 when the child ended by itself (whatever its exit
    // code), -62 when it was killed at the time-out, -22 for an empty
    // command, a negated errno when it could not be forked.
    int start(const std::string& command, char* const argv[], int timeoutMs);

    void procWaitStatus(int pid, const std::string& command, int status);
    void addChild(int pid, const std::string& command);
    int reapChild(int pid);

private:
    struct Child {
        std::string command;
        bool collected = false; // the reaper took it; status holds its wait status
        int status = 0;
    };

    static void onSignal(int signo, siginfo_t* info, void* context);
    static void* reaperThread(void* self);
    int collect(int pid, const std::string& command, int& status);

    std::map<int, Child> m_children;
    Mutex m_mutex;
    int m_wakePipe[2] = {-1, -1};
    pthread_t m_reaper = 0;

    static std::unique_ptr<ProcessManager> m_instance;
    static Mutex m_instanceMutex;
};

} // namespace qmsdk
