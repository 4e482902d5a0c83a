// The sysfs GPIO functions of the main board, and the ready line of the motion
// board (GPIO 202) built on them: while the line reads 1 the board cannot take
// another print line. All paths go through the host-root mapping, so on the
// simulated machine the simulator's files under <root>/sys/class/gpio answer.
#pragma once
#include <functional>

// Results: 0 on success, -errno of the failing call, -22 for a bad argument,
// -17 when the pin's file is missing.
int gpioExport(unsigned pin);
int gpioUnexport(unsigned pin);
int gpioSetDirection(unsigned pin, const char* direction);
int gpioSetEdge(unsigned pin, const char* edge);
int gpioSetValue(unsigned pin, unsigned value);
int gpioGetValue(unsigned pin, int* value);
int gpioOpenValue(unsigned pin, int flags);
int gpioCloseFd(int fd);
int gpioReadFd(int fd, int* value);
int gpioWriteFd(int fd, int value);
int gpio_out(unsigned pin, int value);
int gpioIn(unsigned pin);

// The ready line: export, input, falling edge, and an open read-only
// descriptor of its value file (negative on failure).
int initGpio(unsigned pin);
// Waits until the line behind fd reads 0: 0, or -1 when it cannot be read,
// or -2 when stop() holds (tested at each read, before the value is taken:
// a stop wins over a line that reads 0). Without stop, a line held at 1
// holds the caller.
int waitGpioReady(int fd, const std::function<bool()>& stop = {});
// The value most recently read by waitGpioReady.
int gpioLastValue();
