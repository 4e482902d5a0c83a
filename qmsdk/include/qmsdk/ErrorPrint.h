// The device library's failure lines on standard error: every line begins
// with the source file's path from "src/" on and the line number, as in
// "src/FileManager.cpp[42]: open file (x) fail: No such file or directory".
#pragma once

namespace qmsdk {

void printSourceError(const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

} // namespace qmsdk

#define QMSDK_ERR(...) ::qmsdk::printSourceError(__FILE__, __LINE__, __VA_ARGS__)
