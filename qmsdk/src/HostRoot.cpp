// Path seam between the printer and the simulated machine (see HostRoot.h).
#include "qmsdk/HostRoot.h"
#include <arpa/inet.h>
#include <cstdlib>
#include <mutex>
#include "qmsdk/ErrorPrint.h"

namespace qmsdk {

namespace {

// Trailing slashes are stripped and a root of just "/" means none: "/tmp/sim//" gives "/tmp/sim",
// "///" gives "".
std::string normalisedRoot()
{
    const char* env = std::getenv("ORVANE_ROOT");
    if (!env || !*env)
        return std::string();
    std::string root(env);
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root == "/" ? std::string() : root;
}

// Prepends root + "/bin" once; only the front of PATH is checked, and an unset PATH gets a default
// list first.
void putStubsFirstInPath(const std::string& root)
{
    const std::string bin = root + "/bin";
    const char* old = std::getenv("PATH");
    std::string path = old ? old : "/usr/sbin:/usr/bin:/sbin:/bin";
    if (path.compare(0, bin.size() + 1, bin + ":") == 0)
        return;
    setenv("PATH", (bin + ":" + path).c_str(), 1);
}

} // namespace

// Computed once under call_once, also across threads; later changes to the environment are
// ignored, and PATH is changed at the first call.
const std::string& hostRoot()
{
    static std::once_flag once;
    static std::string root;
    std::call_once(once, [] {
        root = normalisedRoot();
        if (!root.empty())
            putStubsFirstInPath(root);
    });
    return root;
}

bool isSimulatedHost() { return !hostRoot().empty(); }

// With root "/sim": "/etc/x" gives "/sim/etc/x", "/sim/etc/x" and "/sim" stay as they are, "/simx"
// gives "/sim/simx", and relative paths are unchanged.
std::string hostPath(const std::string& fixedPath)
{
    const std::string& root = hostRoot();
    if (root.empty() || fixedPath.empty() || fixedPath[0] != '/')
        return fixedPath;
    if (fixedPath.compare(0, root.size(), root) == 0
        && (fixedPath.size() == root.size() || fixedPath[root.size()] == '/'))
        return fixedPath;
    return root + fixedPath;
}

QString hostPath(const QString& fixedPath)
{
    return QString::fromStdString(hostPath(fixedPath.toStdString()));
}

// Inverse of hostPath with root "/sim": "/sim" gives "/", "/sim/a" gives "/a", while "/simx" and
// "/other" are unchanged.
std::string printerPath(const std::string& hostSidePath)
{
    const std::string& root = hostRoot();
    if (root.empty() || hostSidePath.compare(0, root.size(), root) != 0)
        return hostSidePath;
    if (hostSidePath.size() == root.size())
        return "/";
    if (hostSidePath[root.size()] != '/')
        return hostSidePath;
    return hostSidePath.substr(root.size());
}

QString printerPath(const QString& hostSidePath)
{
    return QString::fromStdString(printerPath(hostSidePath.toStdString()));
}

std::string lanListenAddress()
{
    if (!isSimulatedHost())
        return "0.0.0.0";
    const char* env = std::getenv("ORVANE_LAN_LISTEN");
    if (!env || !*env)
        return "127.0.0.1";
    struct in_addr address;
    if (inet_pton(AF_INET, env, &address) != 1) {
        QMSDK_ERR("ORVANE_LAN_LISTEN is not an address: %s; using 127.0.0.1\n", env);
        return "127.0.0.1";
    }
    return env;
}

bool lanServicesOpen()
{
    struct in_addr address;
    // Open to the network only for a valid IPv4 address whose first octet is not 127, so any
    // loopback address counts as closed.
    return inet_pton(AF_INET, lanListenAddress().c_str(), &address) == 1
           && (ntohl(address.s_addr) >> 24) != 127;
}

} // namespace qmsdk
