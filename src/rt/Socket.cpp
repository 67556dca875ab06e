#include "rt/Socket.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include <asio.hpp>

#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Guard.h"
#include "rt/IOErrorEvent.h"
#include "rt/Log.h"
#include "rt/MainLoop.h"
#include "rt/ProgressEvent.h"
#include "rt/Settings.h"

namespace rt {

namespace {

// The id the runtime gives a write or flush on a socket that is not connected.
constexpr int kInvalidSocket = 2002;
// Bytes one read from the network may take.
constexpr size_t kReadChunk = size_t{64} << 10;

int settingMs(std::string_view key, int def) {
    int v = Settings::current().getInt(key, def);
    return v < 0 ? def : v;
}

}  // namespace

// The network side of one connection. Asio's handlers only record what happened here; the
// socket turns it into events when the main loop polls. Handlers keep the record alive, so it
// outlives a socket that goes away while an operation is pending.
struct Socket::Connection : std::enable_shared_from_this<Connection> {
    enum class State { Connecting, Open, Ended };

    explicit Connection(asio::io_context& io) : socket(io), resolver(io) {}

    void startConnect(const asio::ip::tcp::endpoint& endpoint);
    void startResolve();
    void connectFinished(const asio::error_code& ec);
    void startRead();
    void startWrite();
    // Marks the connection ended and stops its operations; their handlers then do nothing.
    void end();

    asio::ip::tcp::socket socket;
    asio::ip::tcp::resolver resolver;
    Socket* owner = nullptr;        // cleared when the socket drops the connection
    std::shared_ptr<Object> hold;   // the socket itself, while connecting
    State state = State::Connecting;
    std::string host;
    uint16_t port = 0;
    uint64_t startTurn = 0;  // the turn connect() ran in: no event in that turn
    int64_t startMs = 0;
    int64_t timeoutMs = 0;
    int64_t idleMs = 0;      // 0: off
    int64_t lastDataMs = 0;
    size_t maxBuffered = kDefaultMaxBufferedBytes;
    size_t maxUnsent = kDefaultMaxUnsentBytes;

    // Recorded by the handlers.
    bool connectDone = false;
    bool failed = false;
    bool reading = false;
    bool peerClosed = false;
    bool sendFailed = false;
    std::vector<uint8_t> inbox;     // read since the last delivery, at most kMaxReadPerTurn
    std::vector<uint8_t> readBuf;
    size_t unread = 0;              // the socket's unread bytes at the last delivery
    std::deque<std::vector<uint8_t>> sendQueue;
    size_t queuedBytes = 0;
    bool writing = false;
};

// The layer's part: the one io_context, polled by the main loop, and every live connection.
class Socket::Service {
public:
    static Service& instance() {
        static auto* service = new Service;  // never destroyed: handlers may be pending at exit
        return *service;
    }

    asio::io_context io;

    void add(std::shared_ptr<Connection> c) {
        if (poller_ == 0) {
            poller_ = MainLoop::instance().addPoller("socket", [this] { poll(); });
        }
        conns_.push_back(std::move(c));
    }

private:
    Service() : work_(asio::make_work_guard(io)) {}

    void poll() {
        io.poll();
        if (conns_.empty()) return;
        const int64_t now = nowMs64();
        const uint64_t turn = MainLoop::instance().turnCount();
        const auto conns = conns_;  // listeners may start or end connections
        for (const auto& c : conns) {
            if (c->state == Connection::State::Ended || !c->owner) continue;
            if (c->startTurn == turn) continue;
            guard("socket", [&] { c->owner->deliver(c, now); });
        }
        std::erase_if(conns_, [](const std::shared_ptr<Connection>& c) {
            return c->state == Connection::State::Ended;
        });
    }

