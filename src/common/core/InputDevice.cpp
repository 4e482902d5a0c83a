// Event types of an input device: the ioctl on the printer, the sysfs
// capabilities file beside the simulated FIFO.
#include "InputDevice.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include "qmsdk/HostRoot.h"

long inputDeviceEventTypes(int fd, const QString& fixedDevicePath)
{
    unsigned char bits[4] = {0, 0, 0, 0};
    if (ioctl(fd, EVIOCGBIT(0, sizeof(bits)), bits) >= 0)
        return long(bits[0]) | long(bits[1]) << 8 | long(bits[2]) << 16 | long(bits[3]) << 24;
    const int error = errno;
    struct stat st;
    // Only a FIFO is the simulated device; a real file that refuses the
    // ioctl is no input device.
    if (fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode))
        return -error;
    const QString name = QFileInfo(fixedDevicePath).fileName();
    QFile caps(qmsdk::hostPath(QStringLiteral("/sys/class/input/") + name + QStringLiteral("/device/capabilities/ev")));
    if (!caps.open(QIODevice::ReadOnly))
        return -ENOTTY;
    bool ok = false;
    const long mask = QString::fromLatin1(caps.readLine()).trimmed().toLong(&ok, 16);
    return ok ? (mask & 0xffffffffL) : -ENOTTY;
}
