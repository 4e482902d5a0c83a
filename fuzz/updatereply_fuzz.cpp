// Fuzz target: the update server's replies. Each input is one reply body of
// "/update": read into the offered packages, whose versions, addresses and
// file names then go through what the update controller makes of them.
#include <cstdint>
#include <string>
#include <QCoreApplication>
#include <QString>

#include "UpdateController.h"
#include "qmupserver/UpdateServer.h"

namespace {
qmupserver::UpdateServerImpl* g_server = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    new QCoreApplication(qtArgc, qtArgv);
    g_server = new qmupserver::UpdateServerImpl(5, false); // reads replies only; never posts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    qmupserver::PackageUpdateInfo info;
    g_server->parseCheckReply(reply, info);
    for (const qmupserver::PackageInfo& p : info.packages) {
        const QString version = QString::fromStdString(p.version);
        UpdateController::parseVersion(version, p.type);
        UpdateController::compareVersions(version, QStringLiteral("1.2.3"));
        UpdateController::packageFileName(p.url);
    }
    return 0;
}