    // Keeps poll() from stopping the context when no operation is pending.
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::vector<std::shared_ptr<Connection>> conns_;
    int poller_ = 0;
};

void Socket::Connection::startConnect(const asio::ip::tcp::endpoint& endpoint) {
    socket.async_connect(endpoint, [self = shared_from_this()](const asio::error_code& ec) {
        self->connectFinished(ec);
    });
}

void Socket::Connection::connectFinished(const asio::error_code& ec) {
    if (state == State::Ended) return;
    if (ec) {
        failed = true;
        return;
    }
    // The game's frames are small and answered at once: send them without delay.
    asio::error_code ignored;
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    connectDone = true;
    startRead();
}

void Socket::Connection::startResolve() {
    resolver.async_resolve(
        host, std::to_string(port), asio::ip::resolver_base::numeric_service,
        [self = shared_from_this()](const asio::error_code& ec,
                                    const asio::ip::tcp::resolver::results_type& results) {
            if (self->state == State::Ended) return;
            if (ec || results.empty()) {
                self->failed = true;
                return;
            }
            // Tries each address in turn.
            asio::async_connect(
                self->socket, results,
                [self](const asio::error_code& ec2, const asio::ip::tcp::endpoint&) {
                    self->connectFinished(ec2);
                });
        });
}

void Socket::Connection::startRead() {
    if (state == State::Ended || !connectDone || reading || peerClosed) return;
    if (inbox.size() >= kMaxReadPerTurn) return;
    if (unread + inbox.size() >= maxBuffered) return;
    if (readBuf.empty()) readBuf.resize(kReadChunk);
    const size_t n = std::min(kMaxReadPerTurn - inbox.size(), readBuf.size());
    reading = true;
    socket.async_read_some(asio::buffer(readBuf.data(), n),
                           [self = shared_from_this()](const asio::error_code& ec, size_t got) {
                               self->reading = false;
                               if (self->state == State::Ended) return;
                               if (got > 0) {
                                   self->inbox.insert(self->inbox.end(), self->readBuf.data(),
                                                      self->readBuf.data() + got);
                               }
                               if (ec) {
                                   // End of stream, a reset or any other failure: the peer or
                                   // the network ended the connection.
                                   self->peerClosed = true;
                                   return;
                               }
                               self->startRead();
                           });
}

void Socket::Connection::startWrite() {
    if (state == State::Ended || writing || sendQueue.empty()) return;
    writing = true;
    // The front buffer stays put until its write completes: a deque keeps its elements in place.
    asio::async_write(socket, asio::buffer(sendQueue.front()),
                      [self = shared_from_this()](const asio::error_code& ec, size_t) {
                          self->writing = false;
                          if (self->state == State::Ended) return;
                          if (ec) {
                              self->sendFailed = true;
                              return;
                          }
                          self->queuedBytes -= self->sendQueue.front().size();
                          self->sendQueue.pop_front();
                          self->startWrite();
                      });
}

void Socket::Connection::end() {
    state = State::Ended;
    owner = nullptr;
    asio::error_code ignored;
    resolver.cancel();
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    sendQueue.clear();
    queuedBytes = 0;
    inbox.clear();
}

// ---- Socket ----

Socket::Socket() {
    timeout_ = static_cast<uint32_t>(
        settingMs("socket.connectTimeoutMs", static_cast<int>(kDefaultTimeoutMs)));
}

Socket::~Socket() {
    // A connect in progress holds its socket, so only an established connection gets here.
    if (conn_) conn_->end();
}

void Socket::connect(std::string_view host, int port) {
    // Settings first: a bad value throws before anything changed.
    const int64_t idleMs = settingMs("socket.idleTimeoutMs", 0);
    const int cap = Settings::current().getInt("socket.maxBufferedBytes",
                                               static_cast<int>(kDefaultMaxBufferedBytes));
    const int unsentCap = Settings::current().getInt("socket.maxUnsentBytes",
                                                     static_cast<int>(kDefaultMaxUnsentBytes));
    ++epoch_;
    // The hold of an old connect in progress may be the last owner: keep the socket alive
    // until this call returns.
    std::shared_ptr<Object> keep = conn_ ? std::move(conn_->hold) : nullptr;
    drop();
    if (!host.empty()) host_ = std::string(host);
    port_ = port;
    in_.clear();
    out_.clear();

    Service& service = Service::instance();
    auto c = std::make_shared<Connection>(service.io);
    c->owner = this;
    c->hold = strongRef();
    c->host = host_;
    c->startTurn = MainLoop::instance().turnCount();
    c->startMs = nowMs64();
    c->timeoutMs = timeout_;
    c->idleMs = idleMs;
    // Within what a byte array can hold, with room for the last read over the cap.
    const size_t buffered = maxBuffered_ > 0 ? maxBuffered_
                            : cap > 0        ? static_cast<size_t>(cap)
                                             : kDefaultMaxBufferedBytes;
    c->maxBuffered = std::min(buffered, ByteArray::kMaxLength / 2);
    c->maxUnsent = unsentCap > 0 ? static_cast<size_t>(unsentCap) : kDefaultMaxUnsentBytes;
    conn_ = c;
    service.add(c);

    if (host_.empty() || port < 1 || port > 65535) {
        c->failed = true;  // reported on the next turn, as every other failure
        return;
    }
    c->port = static_cast<uint16_t>(port);
    asio::error_code ec;
    asio::ip::address address = asio::ip::make_address(host_, ec);
    if (!ec) {
        c->startConnect(asio::ip::tcp::endpoint(address, c->port));
    } else {
        c->startResolve();
    }
}

void Socket::close() {
    ++epoch_;
    std::shared_ptr<Object> keep = conn_ ? std::move(conn_->hold) : nullptr;
    drop();
}

void Socket::drop() {
    if (conn_) {
        std::shared_ptr<Connection> c = std::move(conn_);
        c->end();
    }
    connected_ = false;
    out_.clear();
}

uint32_t Socket::bytesPending() const {
    size_t n = out_.size() + (conn_ ? conn_->queuedBytes : 0);
    return static_cast<uint32_t>(std::min<size_t>(n, UINT32_MAX));
}

void Socket::setEndian(std::string_view name) {
    in_.setEndian(name);
    out_.setByteOrder(in_.byteOrder());
}

void Socket::setByteOrder(ByteOrder order) {
    in_.setByteOrder(order);
    out_.setByteOrder(order);
}

ByteArray& Socket::writable() {
    if (!connected_) {
        throw runtimeError<IOError>(kInvalidSocket, "Operation attempted on invalid socket.");
    }
    return out_;
}

void Socket::flush() {
    writable();
    if (out_.empty()) return;
    Connection& c = *conn_;
    // After a failed send nothing more goes out; the failure is reported on the next turn.
    if (c.sendFailed) {
        out_.clear();
        return;
    }
    if (out_.size() > c.maxUnsent - std::min(c.maxUnsent, c.queuedBytes)) {
        logError("socket: " + std::to_string(c.queuedBytes) + " bytes to " + c.host +
                 " are still unsent, " + std::to_string(out_.size()) +
                 " more would pass the cap of " + std::to_string(c.maxUnsent) +
                 "; the send fails");
        c.sendFailed = true;
        out_.clear();
        return;
    }
    std::vector<uint8_t> bytes = out_.takeBytes();
    conn_->queuedBytes += bytes.size();
    conn_->sendQueue.push_back(std::move(bytes));
    conn_->startWrite();
}

void Socket::appendReceived(std::span<const uint8_t> bytes) {
    const ByteOrder order = in_.byteOrder();
    if (in_.bytesAvailable() == 0) {
        in_.setLength(0);  // keeps the memory for the next arrival
    } else if (in_.position() > 0) {
        // Drop what was read, so the buffer holds only unread bytes.
        const size_t from = in_.position();
        std::vector<uint8_t> rest = in_.takeBytes();
        rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(from));
        in_ = ByteArray(std::move(rest));
        in_.setByteOrder(order);
    }
    const uint32_t pos = in_.position();
    in_.setPosition(in_.length());
    in_.writeRaw(bytes);
    in_.setPosition(pos);
}

