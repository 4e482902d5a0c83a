// Sysfs GPIO access and the ready-line wait. On the printer the value file
// raises POLLPRI on the falling edge; on the simulated machine it is a plain
// file that never does, so the wait re-reads the line every millisecond and
// that re-read alone carries it.
#include "Gpio.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <QDebug>

#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"

namespace {

const char* const kGpioBase = "/sys/class/gpio";
std::atomic<int> g_lastValue{1};

std::string pinPath(unsigned pin, const char* file)
{
    char buf[128];
    if (file)
        snprintf(buf, sizeof buf, "%s/gpio%u/%s", kGpioBase, pin, file);
    else
        snprintf(buf, sizeof buf, "%s/gpio%u", kGpioBase, pin);
    return qmsdk::hostPath(std::string(buf));
}

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// O_TRUNC as a shell redirection would: harmless on sysfs attributes, and it
// keeps the simulated machine's plain files holding exactly the value written.
int writeText(const std::string& path, const char* text, size_t len)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0)
        return -errno;
    const ssize_t n = ::write(fd, text, len);
    const int err = n < 0 ? -errno : 0;
    ::close(fd);
    return err;
}

int writePinNumber(const char* file, unsigned pin, bool reportWriteError)
{
    const std::string path = qmsdk::hostPath(std::string(kGpioBase) + file);
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) {
        const int err = -errno;
        perror(file[1] == 'e' ? "gpio/export" : "gpio/unexport");
        return err;
    }
    char buf[16];
    const int len = snprintf(buf, sizeof buf, "%u", pin);
    const ssize_t n = ::write(fd, buf, size_t(len));
    const int err = n < 0 ? -errno : 0;
    ::close(fd);
    return reportWriteError ? err : 0;
}

} // namespace

int gpioExport(unsigned pin)
{
    if (exists(pinPath(pin, nullptr)))
        return 0;
    return writePinNumber("/export", pin, true);
}

int gpioUnexport(unsigned pin)
{
    if (!exists(pinPath(pin, nullptr)))
        return 0;
    return writePinNumber("/unexport", pin, false);
}

int gpioSetDirection(unsigned pin, const char* direction)
{
    if (!direction || (strcmp(direction, "in") != 0 && strcmp(direction, "out") != 0))
        return -22;
    const std::string path = pinPath(pin, "direction");
    if (!exists(path))
        return -17;
    return writeText(path, direction, strlen(direction));
}

int gpioSetEdge(unsigned pin, const char* edge)
{
    if (!edge || (strcmp(edge, "falling") != 0 && strcmp(edge, "rising") != 0))
        return -22;
    const std::string path = pinPath(pin, "edge");
    if (!exists(path))
        return -17;
    return writeText(path, edge, strlen(edge));
}

int gpioSetValue(unsigned pin, unsigned value)
{
    if (value > 1)
        return -22;
    const std::string path = pinPath(pin, "value");
    if (!exists(path))
        return -17;
    return writeText(path, value ? "1" : "0", 1);
}

int gpioGetValue(unsigned pin, int* value)
{
    const std::string path = pinPath(pin, "value");
    if (!exists(path))
        return -17;
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return -errno;
    const int r = gpioReadFd(fd, value);
    ::close(fd);
    return r;
}

int gpioOpenValue(unsigned pin, int flags)
{
    const int fd = ::open(pinPath(pin, "value").c_str(), flags);
    if (fd < 0) {
        const int err = -errno;
        perror("gpio/fd_open");
        return err;
    }
    return fd;
}

int gpioCloseFd(int fd)
{
    if (fd >= 0)
        ::close(fd);
    return 0;
}

int gpioReadFd(int fd, int* value)
{
    if (!value)
        return -22;
    if (lseek(fd, 0, SEEK_SET) < 0)
        return -errno;
    char c = '1';
    const ssize_t n = ::read(fd, &c, 1);
    if (n < 0)
        return -errno;
    // An empty read is taken as "not ready" rather than as a ready line.
    *value = (n == 1 && c == '0') ? 0 : 1;
    return 0;
}

int gpioWriteFd(int fd, int value)
{
    if (lseek(fd, 0, SEEK_SET) < 0)
        return -errno;
    if (::write(fd, value ? "1" : "0", 1) < 0)
        return -errno;
    return 0;
}

int gpio_out(unsigned pin, int value)
{
    int ret = gpioExport(pin);
    qmsdk::Log::instance()->print(qmsdk::Log::DEBUG, "gpio_out: export of %u: ret = %d", pin, ret);
    ret = gpioSetDirection(pin, "out");
    ret = gpioSetValue(pin, unsigned(value));
    return ret;
}

int gpioIn(unsigned pin)
{
    gpioExport(pin);
    gpioSetDirection(pin, "in");
    int value = 1;
    return (gpioGetValue(pin, &value) == 0 && value == 0) ? 1 : 0;
}

int initGpio(unsigned pin)
{
    gpioExport(pin);
    gpioSetDirection(pin, "in");
    gpioSetEdge(pin, "falling");
    return gpioOpenValue(pin, O_RDONLY);
}

int gpioLastValue() { return g_lastValue.load(); }

int waitGpioReady(int fd, const std::function<bool()>& stop)
{
    int value = 1;
    int r = gpioReadFd(fd, &value);
    for (;;) {
        if (r < 0) {
            qmsdk::Log::instance()->print(3, "pio_read failed: msg (%s)", strerror(-r));
            return -1;
        }
        g_lastValue = value;
        // The stop is looked at before the value: a line asked for after a
        // stop must not go because the line happens to read 0.
        if (stop && stop())
            return -2;
        if (value == 0)
            return 0;
        pollfd p{fd, POLLPRI, 0};
        const int n = poll(&p, 1, 1);
        if (n < 0) {
            qmsdk::Log::instance()->print(3, "poll error:(%s)", strerror(errno));
            return -1;
        }
        if (n == 0) {
            r = gpioReadFd(fd, &value);
            if (r < 0) {
                qmsdk::Log::instance()->print(3, "gpio_read err");
                return -1;
            }
            continue;
        }
        // An event: with POLLPRI the edge came; without it, read afresh.
        r = gpioReadFd(fd, &value);
    }
}
