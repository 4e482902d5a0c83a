// A simulated root that lives until the test process ends, for tests whose
// singletons (the configuration store saves itself when destroyed at exit)
// still write into the root after the test body: taken before the first
// singleton, it is destroyed after them, so nothing is left behind in /tmp.
#pragma once
#include "SimRoot.h"

inline SimRoot& processSimRoot()
{
    static SimRoot root;
    return root;
}
