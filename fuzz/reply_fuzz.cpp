// Fuzz target: the status poller's reply parser. The motion board's reply
// lines arrive over a serial link that can be noisy or cut mid-line.
#include <cstdint>
#include <QCoreApplication>
#include <QString>

#include "PrinterMonitor.h"

namespace {
PrinterMonitor* g_monitor = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    new QCoreApplication(qtArgc, qtArgv);
    g_monitor = new PrinterMonitor(nullptr); // parses only; never started
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_monitor->slot_queryCmdResult(QString::fromLatin1(reinterpret_cast<const char*>(data), int(size)));
    return 0;
}
