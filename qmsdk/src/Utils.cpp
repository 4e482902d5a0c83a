// String, thread and process helpers of the device library.
#include "qmsdk/Utils.h"

#include <boost/regex.hpp>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/wait.h>

#include "qmsdk/ErrorPrint.h"
#include "qmsdk/HostRoot.h"

namespace qmsdk {
namespace Utils {

namespace {

// The cast keeps chars above 127 from reaching isspace as negative values, which lie outside its
// domain.
bool isBlank(char c) { return isspace(static_cast<unsigned char>(c)) != 0; }

// Flag 0 compares without regard to case; any other flag demands the same byte.
bool sameChar(char a, char b, int flag)
{
    if (a == b)
        return true;
    if (flag != 0)
        return false;
    return tolower(static_cast<unsigned char>(a)) == tolower(static_cast<unsigned char>(b));
}

} // namespace

std::string trimLeft(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return text.substr(i);
}

std::string trimRight(const std::string& text)
{
    size_t n = text.size();
    while (n > 0 && isBlank(text[n - 1]))
        --n;
    return text.substr(0, n);
}

std::string trim(const std::string& text) { return trimLeft(trimRight(text)); }

std::string toUpper(const std::string& text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string toLower(const std::string& text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return out;
}

// Runs of whitespace separate the words and leading blanks are skipped: "  ab  cd" gives "ab" and
// "cd", and an empty text gives an empty list.
std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> list;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
        size_t start = pos;
        while (pos < text.size() && !isBlank(text[pos]))
            ++pos;
        list.push_back(text.substr(start, pos - start));
    }
    return list;
}

std::vector<std::string> regexSplit(const std::string& text, const std::string& expression,
                                    bool keepEmpty)
{
    std::vector<std::string> list;
    // The expression uses Perl syntax; boost::regex throws regex_error when it does not compile.
    const boost::regex re(expression, boost::regex::perl);
    std::string rest = text;
    boost::smatch m;
    while (boost::regex_search(rest, m, re)) {
        // Each piece is the trimmed text before a match, and empty pieces are kept only with
        // keepEmpty. Example: "a, b,,c" split on "," gives a, b, c, or a, b, "", c with keepEmpty.
        std::string piece = trim(m.prefix().str());
        if (!piece.empty() || keepEmpty)
            list.push_back(piece);
        std::string next = m.suffix().str();
        if (m.length(0) == 0) {
            // An empty match would find itself again: step over one character.
            if (next.empty())
                break;
            next = next.substr(1);
        }
        rest = next;
    }
    std::string last = trim(rest);
    if (!last.empty() || keepEmpty)
        list.push_back(last);
    return list;
}

std::string joinPath(const std::string& directory, const std::string& name)
{
    // An empty directory means the working directory, and a "/" is added only between two
    // non-empty parts: ("", "x") gives "./x", ("/a/", "b") gives "/a/b", ("/a", "") gives "/a".
    std::string dir = directory.empty() ? std::string("./") : directory;
    if (dir.back() != '/' && !name.empty())
        dir += "/";
    return dir + name;
}

bool startsWith(const std::string& text, const std::string& prefix, int flag)
{
    // An empty prefix always matches, as an empty suffix does in endsWith; flag works as in
    // sameChar.
    if (prefix.empty())
        return true;
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (!sameChar(text[i], prefix[i], flag))
            return false;
    return true;
}

bool endsWith(const std::string& text, const std::string& suffix, int flag)
{
    if (suffix.empty())
        return true;
    if (text.size() < suffix.size())
        return false;
    const size_t offset = text.size() - suffix.size();
    for (size_t i = 0; i < suffix.size(); ++i)
        if (!sameChar(text[offset + i], suffix[i], flag))
            return false;
    return true;
}

bool isThreadAlive(pthread_t thread)
{
    if (thread == 0)
        return false;
    // Signal 0 sends nothing and only checks that the thread exists. Any error other than ESRCH
    // still counts as alive, and a zero handle counts as none.
    return pthread_kill(thread, 0) != ESRCH;
}

int killAll(const std::string& name)
{
    // Walks the process directories under the host's /proc and sends SIGKILL to each process whose
    // name matches exactly. Returns 0, or the negated errno of a failed opendir or of the last
    // failed kill.
    const std::string procDir = hostPath("/proc");
    DIR* dir = opendir(procDir.c_str());
    if (!dir) {
        int err = errno;
        QMSDK_ERR("Utils: opendir '/proc' error, %s\n", strerror(err));
        return -err;
    }
    int result = 0;
    while (struct dirent* entry = readdir(dir)) {
        // Only process entries: "self" and the other names would give pid 0,
        // and a kill of 0 reaches our whole process group.
        char* end = nullptr;
        long pid = strtol(entry->d_name, &end, 10);
        if (*entry->d_name == '\0' || *end != '\0' || pid <= 0)
            continue;
        const std::string statusPath = procDir + "/" + entry->d_name + "/status";
        FILE* fp = fopen(statusPath.c_str(), "re");
        if (!fp)
            continue;
        char line[4096];
        char word[16] = {0};
        // The first line of status is "Name:" followed by the process name; %*s skips the label
        // and %15s keeps at most 15 characters, so a longer name never matches.
        bool got = fgets(line, sizeof line, fp) && sscanf(line, "%*s%15s", word) == 1;
        fclose(fp);
        if (!got || name != word)
            continue;
        if (kill(static_cast<pid_t>(pid), SIGKILL) < 0) {
            int err = errno;
            QMSDK_ERR("Utils: kill SIGKILL %s error, %s\n", entry->d_name, strerror(err));
            result = -err;
        }
    }
    closedir(dir);
    return result;
}

int system(const std::string& command)
{
    if (command.empty())
        return 0;
    hostRoot(); // the simulated machine's programs come first in PATH
    FILE* fp = popen(command.c_str(), "re");
    if (!fp) {
        QMSDK_ERR("system: popen error, %s\n", strerror(errno));
        return -1;
    }
    char buffer[4096];
    // The command's output is read and discarded so it cannot stall on a full pipe before pclose
    // waits for it.
    while (fread(buffer, 1, sizeof buffer, fp) > 0) {
    }
    int status = pclose(fp);
    if (status < 0) {
        QMSDK_ERR("system: pclose error, %s\n", strerror(errno));
        return -1;
    }
    // Only an exit status of 0 succeeds; any other status, or death by a signal, gives -1, and the
    // exit code is taken from bits 8 to 15 for the log.
    if (status == 0)
        return 0;
    QMSDK_ERR("system: cmd (%s) return status (%d), return value(%d)\n", command.c_str(), status,
              (status >> 8) & 0xff);
    return -1;
}

int createThread(pthread_t* thread, void* (*start)(void*), void* argument, size_t stackSize)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // A rejected stack size is not fatal: the attributes are reset and the thread gets the default
    // stack. The result is pthread_create's error number, 0 on success.
    int err = pthread_attr_setstacksize(&attr, stackSize);
    if (err != 0) {
        QMSDK_ERR("pthread_attr_setstacksize error %d\n", err);
        pthread_attr_destroy(&attr);
        pthread_attr_init(&attr);
    }
    int result = pthread_create(thread, &attr, start, argument);
    pthread_attr_destroy(&attr);
    return result;
}

std::string shellQuote(const std::string& argument)
{
    std::string quoted = "'";
    // Wraps the argument in single quotes, inside which the shell expands nothing. Each quote
    // within becomes '\'' (close, escaped quote, reopen), so it's becomes 'it'\''s'.
    for (char c : argument) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += "'";
    return quoted;
}

} // namespace Utils
} // namespace qmsdk
