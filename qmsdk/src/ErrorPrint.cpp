// Source-position prefix of the device library's failure lines.
#include "qmsdk/ErrorPrint.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace qmsdk {

void printSourceError(const char* file, int line, const char* format, ...)
{
    const char* shown = file;
    for (const char* p = file; (p = strstr(p, "src/")) != nullptr; ++p)
        if (p == file || p[-1] == '/')
            shown = p;
    // One buffer and one write(2), so lines of concurrent threads do not mix
    // and a freshly forked child can report without stdio's locks.
    char buffer[2048];
    int n = snprintf(buffer, sizeof buffer, "%s[%d]: ", shown, line);
    if (n < 0)
        return;
    if (n < int(sizeof buffer)) {
        va_list args;
        va_start(args, format);
        vsnprintf(buffer + n, sizeof buffer - n, format, args);
        va_end(args);
    }
    size_t len = strnlen(buffer, sizeof buffer);
    ssize_t ignored = write(STDERR_FILENO, buffer, len);
    (void)ignored;
}

} // namespace qmsdk
