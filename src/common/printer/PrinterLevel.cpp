// Platform levelling on the printer hub: the probe run that measures the bed
// at the 25 grid points and stores the deviations, and the compensation that
// the print loop applies to every G1 line from the stored grids.
#include "Printer.h"

#include <cmath>
#include <mutex>
#include <QMutexLocker>
#include <QStringList>

#include "Comm.h"
#include "Config.h"
#include "LevelCompensation.h"
#include "ReplyFields.h"
#include "Utils.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

Config* config() { return qmsdk::Singleton<Config>::instance(); }
qmsdk::Log* logger() { return qmsdk::Log::instance(); }

QString Config::*const kZ12[12] = {
    &Config::Z12Point1, &Config::Z12Point2, &Config::Z12Point3, &Config::Z12Point4,
    &Config::Z12Point5, &Config::Z12Point6, &Config::Z12Point7, &Config::Z12Point8,
    &Config::Z12Point9, &Config::Z12Point10, &Config::Z12Point11, &Config::Z12Point12};

QString Config::*const kZ25[25] = {
    &Config::ZPos1,  &Config::ZPos2,  &Config::ZPos3,  &Config::ZPos4,  &Config::ZPos5,
    &Config::ZPos6,  &Config::ZPos7,  &Config::ZPos8,  &Config::ZPos9,  &Config::ZPos10,
    &Config::ZPos11, &Config::ZPos12, &Config::ZPos13, &Config::ZPos14, &Config::ZPos15,
    &Config::ZPos16, &Config::ZPos17, &Config::ZPos18, &Config::ZPos19, &Config::ZPos20,
    &Config::ZPos21, &Config::ZPos22, &Config::ZPos23, &Config::ZPos24, &Config::ZPos25};

QString mm(float v) { return QString::number(double(v), 'f', 2); }

// How far a reported X or Y may lie from a probe point (the board reports
// two decimals), how close two readings are the same, and how close to where
// a descent was sent its end counts as there (the probe did not trigger).
const float kAtPoint = 0.05f;
const float kSame = 0.005f;
const float kProbeMargin = 0.03f;
// Readings off the descent a point is given (answers from before it ended
// handed over late) before the board counts as never standing there.
const int kStrayReadings = 20;

// Where the board says the head stands: X, Y and Z of an M114 answer.
struct Spot {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    QString text; // the answer's text after "M114 ", for the log
};

// False when the reply is no M114 answer holding X, Y and Z in their places.
bool readSpot(const QString& reply, Spot& at)
{
    const int i = reply.indexOf(QLatin1String("M114 "));
    if (i < 0)
        return false;
    const QString text = reply.mid(i + 5).trimmed();
    if (replyField(text, 1) != QLatin1String("X") || replyField(text, 5) != QLatin1String("Y")
        || replyField(text, 7) != QLatin1String("Z"))
        return false;
    bool okX, okY, okZ;
    at.x = replyField(text, 2).toFloat(&okX);
    at.y = replyField(text, 6).toFloat(&okY);
    at.z = replyField(text, 8).toFloat(&okZ);
    at.text = text;
    return okX && okY && okZ;
}

// Whether a descent sent to z ended there: the probe did not trigger.
// Compared in hundredths, as the board reports heights.
bool untriggered(float height, float z)
{
    const int b = int(height * 100.0f);
    return int((z - kProbeMargin) * 100.0f) <= b && b <= int((z + kProbeMargin) * 100.0f);
}

} // namespace

// The switch looks at the grid the compensation uses: the 25 measured
// points once a run has stored them, the 12-point grid before that.
float Printer::levelCompensationBase()
{
    float values[25];
    int count;
    {
        std::lock_guard<std::recursive_mutex> lock(config()->mutex());
        const bool use25 = config()->Level25En;
        count = use25 ? 25 : 12;
        for (int i = 0; i < count; ++i)
            values[i] = level::gridValue(config()->*(use25 ? kZ25[i] : kZ12[i]));
    }
    const float base = level::compensationBase(values, count);
    logger()->print(1, "value----------%f", double(base));
    return base;
}

