// The simulated root a fuzz target works in: the caller's ORVANE_ROOT, or a
// temporary one of the run's own, removed at exit. Call it before anything
// maps a path (the mapping is read once per process).
#pragma once
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "Tool.h"

inline void useFuzzRoot(const char* name)
{
    static std::string own;
    if (getenv("ORVANE_ROOT"))
        return;
    std::string tmpl = std::string("/tmp/orvane-fuzz-") + name + "-XXXXXX";
    if (!mkdtemp(&tmpl[0]))
        abort();
    own = tmpl;
    setenv("ORVANE_ROOT", own.c_str(), 1);
    atexit([] { (void)std::system(("rm -rf " + shellQuote(own)).c_str()); });
}
