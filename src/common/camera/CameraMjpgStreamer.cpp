// Camera daemon control and snapshots (see CameraMjpgStreamer.h). Paths are
// kept as on the printer ("/data/...") because the command service, which
// runs the copies, reads them that way; in-process file work maps them.
#include "CameraMjpgStreamer.h"

#include <pthread.h>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <QDateTime>
#include <QDebug>
#include <QMutexLocker>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Config.h"
#include "LocalCommand.h"
#include "Printer.h"
#include "Tool.h"
#include "Utils.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

qmsdk::Log* logger() { return qmsdk::Log::instance(); }
Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }

const char* const kPicsDir = "/data/pics";
const char* const kJpegDir = "/data/camera/jpeg";
const char* const kShotDir = "/data/camera/jpeg/shot";
const int kMaxShots = 100;
const char* const kWorkDir = "/data/camera/jpegVideo";
const char* const kVideoDir = "/data/camera/video";
const char* const kEncoder = "/opt/mjpg-streamer/bin/mencoder";
const int kMaxJobFolders = 10;
const size_t kMaxVideos = 20;

// Hands a command line to the local command service; a line too long for
// its datagram is logged and not sent (a cut line would do something else).
void sendCommand(const std::string& line)
{
    if (sendLocalUdpMessage(line.c_str(), 0) < 0)
        logger()->print(3, "local command not sent: %s\n", line.c_str());
}

void runAndSync(const std::string& line)
{
    std::vector<std::string> out;
    myexec(line.c_str(), out);
    sync();
}

// The job's base name as a folder and file name of the picture tree, or ""
// when the job's name cannot be one ("", "." or ".." would name the picture
// root or its parent).
std::string jobBase(const std::string& job)
{
    const QString base = QFileInfo(QString::fromUtf8(job.c_str())).completeBaseName().trimmed();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return std::string();
    return base.toUtf8().toStdString();
}

} // namespace

const char* const CameraMjpgStreamer::kStartCommand =
    "/opt/mjpg-streamer/bin/mjpg_streamer -i \"input_uvc.so -r 640x480 -f 10\" "
    "-o \"output_file.so -f /data/pics -d 1000 -s 20\" -o \"output_http.so -w /opt/mjpg-streamer/www\" &";

CameraMjpgStreamer::CameraMjpgStreamer() = default;

bool CameraMjpgStreamer::isReservedFolder(const QString& name)
{
    return std::string(kJpegDir) + "/" + name.toStdString() == kShotDir;
}

// A build asked for is finished, not cut off: its video is the job's record.
CameraMjpgStreamer::~CameraMjpgStreamer() { m_builds.joinAll(); }

void CameraMjpgStreamer::init()
{
    logger()->print(1, "CameraVideo init\n");
    makeCameraDirs();
    startIfEnabled();
}

void CameraMjpgStreamer::makeCameraDirs()
{
    for (const char* dir : {"/data/camera", kJpegDir, kShotDir, "/data/camera/jpegVideo", "/data/camera/video"}) {
        const std::string path = qmsdk::hostPath(dir);
        if (!qmsdk::FileManager::exists(path))
            qmsdk::FileManager::mkdir(path);
    }
    runAndSync("rm -f " + shellQuote(qmsdk::hostPath(kPicsDir)) + "/*");
}

void CameraMjpgStreamer::startIfEnabled()
{
    Config* cfg = qmsdk::Singleton<Config>::instance();
    bool on;
    {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        on = cfg->Camera;
    }
    if (on)
        startCamera();
}

void CameraMjpgStreamer::startCamera()
{
    Printer* p = printer();
    connect(p, SIGNAL(sig_printerPrintingSnap(QString, int)), this, SLOT(slot_printerPrintingSnap(QString, int)),
            Qt::UniqueConnection);
    connect(p, SIGNAL(sig_printerPrintingVideo(QString)), this, SLOT(slot_printerPrintingVideo(QString)),
            Qt::UniqueConnection);
    if (!m_open)
        openCamera();
}

void CameraMjpgStreamer::openCamera()
{
    sendCommand(kStartCommand);
    logger()->print(1, "CameraVideo openCamera\n");
    m_open = true;
}

void CameraMjpgStreamer::closeCamera()
{
    Printer* p = printer();
    disconnect(p, SIGNAL(sig_printerPrintingSnap(QString, int)), this, SLOT(slot_printerPrintingSnap(QString, int)));
    disconnect(p, SIGNAL(sig_printerPrintingVideo(QString)), this, SLOT(slot_printerPrintingVideo(QString)));
    if (!m_open)
        return;
    logger()->print(1, "CameraVideo closeCamera\n");
    m_open = false;
    std::vector<std::string> out;
    myexec("killall mjpg_streamer", out);
    runAndSync("rm -f " + shellQuote(qmsdk::hostPath(kPicsDir)) + "/*");
}

