// Shared file, text and screen helpers. Files are removed, copied and stamped
// with system calls, never through a shell: their names come from outside
// (USB disks, the LAN, the clouds) and a blank, a quote or "$(...)" in one must
// not change what happens.
#include "Utils.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QIODevice>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QThread>
#include <QTranslator>

#include "PathManager.h"
#include "StoreFiles.h"
#include "Tool.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// Short access to the process-wide PathManager used by the path helpers below.
PathManager* paths() { return qmsdk::Singleton<PathManager>::instance(); }

// The translator installed by loadInternalTranslator and owned here. It is null when none is
// installed.
QTranslator* g_internalTranslator = nullptr;

} // namespace

// True for a regular file, or a link to one. False for directories.
bool fileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

// True for any kind of entry, directories included. A relative path is taken from the current
// directory.
bool pathExists(const QString& path)
{
    return QDir().exists(path);
}

// Adds a separator without checking for one already there: "a/" and "b" give "a//b".
QString appendPath(const QString& directory, const QString& name)
{
    return directory + QDir::separator() + name;
}

// sync() runs even when the remove failed. The result is only the remove's.
bool removeFileSync(const QString& path)
{
    bool removed = QFile::remove(path);
    ::sync();
    return removed;
}

// FileManager::copy returns 0 on success or a negated errno, which is why the failure log passes
// -result to strerror. Names go through encodeName, so they reach the disk in the local 8-bit
// form.
bool copyFileReplace(const QString& source, const QString& target, const std::function<bool()>& cancelled)
{
    // The older file goes only when the new one is whole on the disk, and
    // never while a job keeps it (a copy into the model store meeting a job
    // started on that name meanwhile).
    const int result = qmsdk::FileManager::copy(QFile::encodeName(source).toStdString(),
                                                QFile::encodeName(target).toStdString(),
                                                qmsdk::FileManager::ProgressCallback(), cancelled, renameUnlessKept);
    if (result != 0)
        qmsdk::Log::instance()->print(3, "copy %s to %s failed: %s", source.toUtf8().constData(),
                                      target.toUtf8().constData(), strerror(-result));
    return result == 0;
}

// Returns at most maxBytes bytes of one line and throws away the rest of a longer line. For
// example, with maxBytes 4 and "abcdefg\n", the result is "abcd", and the next read starts after
// the line feed.
QByteArray readBoundedLine(QIODevice& in, qint64 maxBytes)
{
    // QIODevice::readLine(n) stops after n - 1 bytes or at a line feed.
    QByteArray line = in.readLine(maxBytes + 1);
    // A whole line, or an empty result at the end of the stream, needs nothing discarded.
    if (line.isEmpty() || line.endsWith('\n'))
        return line;
    char rest[4096];
    for (;;) {
        const qint64 n = in.readLine(rest, sizeof rest);
        // Stops at the line feed that ends the cut line, or at the end of the stream or an error.
        if (n <= 0 || rest[n - 1] == '\n')
            break;
    }
    return line;
}

bool removeDirRecursively(const QString& path)
{
    // Refused because QDir("") would name the current directory.
    if (path.isEmpty())
        return false;
    QDir dir(path);
    // A directory that is already gone counts as removed.
    if (!dir.exists())
        return true;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // Links to directories are removed as files and never followed. A failure inside is
        // ignored, so the final rmdir fails while anything remains.
        if (entry.isDir() && !entry.isSymLink())
            removeDirRecursively(entry.absoluteFilePath());
        else
            QFile::remove(entry.absoluteFilePath());
    }
    ::sync();
    return QDir().rmdir(path);
}

void updateFileAccessTime(const QString& path, qint64 secondsSinceEpoch)
{
    // Sets both times of a file that exists; a missing file is never
    // created (an empty file under a job's name would print as a job).
    const QByteArray native = QFile::encodeName(path);
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(secondsSinceEpoch);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    // Flag 0 follows a link and stamps its target. times[0] is the access time, and times[1] is
    // the modification time.
    if (::utimensat(AT_FDCWD, native.constData(), times, 0) != 0)
        qmsdk::Log::instance()->print(3, "Fail Update Access Time");
}

bool isExternalPath(const QString& path)
{
    // Callers hand in either the machine's own form or the mapped one.
    const QString printerForm = qmsdk::printerPath(path);
    const QString model = qmsdk::printerPath(paths()->modelPath);
    const QString queue = qmsdk::printerPath(paths()->queuePath);
    // A substring test: any path containing the model or queue path counts as internal, including
    // a sibling such as ".../model2" next to ".../model".
    return !printerForm.contains(model) && !printerForm.contains(queue);
}

