// Game protocol messages and frames, in both directions.
//
// A message is an 8-byte head followed by its body:
//   offset 0  _size   LE32, the message's length minus 6
//   offset 4  _type   0
//   offset 5  _flag   0
//   offset 6  cmd     high byte of the message id
//   offset 7  subcmd  low byte of the message id
//
// Client to server, every frame is compressed:
//   N (LE32, zlib length), 0, 0x80, U (LE32, = the message's _size), zlib of message[6..],
//   then zero bytes up to a multiple of 8.
// Server to client, plain:
//   S (LE32, = message length - 6), type, 0, message[6..], padding to a multiple of 8.
// Server to client, compressed:
//   N (LE32), type, flag (not 0), U (LE32), zlib of message[6..], padding to a multiple of 8.
//
// These functions are the reference the client's own codec is checked against, so they are
// strict: a decoder reports the first malformed frame instead of guessing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The part of the message head before the bytes that _size counts.
inline constexpr std::size_t kHeadPrefix = 6;
// The whole message head: _size, _type, _flag, cmd, subcmd.
inline constexpr std::size_t kMessageHead = 8;
// The head of a compressed frame: length, type, flag, inflated length.
inline constexpr std::size_t kCompressedHead = 10;
inline constexpr std::uint8_t kCompressedFlag = 0x80;
// Largest zlib or message data a frame may carry; anything bigger is treated as malformed.
inline constexpr std::size_t kMaxFrameData = std::size_t{16} << 20;

// Message ids the server side itself knows.
inline constexpr std::uint16_t kHeartbeatId = 0xFFFE;

// n rounded up to the next multiple of 8.
std::size_t padTo8(std::size_t n);

void appendLE16(Bytes& out, std::uint16_t v);
void appendLE32(Bytes& out, std::uint32_t v);
// The little-endian 32-bit value at offset; the caller guarantees 4 bytes are there.
std::uint32_t readLE32(ByteView data, std::size_t offset);

// A message: head with _size = 8 + body length - 6, _type 0, _flag 0, the id, then the body.
Bytes makeMessage(std::uint16_t id, ByteView body = {});
// The id at offsets 6 and 7 (0 when the message is shorter than 8 bytes).
std::uint16_t messageId(ByteView message);
// The bytes from offset 8 (empty when the message is shorter).
ByteView messageBody(ByteView message);
// A heartbeat message: body isneedACK, checknum.
Bytes makeHeartbeat(std::uint8_t needAck, std::uint8_t checknum);

// zlib stream (header and Adler-32 trailer) of data.
Bytes zlibCompress(ByteView data);

// The frame the client sends for a message of at least 8 bytes (std::invalid_argument otherwise).
Bytes encodeClientFrame(ByteView message);

struct ClientFrames {
    // Whole messages, each with its 8-byte head rebuilt: _size = U, _type 0, _flag 0.
    std::vector<Bytes> messages;
    // Bytes of the stream taken by those frames; the rest is an incomplete frame or the bad one.
    std::size_t consumed = 0;
    // Not empty when the frame at `consumed` is malformed; decoding stopped there.
    std::string error;
};
// Cuts client frames from the front of a byte stream. An incomplete frame at the end is left
// for later (not an error): call again with more bytes appended to the unconsumed rest.
ClientFrames decodeClientFrames(ByteView stream);

// The frame the server sends for a message of at least 8 bytes (std::invalid_argument otherwise).
Bytes encodeServerFrame(ByteView message, bool compressed = false);

struct ServerFrames {
    // Messages as the client queues them: a plain frame whole (padding included); a compressed
    // frame's first 6 bytes followed by the inflated bytes.
    std::vector<Bytes> messages;
    std::size_t consumed = 0;
    // Compressed frames whose inflated length differed from the stated one; skipped.
    std::size_t dropped = 0;
    // Not empty when the frame at `consumed` cannot be read (size not positive or too big, zlib
    // data that does not inflate); decoding stopped there.
    std::string error;
};
// Cuts server frames from the front of a byte stream, the way the client's receiver does.
ServerFrames decodeServerFrames(ByteView stream);

// Texts of the game's fixed-width fields are GBK. Throws std::invalid_argument for a text GBK
// cannot hold, or bytes that are no GBK.
Bytes gbkFromUtf8(std::string_view text);
// The bytes up to the first zero byte (or all of them), as UTF-8.
std::string utf8FromGbk(ByteView bytes);

// Builds a message field by field, as the game lays its messages out: little-endian, without
// alignment, texts GBK and zero-padded to their width (leaving room for the terminating zero).
class MessageWriter {
public:
    // A message with this id.
    explicit MessageWriter(std::uint16_t id);
    // A record without a head, for the tail of a message.
    MessageWriter() = default;
    MessageWriter& byte(std::uint8_t v);
    MessageWriter& word(std::uint16_t v);
    MessageWriter& int32(std::int32_t v);
    MessageWriter& float32(float v);
    // `width` bytes: the given ones, then zeros (std::invalid_argument when they do not fit).
    MessageWriter& bytes(ByteView v, std::size_t width);
    MessageWriter& text(std::string_view utf8, std::size_t width);
    MessageWriter& zeros(std::size_t n);
    // Bytes as they are (records of a tail).
    MessageWriter& raw(ByteView v);
    // The message with its _size set (a record as written).
    Bytes finish() const;

private:
    Bytes m_;
    bool head_ = false;
};

// Reads a message field by field from offset 8. The message must be exactly `length` bytes
// long; reads stay inside it. Faults throw std::runtime_error naming the message.
class MessageReader {
public:
    MessageReader(std::string name, ByteView message, std::size_t length);
    std::uint8_t byte();
    std::uint16_t word();
    std::int32_t int32();
    std::uint32_t dword() { return static_cast<std::uint32_t>(int32()); }
    float float32();
    Bytes bytes(std::size_t n);
    std::string text(std::size_t width);
    void skip(std::size_t n);
    std::size_t offset() const { return at_; }

private:
    ByteView take(std::size_t n);

    std::string name_;
    ByteView m_;
    std::size_t at_ = kMessageHead;
};

// Faulty frames for tests of the client's receiver.
// A compressed frame with a correct head whose zlib data cannot be inflated.
Bytes corruptCompressedFrame(ByteView message);
// A plain frame of the message whose size field claims `claimedSize` bytes.
Bytes oversizedFrame(ByteView message, std::uint32_t claimedSize);

}  // namespace devserver
