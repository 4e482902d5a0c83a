// Small helpers the rest of the device library stands on: byte-string
// trimming, splitting and affix tests, a thread-liveness test, kill-by-name,
// a quiet shell runner and a thread starter with a chosen stack size.
#pragma once
#include <pthread.h>
#include <string>
#include <vector>

namespace qmsdk {
namespace Utils {

std::string trimLeft(const std::string& text);
std::string trimRight(const std::string& text);
std::string trim(const std::string& text);
std::string toUpper(const std::string& text);
std::string toLower(const std::string& text);

// Runs of non-blank characters; a text ending in blanks yields a last empty
// element (the /proc/mounts and MD5 list readers rely on the first fields only).
std::vector<std::string> split(const std::string& text);
// Pieces between matches of a Perl-syntax expression, each trimmed; empty
// pieces only when keepEmpty.
std::vector<std::string> regexSplit(const std::string& text, const std::string& expression,
                                    bool keepEmpty);
std::string joinPath(const std::string& directory, const std::string& name);

// Affix tests. Flag 0 compares letters without regard to case; any other flag
// compares bytes exactly.
bool startsWith(const std::string& text, const std::string& prefix, int flag = 0);
bool endsWith(const std::string& text, const std::string& suffix, int flag = 0);

bool isThreadAlive(pthread_t thread);
// SIGKILL to every process of that (kernel-kept, 15 characters) name, as
// listed under the machine's /proc. 0, or the last kill's negated errno.
int killAll(const std::string& name);
// Runs a shell command, throws its output away; 0 when it exited with 0, else -1.
int system(const std::string& command);
// One argument for /bin/sh, single-quoted so that no character in it can
// change what the command line does.
std::string shellQuote(const std::string& argument);
int createThread(pthread_t* thread, void* (*start)(void*), void* argument, size_t stackSize);

} // namespace Utils
} // namespace qmsdk
