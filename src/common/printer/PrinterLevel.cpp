// Platform levelling on the printer hub: the probe run that measures the bed
// at the 25 grid points and stores the deviations, and the compensation that
// the print loop applies to every G1 line from the stored grids.
#include "Printer.h"

#include <mutex>
#include <unistd.h>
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

} // namespace

float Printer::levelCompensationBase()
{
    float values[12];
    {
        std::lock_guard<std::recursive_mutex> lock(config()->mutex());
        for (int i = 0; i < 12; ++i)
            values[i] = level::gridValue(config()->*kZ12[i]);
    }
    const float base = level::compensationBase(values);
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
// -2 when the probe did not trigger at the centre. The abort request is the
// job's: cleared before its thread starts (PrintWork), never here, where a
// stop asked for meanwhile would be lost.
//
// The board is believed only for what it confirms about this run: a move has
// ended when the board, asked after the move was written, holds nothing and
// stands still, and a height is the answer to this run's own question. The
// poller's motion reports and the last position any screen asked for may
// come from before the moves (handed over late on a busy machine): taken for
// the end of a descent, they shift every stored point alike.
int Printer::autoLevel(float z)
{
    const auto aborted = [this] { return m_abortFlag.load(); };
    // A question left unanswered is asked again: a slow board is slow, not
    // finished; only a stop ends the waits. False on abort.
    const auto still = [&] {
        while (!aborted()) {
            if (waitBoardStill(*m_comm, aborted))
                return !aborted();
            usleep(100000);
        }
        return false;
    };
    // The board's Z where it stands now, asked after every line sent so far;
    // false on abort.
    const auto measure = [&](float& zPos, QString& answer) {
        while (!aborted()) {
            const QString reply = m_comm->ask(QStringLiteral("M114"), aborted);
            const int at = reply.indexOf(QLatin1String("M114 "));
            if (at >= 0 && !aborted()) {
                answer = reply.mid(at + 5).trimmed();
                zPos = replyFieldFloat(answer, 8);
                return true;
            }
            usleep(100000);
        }
        return false;
    };
    const auto abortEnd = [this] {
        stopPrint();
        sendCmd(QStringLiteral("M142"));
        return -1;
    };

    sendCmd(QStringLiteral("M141"));
    sendHcCmd(QStringLiteral("M108 T0"));
    sendHcCmd(QStringLiteral("G1 X0 F4800"));
    sendHcCmd(QStringLiteral("G1 Y0 F4800"));
    sendHcCmd(QStringLiteral("G1 Z30 F420"));
    sendHcCmd("G1 Z" + mm(z) + " F200");

    QString answer;
    float reference = 0.0f;
    if (!still() || !measure(reference, answer))
        return abortEnd();
    const float base = mm(reference).toFloat();
    const int zMax = int((z + 0.03f) * 100.0f);
    const int zMin = int((z - 0.03f) * 100.0f);
    const int b = int(base * 100.0f);
    logger()->print(1, "baseZ--->%d, moveZMax = %d, moveZMin =%d", b, zMax, zMin);
    if ((zMin <= b && b <= zMax) || base > 10.0f) {
        sendCmd(QStringLiteral("M112"));
        sendCmd(QStringLiteral("M142"));
        sendHcCmd("G1 Z" + mm(z + 10) + " F300");
        return -2;
    }

    // The grid goes into the configuration only once all 25 points are
    // measured: a run stopped part-way leaves the stored grid, and what the
    // screens show of it, as it was.
    QString measured[25];
    setMovingFlags(false);
    sendHcCmd("G1 Z" + mm(z + 20) + " F300");
    emit sig_printAutoLevel(0, 0.0f);
    sendHcCmd(QStringLiteral("G1 X135 F4800"));
    sendHcCmd(QStringLiteral("G1 Y105 F4800"));
    sendHcCmd("G1 Z" + mm(z) + " F200");
    usleep(500000);

    for (unsigned k = 0;; usleep(200000)) {
        if (m_abortFlag.load())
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
        float height = 0.0f;
        if (!still() || !measure(height, answer))
            return abortEnd();
        const float value = height - base;
        logger()->print(1, "M114->zPos--->%f, count = %d, m_zCoordinate = %s", double(value), int(k),
                        answer.toUtf8().constData());
        measured[k] = mm(value);

        sendHcCmd("G1 Z" + mm(z + 20) + " F400");
        sleep(1);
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
            usleep(100000);
        }
    }
}
