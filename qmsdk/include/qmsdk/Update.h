// The package installer: unpacks downloaded ".tar.xz" update packages into
// <dest>/<kind>/<version>, checks them against the "md5sum.list" they carry,
// and reports each package and the whole run through callbacks, on a thread
// of its own. A package is unpacked into <dest>/<kind>/temp and put in place
// by one rename, so an interrupted install never leaves a half version under
// its own name.
#pragma once
#include <functional>
#include <pthread.h>
#include <string>
#include <vector>

namespace qmsdk {

enum PackageType { PACKAGE_KERNEL = 0, PACKAGE_CONTROL = 1, PACKAGE_LIBRARY = 2, PACKAGE_SOFTWARE = 3 };

struct UpdatePackageInfo {
    PackageType type = PACKAGE_KERNEL;
    std::string file;     // the .tar.xz archive
    std::string version;  // the directory it is installed as
};

struct UpdateInfo {
    std::string destPath;
    std::vector<UpdatePackageInfo> packageinfos;
};

class Update {
public:
    using StepCallback = std::function<void(PackageType type, int result, const std::string& installedDir)>;
    using FinishCallback = std::function<void(int result)>;

    Update() = default;
    ~Update();
    Update(const Update&) = delete;
    Update& operator=(const Update&) = delete;

    // 0 (started, or nothing to install), or -1.
    int start(const UpdateInfo& info, const StepCallback& step, const FinishCallback& finish);

    // The run itself, also usable without the thread.
    static int installAll(const UpdateInfo& info, const StepCallback& step);
    static int installPackage(const std::string& kindDir, const UpdatePackageInfo& package);
    static const char* kindName(PackageType type);
    // A version that may name a directory: digits, letters, '.', '-', '_',
    // not starting with '.'.
    static bool isSafeVersion(const std::string& version);

private:
    static void* updateThread(void* self);
    void stopThread();

    pthread_t m_thread = 0;
    UpdateInfo m_info;
    StepCallback m_step;
    FinishCallback m_finish;
};

} // namespace qmsdk
