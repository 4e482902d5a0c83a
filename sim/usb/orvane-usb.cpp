// orvane-usb: the simulated machine's USB port. A USB disk is a directory of
// the host; plugging it in makes its device files appear under the root's
// /dev, records which directory the device holds (<root>/run/usb/NAME, read
// by the mount stub) and sends the kernel's uevents for the disk and its
// partition to every event listener under <root>/run/uevent/.
//
//   orvane-usb plug NAME DIR   NAME: sdX (a disk without partitions) or sdXN
//   orvane-usb unplug NAME
//   orvane-usb change NAME
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <regex>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const kDevicePath = "/devices/platform/soc/ehci/usb1/1-1/1-1:1.0/host0/target0:0:0/0:0:0:0/block/";

std::string g_root;

int usage()
{
    fprintf(stderr, "usage: orvane-usb plug NAME DIR | unplug NAME | change NAME\n"
                    "       NAME is sdX or sdXN; ORVANE_ROOT names the simulated machine's root\n");
    return 2;
}

bool mkdirs(const std::string& path)
{
    for (size_t pos = 1; pos != std::string::npos;) {
        pos = path.find('/', pos + 1);
        const std::string part = path.substr(0, pos);
        if (mkdir(part.c_str(), 0755) < 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// A FIFO stands for the device node: it is a "system file" as a real block
// device is, and nothing of the host's is behind it.
void makeDeviceNode(const std::string& name)
{
    const std::string path = g_root + "/dev/" + name;
    struct stat st;
    if (lstat(path.c_str(), &st) < 0)
        mkfifo(path.c_str(), 0660);
}

std::string ueventFor(const std::string& action, const std::string& name)
{
    const std::string disk = name.substr(0, 3);
    const bool partition = name.size() > 3;
    const std::string devpath = std::string(kDevicePath) + disk + (partition ? "/" + name : "");
    std::string msg = action + "@" + devpath;
    msg.push_back('\0');
    const std::vector<std::string> fields = {"ACTION=" + action, "DEVPATH=" + devpath, "SUBSYSTEM=block",
                                             "DEVNAME=" + name,
                                             std::string("DEVTYPE=") + (partition ? "partition" : "disk"),
                                             "SEQNUM=1"};
    for (const std::string& f : fields) {
        msg += f;
        msg.push_back('\0');
    }
    return msg;
}

// Every listener gets every event, as with the kernel's multicast group; the
// name of a listener that is gone is removed.
int broadcast(const std::string& message)
{
    const std::string dir = g_root + "/run/uevent";
    DIR* d = opendir(dir.c_str());
    if (!d)
        return 0;
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        closedir(d);
        return -1;
    }
    int sent = 0;
    while (struct dirent* e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string path = dir + "/" + e->d_name;
        struct sockaddr_un addr;
        memset(&addr, 0, sizeof addr);
        addr.sun_family = AF_UNIX;
        if (path.size() >= sizeof addr.sun_path)
            continue;
        strcpy(addr.sun_path, path.c_str());
        if (sendto(fd, message.data(), message.size(), 0, reinterpret_cast<struct sockaddr*>(&addr),
                   sizeof addr)
            == ssize_t(message.size()))
            ++sent;
        else if (errno == ECONNREFUSED)
            unlink(path.c_str());
    }
    close(fd);
    closedir(d);
    return sent;
}

} // namespace

int main(int argc, char** argv)
{
    const char* root = getenv("ORVANE_ROOT");
    if (!root || !*root || argc < 3)
        return usage();
    g_root = root;
    const std::string command = argv[1];
    const std::string name = argv[2];
    if (!std::regex_match(name, std::regex("sd[a-z][0-9]*")))
        return usage();
    const std::string disk = name.substr(0, 3);
    const std::string mapping = g_root + "/run/usb/" + name;

    if (command == "plug") {
        if (argc < 4)
            return usage();
        char dir[PATH_MAX];
        struct stat st;
        if (!realpath(argv[3], dir) || stat(dir, &st) < 0 || !S_ISDIR(st.st_mode)) {
            fprintf(stderr, "orvane-usb: %s is not a directory\n", argv[3]);
            return 1;
        }
        if (!mkdirs(g_root + "/run/usb") || !mkdirs(g_root + "/dev")) {
            perror("orvane-usb: mkdir");
            return 1;
        }
        unlink(mapping.c_str());
        if (symlink(dir, mapping.c_str()) < 0) {
            perror("orvane-usb: symlink");
            return 1;
        }
        makeDeviceNode(disk);
        makeDeviceNode(name);
        broadcast(ueventFor("add", disk));
        if (name != disk)
            broadcast(ueventFor("add", name));
        return 0;
    }
    if (command == "unplug") {
        unlink(mapping.c_str());
        unlink((g_root + "/dev/" + name).c_str());
        unlink((g_root + "/dev/" + disk).c_str());
        if (name != disk)
            broadcast(ueventFor("remove", name));
        broadcast(ueventFor("remove", disk));
        return 0;
    }
    if (command == "change") {
        broadcast(ueventFor("change", name));
        return 0;
    }
    return usage();
}