QString thumbnailDir(const QString& path)
{
    return isExternalPath(path) ? paths()->thumbDiskPath : paths()->thumbInternalPath;
}

QString firstGrayPicture()
{
    const QStringList names =
        QDir(paths()->etcPath).entryList(QStringList() << QStringLiteral("gray*.png"), QDir::Files, QDir::Name);
    return names.isEmpty() ? QString() : names.first();
}

QString bgResourcePath(const QString& name)
{
    return QStringLiteral(":/bg/") + name;
}

QString iconResourcePath(const QString& name)
{
    return QStringLiteral(":/icon/") + name;
}

// Returns 0, or -errno with both outputs untouched. f_bfree includes blocks reserved for root.
int getDiskSpace(const QString& path, qint64& total, qint64& freeBytes)
{
    struct statfs fs;
    if (::statfs(QFile::encodeName(path).constData(), &fs) < 0) {
        int err = errno;
        qmsdk::Log::instance()->print(3, "statfs failed: %s", strerror(err));
        return -err;
    }
    total = static_cast<qint64>(fs.f_bsize) * static_cast<qint64>(fs.f_blocks);
    freeBytes = static_cast<qint64>(fs.f_bsize) * static_cast<qint64>(fs.f_bfree);
    return 0;
}

// Total and used are in GiB, each cut down to whole MiB first. The third field is the available
// bytes. For example, 2621440 blocks of 4096 bytes give a total of "10". Used counts the reserved
// blocks, because it is f_blocks minus f_bavail.
QString diskUsageText(const QString& path)
{
    struct statfs fs;
    if (::statfs(QFile::encodeName(path).constData(), &fs) < 0)
        return QString();
    const quint64 bsize = fs.f_bsize;
    const quint64 totalMiB = (bsize * fs.f_blocks) / (1024 * 1024);
    const quint64 usedMiB = (bsize * (fs.f_blocks - fs.f_bavail)) / (1024 * 1024);
    const quint64 availBytes = bsize * fs.f_bavail;
    return QStringLiteral("%1 %2 %3")
        .arg(QString::number(totalMiB / 1024.0, 'g'))
        .arg(QString::number(usedMiB / 1024.0, 'g'))
        .arg(availBytes);
}

QString diskUsageKbText(const QString& path)
{
    struct statfs fs;
    if (::statfs(QFile::encodeName(path).constData(), &fs) < 0)
        return QString();
    const quint64 bsize = fs.f_bsize;
    quint64 totalKb, availKb;
    // Below 1 KiB blocks, the block count is divided first. For example, 2048 blocks of 512 bytes
    // give 1024 KB. Otherwise 1000 blocks of 4096 bytes give 4000 KB.
    if (bsize < 1024) {
        totalKb = (fs.f_blocks / 1024) * bsize;
        availKb = (fs.f_bavail / 1024) * bsize;
    } else {
        totalKb = fs.f_blocks * (bsize / 1024);
        availKb = fs.f_bavail * (bsize / 1024);
    }
    // The third field is the used amount, total minus available.
    return QStringLiteral(" %1  %2 %3").arg(totalKb).arg(availKb).arg(totalKb - availKb);
}

namespace {

// The size rounded up to 4 KiB units, in KiB: 1 byte gives 4 and 4097 bytes give 8. A directory
// gives 0 and a failed stat gives -1. A link is measured by its target.
int fileBlocksKbNative(const char* path)
{
    struct stat st;
    if (::stat(path, &st) < 0)
        return -1;
    if (S_ISDIR(st.st_mode))
        return 0;
    return static_cast<int>(((static_cast<quint64>(st.st_size) + 4095) / 4096) * 4);
}

} // namespace

int fileBlocksKb(const QString& path)
{
    return fileBlocksKbNative(QFile::encodeName(path).constData());
}

// Not recursive: subdirectories, "." and ".." add 0. The first entry whose stat fails ends the sum
// early. The text is the sum plus 8, or empty when the directory cannot be opened.
QString dirSizeText(const QString& directory)
{
    const QByteArray native = QFile::encodeName(directory);
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return QString();
    // Entry paths are built at their full length (no fixed buffer), so long
    // names are measured like short ones.
    long long sum = 0;
    while (struct dirent* entry = ::readdir(dir)) {
        const std::string entryPath = std::string(native.constData()) + "/" + entry->d_name;
        int kb = fileBlocksKbNative(entryPath.c_str());
        if (kb < 0)
            break;
        sum += kb;
    }
    ::closedir(dir);
    return QString::number(sum + 8);
}

