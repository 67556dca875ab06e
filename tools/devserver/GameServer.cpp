/*
 * Runs a game server for tests on one background thread, accepting connections on the loopback
 * interface and keeping each one for handlers and waiting callers. start opens the listener and
 * then the thread; stopListening, resumeListening, dropAll and goDown run their work on that
 * thread and wait for it, and stop ends it for good. The listener belongs to the I/O thread once
 * that runs, while the connection list and the connect handler are shared under a mutex.
 */
#include "devserver/GameServer.h"

#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "devserver/GameConnectionImpl.h"

namespace devserver {

struct GameServer::Impl {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io};
    std::thread thread;
    GameServerShared shared;

    std::atomic<AcceptMode> mode{AcceptMode::Serve};
    std::atomic<std::uint16_t> port{0};
    std::atomic<bool> started{false};
    std::atomic<bool> stopped{false};
    bool listening = false;  // I/O thread only

    mutable std::mutex mutex;  // guards the members below
    std::condition_variable connectionAdded;
    std::vector<std::shared_ptr<GameConnection::Impl>> connections;
    std::size_t connectionsTaken = 0;
    ConnectHandler connectHandler;

    // Runs fn on the I/O thread and waits for it; runs it at once when already there.
    template <class F>
    void runOnIo(F fn) {
        if (io.get_executor().running_in_this_thread()) {
            fn();
            return;
        }
        // The task can live on this stack because done.get() waits until it has run. That needs a
        // running I/O thread, so the callers check started and stopped first.
        std::packaged_task<void()> task(std::move(fn));
        auto done = task.get_future();
        asio::post(io, [&task] { task(); });
        done.get();  // rethrows what fn threw
    }

    void listen() {
        asio::ip::tcp::endpoint at(asio::ip::make_address_v4("127.0.0.1"), port.load());
        acceptor.open(at.protocol());
        acceptor.set_option(asio::socket_base::reuse_address(true));
        acceptor.bind(at);
        acceptor.listen();
        // With port 0 the system picks a free port; storing it makes a later resumeListening bind
        // the same one.
        port = acceptor.local_endpoint().port();
        listening = true;
        accept();
    }

    void accept() {
        acceptor.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
            // Testing listening covers an accept that had already succeeded when the listener
            // closed; its socket is dropped here. After a quick stop and resume, the old accept
            // still ends by its error, and listen() has started a new one.
            if (ec || !listening) {
                return;  // closed by stopListening or stop
            }
            admit(std::move(socket));
            accept();
        });
    }

    void admit(asio::ip::tcp::socket socket) {
        AcceptMode m = mode;
        std::shared_ptr<GameConnection::Impl> c;
        ConnectHandler onConnect;
        {
            std::lock_guard lock(mutex);
            // The index equals the place in connections: the size is read and the entry added
            // under one lock, and closed connections are not removed.
            c = std::make_shared<GameConnection::Impl>(io, std::move(socket),
                                                       connections.size(), shared);
            connections.push_back(c);
            onConnect = connectHandler;
        }
        connectionAdded.notify_all();
        if (m == AcceptMode::CloseAtOnce) {
            c->closeNow(false);
            return;
        }
        if (m == AcceptMode::Serve && onConnect) {
            GameConnection handle(c);
            try {
                // Runs without the lock, so the handler may call connections() or onConnect(), and
                // before start(), so no message is read until it returns.
                onConnect(handle);
            } catch (const std::exception&) {
                // a failing script must not end the server's thread
            }
        }
        // A mode other than Serve that gets this far leaves the connection open but unread.
        c->start(m == AcceptMode::Serve);
    }

    void closeListener() {
        listening = false;
        asio::error_code ec;
        acceptor.close(ec);
    }

    std::vector<std::shared_ptr<GameConnection::Impl>> allConnections() const {
        std::lock_guard lock(mutex);
        return connections;
    }
};

GameServer::GameServer() : impl_(std::make_unique<Impl>()) {}

GameServer::~GameServer() { stop(); }

void GameServer::start(std::uint16_t port) {
    if (impl_->started) {
        throw std::logic_error("the game server was started already");
    }
    impl_->port = port;
    impl_->listen();  // before the thread runs: errors reach the caller, port() is known
    impl_->started = true;
    impl_->thread = std::thread([this] {
        // Keeps run() from returning when there is neither a listener nor a connection, as after
        // goDown.
        auto work = asio::make_work_guard(impl_->io);
        impl_->io.run();
    });
}

void GameServer::stop() {
    goDown();
    if (!impl_->started || impl_->stopped) {
        return;
    }
    impl_->stopped = true;
    impl_->io.stop();
    // stop must not be called on the I/O thread, since a thread cannot join itself.
    impl_->thread.join();
    // Let the aborted operations finish here, so nothing is left to run when the server goes.
    impl_->io.restart();
    impl_->io.poll();
}

std::uint16_t GameServer::port() const { return impl_->port; }

void GameServer::onMessage(std::uint16_t id, MessageHandler handler) {
    std::lock_guard lock(impl_->shared.mutex);
    if (handler) {
        impl_->shared.handlers[id] = std::move(handler);
    } else {
        impl_->shared.handlers.erase(id);
    }
}

void GameServer::onConnect(ConnectHandler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->connectHandler = std::move(handler);
}

void GameServer::setAcceptMode(AcceptMode mode) { impl_->mode = mode; }

void GameServer::stopListening() {
    if (!impl_->started || impl_->stopped) {
        return;
    }
    impl_->runOnIo([this] { impl_->closeListener(); });
}

void GameServer::resumeListening() {
    if (!impl_->started || impl_->stopped) {
        throw std::logic_error("the game server is not running");
    }
    impl_->runOnIo([this] {
        if (!impl_->listening) {
            impl_->listen();
        }
    });
}

void GameServer::dropAll() {
    if (!impl_->started || impl_->stopped) {
        return;
    }
    impl_->runOnIo([this] {
        for (auto& c : impl_->allConnections()) {
            c->closeNow(false);
        }
    });
}

void GameServer::goDown() {
    if (!impl_->started || impl_->stopped) {
        return;
    }
    // Both steps are one task on the I/O thread, so no connection can be admitted between them and
    // stay open.
    impl_->runOnIo([this] {
        impl_->closeListener();
        for (auto& c : impl_->allConnections()) {
            c->closeNow(false);
        }
    });
}

std::vector<GameConnection> GameServer::connections() const {
    std::vector<GameConnection> out;
    for (auto& c : impl_->allConnections()) {
        out.emplace_back(c);
    }
    return out;
}

std::optional<GameConnection> GameServer::waitForConnection(std::chrono::milliseconds timeout) {
    std::unique_lock lock(impl_->mutex);
    if (!impl_->connectionAdded.wait_for(lock, timeout, [&] {
            return impl_->connections.size() > impl_->connectionsTaken;
        })) {
        return std::nullopt;
    }
    // Each connection is returned once, in the order accepted, even if it has closed since. With
    // two accepted and none taken, the calls return index 0, then 1, and a third waits.
    return GameConnection(impl_->connections[impl_->connectionsTaken++]);
}

std::vector<ReceivedMessage> GameServer::received() const { return impl_->shared.log.all(); }

std::optional<ReceivedMessage> GameServer::waitForMessage(std::uint16_t id,
                                                          std::chrono::milliseconds timeout) {
    return impl_->shared.log.waitFor(id, timeout);
}

}  // namespace devserver
