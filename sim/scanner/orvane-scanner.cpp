// orvane-scanner: the simulated machine's USB barcode scanner. Plugging it in
// makes the input device the program's start-up probe looks for: the device
// name and event types in the root's sysfs, and <root>/dev/input/eventN as a
// FIFO standing for the evdev node. A scan writes the key events a real
// scanner sends (shift around capitals, press and release, a sync after each,
// Enter at the end) as this machine's struct input_event records.
//
//   orvane-scanner plug N [NAME]    NAME defaults to "Barcode Reader"
//   orvane-scanner scan N CODE      letters, digits; the code ends with Enter
//   orvane-scanner unplug N
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/input.h>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace {

std::string g_root;

int usage()
{
    fprintf(stderr, "usage: orvane-scanner plug N [NAME] | scan N CODE | unplug N\n"
                    "       N is the event device number; ORVANE_ROOT names the simulated machine's root\n");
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

bool writeText(const std::string& path, const std::string& text)
{
    FILE* f = fopen(path.c_str(), "w");
    if (!f)
        return false;
    fputs(text.c_str(), f);
    return fclose(f) == 0;
}

std::string sysDir(const std::string& n) { return g_root + "/sys/class/input/event" + n + "/device"; }
std::string devNode(const std::string& n) { return g_root + "/dev/input/event" + n; }

int plug(const std::string& n, const std::string& name)
{
    const std::string sys = sysDir(n);
    if (!mkdirs(sys + "/capabilities") || !mkdirs(g_root + "/dev/input")) {
        perror("orvane-scanner: mkdir");
        return 1;
    }
    // A keyboard's types: SYN, KEY, MSC, LED, REP.
    const unsigned long types = 1ul << EV_SYN | 1ul << EV_KEY | 1ul << EV_MSC | 1ul << EV_LED | 1ul << EV_REP;
    char hex[32];
    snprintf(hex, sizeof hex, "%lx\n", types);
    if (!writeText(sys + "/name", name + "\n") || !writeText(sys + "/capabilities/ev", hex)) {
        perror("orvane-scanner: sysfs");
        return 1;
    }
    struct stat st;
    if (lstat(devNode(n).c_str(), &st) < 0 && mkfifo(devNode(n).c_str(), 0660) < 0) {
        perror("orvane-scanner: mkfifo");
        return 1;
    }
    return 0;
}

int unplug(const std::string& n)
{
    unlink(devNode(n).c_str());
    unlink((sysDir(n) + "/capabilities/ev").c_str());
    rmdir((sysDir(n) + "/capabilities").c_str());
    unlink((sysDir(n) + "/name").c_str());
    rmdir(sysDir(n).c_str());
    rmdir((g_root + "/sys/class/input/event" + n).c_str());
    return 0;
}

void add(std::vector<input_event>& out, int type, int code, int value)
{
    input_event e;
    memset(&e, 0, sizeof e);
    timeval now;
    gettimeofday(&now, nullptr);
    e.input_event_sec = now.tv_sec;
    e.input_event_usec = now.tv_usec;
    e.type = type;
    e.code = code;
    e.value = value;
    out.push_back(e);
}

void key(std::vector<input_event>& out, int code)
{
    add(out, EV_KEY, code, 1);
    add(out, EV_SYN, SYN_REPORT, 0);
    add(out, EV_KEY, code, 0);
    add(out, EV_SYN, SYN_REPORT, 0);
}

// The key code of a character, 0 for one the scanner has no key for.
int keyCode(char c)
{
    static const char* const rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const int first[] = {KEY_1, KEY_Q, KEY_A, KEY_Z};
    const char lower = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    for (int r = 0; r < 4; ++r) {
        if (const char* at = strchr(rows[r], lower))
            return lower ? first[r] + int(at - rows[r]) : 0;
    }
    if (c == '-')
        return KEY_MINUS;
    if (c == ' ')
        return KEY_SPACE;
    return 0;
}

int scan(const std::string& n, const std::string& code)
{
    std::vector<input_event> events;
    for (char c : code) {
        const int k = keyCode(c);
        if (!k) {
            fprintf(stderr, "orvane-scanner: no key for '%c'\n", c);
            return 2;
        }
        const bool capital = c >= 'A' && c <= 'Z';
        if (capital) {
            add(events, EV_KEY, KEY_LEFTSHIFT, 1);
            add(events, EV_SYN, SYN_REPORT, 0);
        }
        key(events, k);
        if (capital) {
            add(events, EV_KEY, KEY_LEFTSHIFT, 0);
            add(events, EV_SYN, SYN_REPORT, 0);
        }
    }
    key(events, KEY_ENTER);
    // Without a reader the FIFO refuses at once: nobody listens to the scanner.
    const int fd = open(devNode(n).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        perror("orvane-scanner: nobody reads the scanner");
        return 1;
    }
    fcntl(fd, F_SETFL, 0);
    // One record per write, as the kernel hands them out.
    for (const input_event& e : events) {
        if (write(fd, &e, sizeof e) != ssize_t(sizeof e)) {
            perror("orvane-scanner: write");
            close(fd);
            return 1;
        }
    }
    close(fd);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const char* root = getenv("ORVANE_ROOT");
    if (!root || !*root || argc < 3)
        return usage();
    g_root = root;
    const std::string command = argv[1];
    const std::string n = argv[2];
    if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos)
        return usage();
    if (command == "plug")
        return plug(n, argc > 3 ? argv[3] : "Barcode Reader");
    if (command == "unplug" && argc == 3)
        return unplug(n);
    if (command == "scan" && argc == 4)
        return scan(n, argv[3]);
    return usage();
}
