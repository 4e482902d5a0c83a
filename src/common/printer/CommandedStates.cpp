// The commanded states' owner (see CommandedStates.h): the print fan, the
// light and the speed the program set, held against the board's M170 report.
#include "CommandedStates.h"

#include <algorithm>
#include <cmath>
#include <QStringList>

#include "Comm.h"
#include "Printer.h"
#include "ReplyFields.h"
#include "qmsdk/Log.h"

namespace {

qmsdk::Log* logger() { return qmsdk::Log::instance(); }

// The pieces of the board's M170 report (after "M170 ") each state is read
// from, and the names the log gives them.
const int kReportPiece[CommandedStates::KindCount] = {13, 5, 7, 15};
const char* const kName[CommandedStates::KindCount] = {"print fan", "light", "light's brightness", "speed"};

// Reports in a row that must show another state before the command goes
// again: a report asked before the command reached the board shows the old.
const int kDiffering = 3;
// Times a state goes again before a board that never takes it is left so
// (and said to be): a new command of it asks anew.
const int kResends = 3;

bool numberAfter(const QStringList& words, QChar key, double* value)
{
    for (const QString& w : words)
        if (w.size() > 1 && w.at(0).toUpper() == key) {
            bool ok = false;
            *value = w.mid(1).toDouble(&ok);
            if (ok && std::isfinite(*value))
                return true;
        }
    return false;
}

} // namespace

CommandedStates::CommandedStates(Printer& hub) : QObject(nullptr), m_hub(hub) {}

bool CommandedStates::stateOf(const QString& command, Kind* kind, int* value)
{
    QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty() && words.first().startsWith(QLatin1Char('N')))
        words.removeFirst();
    if (words.isEmpty())
        return false;
    const QString code = words.first().toUpper();
    double v = 0;
    if (code == QLatin1String("M106")) {
        *kind = PrintFan;
        *value = numberAfter(words, QLatin1Char('S'), &v) ? int(std::min(std::max(v, 0.0), 255.0)) : 255;
    } else if (code == QLatin1String("M107")) {
        *kind = PrintFan;
        *value = 0;
    } else if (code == QLatin1String("M40")) {
        // The print fan in percent of full speed.
        if (!numberAfter(words, QLatin1Char('S'), &v))
            return false;
        *kind = PrintFan;
        *value = int(std::min(std::max(v, 0.0), 100.0) * 255 / 100);
    } else if (code == QLatin1String("M145") || code == QLatin1String("M144")) {
        *kind = Light;
        *value = code == QLatin1String("M145") ? 1 : 0;
    } else if (code == QLatin1String("M146")) {
        if (!numberAfter(words, QLatin1Char('S'), &v))
            return false;
        *kind = Brightness;
        *value = int(v);
    } else if (code == QLatin1String("M44")) {
        if (!numberAfter(words, QLatin1Char('R'), &v) || v <= 0)
            return false;
        *kind = Speed;
        *value = int(std::lround(v * 100));
    } else {
        return false;
    }
    return true;
}

// A report asked before a command reached the board may still show the
// old state, however many piled up while the GUI thread was busy: the count
// of differing reports starts again once they have been taken (a call queued
// behind them).
void CommandedStates::countReportsAfresh()
{
    ++m_reportsPending;
    QMetaObject::invokeMethod(this, [this] {
        std::fill(m_differs, m_differs + KindCount, 0);
        --m_reportsPending;
    }, Qt::QueuedConnection);
}

void CommandedStates::note(const QString& command, bool paced)
{
    Kind kind = PrintFan;
    int value = 0;
    const bool sets = stateOf(command, &kind, &value);
    const qint64 number = paced && command.startsWith(QLatin1Char('N'))
                              ? command.midRef(1, command.indexOf(QLatin1Char(' ')) - 1).toLongLong()
                              : 0;
    if (!sets && number <= 0)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (number > 0)
            m_lastNumbered = number;
        if (!sets)
            return;
        const QString bare = number > 0 ? command.mid(command.indexOf(QLatin1Char(' ')) + 1) : command;
        if (paced && m_hub.printLoopRuns()) {
            // A job's own line: the board's once it has run it.
            m_paced.push_back({kind, value, bare, number > 0 ? number : m_lastNumbered + 1, false});
        } else {
            // Those the board is known to have run came before it.
            takeRunLocked();
            m_board[kind].value = value;
            m_board[kind].command = bare;
            m_either[kind].clear();
            for (Paced& p : m_paced)
                p.beforeCommand = p.beforeCommand || p.kind == kind;
        }
        m_wanted[kind].value = value;
        m_wanted[kind].command = bare;
        if (!m_resending)
            m_fresh[kind] = true;
    }
    countReportsAfresh();
}

