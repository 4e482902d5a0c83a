// The simulated machine's local command service for one test, playing the
// machine (--act): it records every command line in the root's commands log
// and carries out the machine's own ones, so the camera daemon's start line
// starts the simulated daemon and picture copies land as files. Start it
// inside the test's private network (the service's UDP port and the daemon's
// HTTP port are fixed); the daemon it started ends with it.
#pragma once
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "LocalCommand.h"
#include "SimRoot.h"

class MachineCommandService {
public:
    explicit MachineCommandService(const SimRoot& root) : m_root(root)
    {
        const std::string program = std::string(ORVANE_BINARY_DIR) + "/sim/cmdservice/orvane-cmdservice";
        m_pid = fork();
        if (m_pid == 0) {
            execl(program.c_str(), program.c_str(), "--root", root.root().c_str(), "--act", (char*)nullptr);
            _exit(127);
        }
    }
    ~MachineCommandService()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    MachineCommandService(const MachineCommandService&) = delete;
    MachineCommandService& operator=(const MachineCommandService&) = delete;

    // True once the service records what it is sent.
    bool waitUp()
    {
        return m_pid > 0 && waitFor([&] {
                   sendLocalUdpMessage("true", 0);
                   for (const std::string& line : m_root.commands())
                       if (line == "localcmd: true")
                           return true;
                   return false;
               });
    }

private:
    const SimRoot& m_root;
    pid_t m_pid = -1;
};
