// Fuzz target: the .gx reader. Each input is written as a print file and
// goes through the check, the header reader, both thumbnail extractions, the
// on-screen preview and the thumbnail bytes of the LAN server: files from
// USB disks, the LAN and the clouds are of unknown origin.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "GxFile.h"
#include "PathManager.h"
#include "Tool.h"
#include "qmsdk/Singleton.h"

namespace {

QString g_file;
std::string g_ownRoot;

void removeOwnRoot()
{
    if (!g_ownRoot.empty())
        (void)std::system(("rm -rf " + shellQuote(g_ownRoot)).c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Every fixed path lands inside a simulated root: the caller's, or one
    // of this run's own, removed at exit.
    if (!getenv("ORVANE_ROOT")) {
        char tmpl[] = "/tmp/orvane-fuzz-gx-XXXXXX";
        if (!mkdtemp(tmpl))
            abort();
        g_ownRoot = tmpl;
        setenv("ORVANE_ROOT", tmpl, 1);
        atexit(removeOwnRoot);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    new QGuiApplication(qtArgc, qtArgv); // the preview is a pixmap
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    for (const QString& dir : {paths->modelPath, paths->thumbInternalPath, paths->thumbDiskPath})
        QDir().mkpath(dir);
    g_file = paths->modelPath + "/input.gx";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile f(g_file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    CheckGxFile(g_file);
    GxHeaderInfo info;
    readGxHeader(g_file, &info);
    extractThumb(g_file);
    extractBigThumb(g_file);
    loadGxThumbnail(g_file, 170, 170);
    QByteArray bytes;
    readThumbBytes(g_file, bytes);
    return 0;
}
