// rt::Socket: a TCP client connection with the byte-array read and write set, delivering its
// events between frames. Held by std::shared_ptr.
//
// - connect(host, port) resolves and connects asynchronously and ends in exactly one "connect"
//   or one "ioError" (IOErrorEvent 2031, "Error #2031: Socket Error. URL: <host>"): on a failed
//   resolve, a refusal, an invalid port or when `timeout` ms pass first. Events always come on a
//   later turn than the call. An empty host connects to the last host again. Connecting again
//   first drops the old connection without any event.
// - "socketData" (ProgressEvent, bytesLoaded = the bytes that arrived): at most one per turn,
//   covering everything read that turn; at most kMaxReadPerTurn bytes are read per turn. Reading
//   pauses while more than the buffer cap is unread (TCP holds back the peer).
// - "close" comes only when the peer or the network ends the connection (a shutdown, a reset, a
//   failed send after its "ioError", or no data for the idle time when one is set). Bytes
//   received before it stay readable. close() dispatches nothing, and after close() or a new
//   connect() no event of the old connection is delivered.
// - "securityError" never occurs: plain TCP has no policy or certificate check.
// - Reads take the received bytes in arrival order; reading more than bytesAvailable throws
//   EOFError 2030. Writes collect in a buffer that flush() sends, in order. Writing or flushing
//   while not connected throws IOError 2002. `endian` is big by default and applies to both.
// - A peer that stops reading cannot make the sends grow without bound: a flush that would put
//   more than "socket.maxUnsentBytes" in flight is a failed send (one error line, then
//   "ioError" and "close" on the next turn), and nothing of it or of later flushes is sent.
//
// The layer keeps a connecting socket alive until its "connect" or "ioError" even when nobody
// else holds it. An established connection lives as long as its socket: the last owner letting
// go closes it silently.
//
// Settings, read by connect(): "socket.connectTimeoutMs" (the initial `timeout`, 20000),
// "socket.idleTimeoutMs" (no data for that long ends the connection; 0: off),
// "socket.maxBufferedBytes" (64 MiB of unread data before reading pauses; a socket may set its own
// cap instead, setMaxBufferedBytes),
// "socket.maxUnsentBytes" (16 MiB of flushed data not yet taken by the network).
//
// Main thread only. The connections run on one Asio io_context that the main loop polls once per
// turn in its I/O phase; numeric addresses need no thread, host names go through Asio's resolver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/EventDispatcher.h"

namespace rt {

class Socket : public EventDispatcher {
public:
    static constexpr uint32_t kDefaultTimeoutMs = 20000;
    static constexpr size_t kMaxReadPerTurn = size_t{1} << 20;
    static constexpr size_t kDefaultMaxBufferedBytes = size_t{64} << 20;
    static constexpr size_t kDefaultMaxUnsentBytes = size_t{16} << 20;

    Socket();
    ~Socket() override;

    // Starts a connection; the result comes as "connect" or "ioError" on a later turn.
    void connect(std::string_view host, int port);
    // Ends the connection or the connect in progress, silently; harmless when there is none.
    // Unread received bytes stay readable; unsent writes are dropped.
    void close();

    bool connected() const { return connected_; }
    // Milliseconds a connect may take, resolving included; read when connect() is called.
    uint32_t timeout() const { return timeout_; }
    void setTimeout(uint32_t ms) { timeout_ = ms; }
    // The most unread bytes before reading pauses, in place of the setting
    // "socket.maxBufferedBytes" (0: the setting again); applies from the next connect().
    void setMaxBufferedBytes(size_t bytes) { maxBuffered_ = bytes; }
    // The host and port of the last connect().
    const std::string& host() const { return host_; }
    int port() const { return port_; }

    // Received bytes not yet read.
    uint32_t bytesAvailable() const { return in_.bytesAvailable(); }
    // Written bytes not yet handed to the network (unflushed or still being sent).
    uint32_t bytesPending() const;
    // "bigEndian" or "littleEndian"; other names throw ArgumentError 2008.
    std::string_view endian() const { return in_.endian(); }
    void setEndian(std::string_view name);
    ByteOrder byteOrder() const { return in_.byteOrder(); }
    void setByteOrder(ByteOrder order);

