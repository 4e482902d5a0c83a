// The command server's contract: a listener that answers parsed command lines
// ("~M105", "~G28 X0") and takes raw file data after an accepted M28, and the
// server state shared by all connections (0 command lines, 1 upload data).
//
// Only the connection that announced the upload feeds data: while one client
// uploads, the others keep being served as command lines, and a connection
// that ends in the middle of its upload resets the server (the listener drops
// the partial file in onReset).
#pragma once
#include <atomic>
#include <pthread.h>
#include <string>
#include "qmsdk/Mutex.h"

namespace qmsdk {

class CommServer {
public:
    class CommListener {
    public:
        virtual ~CommListener();
        // One parsed command; handled tells the server whether it was taken
        // (an M28 taken switches the connection to upload data).
        virtual void onCommand(const std::string& letter, int number, const std::string& params,
                               std::string& reply, bool* handled);
        // One block of upload data; done = true when the upload is complete.
        virtual void onData(const char* data, unsigned length, bool* done) = 0;
        // The server left data mode on its own (the uploading client left).
        virtual void onReset(int value);
        // A connection ends (called on its own thread, after onReset when it
        // was uploading): what the listener holds for it can go.
        virtual void onConnectionEnded();
        // "CMD M17 Received.\r\nok\r\n", with the params echoed when given.
        virtual int defaultReply(const std::string& letter, int number, const std::string& params,
                                 std::string& reply);
    };

    CommServer();
    virtual ~CommServer();
    CommServer(const CommServer&) = delete;
    CommServer& operator=(const CommServer&) = delete;

    virtual int start() = 0;
    virtual int stop() = 0;

    void setListener(CommListener* listener) { m_listener.store(listener); }
    // 1 is taken only while an upload is running (the server enters data mode
    // itself when it accepts M28; a late "upload started" notice must not put
    // it back into data mode after a short upload already ended). 0 is taken
    // only when no connection is uploading: the uploading connection's own
    // silence time-out or departure ends its upload.
    void setState(int state);
    int getState() const { return m_state.load(); }

    static bool parseCommand(const std::string& text, std::string& letter, int& number, std::string& params);
    // Called on the connection's own thread.
    void handleCommand(const std::string& letter, int number, const std::string& params, std::string& reply);
    void handleData(const char* data, unsigned length);
    void reset(int value);

    // Whether the calling connection thread is the one uploading.
    bool isUploader() const;
    // The calling connection ends: an upload it left unfinished is reset,
    // and the listener hears of the end.
    void connectionEnded();

protected:
    std::atomic<int> m_state{0};
    mutable Mutex m_stateMutex;
    std::atomic<CommListener*> m_listener{nullptr};
    // Thread of the uploading connection; meaningful only while m_uploading.
    pthread_t m_uploader{};
    std::atomic<bool> m_uploading{false};
};

} // namespace qmsdk