QString Printer::applyLevelCompensation(const QString& line, int /*extruder*/)
{
    bool levelEn, use25;
    float g12[12], g25[25];
    {
        std::lock_guard<std::recursive_mutex> lock(config()->mutex());
        levelEn = config()->LevelEn;
        use25 = config()->Level25En;
        if (levelEn) {
            for (int i = 0; i < 12; ++i)
                g12[i] = level::gridValue(config()->*kZ12[i]);
            for (int i = 0; i < 25; ++i)
                g25[i] = level::gridValue(config()->*kZ25[i]);
        }
    }
    if (!levelEn)
        return line;
    level::LevelState state;
    state.lastX = m_levelX.load();
    state.lastY = m_levelY.load();
    state.compensatedZ = m_compensatedZ;
    const QString out = level::rewriteLine(line, m_ZAxis, state, [&](float x, float y) {
        return use25 ? level::interpolate25(g25, x, y) : level::interpolate12(g12, x, y);
    });
    m_levelX.store(state.lastX);
    m_levelY.store(state.lastY);
    m_compensatedZ = state.compensatedZ;
    return out;
}

// The probe run. Moves go on the paced path, the probe switch and the stops
// on the immediate one. Returns 0 when all points were stored, -1 on abort,
// -2 when the data is abnormal: the probe did not trigger at the centre, or
// at a point, or a point lies further from the centre's height than the
// compensation can use; nothing is stored then, the grid stored before stays.
// The abort request is the job's own work's (PrintWork begins it before its
// thread starts): a stop asked for meanwhile is never lost.
//
// The board is believed only for what it confirms about this run: a descent
// has ended when the board, asked after the descent was written, holds
// nothing and stands still, the head stands where that descent can end, and
// a second reading, asked after a later "still", says the same. The poller's
// motion reports, the last position any screen asked for, and an answer to
// an earlier question handed over late may all come from before the descent
// ended: taken for its end, they shift every stored point alike.
bool Printer::levelPointBeyondReach(int* point, float* value) const
{
    // The height is stored before the point: a point read is the run's.
    const int k = m_levelBeyondPoint.load();
    if (k < 0)
        return false;
    *point = k;
    *value = m_levelBeyondValue.load();
    return true;
}

