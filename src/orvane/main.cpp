// Entry point of the printer program: prepares the process in a fixed order
// (text codec, application object, crash dumps, configuration, directories,
// log, backlight, translation), hands over to the main window, whose start-up
// brings up the printer, the network and the screens, and runs the Qt event
// loop, which is not left in normal use. A stop by signal (SIGTERM, Ctrl-C)
// leaves it like a quit, so the window and its screens go before the process
// ends.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include <fcntl.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTextCodec>

#include "Config.h"
#include "DeviceUtils.h"
#include "MainWindow.h"
#include "PathManager.h"
#include "PowerSavingModeFile.h"
#include "ScreenPlatform.h"
#include "SystemManager.h"
#include "Tool.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

static void onAbortSignal(int)
{
}

static int g_stopPipe[2] = {-1, -1};

// Only what is safe in a signal handler: a byte into the pipe the event loop
// watches. The handler is reset by the first signal, so a second one ends
// the process at once should the orderly end hang.
static void onStopSignal(int sig)
{
    const int saved = errno;
    const char byte = char(sig);
    if (write(g_stopPipe[1], &byte, 1) < 0) {
    }
    errno = saved;
}

// SIGTERM and SIGINT leave the event loop: main's window is then destroyed,
// which ends a running job (stopped on the board, heaters off) before the
// process ends, instead of the process dying with the job's thread running.
static void quitOnStopSignals(QApplication& app)
{
    if (pipe2(g_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_stopPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        notifier->setEnabled(false);
        qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "stop signal: leaving the event loop");
        QCoreApplication::quit();
    });
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int sig : {SIGTERM, SIGINT}) {
        // A signal the parent had ignored stays ignored (SIGINT of a job
        // started in the background by a script).
        struct sigaction old;
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        sigaction(sig, &action, nullptr);
    }
}

static int enableCoreDump()
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = onAbortSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    if (sigaction(SIGABRT, &action, nullptr) < 0)
        return -1;

    std::vector<std::string> lines;
    const std::string core = qmsdk::hostPath("/data/core");
    myexec(("rm -f " + shellQuote(core) + "/*").c_str(), lines);
    sync();
    myexec(("echo /data/core/core-%e-%p-%u-%g-%s-%t > "
            + shellQuote(qmsdk::hostPath("/proc/sys/kernel/core_pattern")))
               .c_str(),
           lines);

    struct rlimit limit;
    limit.rlim_cur = RLIM_INFINITY;
    limit.rlim_max = RLIM_INFINITY;
    return setrlimit(RLIMIT_CORE, &limit) == 0 ? 0 : -1;
}

int main(int argc, char* argv[])
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    ScreenPlatform::prepare();
    QApplication app(argc, argv);
    ScreenPlatform::restrictVncListener(app);
    qmsdk::hostRoot(); // the simulated machine's stubs come first for every child

    enableCoreDump();
    quitOnStopSignals(app);

    Config* cfg = qmsdk::Singleton<Config>::instance();
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    cfg->load(paths->etcPath + "/" + "config");

    qmsdk::Log::instance()->init(paths->logPath.toUtf8().toStdString(), "orvane", 1, 1048576, 10, true);
    FILESNAMESPACE::openJobStateFiles();

    setLcdBacklight(cfg->LcdBrightness);

    qmsdk::Singleton<SystemManager>::instance()->setLanguage(cfg->value(&Config::Language));

    MainWindow window;
    window.start();

    return app.exec();
}
