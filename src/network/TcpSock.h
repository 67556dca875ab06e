// network::TcpSock: the client's one connection to the game server, the platform's TCP socket
// extended with the game's framing. This part holds the sending side: Send writes one finished
// frame (network::Struct::send builds it) and the zlib stream that every send compresses with.
//
// Tests and tools can capture what Send would write (captureSends); the capture takes every
// frame Send accepts, connected or not, and nothing reaches the network meanwhile.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "network/ZlibDeflater.h"
#include "rt/ByteArray.h"
#include "rt/Socket.h"

namespace network {

class TcpSock : public rt::Socket {
public:
    // The event raised whenever a whole received message has been queued.
    static const std::string SOCKET_ACTIVE;

    // The single instance, made on the first call.
    static std::shared_ptr<TcpSock> getMe();

    // Use getMe(); a second instance is for tests only.
    TcpSock();

    // Writes all of buff and flushes it when the socket is connected (or captured) and buff is
    // not empty, and answers true; otherwise answers false and sends nothing.
    bool Send(const std::shared_ptr<rt::ByteArray>& buff);

    // The compressor of outgoing messages.
    ZlibDeflater& deflater() { return deflater_; }

    using Capture = std::function<void(std::span<const uint8_t> frame)>;
    // Every frame Send accepts goes to `capture` instead of the network; an empty function
    // ends the capture.
    void captureSends(Capture capture) { capture_ = std::move(capture); }

private:
    ZlibDeflater deflater_;
    Capture capture_;
};

}  // namespace network