int Printer::autoLevel(float z)
{
    // The run's pauses are of the link's clock (Comm::linkSleepMs), as its
    // questions are: they wait on the board's motion, not on the machine.
    m_levelBeyondPoint.store(-1);
    const auto aborted = [this] { return abortFlag(); };
    // A question left unanswered is asked again: a slow board is slow, not
    // finished; only a stop ends the waits. False on abort.
    const auto still = [&] {
        while (!aborted()) {
            if (waitBoardStill(*m_comm, aborted))
                return !aborted();
            m_comm->linkSleepMs(100);
        }
        return false;
    };
    // Where the board says the head stands, asked after every line sent so
    // far; false on abort.
    const auto position = [&](Spot& at) {
        while (!aborted()) {
            const QString reply = m_comm->ask(QStringLiteral("M114"), aborted);
            if (readSpot(reply, at) && !aborted())
                return true;
            m_comm->linkSleepMs(100);
        }
        return false;
    };
    // Where the descent to (x, y, toZ) from fromZ ended: 1 found, 0 on
    // abort, -1 when the board never stood where that descent can end.
    const auto descentEnd = [&](float x, float y, float fromZ, float toZ, Spot& at) {
        Spot last;
        bool haveLast = false;
        for (int strays = 0; strays < kStrayReadings;) {
            Spot now;
            if (!still() || !position(now))
                return 0;
            // Below where the descent began (a reading from before it is at
            // its start), not below where it was sent.
            const bool onDescent = std::fabs(now.x - x) <= kAtPoint && std::fabs(now.y - y) <= kAtPoint
                                   && now.z >= toZ - kProbeMargin && now.z < fromZ - kProbeMargin;
            if (!onDescent) {
                ++strays;
                haveLast = false;
                logger()->print(1, "the board stands at %s, not on the descent to X%.2f Y%.2f: asked again",
                                now.text.toUtf8().constData(), double(x), double(y));
                m_comm->linkSleepMs(100);
                continue;
            }
            if (haveLast && std::fabs(now.x - last.x) < kSame && std::fabs(now.y - last.y) < kSame
                && std::fabs(now.z - last.z) < kSame) {
                at = now;
                return 1;
            }
            last = now;
            haveLast = true;
        }
        logger()->print(1, "the board never stood where the descent to X%.2f Y%.2f ends", double(x), double(y));
        return -1;
    };
    const auto abortEnd = [this] {
        stopPrint();
        sendCmd(QStringLiteral("M142"));
        return -1;
    };
    const auto abnormalEnd = [&] {
        sendCmd(QStringLiteral("M112"));
        sendCmd(QStringLiteral("M142"));
        sendHcCmd("G1 Z" + mm(z + 10) + " F300");
        return -2;
    };

    sendCmd(QStringLiteral("M141"));
    sendHcCmd(QStringLiteral("M108 T0"));
    sendHcCmd(QStringLiteral("G1 X0 F4800"));
    sendHcCmd(QStringLiteral("G1 Y0 F4800"));
    sendHcCmd(QStringLiteral("G1 Z30 F420"));
    sendHcCmd("G1 Z" + mm(z) + " F200");

    Spot at;
    const int centre = descentEnd(0.0f, 0.0f, 30.0f, z, at);
    if (centre == 0)
        return abortEnd();
    if (centre < 0)
        return abnormalEnd();
    const float base = mm(at.z).toFloat();
    const int zMax = int((z + 0.03f) * 100.0f);
    const int zMin = int((z - 0.03f) * 100.0f);
    const int b = int(base * 100.0f);
    logger()->print(1, "baseZ--->%d, moveZMax = %d, moveZMin =%d", b, zMax, zMin);
    if (untriggered(base, z) || base > 10.0f)
        return abnormalEnd();

    // The grid goes into the configuration only once all 25 points are
    // measured and usable: a run stopped or ended abnormal part-way leaves
    // the stored grid, and what the screens show of it, as it was.
    QString measured[25];
    setMovingFlags(false);
    sendHcCmd("G1 Z" + mm(z + 20) + " F300");
    emit sig_printAutoLevel(0, 0.0f);
    sendHcCmd(QStringLiteral("G1 X135 F4800"));
    sendHcCmd(QStringLiteral("G1 Y105 F4800"));
    sendHcCmd("G1 Z" + mm(z) + " F200");
    m_comm->linkSleepMs(500);

    for (unsigned k = 0;; m_comm->linkSleepMs(200)) {
        if (abortFlag())
            return abortEnd();
        if (k > 24) {
            stopPrint();
            sendCmd(QStringLiteral("M142"));
            QString calX;
            {
                std::lock_guard<std::recursive_mutex> lock(config()->mutex());
                calX = config()->X;
            }
            sendHcCmd("G1 Z" + mm(z + 30) + " F300");
            sendHcCmd("G1 X" + mm(calX.toFloat() - 5) + "  F4800");
            sendHcCmd(QStringLiteral("G1 Y170 F4800"));
            std::lock_guard<std::recursive_mutex> lock(config()->mutex());
            for (int i = 0; i < 25; ++i)
                config()->*kZ25[i] = measured[i];
            config()->Level25En = true;
            config()->saveLevelPoint();
            return 0;
        }
        const QStringList point = levelPointPosition(k).split(QLatin1Char(','));
        const int found = descentEnd(point.value(0).toFloat(), point.value(1).toFloat(), z + 20, z, at);
        if (found == 0)
            return abortEnd();
        if (found < 0)
            return abnormalEnd();
        const float value = at.z - base;
        logger()->print(1, "M114->zPos--->%f, count = %d, m_zCoordinate = %s", double(value), int(k),
                        at.text.toUtf8().constData());
        if (untriggered(at.z, z)) {
            logger()->print(1, "point %d: the probe did not trigger (Z%.2f, where the descent was sent)", int(k),
                            double(at.z));
            return abnormalEnd();
        }
        measured[k] = mm(value);
        // The compensation gives a cell with a corner it cannot use no
        // correction at all: the nozzle would run into the bed there, or
        // print in the air.
        if (!level::usable(measured[k].toFloat())) {
            logger()->print(1, "point %d lies %s mm from the centre's height: more than the compensation can use",
                            int(k), measured[k].toUtf8().constData());
            m_levelBeyondValue.store(measured[k].toFloat());
            m_levelBeyondPoint.store(int(k));
            emit sig_levelPointBeyondReach(int(k), measured[k].toFloat());
            return abnormalEnd();
        }

        sendHcCmd("G1 Z" + mm(z + 20) + " F400");
        m_comm->linkSleepMs(1000);
        if (!still())
            return abortEnd();

        ++k;
        if (k <= 24) {
            emit sig_printAutoLevel(int(k), value);
            const QStringList xy = levelPointPosition(k).split(QLatin1Char(','));
            sendHcCmd("G1 X" + xy.value(0) + " Y" + xy.value(1) + " F4800");
            if (!still())
                return abortEnd();
            sendHcCmd("G1 Z" + mm(z) + " F200");
            m_comm->linkSleepMs(100);
        }
    }
}