void Socket::dispatchIOError(const std::string& host) {
    dispatchErrorEvent(std::make_shared<IOErrorEvent>(
        IOErrorEvent::IO_ERROR, false, false,
        runtimeError(errid::SocketError, "Socket Error. URL: " + host).message(),
        errid::SocketError));
}

void Socket::deliver(const std::shared_ptr<Connection>& c, int64_t nowMs) {
    // Listeners may close, reconnect or let go of this socket; it lives until we return.
    std::shared_ptr<Object> self = strongRef();
    std::shared_ptr<Object> hold;
    auto live = [&] { return conn_ == c && c->state != Connection::State::Ended; };
    using State = Connection::State;

    if (c->state == State::Connecting) {
        if (c->connectDone) {
            hold = std::move(c->hold);
            c->state = State::Open;
            c->lastDataMs = nowMs;
            connected_ = true;
            dispatchGuarded(std::make_shared<Event>(Event::CONNECT));
            if (!live()) return;
        } else if (c->failed || nowMs - c->startMs >= c->timeoutMs) {
            hold = std::move(c->hold);
            const std::string host = c->host;
            drop();
            dispatchIOError(host);
            return;
        } else {
            return;
        }
    }

    if (!c->inbox.empty()) {
        std::vector<uint8_t> bytes;
        bytes.swap(c->inbox);
        c->lastDataMs = nowMs;
        appendReceived(bytes);
        dispatchGuarded(std::make_shared<ProgressEvent>(
            ProgressEvent::SOCKET_DATA, false, false, static_cast<double>(bytes.size()), 0.0));
        if (!live()) return;
        bytes.clear();
        if (c->inbox.empty()) c->inbox.swap(bytes);  // keep the capacity for the next turn
    }

    if (c->sendFailed) {
        const std::string host = c->host;
        const uint64_t epoch = epoch_;
        drop();
        dispatchIOError(host);
        // The lost connection is reported as closed too, unless a listener closed the socket
        // or connected it again meanwhile.
        if (epoch_ != epoch) return;
        dispatchGuarded(std::make_shared<Event>(Event::CLOSE));
        return;
    }
    if (c->peerClosed || (c->idleMs > 0 && nowMs - c->lastDataMs >= c->idleMs)) {
        drop();
        dispatchGuarded(std::make_shared<Event>(Event::CLOSE));
        return;
    }

    c->unread = in_.bytesAvailable();
    c->startRead();
}

}  // namespace rt
