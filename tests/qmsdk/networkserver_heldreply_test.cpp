// The LAN server's connection threads when they run late after a reply, as a
// loaded scheduler leaves them: this executable replaces send() so that the
// server's reply to one chosen command is held, after its bytes have gone to
// the client, until the test lets the thread go on. The client has its answer
// and goes on meanwhile, as it would while that thread waits for a core.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "LanClient.h"
#include "SimRoot.h"
#include "qmsdk/NetworkServer.h"

namespace {

// The reply held next (its first bytes), one at a time.
std::mutex g_holdMutex;
std::condition_variable g_holdChanged;
std::string g_holdReply;
bool g_holding = false;
bool g_released = false;

void holdNextReply(const std::string& start)
{
    std::lock_guard<std::mutex> lock(g_holdMutex);
    g_holdReply = start;
    g_holding = false;
    g_released = false;
}

bool replyHeld()
{
    std::lock_guard<std::mutex> lock(g_holdMutex);
    return g_holding;
}

void releaseReply()
{
    std::lock_guard<std::mutex> lock(g_holdMutex);
    g_released = true;
    g_holdReply.clear();
    g_holdChanged.notify_all();
}

// Lets a held thread go whatever way the case ends, before the server it
// runs in is stopped.
struct ReleaseAtEnd {
    ~ReleaseAtEnd() { releaseReply(); }
};

} // namespace

// The replacement must keep the C name and external linkage to take the place
// of the C library's send() in this executable.
extern "C" ssize_t send(int fd, const void* data, size_t size, int flags)
{
    const long r = syscall(SYS_sendto, fd, data, size, flags, nullptr, 0);
    std::unique_lock<std::mutex> lock(g_holdMutex);
    if (r > 0 && !g_holdReply.empty() && size >= g_holdReply.size()
        && memcmp(data, g_holdReply.data(), g_holdReply.size()) == 0) {
        g_holdReply.clear();
        g_holding = true;
        g_holdChanged.notify_all();
        g_holdChanged.wait(lock, [] { return g_released; });
        g_holding = false;
    }
    return ssize_t(r);
}

namespace {

// Answers every command with the default reply (which echoes the line's end).
struct Listener : qmsdk::CommServer::CommListener {
    unsigned onData(const char*, unsigned length, bool* done) override
    {
        *done = true;
        return length;
    }
};

const char* const kM105 = "CMD M105 \r\n Received.\r\nok\r\n";
const char* const kM17 = "CMD M17 \r\n Received.\r\nok\r\n";

class HeldReply : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.setListener(&listener);
        ASSERT_EQ(server.start(), 0);
        port = server.boundPort();
    }
    // The server's connection thread of the client's command stays held after
    // the reply went out; the client has it.
    void commandHeld(LanClient& c, const std::string& line, const std::string& reply)
    {
        holdNextReply(reply);
        ASSERT_EQ(c.command(line), reply);
        ASSERT_TRUE(waitFor([] { return replyHeld(); }));
    }

    Listener listener;
    qmsdk::NetworkServer server{"127.0.0.1", 0, false};
    ReleaseAtEnd release;
    int port = 0;
};

// Of two clients answered one after the other, the first has been quiet
// longer and gives way to a newcomer, however late its connection thread
// runs again after its reply.
TEST_F(HeldReply, TheClientAnsweredFirstGivesWayThoughItsThreadIsLate)
{
    server.setMaxClients(2);
    server.setGiveWayMs(300);
    server.setConnectionLimitMs(600000);
    LanClient first(port);
    commandHeld(first, "~M105\r\n", kM105);
    LanClient second(port);
    ASSERT_EQ(second.command("~M105\r\n"), kM105);
    std::unique_ptr<LanClient> newcomer;
    std::string reply;
    ASSERT_TRUE(waitFor([&] {
        newcomer.reset(new LanClient(port));
        reply = newcomer->command("~M17\r\n");
        return reply == kM17;
    })) << reply;
    releaseReply();
    EXPECT_TRUE(first.closedByPeer());
    EXPECT_EQ(second.command("~M105\r\n"), kM105);
    EXPECT_EQ(newcomer->command("~M17\r\n"), kM17);
}

// A client whose next command came right after its answer keeps its
// connection, though its connection thread runs again only after the
// connection limit has passed.
TEST_F(HeldReply, ACommandWaitingWhenTheLateThreadLooksIsServed)
{
    const int limitMs = 300;
    server.setConnectionLimitMs(limitMs);
    LanClient c(port);
    commandHeld(c, "~M105\r\n", kM105);
    ASSERT_TRUE(c.send("~M17\r\n"));
    // The thread is let go only once the limit has passed since its reply (a
    // lower bound: a later wake-up holds it longer still).
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * limitMs));
    releaseReply();
    EXPECT_EQ(c.readReply(), kM17);
    EXPECT_EQ(c.command("~M105\r\n"), kM105);
}

} // namespace
