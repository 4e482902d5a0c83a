// Temporary simulated-machine roots for tests.
#include "SimRoot.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

bool removable(const std::string& root)
{
    return !std::getenv("ORVANE_KEEP_TEST_ROOT") && root.rfind("/tmp/orvane-test-", 0) == 0;
}

void removeTree(const std::string& root)
{
    const std::string cmd = "rm -rf '" + root + "'";
    (void)std::system(cmd.c_str());
}

// Singletons created after the root (the configuration store saves itself
// when destroyed at exit) may write into it once more after the test body:
// a handler registered before them runs after their destructors and removes
// what they left.
std::vector<std::string>& rootsToRemoveAtExit()
{
    static std::vector<std::string>* roots = [] {
        auto* list = new std::vector<std::string>();
        std::atexit([] {
            for (const std::string& root : rootsToRemoveAtExit())
                removeTree(root);
        });
        return list;
    }();
    return *roots;
}

} // namespace

SimRoot::SimRoot()
{
    char tmpl[] = "/tmp/orvane-test-XXXXXX";
    if (!mkdtemp(tmpl))
        throw std::runtime_error("mkdtemp failed");
    m_root = tmpl;
    const std::string cmd = std::string(ORVANE_SOURCE_DIR) + "/sim/mkroot '" + m_root + "' '"
                            + ORVANE_BINARY_DIR + "' >/dev/null";
    if (std::system(cmd.c_str()) != 0)
        throw std::runtime_error("sim/mkroot failed");
    setenv("ORVANE_ROOT", m_root.c_str(), 1);
    if (removable(m_root))
        rootsToRemoveAtExit().push_back(m_root);
}

SimRoot::~SimRoot()
{
    if (removable(m_root))
        removeTree(m_root);
}

std::vector<std::string> SimRoot::commands() const
{
    return readLines(path("/var/log/commands.log"));
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool waitFor(const std::function<bool()>& pred, int timeoutMs)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}
