// Word functions on G-code lines (see PrinterWords.h).
#include "PrinterWords.h"

#include <cstring>
#include <QRegularExpression>

#include "qmsdk/Log.h"

char* extractBetween(const char* text, const char* startPattern, const char* endPattern, char* out,
                     size_t outSize)
{
    if (!text || !startPattern || !endPattern || !out || outSize == 0)
        return nullptr;
    // Text shorter than both patterns together cannot hold them, so the searches are skipped.
    if (strlen(text) < strlen(startPattern) + strlen(endPattern))
        return nullptr;
    const char* start = strstr(text, startPattern);
    if (!start)
        return nullptr;
    start += strlen(startPattern);
    // The end pattern is searched only after the start pattern, so a blank before the key is never
    // taken as the value's end.
    const char* end = strstr(start, endPattern);
    if (!end)
        return nullptr;
    // Zeroing first keeps the copy terminated, because n is at most outSize - 1. Example: with
    // outSize 4, the value "120.5" gives "120" followed by 0.
    memset(out, 0, outSize);
    // Bounded by the caller's buffer: a long value is cut, never overrun.
    const size_t n = std::min(size_t(end - start), outSize - 1);
    memcpy(out, start, n);
    return out;
}

QString PrinterWords::getParamValue(const QString& text, const QString& key)
{
    if (!text.contains(key))
        return QString();
    // The appended blank ends a word that closes the text, so "G1 X10" with key "X" gives "10".
    const QByteArray t = (text + " ").toUtf8();
    const QByteArray k = key.toUtf8();
    char buf[512];
    memset(buf, 0, sizeof buf);
    if (!extractBetween(t.constData(), k.constData(), " ", buf, sizeof buf))
        return QString();
    return QString::fromUtf8(buf);
}

namespace {

// Byte range [from, to) of the value after the first key byte; false when absent.
bool valueRange(const QByteArray& line, char key, int& from, int& to)
{
    // The first key byte counts wherever it stands, so key 'G' in "G1 X5" gives the range of "1".
    const int at = line.indexOf(key);
    if (at < 0)
        return false;
    from = at + 1;
    to = line.indexOf(' ', from);
    if (to < 0)
        to = line.size();
    return true;
}

} // namespace

bool PrinterWords::replaceParamValue(QByteArray& line, char key, float value)
{
    int from, to;
    if (!valueRange(line, key, from, to))
        return false;
    // Example: "G1 X10 Y2" with key 'X' and value 12.5 becomes "G1 X12.5000 Y2".
    line.replace(from, to - from, QByteArray::number(double(value), 'f', 4));
    return true;
}

bool PrinterWords::readParamFloat(const QByteArray& line, char key, float& out)
{
    int from, to;
    if (!valueRange(line, key, from, to))
        return false;
    // toFloat gives 0 for a value that is not a number, yet the call still returns true.
    out = line.mid(from, to - from).toFloat();
    return true;
}

int PrinterWords::readParamInt(const QByteArray& line, char key)
{
    int from, to;
    // An absent key and a value of 0 both give 0.
    if (!valueRange(line, key, from, to))
        return 0;
    return line.mid(from, to - from).toInt();
}

QByteArray PrinterWords::offsetXWord(const QByteArray& line, float offset)
{
    QByteArray copy = line;
    float x = 0;
    if (readParamFloat(copy, 'X', x))
        replaceParamValue(copy, 'X', x + offset);
    return copy;
}

QByteArray PrinterWords::normaliseZWord(const QByteArray& line, int flag)
{
    QByteArray copy = line;
    float z = 0;
    // Only flag 1 rewrites the line. Z0.2 is written back as Z0.2000 and the line is logged.
    if (flag == 1 && readParamFloat(copy, 'Z', z)) {
        replaceParamValue(copy, 'Z', z);
        qmsdk::Log::instance()->print(1, "---------->zPos = %f--------->code = %s", double(z),
                                      copy.constData());
    }
    return copy;
}

QByteArray PrinterWords::cleanLine(const QByteArray& line)
{
    const int semi = line.indexOf(';');
    // Example: " g1 x5 ;move" gives "G1 X5".
    return (semi < 0 ? line : line.left(semi)).trimmed().toUpper();
}

QByteArray PrinterWords::numberLine(const QByteArray& line, qint64 n)
{
    return "N" + QByteArray::number(n) + " " + line;
}

bool PrinterWords::isSkippedLine(const QByteArray& line)
{
    // The text ends at the first zero byte, so bytes after it are not checked.
    const QByteArray text(line.constData(), int(qstrnlen(line.constData(), uint(line.size()))));
    if (text.isEmpty())
        return true;
    // A lower-case letter or a ';' fails this match, so such a line is skipped.
    static const QRegularExpression valid(QStringLiteral("^(G|M)[0-9A-Z\\-\\.\\s]*$"));
    if (!valid.match(QString::fromLatin1(text)).hasMatch())
        return true;
    // Prefix tests: "M180" also starts with "M18" and is skipped.
    return text.startsWith("G162") || text.startsWith("G161") || text.startsWith("M18")
           || text.startsWith("G91");
}

float PrinterWords::accountFilamentLine(const QByteArray& line)
{
    // Example: after "G1 E5", the line "G92 E0" makes the total 5 and the last E 0. A following
    // "G1 E2" sets the last E to 2 and still returns 5.
    if (line.startsWith("G92 E0"))
        m_extrusionTotal += m_lastE;
    float e = 0;
    if (readParamFloat(line, 'E', e))
        m_lastE = e;
    return m_extrusionTotal > 0 ? m_extrusionTotal : m_lastE;
}

bool PrinterWords::readZWord(const QByteArray& line)
{
    float z = 0;
    if (!readParamFloat(line, 'Z', z))
        return false;
    m_ZAxis = z;
    // The compensated Z is set equal to the read Z here, with no correction added.
    m_compensatedZ = z;
    return true;
}
