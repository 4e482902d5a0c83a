// Entry point of the printer program. The start-up grows with the program:
// for now it prepares the log on the (possibly simulated) machine and runs
// the event loop, saying which parts are not there yet.
#include <QCoreApplication>
#include <QTextCodec>

#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"

int main(int argc, char* argv[])
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QCoreApplication app(argc, argv);
    qmsdk::hostRoot();
    qmsdk::Log::instance()->init(qmsdk::hostPath("/data/log"), "orvane", 1, 1048576, 10, true);
    qmsdk::Log::instance()->print(1, "Orvane started; the screens are not built yet, running the services that exist\n");
    return app.exec();
}
