// The program's LAN command server and its listener on a free loopback port,
// for the tests of the roads that meet a LAN upload (the clouds' downloads):
// what the listener received of the running upload is read on the test's
// event loop.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <QObject>

#include "LanClient.h"
#include "QtWait.h"
#include "ServerListener.h"
#include "qmsdk/NetworkServer.h"

class LanServer {
public:
    LanServer() : listener(new ServerListener(nullptr)), server(new qmsdk::NetworkServer("127.0.0.1", 0, false))
    {
        qRegisterMetaType<int64_t>("int64_t");
        server->setListener(listener.get());
        started = server->start() == 0;
        port = server->boundPort();
        QObject::connect(listener.get(), &ServerListener::sig_fileTransferProcessUpdated, &ctx,
                         [this](int64_t now, int64_t) { received = now; });
    }
    ~LanServer() { server->stop(); }
    LanServer(const LanServer&) = delete;
    LanServer& operator=(const LanServer&) = delete;

    // The reply to an M28 of size bytes named name.
    static std::string announce(LanClient& c, const std::string& name, size_t size)
    {
        return c.command("~M28 " + std::to_string(size) + " 0:/user/" + name + "\r\n");
    }
    // An upload of bytes under name, all its data in and waiting for its
    // M29 (which the caller sends); false when it was not taken whole.
    bool uploadAwaitingM29(LanClient& c, const std::string& name, const std::string& bytes)
    {
        return announce(c, name, bytes.size()) == writing(name) && c.send(bytes)
               && waitForQt([&] { return received == int64_t(bytes.size()); });
    }
    // The reply a taken M28 of that name gets, and a refused one.
    static std::string writing(const std::string& name)
    {
        return "CMD M28 Received.\r\nWriting to file: /data/model/" + name + "\r\nok\r\n";
    }
    static std::string refused(const std::string& name)
    {
        return "CMD M28 Received.\r\nopen failed, File: /data/model/" + name + "\r\nok\r\n";
    }
    static constexpr const char* kSaved = "CMD M29 Received.\r\nDone saving file.\r\nok\r\n";

    std::unique_ptr<ServerListener> listener;
    std::unique_ptr<qmsdk::NetworkServer> server;
    int64_t received = 0; // bytes of the running upload the listener has taken
    QObject ctx;          // after what its connections write
    bool started = false;
    int port = 0;
};
