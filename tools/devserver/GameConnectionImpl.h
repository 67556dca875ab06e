// Inside the test game server: the state of one connection, run on the server's I/O thread.
// Only the server's own sources include this header.
#pragma once

#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/GameConnection.h"
#include "devserver/MessageLog.h"

namespace devserver {

// What the server shares with its connections.
struct GameServerShared {
    using MessageHandler = std::function<void(GameConnection&, const ReceivedMessage&)>;

    std::mutex mutex;
    std::map<std::uint16_t, MessageHandler> handlers;
    MessageLog log;

    MessageHandler handlerFor(std::uint16_t id) {
        std::lock_guard lock(mutex);
        auto it = handlers.find(id);
        return it == handlers.end() ? MessageHandler{} : it->second;
    }
};

class GameConnection::Impl : public std::enable_shared_from_this<GameConnection::Impl> {
public:
    Impl(asio::io_context& io, asio::ip::tcp::socket socket, std::size_t index,
         GameServerShared& server);

    // I/O thread: begins reading (or stays idle when `read` is false).
    void start(bool read);
    // I/O thread: ends the connection now.
    void closeNow(bool reset);
    // I/O thread: stops or resumes reading from the client.
    void setReadPaused(bool paused);
    // I/O thread: begins the flood of heartbeats (GameConnection::flood).
    void startFlood(bool readAnswers);

    // Any thread.
    struct Outgoing {
        Bytes data;
        std::vector<std::size_t> chunks;  // empty: write all at once
        std::chrono::milliseconds pause{0};
        bool closeAfter = false;
        bool flood = false;  // written as the socket takes it (writeFloodNow)
    };
    void enqueue(Outgoing item);
    void post(std::function<void()> fn);
    // Runs fn on the I/O thread and waits for it (at most a few seconds, in case the server's
    // thread has ended).
    void runAndWait(std::function<void()> fn);

    const std::size_t index;
    MessageLog log;
    std::atomic<bool> open{true};
    std::mutex mutex;  // guards errors and the closed and flood signals
    std::condition_variable closedSignal;
    std::condition_variable floodSignal;  // a hold or an answer of the flood was counted
    std::vector<std::string> errors;
    std::atomic<std::size_t> floodSent{0};
    std::atomic<std::size_t> floodAnswers{0};
    std::atomic<std::size_t> floodHolds{0};

private:
    void readMore();
    void handleInput();
    void writeNext();
    // Queues more of the flood while little waits unsent.
    void topUpFlood();
    // Writes what the socket takes now of the flood's front batch; when it takes nothing, the
    // hold is counted and writing goes on once the socket can take more. False while it waits.
    bool writeFloodNow(Outgoing& item);
    // Counts one of the flood's holds or answers and wakes its waiters.
    void noteFlood(std::atomic<std::size_t>& counter);
    void addError(std::string text);

    asio::io_context& io_;
    asio::ip::tcp::socket socket_;
    asio::steady_timer pauseTimer_;
    GameServerShared& server_;

    bool reading_ = false;
    bool readPaused_ = false;
    std::uint8_t readBuffer_[65536];
    Bytes input_;

    std::deque<Outgoing> queue_;
    std::size_t unsent_ = 0;  // bytes of queue_ not yet written
    bool flooding_ = false;
    std::uint8_t floodCheck_ = 0;
    bool writing_ = false;
    std::size_t offset_ = 0;
    std::size_t chunk_ = 0;
};

}  // namespace devserver
