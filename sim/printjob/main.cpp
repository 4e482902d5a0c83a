// orvane-printjob: one print (or levelling) job of the program's printer
// classes on the simulated machine, without a screen. It does what the print
// status screen does around a job: marks the start time, starts the job in a
// worker thread, and sets the printer idle again when the job reports its end.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "Config.h"
#include "PathManager.h"
#include "PowerSavingModeFile.h"
#include "PrintFileHead.h"
#include "PrintWork.h"
#include "Printer.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

int usage()
{
    fprintf(stderr, "usage: orvane-printjob --root ROOT [--temps T0,BED] [--level] [--resume] [--home] "
                    "[--cut-at-replacement N] FILE\n");
    return 2;
}

// The power cut of --cut-at-replacement: the process dies (SIGKILL) just
// before its Nth replacement of a file by a rename (the job-state records,
// the settings, the history copy), so a test can cut a job's start at each
// of them in turn. What was written to the temporary stays beside its
// target, as a power cut leaves it.
std::atomic<int> g_cutAt{0};
std::atomic<int> g_replacements{0};

} // namespace

extern "C" int rename(const char* from, const char* to)
{
    if (g_cutAt.load() > 0 && ++g_replacements == g_cutAt.load())
        ::kill(::getpid(), SIGKILL);
    return int(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

int main(int argc, char* argv[])
{
    std::string root, file;
    int extruder = 210, platform = 60;
    bool level = false, resume = false, home = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (a == "--temps" && i + 1 < argc) {
            if (sscanf(argv[++i], "%d,%d", &extruder, &platform) != 2)
                return usage();
        } else if (a == "--level") {
            level = true;
        } else if (a == "--resume") {
            resume = true;
        } else if (a == "--home") {
            home = true;
        } else if (a == "--cut-at-replacement" && i + 1 < argc) {
            g_cutAt = atoi(argv[++i]);
        } else if (!a.empty() && a[0] != '-' && file.empty()) {
            file = a;
        } else {
            return usage();
        }
    }
    if (root.empty() || (file.empty() && !level))
        return usage();
    // The root must be known before the first fixed path is mapped.
    setenv("ORVANE_ROOT", root.c_str(), 1);

    QCoreApplication app(argc, argv);
    qmsdk::hostRoot();
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    Config* cfg = qmsdk::Singleton<Config>::instance();
    cfg->load(paths->etcPath + "/config");
    qmsdk::Log::instance()->init(paths->logPath.toStdString(), "orvane", 1, 1048576, 10, true);
    FILESNAMESPACE::openJobStateFiles();

    // The screens refuse such a file before a job starts (it gives them no
    // temperature); with the temperatures given here it would print no line
    // and end as a success.
    if (!level && printhead::hasBareCarriageReturns(QString::fromStdString(file))) {
        fprintf(stderr, "orvane-printjob: %s: its lines end in carriage returns without line feeds; "
                        "nothing of it can be printed\n", file.c_str());
        return 1;
    }

    Printer* printer = qmsdk::Singleton<Printer>::instance();
    printer->startMonitors();
    // The operator's "Yes" to the start-up question: the job of the cut
    // job's file resumes its record. The question comes once the program
    // has read the link: the start report of a board that restarted while
    // no program ran is heard by the idle printer, not by the job. A
    // temperature reading is an answer read after it.
    if (resume) {
        QElapsedTimer waited;
        waited.start();
        while (printer->currentTemperature(0) <= 0 && waited.elapsed() < 30000) {
            app.processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(10);
        }
        printer->grantPowerOffResume();
    }

    // The print screen homes the board before a job: a job printed here
    // after --home stands on a homed board as the screen's does.
    if (home) {
        int homed = -1;
        const quint64 ticket = printer->homeAndReport();
        QObject::connect(printer, &Printer::sig_ownHomingDone, &app, [&](quint64 t, bool done) {
            if (t == ticket)
                homed = done ? 1 : 0;
        });
        while (homed < 0)
            app.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        if (homed != 1) {
            fprintf(stderr, "orvane-printjob: the board did not confirm its homing\n");
            return 1;
        }
    }

    QThread thread;
    PrintWork* work = new PrintWork(printer, QString::fromStdString(file));
    work->setPrintTemperature(0, extruder, platform);
    work->moveToThread(&thread);
    int result = -1;
    QString told; // what the screen would show of the job's end
    QObject::connect(work, &PrintWork::sig_errorOccured, &app, [&](int, QString why) { told = why; },
                     Qt::DirectConnection);
    QObject::connect(&thread, &QThread::started, work, level ? &PrintWork::slot_autoLevel : &PrintWork::print);
    QObject::connect(work, &PrintWork::sig_printWorkDelete, &app, [&](int r, QString) {
        result = r;
        printer->setStatus(1);
        thread.quit();
    });
    QObject::connect(&thread, &QThread::finished, &app, &QCoreApplication::quit);
    if (!level) {
        printer->setStatus(2);
        printer->markPrintStartTime();
    } else {
        printer->setStatus(10);
    }
    thread.start();
    app.exec();
    thread.wait();
    delete work;
    // The reason the screen would show for a job that failed on its file or
    // did not start.
    const QString failure = told.isEmpty() ? printer->jobFileFailure() : told;
    if (result != 0 && !failure.isEmpty())
        fprintf(stderr, "orvane-printjob: %s\n", failure.toUtf8().constData());
    printf("orvane-printjob: %s ended with %d\n", level ? "levelling" : "print", result);
    return result == 0 ? 0 : 1;
}
