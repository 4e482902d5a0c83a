// Temporary simulated-machine roots for tests.
#include "SimRoot.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

// A root is removed only when it lies under the "/tmp/orvane-test-" prefix and
// ORVANE_KEEP_TEST_ROOT is unset, so setting that variable keeps every root for a look afterwards.
bool removable(const std::string& root)
{
    return !std::getenv("ORVANE_KEEP_TEST_ROOT") && root.rfind("/tmp/orvane-test-", 0) == 0;
}

void removeTree(const std::string& root)
{
    // Errors are swallowed, so removing a root that is already gone, as both the destructor and
    // the exit handler may do, throws nothing.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

// Copies the build's laid-out root: directories and links as they are, small
// files copied (the tests write into them), the large ones (the installed
// program) linked, since nothing writes to them.
void cloneTree(const std::filesystem::path& from, const std::filesystem::path& to)
{
    namespace fs = std::filesystem;
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path target = to / it->path().lexically_relative(from);
        // symlink_status does not follow links, so a link is copied as a link even when it points
        // at a directory.
        const fs::file_status st = it->symlink_status();
        if (fs::is_symlink(st)) {
            fs::copy_symlink(it->path(), target);
        } else if (fs::is_directory(st)) {
            fs::create_directories(target);
        } else {
            std::error_code ec;
            // Files under 1 MiB are copied; larger ones are hard-linked, and the comma expression
            // copies them too when the link fails and sets ec (for example across file systems).
            if (fs::file_size(it->path()) < (1u << 20) || (fs::create_hard_link(it->path(), target, ec), ec))
                fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing);
        }
    }
}

// Singletons created after the root (the configuration store saves itself
// when destroyed at exit) may write into it once more after the test body:
// a handler registered before them runs after their destructors and removes
// what they left.
std::vector<std::string>& rootsToRemoveAtExit()
{
    // The list is allocated and never freed, so it outlives the static destructors, and the
    // handler registered with it at the first root runs after the destructors of singletons made
    // later.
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
    // mkdtemp fills the Xs in place, so tmpl then holds the created directory's name.
    char tmpl[] = "/tmp/orvane-test-XXXXXX";
    if (!mkdtemp(tmpl))
        throw std::runtime_error("mkdtemp failed");
    m_root = tmpl;
    try {
        cloneTree(ORVANE_TEST_ROOT, m_root);
    } catch (const std::filesystem::filesystem_error& e) {
        throw std::runtime_error(std::string("copying the laid-out test root failed: ") + e.what());
    }
    // The value is overwritten, so the newest SimRoot is the one named in ORVANE_ROOT.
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

std::vector<std::string> SimRoot::commandsSince(size_t from) const
{
    const std::vector<std::string> all = commands();
    // A mark past the end gives an empty list; with 5 lines and from = 3, the last 2 lines come
    // back.
    return from < all.size() ? std::vector<std::string>(all.begin() + long(from), all.end())
                             : std::vector<std::string>();
}

std::string SimRoot::logs() const
{
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code form makes a missing /data/log give an empty string rather than throw.
    for (const auto& entry : std::filesystem::directory_iterator(path("/data/log"), ec))
        if (entry.is_regular_file())
            names.push_back(entry.path().string());
    // Directory order is unspecified, so the paths are sorted to make the joined text repeatable.
    std::sort(names.begin(), names.end());
    std::string all;
    for (const std::string& name : names)
        all += readFile(name);
    return all;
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

std::string jobOfPrintLines(int lines)
{
    std::string text = "G90\n";
    // With lines = 4 the job is G90, then moves to X10, X11 and X10, four lines in all; the
    // alternating X makes each line a move.
    for (int k = 2; k <= lines; ++k)
        text += "G1 X" + std::to_string(10 + k % 2) + " Y10 F3000\n";
    return text;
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
    const auto begin = std::chrono::steady_clock::now();
    const auto end = begin + std::chrono::milliseconds(timeoutMs);
    for (auto now = begin; now < end; now = std::chrono::steady_clock::now()) {
        // The first look comes before any sleep, so a state already reached returns at once.
        if (pred())
            return true;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - begin).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(waitStepMs(waited, 5)));
    }
    // One look after the deadline, so a state reached during the last sleep still counts.
    return pred();
}
