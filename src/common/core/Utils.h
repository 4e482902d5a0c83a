// The program's shared helpers for files, directories, disk space, durations,
// texts, fonts, colours and resource paths, plus the levelling grid positions.
// Stateless apart from the one built-in translator; file names handed in come
// from USB disks, the LAN and the clouds, so no helper here passes a name to a
// shell.
#pragma once
#include <functional>
#include <QColor>
#include <QPointF>
#include <QString>

class QIODevice;
class QThread;

// Files and directories
bool fileExists(const QString& path);
bool pathExists(const QString& path);
QString appendPath(const QString& directory, const QString& name);
bool removeFileSync(const QString& path);
// Copies source in place of target (qmsdk::FileManager::copy): a copy that
// fails, for want of space or otherwise, or that meets a target a job keeps
// (JobFileHold), leaves the older target as it was.
// True when the new copy is in place; a failure is logged.
// cancelled, when given, is asked between chunks: true ends the copy (no
// new target).
bool copyFileReplace(const QString& source, const QString& target,
                     const std::function<bool()>& cancelled = std::function<bool()>());
bool removeDirRecursively(const QString& path);
void updateFileAccessTime(const QString& path, qint64 secondsSinceEpoch);
bool isExternalPath(const QString& path);
QString thumbnailDir(const QString& path);
// The next line of a file of unknown origin, with its line feed, holding at
// most maxBytes of it: a longer line is still one line, its rest is read past
// and dropped. Empty at the end of the file. Print files hold commands of a
// few dozen bytes; kMaxTextLineBytes is far above any of them.
const qint64 kMaxTextLineBytes = 4096;
QByteArray readBoundedLine(QIODevice& in, qint64 maxBytes = kMaxTextLineBytes);
QString firstGrayPicture();
QString bgResourcePath(const QString& name);
QString iconResourcePath(const QString& name);

// Disk space
int getDiskSpace(const QString& path, qint64& total, qint64& freeBytes);
QString diskUsageText(const QString& path);
QString diskUsageKbText(const QString& path);
int fileBlocksKb(const QString& path);
QString dirSizeText(const QString& directory);

// Time and numbers
// Hours and minutes (rounded up) in the language's units, "HH h MM min",
// joined by no-break spaces.
QString formatDuration(qint64 seconds);
// A short countdown, "MM min SS s" in the language's units (two digits each).
QString formatMinutesSeconds(qint64 seconds);
void splitSeconds(qint64 seconds, int& hours, int& minutes, int& secs);
void splitSecondsRoundUp(qint64 seconds, int& hours, int& minutes);
void parseVersion(const QString& text, int& major, int& minor, int& patch);
// -1, 0 or 1 as version text a is below, equal to or above b: dotted parts
// compared as numbers (1.10.0 above 1.9.0), a missing part counting as 0,
// parts that are not numbers compared as text.
int compareVersionTexts(const QString& a, const QString& b);
bool isDragDistance(const QPointF& offset);

// Texts, fonts, colours, languages
QString degreeSign();
// A temperature as the screens show it: the value, the degree sign and C (220°C).
QString temperatureText(int celsius);
QString defaultFontFamily();
int textPixelWidth(const QString& text, int pointSize);
int appTextWidth(const QString& text, int pointSize, bool bold);
QColor whiteColor();
QColor grayColor();
QColor blueColor();
QColor tealColor();
QString languageName(const QString& code);
QString unitName(int unit);
QString unescapeHexText(const QString& text);
// Field `index` (from 0) of a status text relayed from the board, cut at
// blanks and colons with empty fields dropped, trimmed; empty when missing.
QString statusField(const QString& text, int index);
void loadInternalTranslator();
void removeInternalTranslator();

// Threads and commands
void stopThread(QThread* thread);
void deleteThread(QThread* thread);
int execCmd(const char* command);

// Levelling grid: "x,y" in millimetres of probe point 0..24, empty beyond.
QString levelPointPosition(unsigned point);