    // ---- reads of the received bytes (EOFError 2030 past them, nothing consumed) ----
    int32_t readByte() { return in_.readByte(); }
    uint32_t readUnsignedByte() { return in_.readUnsignedByte(); }
    bool readBoolean() { return in_.readBoolean(); }
    int32_t readShort() { return in_.readShort(); }
    uint32_t readUnsignedShort() { return in_.readUnsignedShort(); }
    int32_t readInt() { return in_.readInt(); }
    uint32_t readUnsignedInt() { return in_.readUnsignedInt(); }
    int64_t readInt64() { return in_.readInt64(); }
    uint64_t readUnsignedInt64() { return in_.readUnsignedInt64(); }
    double readFloat() { return in_.readFloat(); }
    double readDouble() { return in_.readDouble(); }
    std::string readMultiByte(uint32_t n, std::string_view charset) {
        return in_.readMultiByte(n, charset);
    }
    std::string readMultiByte(uint32_t n, Charset cs) { return in_.readMultiByte(n, cs); }
    std::string readUTF() { return in_.readUTF(); }
    std::string readUTFBytes(uint32_t n) { return in_.readUTFBytes(n); }
    // Reads `length` bytes (0: all available) into dst from dst index `offset`, as
    // ByteArray::readBytes.
    void readBytes(ByteArray& dst, uint32_t offset = 0, uint32_t length = 0) {
        in_.readBytes(dst, offset, length);
    }
    void readRaw(void* dst, size_t n) { in_.readRaw(dst, n); }

    // ---- writes into the send buffer (IOError 2002 while not connected) ----
    void writeByte(int32_t v) { writable().writeByte(v); }
    void writeBoolean(bool v) { writable().writeBoolean(v); }
    void writeShort(int32_t v) { writable().writeShort(v); }
    void writeInt(int32_t v) { writable().writeInt(v); }
    void writeUnsignedInt(uint32_t v) { writable().writeUnsignedInt(v); }
    void writeInt64(int64_t v) { writable().writeInt64(v); }
    void writeUnsignedInt64(uint64_t v) { writable().writeUnsignedInt64(v); }
    void writeFloat(double v) { writable().writeFloat(v); }
    void writeDouble(double v) { writable().writeDouble(v); }
    void writeMultiByte(std::string_view text, std::string_view charset) {
        writable().writeMultiByte(text, charset);
    }
    void writeMultiByte(std::string_view text, Charset cs) { writable().writeMultiByte(text, cs); }
    void writeUTF(std::string_view text) { writable().writeUTF(text); }
    void writeUTFBytes(std::string_view text) { writable().writeUTFBytes(text); }
    // Writes src bytes from `offset`, `length` of them (0: to the end), as ByteArray::writeBytes.
    void writeBytes(const ByteArray& src, uint32_t offset = 0, uint32_t length = 0) {
        writable().writeBytes(src, offset, length);
    }
    void writeRaw(std::span<const uint8_t> bytes) { writable().writeRaw(bytes); }
    // Sends what was written; the sends of one connection go out in order. A failed send gives
    // "ioError" (2031), then the connection closes with "close"; so does a flush past the cap
    // of unsent bytes.
    void flush();

private:
    struct Connection;
    class Service;

    ByteArray& writable();
    // Delivers what the network did for the connection since the last turn.
    void deliver(const std::shared_ptr<Connection>& c, int64_t nowMs);
    // Ends the current connection without any event.
    void drop();
    void appendReceived(std::span<const uint8_t> bytes);
    void dispatchIOError(const std::string& host);

    std::shared_ptr<Connection> conn_;
    ByteArray in_;   // received bytes, read from the position
    ByteArray out_;  // written bytes not yet flushed
    std::string host_;
    int port_ = 0;
    uint32_t timeout_ = kDefaultTimeoutMs;
    size_t maxBuffered_ = 0;  // 0: the setting
    uint64_t epoch_ = 0;  // counts the caller's connect() and close() calls
    bool connected_ = false;
};

}  // namespace rt
