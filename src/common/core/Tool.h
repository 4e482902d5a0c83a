// The shell-command runner and a few small tools. Every system program the
// program runs goes through myexec/shellPopen, so on the simulated machine the
// stubs in the root's bin/ answer instead of the host's programs.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include <QString>

// Runs "/bin/sh -c command" and collects its standard output lines (without
// their line breaks). Returns the number of lines, or -1 when the command
// could not be started.
int myexec(const char* command, std::vector<std::string>& lines);

FILE* shellPopen(const char* command, const char* mode);
int shellPclose(FILE* stream);

// Runs "/bin/sh -c command" to its end, its output dropped; true only when it
// exited with status 0 (a command that could not start, or was killed, failed).
bool shellSucceeds(const std::string& command);

// In a child between fork and exec: makes fd (a close-on-exec pipe end) the
// child's descriptor target, for example its standard output. When the
// program started with that descriptor closed, the pipe end may already be
// it; dup2 would then do nothing and exec would close it, so its
// close-on-exec flag is cleared instead. Async-signal-safe.
void childTakeDescriptor(int fd, int target);

// Turns the \xNN escapes that Wi-Fi scan tools print back into text, once,
// where the text comes from the tool; other characters are kept.
QString unescapeHexString(const QString& text);
bool isNumberText(const QString& text);
int64_t check_free_space(const char* path);
int playSound(int kind);

// Quotes one argument for /bin/sh so that no character in it (blank, quote,
// "$(...)", ";") can change what the command line does.
std::string shellQuote(const std::string& argument);
QString shellQuote(const QString& argument);
