// The command server's contract: a listener that answers parsed command lines
// ("~M105", "~G28 X0") and takes raw file data after an accepted M28, and the
// server state shared by all connections (0 command lines, 1 upload data).
// An upload is exactly the size its M28 declared: the byte after it begins
// the next command line.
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
        // One block of upload data, of which the upload takes no more than
        // its declared size still lacks: returns how many bytes it took; done
        // = true when the upload is complete. Every upload is offered an
        // empty block as soon as its M28 is taken: one of 0 bytes is then
        // complete.
        virtual unsigned onData(const char* data, unsigned length, bool* done) = 0;
        // The server left data mode on its own (the uploading client left).
        virtual void onReset(int value);
        // The calling connection sent more than its upload declared (the
        // bytes past its size begin no command): that upload is not saved.
        virtual void onOverrun();
        // A connection ends (called on its own thread, after onReset when it
        // was uploading): what the listener holds for it can go.
        virtual void onConnectionEnded();
        // Asked now and then on each connection's own thread: when the
        // calling connection's upload (from its M28 to its M29) has stopped
        // moving by the listener's rule, the listener drops it (its file and
        // its name) and returns true; the server then takes that
        // connection's bytes as command lines again.
        virtual bool dropStalledUpload();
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
    // Called on the connection's own thread. Whether the command began an
    // upload (an accepted M28; one of 0 bytes has already ended then).
    bool handleCommand(const std::string& letter, int number, const std::string& params, std::string& reply);
    // How many of the bytes are the upload's: all of them while it lacks
    // more; the rest, once it is complete, come after its end.
    unsigned handleData(const char* data, unsigned length);
    // The calling connection's upload data ran past its declared size.
    void dataOverrun();
    void reset(int value);

    // Whether the calling connection thread is the one uploading.
    bool isUploader() const;
    // The calling connection ends: an upload it left unfinished is reset,
    // and the listener hears of the end.
    void connectionEnded();
    // Ends the calling connection's upload should its listener find it
    // stalled (CommListener::dropStalledUpload); whether it did.
    bool endStalledUpload();

protected:
    std::atomic<int> m_state{0};
    mutable Mutex m_stateMutex;
    std::atomic<CommListener*> m_listener{nullptr};
    // Thread of the uploading connection; meaningful only while m_uploading.
    pthread_t m_uploader{};
    std::atomic<bool> m_uploading{false};
};

} // namespace qmsdk
