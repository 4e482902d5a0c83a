// Print-file head rules and line reader (see PrintFileHead.h).
#include "PrintFileHead.h"

#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <limits>

#include "Utils.h"
#include "qmsdk/HostRoot.h"

namespace printhead {

bool isGxPath(const QString& path)
{
    return path.endsWith(QLatin1String(".gx"), Qt::CaseInsensitive);
}

QString colonValue(const QString& line)
{
    return line.split(QLatin1Char(':')).last().trimmed();
}

uint16_t temperatureValue(const QString& line, int cap)
{
    // The first capital S anywhere in the line counts, so "M104 T0 S210" gives 210; the number
    // runs to the next blank or the line's end.
    const int at = line.indexOf(QLatin1Char('S'));
    if (at < 0)
        return 0;
    const int end = line.indexOf(QLatin1Char(' '), at + 1);
    bool ok = false;
    // A length of -1 takes the rest of the line when no blank follows the S.
    const qlonglong value = line.mid(at + 1, end < 0 ? -1 : end - at - 1).trimmed().toLongLong(&ok);
    if (!ok || value < 0)
        return 0;
    // Example: with cap 320, "S350" gives 320; with cap 0 the limit is 65535.
    const qlonglong limit = cap > 0 ? cap : std::numeric_limits<uint16_t>::max();
    return uint16_t(value > limit ? limit : value);
}

bool isLayerCountLine(const QString& line)
{
    return line.contains(QLatin1String("layer_count:"), Qt::CaseInsensitive);
}

int layerCountValue(const QString& line)
{
    // The same cut as colonValue: ";layer_count: 12" gives 12, and a piece that is not a whole
    // number gives 0.
    return line.split(QLatin1Char(':')).last().trimmed().toInt();
}

bool extruderTemperature(const QString& line, int cap, uint16_t& value, bool& left)
{
    if (!line.contains(QLatin1String("M104")))
        return false;
    value = temperatureValue(line, cap);
    // A line naming both T0 and T1 counts as the right extruder.
    left = line.contains(QLatin1String("T1")) && !line.contains(QLatin1String("T0"));
    return value > 0;
}

namespace {

// One line ended by a carriage return, a line feed or the two together, its
// end given as one line feed; of an overlong line the first maxBytes are
// kept and the rest is read past. Empty at the end of the file.
QByteArray readLineAnyEnd(QIODevice& in, qint64 maxBytes)
{
    QByteArray line;
    char chunk[4096];
    for (;;) {
        // peek leaves the bytes in the device, so the reads below consume only what the line used
        // and the rest stays for the next call.
        const qint64 n = in.peek(chunk, sizeof chunk);
        if (n <= 0)
            return line;
        qint64 end = 0;
        while (end < n && chunk[end] != '\n' && chunk[end] != '\r')
            ++end;
        // Once maxBytes are kept, later chunks are still scanned and read past, but nothing more
        // is appended.
        if (line.size() < maxBytes)
            line.append(chunk, int(std::min(end, maxBytes - line.size())));
        if (end == n) {
            in.read(chunk, n);
            continue;
        }
        const bool carriageReturn = chunk[end] == '\r';
        in.read(chunk, end + 1);
        char next;
        // A carriage return followed by a line feed is one line end; a second peek catches the
        // line feed even when it falls in the next chunk.
        if (carriageReturn && in.peek(&next, 1) == 1 && next == '\n')
            in.getChar(&next);
        return line + '\n';
    }
}

} // namespace

bool HeadLines::open(const QString& path, LineEnds ends)
{
    m_ends = ends;
    m_file.setFileName(qmsdk::hostPath(path));
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    if (!isGxPath(path))
        return true;
    // A ".gx" file shorter than its header has no G-code to read.
    const QByteArray header = m_file.read(60);
    if (header.size() < 60) {
        m_file.close();
        return false;
    }
    // The G-code starts at the little-endian 32-bit offset stored at byte 24 of the 60-byte
    // header; open returns whether the seek there succeeded.
    const quint32 offset = qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(header.constData()) + 24);
    return m_file.seek(offset);
}

bool HeadLines::next(QString& line)
{
    if (!m_file.isOpen())
        return false;
    QByteArray bytes = m_ends == LineEnds::Any ? readLineAnyEnd(m_file, kMaxTextLineBytes) : readBoundedLine(m_file);
    if (bytes.isEmpty())
        return false;
    // Text after a NUL byte is dropped before the bytes become a QString.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    line = QString::fromUtf8(bytes);
    return true;
}

bool hasBareCarriageReturns(const QString& path)
{
    HeadLines lines;
    QString first;
    // The default LineFeed mode is used, so a file ending lines in carriage returns alone arrives
    // as one long first line.
    if (!lines.open(path) || !lines.next(first))
        return false;
    // The line feed and a carriage return just before it are removed, so a CRLF file does not
    // count; any carriage return left is a bare one.
    if (first.endsWith(QLatin1Char('\n')))
        first.chop(1);
    if (first.endsWith(QLatin1Char('\r')))
        first.chop(1);
    return first.contains(QLatin1Char('\r'));
}

} // namespace printhead
