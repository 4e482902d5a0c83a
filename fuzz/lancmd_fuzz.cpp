// Fuzz target: the LAN command server's command lines. Each input line goes
// through the server's parser and the program's answers (ServerListener), as
// a slicer's "~M..."/"~G..." lines do; after an accepted M28 the next line is
// upload data. Nothing is started: the printer hub has no board and the
// signals have no receivers.
#include <cstdint>
#include <string>
#include <QCoreApplication>
#include <QDir>

#include "FuzzRoot.h"
#include "PathManager.h"
#include "ServerListener.h"
#include "qmsdk/CommServer.h"
#include "qmsdk/Singleton.h"

namespace {
ServerListener* g_listener = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    useFuzzRoot("lan");
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    new QCoreApplication(qtArgc, qtArgv);
    QDir().mkpath(qmsdk::Singleton<PathManager>::instance()->modelPath);
    qRegisterMetaType<int64_t>("int64_t");
    g_listener = new ServerListener(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    bool uploading = false;
    size_t at = 0;
    while (at < input.size()) {
        size_t end = input.find('\n', at);
        if (end == std::string::npos)
            end = input.size();
        const std::string line = input.substr(at, end - at);
        at = end + 1;
        if (uploading) {
            bool done = false;
            g_listener->onData(line.data(), unsigned(line.size()), &done);
            uploading = !done;
            continue;
        }
        std::string letter, params, reply;
        int number = 0;
        if (!qmsdk::CommServer::parseCommand(line, letter, number, params))
            continue;
        bool handled = false;
        g_listener->onCommand(letter, number, params, reply, &handled);
        uploading = handled && letter == "M" && number == 28;
    }
    // An upload left open ends as a departed client's does, and the store
    // starts empty again for the next input.
    g_listener->onReset(1);
    g_listener->onConnectionEnded();
    // The calls the answers queued run here, as the program's event loop
    // runs them after each read: left waiting they would pile up across
    // inputs, and libFuzzer, seeing more allocations than frees in every
    // input, would run a full leak check after each one.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString model = qmsdk::Singleton<PathManager>::instance()->modelPath;
    QDir(model).removeRecursively();
    QDir().mkpath(model);
    return 0;
}
