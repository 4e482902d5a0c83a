// The print run's reading of a job file: the G-code words it looks at, the
// position it tracks through the lines (relative moves made absolute), the
// count of the file's lines and the check that a file reaches a resume's
// line, and the temperature lines the loop rewrites.
#include "PrintFileLines.h"

#include <algorithm>
#include <mutex>
#include <QFile>
#include <QStringList>

#include "Config.h"
#include "GxFile.h"
#include "LevelCompensation.h"
#include "OutsideNumbers.h"
#include "Printer.h"
#include "Utils.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

Config* config() { return qmsdk::Singleton<Config>::instance(); }
qmsdk::Log* logger() { return qmsdk::Log::instance(); }

} // namespace

namespace printrun {

QString param(const QString& line, const char* key) { return level::wordValue(line, QLatin1String(key)); }

QString commandText(const QString& raw)
{
    const int semicolon = raw.indexOf(QLatin1Char(';'));
    return (semicolon < 0 ? raw : raw.left(semicolon)).trimmed();
}

int wholeNumber(const QString& text)
{
    int value = 0;
    return wholeWithin(text, -1000000, 1000000, &value) ? value : 0;
}

bool isBarrier(const QString& line)
{
    static const char* const kBarriers[] = {"G92", "M82", "M83", "G90", "G91", "M108"};
    const QString code = line.section(QLatin1Char(' '), 0, 0);
    for (const char* b : kBarriers)
        if (code == QLatin1String(b))
            return true;
    return false;
}

int fanOf(const QString& line)
{
    const QString code = line.section(QLatin1Char(' '), 0, 0);
    if (code == QLatin1String("M107"))
        return 0;
    if (code != QLatin1String("M106"))
        return -1;
    if (!line.contains(QLatin1Char('S')))
        return 255;
    return std::clamp(wholeNumber(param(line, "S")), 0, 255);
}

QString coordinateText(double v)
{
    QString t = QString::number(v, 'f', 5);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

bool setsTemperature(const QString& line)
{
    return (line.contains(QLatin1String("M140")) || line.contains(QLatin1String("M104")))
           && line.contains(QLatin1Char('S'));
}

QString FileLines::trackPosition(const QString& line)
{
    if (line.isEmpty() || !m_valid.match(line).hasMatch())
        return line;
    static const char kAxes[4] = {'X', 'Y', 'Z', 'E'};
    QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString code = words.first();
    if (code == QLatin1String("G91")) {
        // Never sent: the moves after it are sent as absolute ones.
        m_relative = true;
        return line;
    }
    if (code == QLatin1String("G90")) {
        m_relative = false;
        return line;
    }
    if (code == QLatin1String("M82") || code == QLatin1String("M83")) {
        m_relativeE = code == QLatin1String("M83");
        return line;
    }
    const bool reset = code == QLatin1String("G92"), home = code == QLatin1String("G28");
    const bool move = code == QLatin1String("G0") || code == QLatin1String("G1");
    if (!reset && !home && !move)
        return line;
    bool any = false, changed = false, axis = false;
    for (int k = 1; k < words.size(); ++k) {
        QString& w = words[k];
        if (move && w.size() >= 2 && w.at(0) == QLatin1Char('F')) {
            bool ok = false;
            const double f = w.mid(1).toDouble(&ok);
            if (ok && f > 0)
                m_feed = f;
            continue;
        }
        for (int i = 0; i < 4; ++i) {
            if (w.size() < 2 || w.at(0) != QLatin1Char(kAxes[i]))
                continue;
            bool ok = false;
            const double v = w.mid(1).toDouble(&ok);
            if (!ok)
                break;
            any = true;
            axis = axis || i < 3;
            if (i < 3 && (reset || home))
                m_offset[i] = reset ? m_offset[i] + m_pos[i] - v : 0.0; // the head stays where it is
            if (reset || home) {
                m_pos[i] = reset ? v : 0.0; // homing ends at 0
            } else {
                // Under M83 the board takes E as relative itself: only G91
                // is the loop's to turn absolute, and E then only under M82.
                const bool relativeE = i == 3 && m_relativeE;
                m_pos[i] = m_relative || relativeE ? m_pos[i] + v : v;
                if (m_relative && !relativeE) {
                    w = QLatin1Char(kAxes[i]) + coordinateText(m_pos[i]);
                    changed = true;
                }
            }
        }
    }
    if (!any && (reset || home))
        for (int i = 0; i < (reset ? 4 : 3); ++i) {
            if (i < 3)
                m_offset[i] = reset ? m_offset[i] + m_pos[i] : 0.0;
            m_pos[i] = 0.0;
        }
    if (axis || home || (reset && !any))
        m_positionKnown = true;
    return changed ? words.join(QLatin1Char(' ')) : line;
}

} // namespace printrun

using printrun::FileLines;
using printrun::param;
using printrun::setsTemperature;
using printrun::wholeNumber;

qint64 Printer::countPrintLines(QFile& file, qint64 offset)
{
    // Every line counts, like the read position the progress is taken from,
    // so the progress ends at 1000 per mille whatever the lines hold.
    if (offset > 0)
        file.seek(offset);
    qint64 count = 0;
    char buf[4096];
    while (!abortFlag()) {
        const qint64 n = file.read(buf, sizeof buf);
        if (n <= 0)
            break;
        for (qint64 i = 0; i < n; ++i)
            count += buf[i] == '\n';
        if (file.atEnd() && buf[n - 1] != '\n')
            ++count;
    }
    logger()->print(0, "File lines: %lld\n", static_cast<long long>(count));
    return count;
}

bool Printer::fileReachesLine(const QString& file, qint64 line, qint64* lines)
{
    // A file that cannot be read, or whose header is damaged, is the job's
    // to refuse, with its own words.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return true;
    quint32 offset = 0;
    if (f.peek(6) == "xgcode" && gxGcodeStart(f, f.size(), &offset) != GxGcodeStart::Ok)
        return true;
    if (!f.seek(offset))
        return true;
    // Read as the loop reads it, only as far as the line.
    FileLines reading;
    qint64 numbered = 0;
    while (numbered < line) {
        const QByteArray bytes = readBoundedLine(f);
        if (bytes.isEmpty())
            break;
        if (reading.take(bytes) == FileLines::Kind::Numbered)
            ++numbered;
    }
    if (f.error() != QFileDevice::NoError)
        return true;
    if (lines)
        *lines = numbered;
    return numbered >= line;
}

int Printer::filterTemperatureLine(const QString& line, bool powerOffResume, QString* toSend)
{
    const auto send = [this, toSend](const QString& rewritten) {
        if (toSend)
            *toSend = rewritten;
        else
            sendHcCmd(rewritten);
    };
    if (line.size() > 80 || !setsTemperature(line))
        return 0;
    if (line.contains(QLatin1String("M140"))) {
        const int temp = wholeNumber(param(line, "S"));
        int heatMin;
        {
            std::lock_guard<std::recursive_mutex> lock(config()->mutex());
            heatMin = config()->PlatformHeatMin;
        }
        if (temp == 0 && heatMin > 0)
            return -1;
        const int preset = presetTemperature(2);
        const int value = preset > 0 ? preset : temp;
        if (preset < 1 && temp < 1) {
            logger()->print(1, "pTemp = %d, temp = %d", preset, temp);
            return -1;
        }
        if (!powerOffResume && !m_abortQuitFlag.load())
            send("M140 S" + QString::number(value));
        logger()->print(1, "pTemp = %d, temp = %d", preset, value);
        return -1;
    }
    // M104: the extruder's.
    const int preset = presetTemperature(0);
    const int temp = wholeNumber(param(line, "S"));
    const int value = preset > 0 ? preset : temp;
    if (preset < 1 && temp < 1)
        return -1;
    if (m_abortQuitFlag.load())
        return -1;
    send("M104 S" + QString::number(value) + " T0");
    return -1;
}
