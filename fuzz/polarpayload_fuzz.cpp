// Fuzz target: the Polar Cloud client's handling of the server's events.
// Each input is one socket.io frame as the server sends it ('42["print",
// {...}]'); an event goes to the client's message handler as the socket
// would hand it over, and the queued work it leaves runs before the next
// input. Every fixed path is in a simulated root and the client is never
// connected: what it emits back goes nowhere.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <QCoreApplication>
#include <QDir>

#include "FuzzRoot.h"
#include "PathManager.h"
#include "PolarClient.h"
#include "qmsdk/Singleton.h"
#include "ssio.h"

struct PolarPayloadFuzz {
    static void feed(PolarClient* client, const std::string& name, const ssio::message::ptr& data)
    {
        client->OnNewMessage(name, data);
    }
};

namespace {
PolarClient* g_client = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    useFuzzRoot("polar");
    // Downloads and uploads the events ask for go to a closed local port.
    setenv("ORVANE_POLAR_URL", "http://127.0.0.1:9", 1);
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    new QCoreApplication(qtArgc, qtArgv);
    QDir().mkpath(qmsdk::Singleton<PathManager>::instance()->modelPath);
    g_client = new PolarClient;
    g_client->setPauses(0, 0);
    // A print event starts a download thread that may still be trying when
    // the inputs end: the client stops and joins it before the static
    // objects it logs through are destroyed (registered after them, so run
    // before their destructors).
    std::atexit([] { delete g_client; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ssio::frame f = ssio::read_frame(std::string(reinterpret_cast<const char*>(data), size));
    if (f.kind == ssio::frame::event)
        PolarPayloadFuzz::feed(g_client, f.name, f.data);
    QCoreApplication::processEvents();
    return 0;
}
