// The local update server kit: certificates by the openssl program, packages
// by the device library's own archive classes.
#include "UpdatePeer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SimRoot.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/Md5Gen.h"
#include "qmsdk/Tarball.h"

namespace {

bool sh(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

} // namespace

UpdatePeer::UpdatePeer()
{
    char pattern[] = "/tmp/orvane-updpeer-XXXXXX";
    m_dir = mkdtemp(pattern);
    m_ca = m_dir + "/ca.pem";
    const std::string d = m_dir;
    writeFile(d + "/san.cnf", "subjectAltName=DNS:localhost,IP:127.0.0.1\n");
    // Elliptic-curve keys: an RSA key's prime search cost up to a CPU-second
    // at each start, and the updater verifies either kind alike.
    const std::string newkey = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1";
    sh("cd " + d + " && /usr/bin/openssl req -x509" + newkey + " -nodes -days 2 -subj /CN=TestUpdateCA"
       " -keyout ca.key -out ca.pem 2>/dev/null"
       " && /usr/bin/openssl req" + newkey + " -nodes -subj /CN=localhost -keyout server.key -out server.csr"
       " 2>/dev/null && /usr/bin/openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial"
       " -days 2 -extfile san.cnf -out server.pem 2>/dev/null");
    setOffer("{\"ErrorCode\":200,\"SessionID\":\"s1\"}");
}

UpdatePeer::~UpdatePeer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    qmsdk::FileManager::removeDir(m_dir, false);
}

bool UpdatePeer::start(int cutBytes)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    m_pid = fork();
    if (m_pid == 0) {
        // The server ends with the test, and its messages go to a file: a
        // test that aborts must not leave ctest waiting on its output.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(out[1], 1);
        close(out[0]);
        const int log = open((m_dir + "/server.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (log >= 0)
            dup2(log, 2);
        const std::string script = std::string(ORVANE_SOURCE_DIR) + "/sim/updateserver/orvane-updateserver";
        const std::string cut = std::to_string(cutBytes);
        // Debian's interpreter, not a version manager's shim on the PATH
        // (half a CPU-second per start).
        execl("/usr/bin/python3", "python3", script.c_str(), "--port", "0", "--cert",
              (m_dir + "/server.pem").c_str(), "--key", (m_dir + "/server.key").c_str(), "--dir", m_dir.c_str(),
              "--log", (m_dir + "/requests.log").c_str(), "--cut", cut.c_str(), (char*)nullptr);
        _exit(127);
    }
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    char line[64] = {};
    bool ok = fgets(line, sizeof line, in) && sscanf(line, "port %d", &m_port) == 1;
    fclose(in);
    return ok;
}

std::string UpdatePeer::url() const
{
    return "https://localhost:" + std::to_string(m_port);
}

std::vector<std::string> UpdatePeer::requests() const
{
    return readLines(m_dir + "/requests.log");
}

std::string UpdatePeer::addPackage(const std::string& name, const std::map<std::string, std::string>& files,
                                   bool withList)
{
    const std::string stage = m_dir + "/stage-" + name;
    std::string list;
    for (const auto& f : files) {
        const std::string path = stage + "/" + f.first;
        sh("mkdir -p '" + qmsdk::FileManager::dirName(path) + "'");
        writeFile(path, f.second);
        if (path.size() > 3 && path.compare(path.size() - 3, 3, ".sh") == 0)
            chmod(path.c_str(), 0755); // scripts of a package run as they are
        std::string digest;
        qmsdk::Md5Gen::fileDigest(path, digest);
        list += digest + "  " + f.first + "\n";
    }
    if (withList)
        writeFile(stage + "/md5sum.list", list);
    const std::string archive = m_dir + "/" + name;
    qmsdk::Tarball::create(stage, archive);
    qmsdk::FileManager::removeDir(stage, false);
    std::string digest;
    qmsdk::Md5Gen::fileDigest(archive, digest);
    return digest;
}

void UpdatePeer::setOffer(const std::string& json)
{
    writeFile(m_dir + "/offer.json", json);
}

void UpdatePeer::setFeedbackReply(const std::string& json)
{
    writeFile(m_dir + "/feedback.json", json);
}

void UpdatePeer::setSettings(const std::string& json)
{
    writeFile(m_dir + "/settings.json", json);
}

std::string UpdatePeer::packageJson(const std::string& version, const std::string& md5, const std::string& file,
                                    const std::string& description) const
{
    return "{\"Version\":\"" + version + "\",\"MD5\":\"" + md5 + "\",\"URL\":\"" + url() + "/packages/" + file
           + "\",\"BuildTime\":\"2026-01-02 03:04:05\",\"Description\":\"" + description + "\"}";
}
