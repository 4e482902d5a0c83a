// The printing phase of the print run: a line of the file read, followed
// (layers, filament, tool, height), filtered, numbered, landed on when a
// resume starts at it, recorded and sent.
#include "PrintRun.h"

#include <algorithm>
#include <mutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include "Config.h"
#include "PrintFileHead.h"
#include "qmsdk/Singleton.h"

using namespace printrun;

namespace {

Config* config() { return qmsdk::Singleton<Config>::instance(); }

} // namespace

PrintRun::Next PrintRun::processLine(const QByteArray& bytes)
{
    m_readCounter += 1000;
    LineRead at;
    at.raw = rawLine(bytes);
    if (at.raw.isEmpty())
        return Next::Line;
    showProgress(at.raw);

    // The state the line starts from, for a resume that starts at it.
    at.relativeEBefore = m_relativeE;
    at.eBefore = m_pos[3];
    at.feedBefore = m_feed;
    at.placeBefore = here();
    // Comments carry the layer marks; everything else is read from the
    // command text, so words inside a comment never count.
    at.line = trackPosition(commandText(at.raw));
    followFile(at);

    // Only lines that will be sent get a number: the text limit, the
    // validation and the filters come first.
    if (const std::optional<Next> filtered = filterLine(at.line))
        return *filtered;
    numberLine(at);

    if (p.m_abortQuitFlag.load()) {
        if (const std::optional<Next> skipped = landQuitResume(at))
            return *skipped;
    }

    m_record.LineNum = QString::number(m_lineNumber);

    if (m_powerOffResume) {
        if (const std::optional<Next> skipped = landPowerOffResume(at))
            return *skipped;
    }

    if (m_levelBase >= 0)
        at.line = p.applyLevelCompensation(at.line, m_extruder);

    if (!at.toolText.isNull()) {
        p.m_currentExtruder.store(m_extruder);
        m_record.CurExtruder = at.toolText;
        writeRecord();
    }
    if (at.line.contains(QLatin1String("M25"))) {
        p.setStatus(5);
        p.m_pauseFlag.store(true);
        p.setJobPhase(JobPhase::Pausing);
    }
    if (aborted()) {
        p.m_pauseFlag.store(false);
        return Next::Leave;
    }

    storeFanSettings(at.line);
    sendFileLine(at);
    for (const QString& restore : m_afterResumedLine)
        sendKept(restore);
    m_afterResumedLine.clear();

    if (pausing())
        return pauseProcedure();
    if (aborted()) {
        log(1, "print process abort");
        return Next::Leave;
    }
    m_powerOffResume = false;
    return Next::Line;
}

// The line read and the progress through the file, for the screens.
void PrintRun::showProgress(const QString& raw)
{
    {
        QMutexLocker locker(&p.m_textMutex);
        p.m_curGcodeLine = raw;
    }

    if (m_lineTotal >= 2) {
        const int progress = int(m_readCounter / m_lineTotal);
        if (progress != p.m_printProgress.load()) {
            p.m_printProgress.store(progress);
            emit p.sig_printProgressChanged(progress);
        }
    }
}

// What the file's line tells of the job, whether it is sent or not: its
// layer marks, the filament, the tool, the height, and the start of the
// file's end lines.
void PrintRun::followFile(LineRead& at)
{
    const QString& raw = at.raw;
    const QString& line = at.line;
    if (printhead::isLayerCountLine(raw))
        m_layerTotal = printhead::layerCountValue(raw);
    if (raw.contains(QLatin1String(";layer:"))) {
        ++m_layer;
        emit p.sig_prinerCurrLayer(m_layer, m_layerTotal);
    }
    // The filament counted is the E position the moves reached (tracked in
    // either extrusion mode: under M83 the E words are steps), summed over
    // the "G92 E0" resets.
    const float reachedE = float(m_pos[3]);
    at.filamentBefore = (m_accumE > 0 ? m_accumE : 0.0f) + float(at.eBefore);
    if (line.contains(QLatin1String("G92 E0"))) {
        m_accumE += float(at.eBefore);
        p.setFilamentAccounting(m_accumE, reachedE);
    }
    if (line.size() <= 80) {
        if (line.contains(QLatin1Char('E'))) {
            m_lastE = param(line, "E").toFloat();
            p.setFilamentAccounting(m_accumE, reachedE);
            emit p.sig_printerPrintingFilamentUse(m_extruder, m_accumE > 0 ? m_accumE : reachedE);
        }
    }
    if (line.contains(QLatin1String("M108"))) {
        const QStringList pieces = line.split(QRegularExpression(QStringLiteral("[ T]")), Qt::SkipEmptyParts);
        at.toolText = pieces.size() > 1 ? pieces.at(1).trimmed() : QString();
        m_record.CurExtruder = at.toolText;
        m_extruder = at.toolText.toInt();
    }
    if (line.size() <= 80 && line.contains(QLatin1Char('G')) && line.contains(QLatin1Char('Z'))) {
        const float z = param(line, "Z").toFloat();
        p.m_ZAxis = z;
        p.m_compensatedZ = z;
        log(1, "m_ZAxis = %f", double(z));
    }
    if (raw.contains(QLatin1String(";end gcode"))) {
        p.m_endGcodeFlag.store(true);
        p.setMovingFlags(true);
        // The end's lines go once the board has run the print: a question
        // asked after its last line, never the poller's "moving" flag, which
        // only a punctual answer clears (late answers left it set for good).
        log(1, "wait end Gcode");
        waitBoardDone();
    }
}

