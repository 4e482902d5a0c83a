// The socket.io client library of the Polar Cloud client: messages, the
// default-namespace socket and the client that connects, keeps and re-opens
// the connection. Every listener and event handler runs on the library's own
// thread; the calls below return at once and may be made from any thread.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ssio {

class message {
public:
    enum flag { flag_integer, flag_double, flag_string, flag_binary, flag_array, flag_object, flag_boolean, flag_null };
    typedef std::shared_ptr<message> ptr;

    virtual ~message() = default;
    flag get_flag() const { return m_flag; }
    virtual int64_t get_int() const { return 0; }
    virtual double get_double() const { return 0; }
    virtual bool get_bool() const { return false; }
    virtual const std::string& get_string() const;
    virtual const std::map<std::string, ptr>& get_map() const;
    virtual const std::vector<ptr>& get_vector() const;

    // The arguments of one event.
    class list {
    public:
        list() = default;
        list(const ptr& first) { m_values.push_back(first); }
        void push(const ptr& value) { m_values.push_back(value); }
        size_t size() const { return m_values.size(); }
        const ptr& at(size_t i) const { return m_values.at(i); }
        const std::vector<ptr>& values() const { return m_values; }

    private:
        std::vector<ptr> m_values;
    };

protected:
    explicit message(flag f) : m_flag(f) {}

private:
    flag m_flag;
};

class int_message : public message {
public:
    explicit int_message(int64_t v) : message(flag_integer), m_v(v) {}
    static ptr create(int64_t v) { return std::make_shared<int_message>(v); }
    int64_t get_int() const override { return m_v; }
    double get_double() const override { return double(m_v); }

private:
    int64_t m_v;
};

class double_message : public message {
public:
    explicit double_message(double v) : message(flag_double), m_v(v) {}
    static ptr create(double v) { return std::make_shared<double_message>(v); }
    double get_double() const override { return m_v; }

private:
    double m_v;
};

class bool_message : public message {
public:
    explicit bool_message(bool v) : message(flag_boolean), m_v(v) {}
    static ptr create(bool v) { return std::make_shared<bool_message>(v); }
    bool get_bool() const override { return m_v; }

private:
    bool m_v;
};

class null_message : public message {
public:
    null_message() : message(flag_null) {}
    static ptr create() { return std::make_shared<null_message>(); }
};

class string_message : public message {
public:
    explicit string_message(std::string v) : message(flag_string), m_v(std::move(v)) {}
    static ptr create(const std::string& v) { return std::make_shared<string_message>(v); }
    const std::string& get_string() const override { return m_v; }

private:
    std::string m_v;
};

class array_message : public message {
public:
    array_message() : message(flag_array) {}
    static std::shared_ptr<array_message> create() { return std::make_shared<array_message>(); }
    const std::vector<ptr>& get_vector() const override { return m_v; }
    std::vector<ptr>& get_vector() { return m_v; }

private:
    std::vector<ptr> m_v;
};

class object_message : public message {
public:
    object_message() : message(flag_object) {}
    static std::shared_ptr<object_message> create() { return std::make_shared<object_message>(); }
    const std::map<std::string, ptr>& get_map() const override { return m_v; }
    std::map<std::string, ptr>& get_map() { return m_v; }
    void insert(const std::string& key, const ptr& value) { m_v[key] = value; }
    void insert(const std::string& key, const std::string& value) { m_v[key] = string_message::create(value); }

private:
    std::map<std::string, ptr> m_v;
};

class client;
class Engine;

// The socket of one namespace (this library speaks the default one).
class socket {
public:
    typedef std::function<void(const std::string& name, const message::ptr& data, bool needAck,
                               message::list& ackReply)> event_listener_aux;
    typedef std::function<void(const message::list&)> ack_listener;

    void on(const std::string& eventName, const event_listener_aux& listener);
    void off(const std::string& eventName);
    void off_all();
    void off_error();
    // Queues the event; sent when the socket is open (dropped while it is not).
    void io_emit(const std::string& name, const message::list& args = message::list(),
                 const ack_listener& ack = ack_listener());
    void close();

private:
    friend class client;
    friend class Engine;
    explicit socket(Engine* engine) : m_engine(engine) {}
    void dispatch(const std::string& name, const message::ptr& data, bool needAck, message::list& ackReply);

    Engine* m_engine;
    std::mutex m_lock;
    std::map<std::string, event_listener_aux> m_handlers;
};

class client {
public:
    enum close_reason { close_reason_normal, close_reason_drop };
    typedef std::function<void()> con_listener;
    typedef std::function<void(const close_reason&)> close_listener;
    typedef std::function<void(const std::string& nsp)> socket_listener;
    typedef std::function<void(unsigned attempts, unsigned delayMs)> reconnect_listener;
    typedef std::function<void(const std::string& line)> log_listener;

    client();
    ~client();
    client(const client&) = delete;
    client& operator=(const client&) = delete;

    void set_open_listener(const con_listener& l);
    void set_fail_listener(const con_listener& l);
    void set_close_listener(const close_listener& l);
    void set_socket_open_listener(const socket_listener& l);
    void set_socket_close_listener(const socket_listener& l);
    void set_reconnect_listener(const reconnect_listener& l);
    // The library's own lines (why a connection was left, what was dropped);
    // without one they go to qWarning. Called on the library's thread.
    void set_log_listener(const log_listener& l);
    // Delay before a lost connection is tried again (default 2000 ms, then
    // doubling up to the maximum).
    void set_reconnect_delay(unsigned ms, unsigned maxMs);
    // The PEM file of the authorities a TLS server is checked against, from
    // the next connection on; empty (the default): the system's store.
    void set_ca_file(const std::string& path);
    // How long an attempt may wait for the server's open frame before it is
    // dropped and tried again (default: the ping limit, 45 s).
    void set_handshake_timeout(unsigned ms);

    // "http(s)://host[:port]"; returns at once.
    void connect(const std::string& uri);
    std::shared_ptr<ssio::socket> socket(const std::string& nsp = std::string());
    // Ends the connection and the reconnection; the close listener follows.
    void close();
    bool opened() const;

private:
    Engine* m_engine;
    std::shared_ptr<ssio::socket> m_socket;
};

// The time without a word from the server after which the connection is
// taken as lost: the server's ping interval plus its ping timeout (ms), as
// its open frame gives them.
int ping_limit_ms(double interval, double timeout);

// JSON text of a message and back (numbers without a fraction are integers).
std::string to_json(const message::ptr& m);
message::ptr from_json(const std::string& text);

// One text frame from the server as the client reads it: the Engine.IO frame
// and, in a message frame, the socket.io packet it carries. The connection
// acts on what this returns; it is apart from the connection so that any
// text can be fed to it (fuzz/ssio_fuzz.cpp does).
struct frame {
    enum kind_t {
        ignored,        // empty, another namespace's, an ack, or unknown
        open,           // "0{...}": the handshake
        ping,           // "2...": answered by "3" and the same payload (none past kMaxPingPayload)
        close,          // "1"
        ns_connect,     // "40"
        ns_disconnect,  // "41"
        event,          // "42[id]["name", data...]"
        connect_error,  // "44"
    };
    kind_t kind = ignored;
    int ping_limit = 0;       // open: ping_limit_ms of the server's figures
    std::string ping_payload; // ping
    std::string ack_id;       // event: the digits of an acknowledgement asked for
    std::string name;         // event
    message::ptr data;        // event: its first argument (a null message when none)
};
frame read_frame(const std::string& text);
// The longest ping payload echoed: the protocol's only one is "probe".
constexpr size_t kMaxPingPayload = 16;

} // namespace ssio