void CommandedStates::takeRunLocked()
{
    if (!m_hub.printLoopRuns()) {
        // Out of the print loop the paced lines count as sent: the job's
        // end waited for the board to run them, or stopped them all.
        for (const Paced& p : m_paced) {
            m_board[p.kind].value = p.value;
            m_board[p.kind].command = p.command;
        }
        m_paced.clear();
        for (auto& either : m_either)
            either.clear();
        return;
    }
    const qint64 boardLine = m_hub.boardLine();
    while (!m_paced.empty() && boardLine >= m_paced.front().ranAt) {
        const Paced& p = m_paced.front();
        Wanted ran;
        ran.value = p.value;
        ran.command = p.command;
        if (p.beforeCommand) {
            m_either[p.kind].push_back(ran);
        } else {
            m_board[p.kind] = ran;
            m_either[p.kind].clear();
        }
        m_paced.pop_front();
    }
}

bool CommandedStates::boardStateKnownLocked(Kind kind, int reported, Wanted* wanted)
{
    takeRunLocked();
    if (std::any_of(m_paced.begin(), m_paced.end(), [kind](const Paced& p) { return p.kind == kind; }))
        return false;
    // A line that ran with no telling whether before an immediate command
    // or after it: the board holding either settles which.
    std::vector<Wanted>& either = m_either[kind];
    if (!either.empty()) {
        const auto held = std::find_if(either.begin(), either.end(),
                                       [&](const Wanted& w) { return near(kind, w.value, reported); });
        if (held != either.end())
            m_board[kind] = *held;
        either.clear();
    }
    *wanted = m_board[kind];
    return wanted->value >= 0;
}

bool CommandedStates::near(Kind kind, int a, int b)
{
    // The print fan in percent goes onto the board's scale of 255 with its
    // own rounding: one step either way is the same state.
    return kind == PrintFan ? std::abs(a - b) <= 1 : a == b;
}

void CommandedStates::compare(const QString& report)
{
    const QStringList pieces = replyFields(report);
    // Nothing is sent to a board the watch does not trust, nor while the
    // link still holds paced lines back, nor on reports from before the
    // last command.
    const bool decides = m_reportsPending.load() == 0 && m_hub.boardLoss() == Printer::BoardFine
                         && m_hub.link() && m_hub.link()->deferredLines() == 0;
    for (int k = 0; k < KindCount; ++k) {
        const Kind kind = Kind(k);
        bool ok = false;
        const int reported = kReportPiece[k] < pieces.size() ? pieces.at(kReportPiece[k]).toInt(&ok) : 0;
        Wanted want;
        bool known;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            known = boardStateKnownLocked(kind, reported, &want);
            if (m_fresh[k]) {
                m_fresh[k] = false;
                m_resent[k] = 0;
            }
        }
        if (!ok || !known || !decides || near(kind, reported, want.value)) {
            m_differs[k] = 0;
            if (ok && known && near(kind, reported, want.value))
                m_resent[k] = 0;
            continue;
        }
        if (++m_differs[k] < kDiffering || m_resent[k] > kResends)
            continue;
        m_differs[k] = 0;
        if (++m_resent[k] > kResends) {
            logger()->print(qmsdk::Log::ERROR, "the board keeps its %s at %d, not the %d set: left so", kName[k],
                            reported, want.value);
            continue;
        }
        logger()->print(qmsdk::Log::ERROR, "the board reports its %s as %d, the program set %d: \"%s\" sent again",
                        kName[k], reported, want.value, want.command.toUtf8().constData());
        // Sent as the command went: the note it makes counts the reports afresh.
        m_resending = true;
        m_hub.sendCmd(want.command);
        m_resending = false;
    }
}

int CommandedStates::wanted(Kind kind) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return kind >= 0 && kind < KindCount ? m_wanted[kind].value : -1;
}
