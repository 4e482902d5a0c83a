// The process-wide levelled log: one live file, size-based rotation into
// numbered copies, optional echo to standard output. Lines carry their level
// word and no time stamp; nothing is appended to a message.
#pragma once
#include <memory>
#include <string>
#include "qmsdk/Mutex.h"

namespace qmsdk {

class LogImpl;

class Log {
public:
    enum Level { DEBUG = 0, INFOR = 1, WARNING = 2, ERROR = 3 };

    static Log* instance();

    int init(const std::string& directory, const std::string& baseName, int level, int maxSize,
             int maxFiles, bool echo);
    int print(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    int write(int level, const std::string& text);
    int close();

    Log();
    ~Log();

private:
    std::unique_ptr<LogImpl> m_impl;

    static std::unique_ptr<Log> m_instance;
    static Mutex m_instanceMutex;
};

} // namespace qmsdk
