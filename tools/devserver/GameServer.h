// The test game server: speaks the game protocol over TCP on 127.0.0.1, records what clients
// send, answers through scripted handlers and injects faults.
//
// It runs its own I/O thread. Handlers run on that thread, one at a time, in arrival order;
// everything else can be called from any thread. Typical use in a test:
//
//     devserver::GameServer server;
//     server.onMessage(0x0101, [](devserver::GameConnection& c, const devserver::ReceivedMessage&) {
//         c.sendMessage(devserver::makeMessage(0x0102, body));
//     });
//     server.start();
//     ... connect the client to 127.0.0.1:server.port() ...
//     auto login = server.waitForMessage(0x0103, std::chrono::seconds(5));
//     ASSERT_TRUE(login);
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "devserver/GameConnection.h"
#include "devserver/ReceivedMessage.h"

namespace devserver {

// What the server does with a new connection.
enum class AcceptMode {
    Serve,        // read, record and answer
    CloseAtOnce,  // close it right after accepting
    Ignore,       // keep it open but never read from it or answer (a stalled server)
};

class GameServer {
public:
    using MessageHandler = std::function<void(GameConnection&, const ReceivedMessage&)>;
    using ConnectHandler = std::function<void(GameConnection&)>;

    GameServer();
    ~GameServer();  // stops
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Listens on 127.0.0.1:port (0: a free port the system picks) and starts the I/O thread.
    // Throws std::system_error when the port cannot be had. Once per server.
    void start(std::uint16_t port = 0);
    // Closes every connection and the listening socket and ends the thread. Never blocks for
    // long; repeated calls do nothing. Not to be called from a handler.
    void stop();
    // The listening port (0 before start).
    std::uint16_t port() const;

    // Scripting. The handler of an id runs for every message with that id, after the message
    // has been recorded; it may send answers on the connection it gets. Setting a handler for
    // an id replaces the one before; an empty function removes it. Messages without a handler
    // are only recorded.
    void onMessage(std::uint16_t id, MessageHandler handler);
    // Runs for every connection accepted in AcceptMode::Serve, before anything is read from it.
    void onConnect(ConnectHandler handler);

    // Faults affecting the whole server.
    void setAcceptMode(AcceptMode mode);
    // Closes the listening socket: connecting is refused until resumeListening. Open
    // connections are not touched.
    void stopListening();
    // Listens again on the same port (std::system_error when it has been taken meanwhile).
    void resumeListening();
    // Closes every open connection at once.
    void dropAll();
    // A restart: every open connection and the listening socket closed at once, so no client
    // connects in between; connecting is refused until resumeListening.
    void goDown();

    // Connections in order of acceptance.
    std::vector<GameConnection> connections() const;
    // The next connection that no earlier call returned, waiting up to `timeout` for it.
    std::optional<GameConnection> waitForConnection(std::chrono::milliseconds timeout);

    // Every message received on any connection, in arrival order.
    std::vector<ReceivedMessage> received() const;
    // The next message with this id, on any connection, that no earlier call returned.
    std::optional<ReceivedMessage> waitForMessage(std::uint16_t id,
                                                  std::chrono::milliseconds timeout);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
