// One client connection of the test game server, as tests and scripted handlers see it.
//
// A GameConnection is a cheap handle: copies refer to the same connection, and it stays valid
// (every call a no-op once closed) as long as the server lives. Every member can be called from
// any thread, including from a handler running on the server's thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Frames.h"
#include "devserver/ReceivedMessage.h"

namespace devserver {

class GameConnection {
public:
    class Impl;
    explicit GameConnection(std::shared_ptr<Impl> impl);

    // 0 for the server's first accepted connection, and so on.
    std::size_t index() const;
    // The same for every copy of this connection, and another for every other connection of
    // the servers alive (indices start at 0 on each server).
    const void* identity() const { return impl_.get(); }
    bool isOpen() const;
    // Waits up to `timeout` for the connection to end, by either side; true when it has.
    bool waitClosed(std::chrono::milliseconds timeout) const;

    // The most bytes that may wait unsent on a connection. A client that does not read what it
    // is sent would otherwise let them grow without bound: a call that would queue more drops
    // the connection instead, and errors() says so.
    static constexpr std::size_t kMaxUnsentBytes = std::size_t{64} << 20;

    // Sending. Each call queues bytes that go out after those of the calls before it. Calls on
    // a closed connection do nothing.
    // The message (8-byte head and body) as one server frame, plain or compressed.
    void sendMessage(ByteView message, bool compressed = false);
    // Any bytes, as they are.
    void sendRaw(ByteView bytes);
    // The bytes in chunks of 1 to maxChunk bytes, the sizes drawn from `seed`, with a pause
    // after each chunk, so the receiver sees a frame arrive in pieces.
    void sendChunked(ByteView bytes, std::uint32_t seed, std::size_t maxChunk = 7,
                     std::chrono::milliseconds pause = std::chrono::milliseconds(1));

    // Faults.
    // Sends the first `keep` bytes of the message's frame (by default half of it), then closes.
    void closeMidFrame(ByteView message, bool compressed = false,
                       std::optional<std::size_t> keep = std::nullopt);
    // A compressed frame whose zlib data does not inflate.
    void sendCorruptCompressed(ByteView message);
    // A plain frame whose size field claims far more bytes than follow.
    void sendOversized(ByteView message, std::uint32_t claimedSize = 0x7FFFFFF0);
    // Stops reading what the client sends: from the return on, it stays unread in the socket
    // buffers, so the client's writes stall once they are full. resumeReading handles what
    // waited and reads on.
    void pauseReading();
    void resumeReading();
    // Floods the client with heartbeats that ask for an answer, from now until the connection
    // ends. The flood stops producing while kFloodUnsentBytes or more wait unsent, so a client
    // that reads slowly holds it back through TCP and the server's memory stays bounded. The
    // client's heartbeats are counted from then on, neither recorded nor handled. With
    // readAnswers false nothing the client sends is read any more.
    void flood(bool readAnswers);
    static constexpr std::size_t kFloodUnsentBytes = std::size_t{256} << 10;
    // Heartbeats the flood sent, and heartbeats the client sent since the flood began.
    std::size_t floodSent() const;
    std::size_t floodAnswers() const;
    // How often the flood was held back: its socket took no more of it (the client's window and
    // the socket buffers full) while kFloodUnsentBytes or more waited unsent.
    std::size_t floodHolds() const;
    // Waits until floodHolds() passes `holds`, or floodAnswers() reaches `answers`; false after
    // the timeout or once the connection has ended.
    bool waitFloodHeld(std::size_t holds, std::chrono::milliseconds timeout) const;
    bool waitFloodAnswers(std::size_t answers, std::chrono::milliseconds timeout) const;
    // Closes the connection once everything queued before has been written.
    void close();
    // Drops the connection at once with a reset, discarding whatever is still queued.
    void abort();

    // What arrived on this connection, in order.
    std::vector<ReceivedMessage> received() const;
    // The next message with this id that no earlier call on this connection returned, waiting
    // up to `timeout`.
    std::optional<ReceivedMessage> waitForMessage(std::uint16_t id,
                                                  std::chrono::milliseconds timeout);
    // Malformed frames the client sent, and errors thrown by handlers. A malformed frame
    // closes the connection, since the stream cannot be followed past it.
    std::vector<std::string> errors() const;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace devserver