QString formatDuration(qint64 seconds)
{
    // Adding 59 rounds up to whole minutes. For example, 61 s gives "00 h 02 min", and 3599 s
    // gives 3658, which is 1 h and 0 min.
    const qint64 total = seconds + 59;
    const qint64 hours = total / 3600;
    const qint64 minutes = total / 60 - hours * 60;
    // In the language's units, and without a leading blank: the caller puts
    // the text where it belongs (after a label, alone in a field). Its blanks
    // are no-break spaces: a wrapped text never ends a line inside it.
    return QCoreApplication::translate("Utils", "%1 h %2 min")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .replace(QLatin1Char(' '), QChar(0x00A0));
}

// Minutes are not capped at 60, so 3725 s gives "62 min 05 s". The blanks stay ordinary spaces
// here.
QString formatMinutesSeconds(qint64 seconds)
{
    return QCoreApplication::translate("Utils", "%1 min %2 s")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// For example, 3725 s gives 1 h, 62 - 60 = 2 min and 5 s.
void splitSeconds(qint64 seconds, int& hours, int& minutes, int& secs)
{
    hours = static_cast<int>(seconds / 3600);
    minutes = static_cast<int>(seconds / 60 - hours * 60);
    secs = static_cast<int>(seconds % 60);
}

// Rounds up like formatDuration: 61 s gives 0 h 2 min.
void splitSecondsRoundUp(qint64 seconds, int& hours, int& minutes)
{
    int secs;
    splitSeconds(seconds + 59, hours, minutes, secs);
}

// Missing or non-numeric parts give 0. For example, "2.5" gives 2, 5, 0, and "" gives 0, 0, 0.
void parseVersion(const QString& text, int& major, int& minor, int& patch)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    major = parts.value(0).toInt();
    minor = parts.size() >= 2 ? parts.at(1).toInt() : 0;
    patch = parts.size() >= 3 ? parts.at(2).toInt() : 0;
}

