// The names of the test process's own threads as the kernel knows them
// (/proc/self/task/*/comm): a worker named with pthread_setname_np is seen
// running, or seen gone once its owner has ended it.
#pragma once
#include <dirent.h>
#include <fstream>
#include <string>

// How many threads of this process carry the name now.
inline int threadsNamed(const std::string& name)
{
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string line;
        if (std::getline(comm, line) && line == name)
            ++count;
    }
    closedir(tasks);
    return count;
}
