// The simulated machine's side of the local command service (see
// MachineActions.h): file copies and removals inside the root, and programs
// that the root itself holds (the camera daemon) started without a shell.
#include "MachineActions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Scans left to right, building the current word. inWord tells an empty quoted word ('' adds one)
// from no word at all. For example, cp -f '/a b' "/c" gives cp, -f, /a b and /c. words and
// background are reset first.
bool splitCommandLine(const std::string& line, std::vector<std::string>& words, bool& background,
                      std::string& error)
{
    words.clear();
    background = false;
    std::string word;
    bool inWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '\'') {
            const size_t end = line.find('\'', i + 1);
            if (end == std::string::npos) {
                error = "open quote";
                return false;
            }
            word += line.substr(i + 1, end - i - 1);
            inWord = true;
            i = end;
        } else if (c == '"') {
            // Inside double quotes a backslash escapes only ", \, $ and `. Before any other
            // character it stays in the word, so "a\b" gives a\b. An unescaped $ or ` is refused
            // rather than kept unexpanded.
            size_t j = i + 1;
            for (; j < line.size() && line[j] != '"'; ++j) {
                if (line[j] == '\\' && j + 1 < line.size() && strchr("\"\\$`", line[j + 1]))
                    ++j;
                else if (line[j] == '$' || line[j] == '`') {
                    error = "expansion in quotes";
                    return false;
                }
                word += line[j];
            }
            if (j >= line.size()) {
                error = "open quote";
                return false;
            }
            inWord = true;
            i = j;
        } else if (c == '\\') {
            if (i + 1 >= line.size()) {
                error = "trailing backslash";
                return false;
            }
            word += line[++i];
            inWord = true;
        } else if (strchr(";|<>$`()*?&\n\r", c)) {
            // "&" counts only as its own word followed by nothing but blanks, as in "/usr/bin/x
            // &". Both "x&" and "& y" fall through to the error.
            if (c == '&' && !inWord && line.find_first_not_of(" \t", i + 1) == std::string::npos) {
                background = true;
                break;
            }
            error = std::string("shell syntax '") + c + "'";
            return false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return true;
}

bool mapIntoRoot(const std::string& root, const std::string& path, std::string& out)
{
    if (path.empty() || path[0] != '/')
        return false;
    // Walks each component between slashes, including the empty ones from "//" or a trailing "/",
    // and refuses one that is exactly ".."; "..." or "a.." pass.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        start = end + 1;
    }
    // A path already starting with root plus "/" is kept, so mapping twice changes nothing. With
    // root /r, /data/x becomes /r/data/x and /r/data/x stays as it is.
    out = path.compare(0, root.size() + 1, root + "/") == 0 ? path : root + path;
    return true;
}

namespace {

bool copyFile(const std::string& from, const std::string& to, std::string& error)
{
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = from + ": " + strerror(errno);
        return false;
    }
    // Copies into a temporary beside the target and renames it over the target only when every
    // read, write and close succeeded. The target therefore holds either its old content or the
    // whole new file, and the temporary is removed on failure.
    const std::string tmp = to + ".cp-tmp";
    const int out = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        error = to + ": " + strerror(errno);
        close(in);
        return false;
    }
    char buffer[65536];
    ssize_t n;
    bool ok = true;
    while ((n = read(in, buffer, sizeof buffer)) > 0)
        ok = ok && write(out, buffer, size_t(n)) == n;
    ok = ok && n == 0;
    close(in);
    ok = close(out) == 0 && ok;
    if (!ok || rename(tmp.c_str(), to.c_str()) != 0) {
        unlink(tmp.c_str());
        error = to + ": copy failed";
        return false;
    }
    return true;
}

// nftw callback. With FTW_DEPTH each entry comes after its contents, so remove() deletes the files
// and then the emptied directories.
int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

std::string startProgram(const std::string& root, const std::string& program, const std::vector<std::string>& words)
{
    struct stat st;
    // program is the mapped path and must be an executable regular file. words[0] keeps the
    // machine's own path and is passed unchanged as argv[0].
    if (stat(program.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(program.c_str(), X_OK) != 0)
        return "failed: " + words[0] + " is not a program of the machine";
    const pid_t pid = fork();
    if (pid < 0)
        return std::string("failed: fork: ") + strerror(errno);
    if (pid == 0) {
        // The machine's programs end with the service that started them.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        setenv("ORVANE_ROOT", root.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& w : words)
            argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return "started " + words[0] + " (pid " + std::to_string(pid) + ")";
}

} // namespace

std::string actOnCommand(const std::string& root, const std::string& line)
{
    std::vector<std::string> words;
    bool background = false;
    std::string error;
    if (!splitCommandLine(line, words, background, error))
        return "not carried out: " + error;
    if (words.empty())
        return std::string();
    const std::string& name = words[0];
    // "-f" words are dropped wherever they stand; exactly two paths must remain, and both must map
    // into the root.
    if (name == "cp") {
        std::vector<std::string> operands;
        for (size_t i = 1; i < words.size(); ++i)
            if (words[i] != "-f")
                operands.push_back(words[i]);
        std::string from, to;
        if (operands.size() != 2 || !mapIntoRoot(root, operands[0], from) || !mapIntoRoot(root, operands[1], to))
            return "failed: cp takes two paths of the machine";
        if (!copyFile(from, to, error))
            return "failed: cp " + error;
        return "copied " + operands[0] + " to " + operands[1];
    }
    if (name == "rm") {
        std::string done;
        for (size_t i = 1; i < words.size(); ++i) {
            if (words[i] == "-f" || words[i] == "-r" || words[i] == "-rf" || words[i] == "-fr")
                continue;
            std::string path;
            // A path that maps to the root itself ("/") is refused. Other paths, single files or
            // whole trees, are removed without following symbolic links.
            if (!mapIntoRoot(root, words[i], path) || path == root + "/")
                return "failed: rm takes paths of the machine";
            nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
            done += (done.empty() ? "removed " : ", ") + words[i];
        }
        return done;
    }
    // Any other absolute first word names a program inside the root, so /usr/bin/x starts
    // <root>/usr/bin/x. Relative names are only recorded.
    if (name[0] == '/') {
        std::string program;
        if (!mapIntoRoot(root, name, program))
            return "failed: " + name + " lies outside the machine";
        return startProgram(root, program, words);
    }
    return std::string();
}