int compareVersionTexts(const QString& a, const QString& b)
{
    const QStringList pa = a.split('.');
    const QStringList pb = b.split('.');
    for (int i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const QString x = i < pa.size() ? pa[i] : QStringLiteral("0");
        const QString y = i < pb.size() ? pb[i] : QStringLiteral("0");
        bool okx = false, oky = false;
        const qulonglong nx = x.toULongLong(&okx);
        const qulonglong ny = y.toULongLong(&oky);
        // Parts are compared as numbers when both parse, otherwise as text. So "1.10" is newer
        // than "1.9", and "1.0" equals "1" because the missing part counts as "0".
        int c = okx && oky ? (nx < ny ? -1 : nx > ny ? 1 : 0) : QString::compare(x, y);
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}

bool isDragDistance(const QPointF& offset)
{
    // Compares |x| + |y| with 16. An offset of (10, 7) gives 17 and counts as a drag.
    return offset.manhattanLength() > 16;
}

QString degreeSign()
{
    return QString::fromUtf8("\xC2\xB0");
}

QString statusField(const QString& text, int index)
{
    static const QRegularExpression cut(QStringLiteral("[ :]"));
    // Blanks and colons both split, and empty fields are dropped. For example, "T:25 /30" gives
    // "T", "25", "/30", so index 1 is "25".
    const QStringList fields = text.split(cut, Qt::SkipEmptyParts);
    return (index >= 0 && index < fields.size()) ? fields.at(index).trimmed() : QString();
}

QString temperatureText(int celsius)
{
    // The number, then degreeSign(), then "C".
    return QString("%1%2C").arg(celsius).arg(degreeSign());
}

QString defaultFontFamily()
{
    return QStringLiteral("Code2000");
}

int textPixelWidth(const QString& text, int pointSize)
{
    QFont font(defaultFontFamily());
    font.setPointSize(pointSize);
    // Measured in the fixed default family, whatever the application font is.
    return QFontMetrics(font).horizontalAdvance(text);
}

int appTextWidth(const QString& text, int pointSize, bool bold)
{
    QFont font = QGuiApplication::font();
    font.setPointSize(pointSize);
    // 75 and 50 are Qt 5's Bold and Normal weights on the application font.
    font.setWeight(bold ? 75 : 50);
    return QFontMetrics(font).horizontalAdvance(text);
}

QColor whiteColor() { return QColor(255, 255, 255); }
QColor grayColor() { return QColor(190, 192, 196); }
QColor blueColor() { return QColor(31, 188, 255); }
QColor tealColor() { return QColor(13, 96, 91); }

// Translated in context "default". An unknown code gives an empty string.
QString languageName(const QString& code)
{
    if (code == QLatin1String("zh_CN"))
        return QCoreApplication::translate("default", "Chinese");
    if (code == QLatin1String("en_US"))
        return QCoreApplication::translate("default", "English");
    if (code == QLatin1String("japanese"))
        return QCoreApplication::translate("default", "Japanese");
    if (code == QLatin1String("german"))
        return QCoreApplication::translate("default", "Deutsch");
    if (code == QLatin1String("french"))
        return QCoreApplication::translate("default", "Francais");
    if (code == QLatin1String("spanish"))
        return QCoreApplication::translate("default", "Espanol");
    if (code == QLatin1String("korean"))
        return QCoreApplication::translate("default", "Korean");
    return QString();
}

QString unitName(int unit)
{
    switch (unit) {
    case 0:
        return QCoreApplication::translate("default", "metric unit");
    case 1:
        return QCoreApplication::translate("default", "english unit");
    default:
        return QCoreApplication::translate("default", "unknown");
    }
}

// Unlike unescapeHexString, this reads Latin-1, keeps at most 1023 bytes and ends at the first
// zero byte. Every backslash consumes four characters. A character above U+00FF, or an escape that
// does not parse, also ends the text. For example, "a\x41b" gives the bytes 'a', 0x41 and 'b'.
QString unescapeHexText(const QString& text)
{
    QByteArray bytes;
    const int n = text.size();
    for (int i = 0; i < n && bytes.size() < 1023;) {
        const QChar c = text.at(i);
        char byte;
        if (c == QLatin1Char('\\')) {
            // An escape cut short at the end of the text reads nothing past it.
            bool ok = false;
            const uint v = i + 3 < n ? text.mid(i + 2, 2).toUInt(&ok, 16) : 0;
            byte = static_cast<char>(ok ? (v & 0xff) : 0);
            i += 4;
        } else {
            byte = c.unicode() < 256 ? static_cast<char>(c.unicode()) : 0;
            ++i;
        }
        if (byte == 0)
            break;
        bytes.append(byte);
    }
    return QString::fromLatin1(bytes);
}

void removeInternalTranslator()
{
    if (!g_internalTranslator)
        return;
    QCoreApplication::removeTranslator(g_internalTranslator);
    // Deleted later, once the event loop runs, not at once.
    g_internalTranslator->deleteLater();
    g_internalTranslator = nullptr;
}

void loadInternalTranslator()
{
    // Any earlier translator is removed first, so at most one is installed.
    removeInternalTranslator();
    const QString file = paths()->transPath + QDir::separator() + QStringLiteral("Orvane_zh_CN.qm");
    if (!QFileInfo::exists(file)) {
        qmsdk::Log::instance()->print(2, "Internal translate File Not Exist");
        return;
    }
    QTranslator* translator = new QTranslator();
    if (translator->load(file)) {
        QCoreApplication::installTranslator(translator);
        g_internalTranslator = translator;
    } else {
        qmsdk::Log::instance()->print(2, "Load internal translator file fail");
        delete translator;
    }
    // The font changes whenever the file exists, even when loading it failed.
    QFont font = QGuiApplication::font();
    font.setFamily(QStringLiteral("WenQuanYi Zen Hei"));
    QGuiApplication::setFont(font);
}

void stopThread(QThread* thread)
{
    if (!thread)
        return;
    // Asked to quit first: a thread that runs an event loop would otherwise
    // never finish and the wait would never return.
    thread->quit();
    // Waits without a time limit, so a thread stuck outside its event loop blocks the caller.
    thread->wait();
}

void deleteThread(QThread* thread)
{
    if (!thread)
        return;
    stopThread(thread);
    // Deleted only after the thread has finished, through the event loop of the caller's thread.
    thread->deleteLater();
}

int execCmd(const char* command)
{
    if (!command)
        return -1;
    // With mode "w", closing at once gives the command an empty standard input. shellPclose waits
    // for its end, and the exit status is not checked: any command that started returns 0.
    FILE* fp = shellPopen(command, "w");
    if (!fp)
        return -1;
    shellPclose(fp);
    return 0;
}

QString levelPointPosition(unsigned point)
{
    // Five rows from the back (y = 105) to the front (y = -125), walked in a
    // serpentine so that each move to the next point is along one axis.
    static const char* const kPoints[25] = {
        "135,105",  "65,105",  "0,105",  "-95,105",  "-175,105",
        "-175,70",  "-95,70",  "0,70",   "65,70",    "135,70",
        "135,0",    "65,0",    "0,0",    "-95,0",    "-175,0",
        "-175,-90", "-95,-90", "0,-90",  "65,-90",   "135,-90",
        "135,-125", "65,-125", "0,-125", "-95,-125", "-175,-125",
    };
    // The index is unsigned, so only 0 to 24 give a point. Any other value gives an empty string.
    return point < 25 ? QString::fromLatin1(kPoints[point]) : QString();
}
