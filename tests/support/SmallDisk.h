// A small file system for the tests of full disks: a tmpfs of a given size
// mounted over a directory of the test's simulated root. Mounting needs root
// and a private mount namespace, so that nothing of the host's mount table
// changes: a test file that uses it declares a PrivateMounts object at
// namespace scope, which enters a namespace of its own before main() starts
// any thread (once per process: the other files of the executable run in it
// too, which changes nothing for them). Without root the tests skip. ReadOnlyFolder, in the
// same namespace, makes a folder read-only for the tests of failed removals.
#pragma once
#include <QString>
#include <string>
#include <sched.h>
#include <sys/mount.h>

class PrivateMounts {
public:
    PrivateMounts()
    {
        if (!m_ok)
            m_ok = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }
    static bool& ok() { return m_ok; }

private:
    static inline bool m_ok = false;
};

// Mounted for the object's lifetime; declare it after the SimRoot so that it
// is unmounted before the root is removed.
class SmallDisk {
public:
    SmallDisk(const std::string& dir, long kib) : m_dir(dir)
    {
        const std::string options = "size=" + std::to_string(kib) + "k";
        m_mounted = PrivateMounts::ok() && ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_dir.c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    std::string m_dir;
    bool m_mounted = false;
};

// Makes a folder read-only for the scope (root ignores permissions, so by a
// read-only bind mount over it; needs the PrivateMounts namespace).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& dir) : m_dir(dir.toStdString())
    {
        m_ok = ::mount(m_dir.c_str(), m_dir.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (m_ok && ::mount(nullptr, m_dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            release();
    }
    ~ReadOnlyFolder() { release(); }
    bool ok() const { return m_ok; }
    void release()
    {
        if (m_ok)
            ::umount2(m_dir.c_str(), MNT_DETACH);
        m_ok = false;
    }

private:
    std::string m_dir;
    bool m_ok = false;
};