void CameraMjpgStreamer::slot_printerPrintingSnap(QString job, int index)
{
    takeSnapshot(job.toUtf8().toStdString(), index);
}

void CameraMjpgStreamer::slot_printerPrintingVideo(QString job)
{
    startVideoBuild(job);
}

void CameraMjpgStreamer::startVideoBuild(QString job)
{
    m_jobName = job;
    // Each build carries its own job path: a second job that completes while
    // the first one encodes waits on the builder lock with its own name.
    auto* args = new std::pair<CameraMjpgStreamer*, QString>(this, job);
    if (!m_builds.start([args] { threadSnapShotVideo(args); })) {
        delete args;
        logger()->print(3, "video builder thread not started\n");
    }
}

void touchFileNow(const std::string& path)
{
    // Access and modification time to now, on an existing file only; done
    // directly so the (outside) name never meets a shell.
    if (utimensat(AT_FDCWD, path.c_str(), nullptr, 0) != 0 && errno != ENOENT)
        logger()->print(3, "system ret : %d\n", -errno);
}

void pruneCameraStore()
{
    std::vector<qmsdk::FileManager::FileInfo> list;
    if (qmsdk::FileManager::listDir(qmsdk::hostPath(kJpegDir), list, false, false, true) < 0) {
        logger()->print(0, "entrylist error\n");
    } else {
        // Job folders only, newest first; the manual shot folder never goes.
        const std::string shot = qmsdk::hostPath(kShotDir);
        int kept = 0;
        for (const auto& e : list) {
            if (e.type != 2 || e.path == shot)
                continue;
            if (++kept <= kMaxJobFolders)
                continue;
            qmsdk::FileManager::removeDir(e.path, false);
            sync();
        }
        sync();
    }
    list.clear();
    if (qmsdk::FileManager::listDir(qmsdk::hostPath(kVideoDir), list, false, true, true, std::string(),
                                    {".avi", ".mp4"}) < 0) {
        qDebug() << "src/common/CameraMjpgStreamer" << "threadSnapShotVideo" << "entrylist error";
        return;
    }
    for (size_t i = kMaxVideos; i < list.size(); ++i) {
        qmsdk::FileManager::remove(list[i].path);
        sync();
    }
    sync();
}

namespace {

// An AVI file is whole when its RIFF chunk spans the file exactly: the
// encoder writes that length last, so a file cut short by a full disk (the
// encoder may still exit with 0) does not match it.
bool wholeAvi(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "AVI ")
        return false;
    const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
    const quint64 riff = quint64(b[4]) | quint64(b[5]) << 8 | quint64(b[6]) << 16 | quint64(b[7]) << 24;
    return riff + 8 == quint64(file.size());
}

} // namespace

void* threadSnapShotVideo(void* arg)
{
    pthread_setname_np(pthread_self(), "camera video");
    std::unique_ptr<std::pair<CameraMjpgStreamer*, QString>> args(
        static_cast<std::pair<CameraMjpgStreamer*, QString>*>(arg));
    QMutexLocker lock(args->first->builderLock());
    const std::string base = jobBase(args->second.toUtf8().toStdString());
    const std::string work = qmsdk::hostPath(kWorkDir);
    qmsdk::FileManager::removeDir(work, true);
    if (!base.empty()) {
        // The name is outside text: every operand is quoted whole. The
        // encoder expands the picture pattern itself, so the folder is copied
        // under a fixed name and only "*.jpeg" is a pattern.
        const std::string source = qmsdk::hostPath(std::string(kJpegDir) + "/" + base);
        const std::string copy = work + "/job";
        const bool copied = shellSucceeds("cp -rf " + shellQuote(source) + " " + shellQuote(copy));
        sync();
        // The encoder writes beside the video, under a name the video list
        // does not show; only a whole video takes the video's name.
        const std::string output = qmsdk::hostPath(std::string(kVideoDir) + "/" + base + ".avi");
        const std::string partial = output + ".part";
        const std::string cmd = shellQuote(qmsdk::hostPath(kEncoder)) + " " + shellQuote("mf://" + copy + "/*.jpeg") +
                                " -mf w=600:h=480:fps=25:type=jpeg -ovc lavc -oac copy -o " + shellQuote(partial) +
                                " >/dev/null 2>&1";
        qCritical() << "src/common/CameraMjpgStreamer" << "threadSnapShotVideo" << "create video cmd: "
                    << cmd.c_str();
        ::unlink(partial.c_str());
        const bool encoded = copied && shellSucceeds(cmd);
        // Whole on the disk before it is announced.
        const int fd = ::open(partial.c_str(), O_RDONLY | O_CLOEXEC);
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        const bool built = encoded && synced && wholeAvi(partial) && ::rename(partial.c_str(), output.c_str()) == 0;
        if (!built) {
            ::unlink(partial.c_str());
            logger()->print(3, "time-lapse video of %s not built (pictures copied: %d, encoder succeeded: %d)\n",
                            base.c_str(), int(copied), int(encoded));
        }
        if (built)
            touchFileNow(output);
        sync();
        if (built)
            emit args->first->sig_videoBuilt(QString::fromStdString(std::string(kVideoDir) + "/" + base + ".avi"));
    }
    pruneCameraStore();
    return nullptr;
}

