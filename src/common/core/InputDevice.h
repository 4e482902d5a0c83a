// The seam to the kernel's input event devices (/dev/input/eventN), used by
// the barcode scanner reader. On the printer a device is an evdev character
// device and answers the EVIOCGBIT ioctl; on the simulated machine it is a
// FIFO under the root (fed by sim/scanner) and the event types come from the
// same sysfs file the kernel offers, ".../eventN/device/capabilities/ev".
// Records are the running machine's struct input_event, so the same code
// reads a 32-bit board (16-byte records) and a 64-bit machine (24 bytes).
#pragma once
#include <QString>
#include <linux/input.h>

using InputEventRecord = struct input_event;

// The event-type bit mask of an open input device (bit 1: EV_KEY), or minus
// errno when it cannot be read.
long inputDeviceEventTypes(int fd, const QString& fixedDevicePath);
