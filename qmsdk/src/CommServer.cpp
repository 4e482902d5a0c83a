// Command-line parsing, the default acknowledgement and the server state
// shared by the command server's connections (see CommServer.h).
#include "qmsdk/CommServer.h"

#include <boost/regex.hpp>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include "qmsdk/ErrorPrint.h"
#include "qmsdk/MutexLocker.h"

namespace qmsdk {

CommServer::CommListener::~CommListener() = default;

void CommServer::CommListener::onCommand(const std::string& letter, int number, const std::string& params,
                                         std::string& reply, bool* handled)
{
    const int r = defaultReply(letter, number, params, reply);
    if (handled)
        *handled = r != 0;
}

void CommServer::CommListener::onReset(int) {}

void CommServer::CommListener::onOverrun() {}

void CommServer::CommListener::onConnectionEnded() {}

bool CommServer::CommListener::dropStalledUpload()
{
    return false;
}

int CommServer::CommListener::defaultReply(const std::string& letter, int number, const std::string& params,
                                           std::string& reply)
{
    char head[1024];
    snprintf(head, sizeof head, "CMD %s%i ", letter.c_str(), number);
    reply = head;
    if (!params.empty()) {
        // The client's line is echoed up to its own line end: whatever
        // follows it and other control bytes are left out, so that no text
        // of the client's adds lines to the reply.
        for (size_t i = 0; i < params.size(); ++i) {
            const char c = params[i];
            if (c == '\n' || (c == '\r' && i + 1 < params.size() && params[i + 1] == '\n')) {
                reply += c == '\n' ? "\n" : "\r\n";
                break;
            }
            if ((unsigned char)c >= 0x20 && c != 0x7F)
                reply += c;
        }
        reply += ' ';
    }
    reply += "Received.\r\n";
    reply += "ok\r\n";
    return 0;
}

CommServer::CommServer() = default;
CommServer::~CommServer() = default;

void CommServer::setState(int state)
{
    MutexLocker locker(&m_stateMutex);
    if (state != 0 && !m_uploading.load())
        return; // the upload this notice was about has already ended
    if (state == 0 && m_uploading.load())
        return; // the uploading connection ends its own upload
    m_state.store(state);
}

bool CommServer::parseCommand(const std::string& text, std::string& letter, int& number, std::string& params)
{
    // Boost's defaults: "^" also matches after a line break and "." takes
    // line breaks, so the params run to the end of the text: the server
    // hands over one whole line, its line end included.
    static const boost::regex pattern("^\\s*~(G|M)(\\d+)(.*)", boost::regex::perl);
    boost::smatch m;
    if (!boost::regex_search(text, m, pattern) || !m[1].matched || !m[2].matched) {
        QMSDK_ERR("CommServer: not cmd searched, %s\n", text.c_str());
        return false;
    }
    letter = m[1].str();
    // A code of more digits than an int holds is clamped rather than thrown on.
    errno = 0;
    long long value = strtoll(m[2].str().c_str(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX)
        value = INT_MAX;
    number = int(value);
    params = m[3].matched ? m[3].str() : std::string();
    return true;
}

bool CommServer::handleCommand(const std::string& letter, int number, const std::string& params, std::string& reply)
{
    CommListener* listener = m_listener.load();
    if (!listener)
        return false;
    bool handled = false;
    listener->onCommand(letter, number, params, reply, &handled);
    if (!handled || letter != "M" || number != 28)
        return false;
    {
        MutexLocker locker(&m_stateMutex);
        m_uploader = pthread_self();
        m_uploading.store(true);
        m_state.store(1);
    }
    // An upload of 0 bytes is whole now: no data will come to end it, and
    // what follows its M28 is the next command.
    handleData(nullptr, 0);
    return true;
}

unsigned CommServer::handleData(const char* data, unsigned length)
{
    CommListener* listener = m_listener.load();
    if (!listener)
        return length;
    bool done = false;
    const unsigned taken = listener->onData(data, length, &done);
    if (!done)
        return length; // an upload that still lacks bytes has them all
    {
        MutexLocker locker(&m_stateMutex);
        m_uploading.store(false);
        m_state.store(0);
    }
    return taken < length ? taken : length;
}

void CommServer::dataOverrun()
{
    if (CommListener* listener = m_listener.load())
        listener->onOverrun();
}

void CommServer::reset(int value)
{
    {
        MutexLocker locker(&m_stateMutex);
        m_uploading.store(false);
        m_state.store(0);
    }
    if (CommListener* listener = m_listener.load())
        listener->onReset(value);
}

bool CommServer::isUploader() const
{
    if (!m_uploading.load())
        return false;
    MutexLocker locker(&m_stateMutex);
    return m_uploading.load() && pthread_equal(m_uploader, pthread_self());
}

bool CommServer::endStalledUpload()
{
    CommListener* listener = m_listener.load();
    if (!listener || !listener->dropStalledUpload())
        return false;
    // Data mode ends only where this connection still has it: another
    // client's upload may have begun since.
    MutexLocker locker(&m_stateMutex);
    if (m_uploading.load() && pthread_equal(m_uploader, pthread_self())) {
        m_uploading.store(false);
        m_state.store(0);
    }
    return true;
}

void CommServer::connectionEnded()
{
    if (isUploader())
        reset(1);
    if (CommListener* listener = m_listener.load())
        listener->onConnectionEnded();
}

} // namespace qmsdk