QString CameraMjpgStreamer::latestPicture()
{
    // The daemon's newest picture: latest modification time, then the
    // greatest name (its names grow with time). The folder's listing order
    // says nothing about age.
    const std::string dir = qmsdk::hostPath(kPicsDir);
    DIR* d = opendir(dir.c_str());
    if (!d)
        return QString();
    std::string found;
    struct timespec foundTime = {0, 0};
    while (struct dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || name.find(".jpg") == std::string::npos)
            continue;
        struct stat st;
        if (fstatat(dirfd(d), name.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode))
            continue;
        const struct timespec& t = st.st_mtim;
        const bool newer = found.empty() || t.tv_sec > foundTime.tv_sec
                           || (t.tv_sec == foundTime.tv_sec
                               && (t.tv_nsec > foundTime.tv_nsec || (t.tv_nsec == foundTime.tv_nsec && name > found)));
        if (newer) {
            found = name;
            foundTime = t;
        }
    }
    closedir(d);
    return found.empty() ? QString() : QString::fromStdString(dir + "/" + found);
}

int CameraMjpgStreamer::setSnapshotDir(const std::string& folder)
{
    m_snapshotDir = folder.empty() ? std::string(kShotDir) : folder;
    const std::string path = qmsdk::hostPath(m_snapshotDir);
    struct stat st;
    if (stat(path.c_str(), &st) != 0 && ::mkdir(path.c_str(), 0775) != 0) {
        logger()->print(3, "mkdir error.\n");
        return -1;
    }
    return 0;
}

int CameraMjpgStreamer::setSnapshotFile(const std::string& name)
{
    m_snapshotFile = name.empty() ? std::string("camera.jpg") : name;
    return 0;
}

std::string CameraMjpgStreamer::snapshotPath() const
{
    return m_snapshotDir + "/" + m_snapshotFile;
}

// At most one picture (the oldest) goes per new manual picture, so the shot
// folder settles at 101 pictures.
void CameraMjpgStreamer::pruneShots()
{
    QDir dir(QString::fromStdString(qmsdk::hostPath(kShotDir)));
    QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::DirsFirst);
    QFileInfoList shots;
    for (const QFileInfo& e : entries)
        if (e.absoluteFilePath().endsWith(QLatin1String(".jpeg")))
            shots << e;
    std::stable_sort(shots.begin(), shots.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified().toSecsSinceEpoch() < b.lastModified().toSecsSinceEpoch();
    });
    if (shots.size() > kMaxShots)
        removeFileSync(shots.first().absoluteFilePath());
}

void CameraMjpgStreamer::takeSnapshot(const std::string& job, int index)
{
    const std::string base = job.empty() ? std::string() : jobBase(job);
    if (!printer()->isIdle() && !base.empty()) {
        setSnapshotDir(std::string(kJpegDir) + "/" + base);
        char number[16];
        snprintf(number, sizeof number, "%03d", index);
        setSnapshotFile(base + "_" + number + ".jpeg");
    } else {
        setSnapshotDir(kShotDir);
        pruneShots();
        const QDateTime now = QDateTime::currentDateTime();
        const QString stamp = QStringLiteral("%1%2%3%4%5%6")
                                  .arg(now.date().year())
                                  .arg(now.date().month())
                                  .arg(now.date().day())
                                  .arg(now.time().hour())
                                  .arg(now.time().minute())
                                  .arg(now.time().second());
        setSnapshotFile(stamp.toStdString() + ".jpeg");
    }
    const std::string source = qmsdk::printerPath(latestPicture().toUtf8().toStdString());
    const std::string destination = snapshotPath();
    const QString hostDestination = QString::fromStdString(qmsdk::hostPath(destination));
    if (fileExists(hostDestination) && !removeFileSync(hostDestination))
        sendCommand("rm -rf " + shellQuote(destination));
    // Job names are outside text: both operands are quoted whole for the shell.
    const std::string cmd = "cp -f " + shellQuote(source) + "  " + shellQuote(destination);
    logger()->print(1, "cmd = %s\n", cmd.c_str());
    sendCommand(cmd);
}