// A line that gets no number: skipped, a fault of the file, or a
// temperature (rewritten and sent, or held). None for a numbered line.
std::optional<PrintRun::Next> PrintRun::filterLine(const QString& line)
{
    switch (kindOf(line)) {
    case Kind::Skipped:
        return Next::Line;
    case Kind::BeyondLimit: {
        // A target beyond its heater's limit is never sent: the file is at
        // fault, and the job ends on it as on any other fault of its file.
        int heater = 0, limit = 0;
        double target = 0;
        Heaters::beyondLimit(line, &heater, &target, &limit);
        failOnFile(JobFailure::of(JobFailure::TargetBeyondLimit, {QString::number(m_linesRead), Heaters::targetText(target),
                                                                  QString::number(limit)}));
        return Next::Line;
    }
    case Kind::Temperature: {
        QString temperatureLine;
        p.filterTemperatureLine(line, m_powerOffResume, &temperatureLine);
        if (!temperatureLine.isEmpty() && !sendKept(temperatureLine))
            return aborted() ? Next::Leave : Next::Line;
        return Next::Line;
    }
    case Kind::Numbered:
        break;
    }
    return std::nullopt;
}

// The line takes its number, with the fan and the filament as they stand
// before and after it.
void PrintRun::numberLine(LineRead& at)
{
    // The fan in force before the line, kept through the lines a resume skips.
    at.fanBefore = m_fan;
    if (fanOf(at.line) >= 0)
        m_fan = fanOf(at.line);

    ++m_lineNumber;
    at.filamentAfter = double(m_accumE > 0 ? m_accumE : 0.0f) + m_pos[3];
    if (m_lineNumber == m_filamentMark)
        m_filamentAtMark = at.filamentAfter;
}

// The fans a line sets are stored as the operator's settings.
void PrintRun::storeFanSettings(const QString& line)
{
    if (line.contains(QLatin1String("M106")) || line.contains(QLatin1String("M107"))
        || line.contains(QLatin1String("M651")) || line.contains(QLatin1String("M652"))) {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        if (line.contains(QLatin1String("M106"))) {
            cfg->FanRSpeed = line.contains(QLatin1Char('S')) ? wholeNumber(param(line, "S")) * 100 / 255 : 100;
            cfg->savePrinting();
        } else if (line.contains(QLatin1String("M107"))) {
            cfg->FanRSpeed = 0;
            cfg->savePrinting();
        } else if (line.contains(QLatin1String("M651"))) {
            cfg->BoxFan = true;
            cfg->savePrinter();
        } else {
            cfg->BoxFan = false;
            cfg->savePrinter();
        }
    }
}

// The numbered line is counted, kept for a pause's replay, recorded and
// sent (unless the board ran it before an abort-quit resume).
void PrintRun::sendFileLine(const LineRead& at)
{
    // The levelling rewrite may lengthen a move a little past the text
    // limit; the line has its number already and is sent all the same.
    const QString numbered = "N" + QString::number(m_lineNumber) + " " + at.line;
    noteSent(m_lineNumber, at.filamentAfter);
    if (!at.boardHasRunLine) {
        SentLine sent{numbered, at.relativeEBefore, {}, {}};
        std::copy(at.placeBefore.pos, at.placeBefore.pos + 4, sent.from);
        std::copy(m_pos, m_pos + 4, sent.to);
        keepForReplay(sent);
        writeRecord();
        if (isBarrier(at.line))
            m_records.makeDurable();
        sendNumbered(at.landsInPausedLine ? resumedPart(sent) : numbered);
    }
}

bool PrintRun::sendNumbered(const QString& numbered)
{
    m_lastSentNumber = std::max(m_lastSentNumber, m_lineNumber);
    if (m_firstSentNumber < 0)
        m_firstSentNumber = m_lineNumber;
    return deliver(numbered);
}

QString PrintRun::trackPosition(const QString& line)
{
    const QString tracked = FileLines::trackPosition(line);
    // "G91" is never sent (the moves after it go as absolute ones), so no
    // barrier after its sending makes the record durable: it is made here.
    if (m_valid.match(line).hasMatch() && line.section(QLatin1Char(' '), 0, 0) == QLatin1String("G91"))
        m_records.makeDurable();
    return tracked;
}
