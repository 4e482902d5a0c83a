// The simulated maker cloud (sim/qmcloud/orvane-qmcloud) for one test: an
// HTTPS server on loopback with a CA and certificate made at start, replies
// queued by the test, models served with Range support, and every request it
// received readable as JSON.
#pragma once
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <json/json.h>

#include "SimRoot.h"

class CloudPeer {
public:
    // certHost: the name the server's certificate is made for.
    explicit CloudPeer(const std::string& certHost = "127.0.0.1")
    {
        char tmpl[] = "/tmp/orvane-test-cloud-XXXXXX";
        m_dir = mkdtemp(tmpl) ? tmpl : "";
        const std::string program = std::string(ORVANE_SOURCE_DIR) + "/sim/qmcloud/orvane-qmcloud";
        m_pid = fork();
        if (m_pid == 0) {
            // The peer ends with the test, and never holds the test's output:
            // a test that aborts must not leave ctest waiting on its pipe.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int log = open((m_dir + "/peer.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (log >= 0) {
                dup2(log, 1);
                dup2(log, 2);
            }
            execl(program.c_str(), program.c_str(), "--dir", m_dir.c_str(), "--cert-host", certHost.c_str(),
                  (char*)nullptr);
            _exit(127);
        }
        // Two keys and a Python start: slow on a loaded machine.
        waitFor([&] { return !readFile(m_dir + "/port").empty(); }, 120000);
        m_port = std::atoi(readFile(m_dir + "/port").c_str());
    }
    ~CloudPeer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (!std::getenv("ORVANE_KEEP_TEST_ROOT") && m_dir.rfind("/tmp/orvane-test-cloud-", 0) == 0)
            (void)std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    bool up() const { return m_port > 0; }
    std::string baseUrl() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/api"; }
    std::string caFile() const { return m_dir + "/ca.pem"; }
    const std::string& dir() const { return m_dir; }

    // The reply of the next status report (oldest queued first).
    void queue(const std::string& json) { put("/queue/" + std::to_string(1000 + m_queued++) + ".json", json); }
    // The reply of the next status report, sent byte for byte (malformed or
    // of the wrong types).
    void queueRaw(const std::string& text) { put("/queue/" + std::to_string(1000 + m_queued++) + ".raw", text); }
    void setRegisterReply(const std::string& json) { writeFile(m_dir + "/register.json", json); }
    // Downloads: {"ignoreRange": true, "cutAfter": N, "endlessModel": true,
    // "trickle": N, "holdTail": N}; a misbehaving cloud: {"nested": N, "endless": true,
    // "silent": true, "unreachableWhenEmpty": true, "silentWhenEmpty": true,
    // "pairQueued": true, "tokenPerReply": true, "lateNextStatus": true} (see sim/qmcloud/README.md).
    void setSettings(const std::string& json) { put("/settings.json", json); }
    void addModel(const std::string& name, const std::string& bytes) { writeFile(m_dir + "/models/" + name, bytes); }

    std::vector<Json::Value> requests() const
    {
        std::vector<Json::Value> out;
        Json::CharReaderBuilder builder;
        for (const std::string& line : readLines(m_dir + "/requests.log")) {
            Json::Value v;
            std::string errors;
            std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
            if (reader->parse(line.data(), line.data() + line.size(), &v, &errors))
                out.push_back(v);
        }
        return out;
    }
    // The requests whose path ends with the suffix.
    std::vector<Json::Value> requestsTo(const std::string& suffix) const
    {
        std::vector<Json::Value> out;
        for (const Json::Value& r : requests()) {
            const std::string p = r["path"].asString();
            if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(r);
        }
        return out;
    }

    // A status request is held late ("lateNextStatus") and not yet recorded.
    bool holdsLateStatus() const { return access((m_dir + "/late").c_str(), F_OK) == 0; }

    // The requests the peer is serving now (read, answered or held in silence).
    int busy() const { return std::atoi(readFile(m_dir + "/busy").c_str()); }

    // True when no request to the peer is waiting to be accepted, read or
    // served: every request that reached it is in its log. The peer logs a
    // request before answering it, so a request the program had on the wire
    // when it stopped may otherwise be logged after the test looked. The
    // client keeps its connection between requests: a request is either in
    // the kernel's queues (the listening socket's backlog, or bytes the peer
    // has not read) or counted by the peer as served (its "busy" file).
    bool idle() const
    {
        const std::string busy = readFile(m_dir + "/busy");
        if (!busy.empty() && std::atoi(busy.c_str()) != 0)
            return false;
        for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
            std::ifstream in(table);
            std::string line;
            std::getline(in, line); // the header
            while (std::getline(in, line)) {
                std::istringstream fields(line);
                std::string slot, local, remote, state, queues;
                if (!(fields >> slot >> local >> remote >> state >> queues))
                    continue;
                const auto portOf = [](const std::string& address) {
                    const size_t colon = address.rfind(':');
                    return colon == std::string::npos ? -1 : std::stoi(address.substr(colon + 1), nullptr, 16);
                };
                const int st = std::stoi(state, nullptr, 16);
                const size_t qcolon = queues.find(':');
                const unsigned long sending = std::stoul(queues.substr(0, qcolon), nullptr, 16);
                const unsigned long unread = qcolon == std::string::npos ? 0 : std::stoul(queues.substr(qcolon + 1), nullptr, 16);
                if (portOf(remote) == m_port && st == 0x01 && sending > 0)
                    return false; // the client's bytes not yet taken by the peer's side
                if (portOf(local) != m_port)
                    continue;
                if (st == 0x0A) { // listening: its receive queue is the accept backlog
                    if (unread > 0)
                        return false;
                } else if (st == 0x03 || st == 0x08) { // half-open, client closed
                    return false;
                } else if (st == 0x01 && unread > 0) { // established, bytes not read by the peer
                    return false;
                }
            }
        }
        return true;
    }

private:
    // Written whole under another name and renamed: the peer, reading while
    // a test writes, sees the old file or the new one, never half of one.
    void put(const std::string& name, const std::string& text)
    {
        const std::string tmp = m_dir + name + ".tmp";
        writeFile(tmp, text);
        ::rename(tmp.c_str(), (m_dir + name).c_str());
    }

    std::string m_dir;
    pid_t m_pid = -1;
    int m_port = 0;
    int m_queued = 0;
};

// Bytes that tell a misplaced or repeated block at once: every 8-byte group
// holds its own offset.
inline std::string patternedBytes(size_t size)
{
    std::string s;
    s.reserve(size);
    for (size_t i = 0; s.size() < size; i += 8) {
        char block[16];
        snprintf(block, sizeof block, "%07zx\n", i);
        s.append(block, 8);
    }
    s.resize(size);
    return s;
}
