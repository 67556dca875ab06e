/*
 * Turns messages into padded wire frames and back, for both directions of the connection, and
 * builds and reads the fields inside a message. A message is a six-byte prefix (little-endian
 * size, then two more bytes), a two-byte id with its high byte first, and a body; frames resend
 * the part after the prefix, plain or as a zlib stream. The two decoders take the bytes received
 * so far and return the finished messages with the number of bytes consumed, so a caller drops
 * those and calls again with the rest plus new data. MessageWriter and MessageReader mirror each
 * other field by field, in little-endian order, with texts as zero-filled GBK.
 */
#include "devserver/Frames.h"

#include <iconv.h>
#include <zlib.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace devserver {

namespace {

// When ok is false, out can still hold the part inflated before the failure, so it must not be
// used without testing ok.
struct Inflated {
    bool ok = false;
    Bytes out;
    std::string error;
};

// Inflates one zlib stream that must end exactly at the end of `in`; at most `limit` bytes out.
Inflated inflateAll(ByteView in, std::size_t limit) {
    Inflated r;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        r.error = "zlib could not start";
        return r;
    }
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    std::uint8_t chunk[16384];
    int rc = Z_OK;
    // Each round empties up to one chunk. A stream cut short first uses up its input, and the next
    // call then makes no progress and returns Z_BUF_ERROR, which ends the loop.
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        std::size_t got = sizeof chunk - zs.avail_out;
        // Checked before the chunk is appended, so out never grows past the limit. With a limit of
        // 20000, a first chunk of 16384 is kept and a second of 5000 is refused, as 21384 is too
        // much.
        if (r.out.size() + got > limit) {
            r.error = "inflated data exceeds " + std::to_string(limit) + " bytes";
            inflateEnd(&zs);
            return r;
        }
        r.out.insert(r.out.end(), chunk, chunk + got);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) {
            break;  // input used up without the stream's end
        }
    }
    if (rc == Z_STREAM_END && zs.avail_in == 0) {
        r.ok = true;
    } else if (rc == Z_STREAM_END) {
        r.error = std::to_string(zs.avail_in) + " bytes follow the end of the zlib stream";
    } else if (rc == Z_OK || rc == Z_BUF_ERROR) {
        r.error = "zlib stream is truncated";
    } else {
        r.error = std::string("zlib data is corrupt: ") + (zs.msg ? zs.msg : "unknown error");
    }
    inflateEnd(&zs);
    return r;
}

// The minimum is tested first because the second test subtracts from an unsigned size, which would
// wrap for a message shorter than the prefix.
void requireMessage(ByteView message) {
    if (message.size() < kMessageHead) {
        throw std::invalid_argument("a message has at least 8 bytes, got " +
                                    std::to_string(message.size()));
    }
    if (message.size() - kHeadPrefix > kMaxFrameData) {
        throw std::invalid_argument("message too big for a frame");
    }
}

// Fills up to the next multiple of 8 with zeros, which decodeClientFrames insists on.
void padFrame(Bytes& frame) { frame.resize(padTo8(frame.size()), 0); }

// Converts all of `in` between two charsets with iconv; throws std::invalid_argument when a
// character cannot be converted.
std::string convert(const char* to, const char* from, std::string_view in) {
    iconv_t cd = iconv_open(to, from);
    // A missing charset is a runtime_error and an unconvertible text an invalid_argument, so
    // MessageReader::text can tell bad data from a system without the converter.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    // Four output bytes per input byte is more than either direction between UTF-8 and GBK needs,
    // so a single iconv call has room for the whole text.
    std::string out(in.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // Closed before the result is tested, so the throw below does not leak the descriptor.
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1) || srcLeft != 0) {
        throw std::invalid_argument(std::string("text that ") + to + " cannot hold");
    }
    out.resize(out.size() - dstLeft);
    return out;
}

void putLE(Bytes& out, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Lays out the compressed length, a zero, the flag, the length before compression, the zlib data
// and the padding. Both lengths leave out the message's own prefix, which is not sent: a 10-byte
// heartbeat gives an uncompressed length of 4.
Bytes compressedFrame(ByteView message, std::uint8_t flag) {
    Bytes z = zlibCompress(message.subspan(kHeadPrefix));
    Bytes frame;
    frame.reserve(padTo8(kCompressedHead + z.size()));
    appendLE32(frame, static_cast<std::uint32_t>(z.size()));
    frame.push_back(0);
    frame.push_back(flag);
    appendLE32(frame, static_cast<std::uint32_t>(message.size() - kHeadPrefix));
    frame.insert(frame.end(), z.begin(), z.end());
    padFrame(frame);
    return frame;
}

}  // namespace

// Rounds up to a multiple of 8: 23 becomes 24, and 24 stays 24.
std::size_t padTo8(std::size_t n) { return (n + 7) & ~std::size_t{7}; }

void appendLE16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void appendLE32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

// Does no bounds check, so the caller must make sure that four bytes exist at offset. The casts
// come before the shifts so that a high byte of 0x80 or more is not shifted into the sign bit of
// an int.
std::uint32_t readLE32(ByteView data, std::size_t offset) {
    return static_cast<std::uint32_t>(data[offset]) |
           static_cast<std::uint32_t>(data[offset + 1]) << 8 |
           static_cast<std::uint32_t>(data[offset + 2]) << 16 |
           static_cast<std::uint32_t>(data[offset + 3]) << 24;
}

Bytes makeMessage(std::uint16_t id, ByteView body) {
    Bytes m;
    m.reserve(kMessageHead + body.size());
    // The size counts the id and the body but not the prefix, so a message without a body says 2.
    appendLE32(m, static_cast<std::uint32_t>(kMessageHead + body.size() - kHeadPrefix));
    m.push_back(0);
    m.push_back(0);
    // The id is the one field with its high byte first: 0x0236 is written as 02 36.
    m.push_back(static_cast<std::uint8_t>(id >> 8));
    m.push_back(static_cast<std::uint8_t>(id & 0xFF));
    m.insert(m.end(), body.begin(), body.end());
    return m;
}

// Gives 0 for a message too short to hold an id, which looks the same as a real id of 0.
std::uint16_t messageId(ByteView message) {
    if (message.size() < kMessageHead) {
        return 0;
    }
    return static_cast<std::uint16_t>(message[6] << 8 | message[7]);
}

// The result is a view into message and is valid only as long as those bytes are. It is empty both
// for a short message and for one without a body.
ByteView messageBody(ByteView message) {
    if (message.size() < kMessageHead) {
        return {};
    }
    return message.subspan(kMessageHead);
}

Bytes makeHeartbeat(std::uint8_t needAck, std::uint8_t checknum) {
    const std::uint8_t body[] = {needAck, checknum};
    return makeMessage(kHeartbeatId, body);
}

Bytes zlibCompress(ByteView data) {
    // compressBound gives the worst case, so compress2 has enough room; it then sets len to the
    // size really used, and the buffer is cut to that.
    uLongf len = compressBound(static_cast<uLong>(data.size()));
    Bytes out(len);
    if (compress2(out.data(), &len, data.data(), static_cast<uLong>(data.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        throw std::runtime_error("zlib compression failed");
    }
    out.resize(len);
    return out;
}

Bytes encodeClientFrame(ByteView message) {
    requireMessage(message);
    return compressedFrame(message, kCompressedFlag);
}

// Stops at the first bad frame with error set and consumed at that frame's start; messages decoded
// before it are kept. An incomplete frame also ends the loop, but leaves error empty.
ClientFrames decodeClientFrames(ByteView stream) {
    ClientFrames r;
    // The whole compressed head must be present, since both lengths and the flag are read before
    // anything else is known about the frame.
    while (stream.size() - r.consumed >= kCompressedHead) {
        ByteView f = stream.subspan(r.consumed);
        // Read as signed, so a length of 0x80000000 or more turns negative and fails the lower
        // bound below.
        auto n = static_cast<std::int32_t>(readLE32(f, 0));
        auto u = static_cast<std::int32_t>(readLE32(f, 6));
        if (f[4] != 0 || f[5] != kCompressedFlag) {
            r.error = "frame type and flag are " + std::to_string(f[4]) + ", " +
                      std::to_string(f[5]) + " instead of 0, 128";
            return r;
        }
        if (n < 1 || static_cast<std::size_t>(n) > kMaxFrameData) {
            r.error = "compressed length " + std::to_string(n) + " is out of range";
            return r;
        }
        // Two bytes is the least a message can inflate to, because its id is inside the compressed
        // part.
        if (u < 2 || static_cast<std::size_t>(u) > kMaxFrameData) {
            r.error = "message size " + std::to_string(u) + " is out of range";
            return r;
        }
        // A compressed length of 13 gives 10 + 13 = 23 bytes of content and a frame of 24, with
        // one padding byte at offset 23.
        std::size_t content = kCompressedHead + static_cast<std::size_t>(n);
        std::size_t length = padTo8(content);
        if (f.size() < length) {
            return r;  // incomplete: wait for more bytes
        }
        for (std::size_t i = content; i < length; ++i) {
            if (f[i] != 0) {
                r.error = "padding byte at frame offset " + std::to_string(i) + " is not 0";
                return r;
            }
        }
        // The announced size serves as the output limit, so a stream that inflates to more stops
        // early; one that inflates to less is caught by the comparison after it.
        Inflated in = inflateAll(f.subspan(kCompressedHead, static_cast<std::size_t>(n)),
                                 static_cast<std::size_t>(u));
        if (!in.ok) {
            r.error = in.error;
            return r;
        }
        if (in.out.size() != static_cast<std::size_t>(u)) {
            r.error = "inflated " + std::to_string(in.out.size()) + " bytes, the head says " +
                      std::to_string(u);
            return r;
        }
        // Rebuilds the prefix with the uncompressed size and two zeros, the form makeMessage
        // produces, so the type and flag bytes of the frame do not reach the reader of the
        // message.
        Bytes m;
        m.reserve(kHeadPrefix + in.out.size());
        appendLE32(m, static_cast<std::uint32_t>(u));
        m.push_back(0);
        m.push_back(0);
        m.insert(m.end(), in.out.begin(), in.out.end());
        r.messages.push_back(std::move(m));
        r.consumed += length;
    }
    return r;
}

Bytes encodeServerFrame(ByteView message, bool compressed) {
    requireMessage(message);
    if (compressed) {
        return compressedFrame(message, kCompressedFlag);
    }
    Bytes frame;
    frame.reserve(padTo8(message.size()));
    // The size is computed from the bytes at hand, not copied from the message's own prefix. A
    // 10-byte heartbeat is sent as size 4 and padded to 16 bytes.
    appendLE32(frame, static_cast<std::uint32_t>(message.size() - kHeadPrefix));
    frame.push_back(0);
    frame.push_back(0);
    frame.insert(frame.end(), message.begin() + kHeadPrefix, message.end());
    padFrame(frame);
    return frame;
}

// Differs from the client direction in what it tolerates: any nonzero flag means compressed,
// padding is not inspected, and a wrong uncompressed length drops one message instead of ending
// the decoding.
ServerFrames decodeServerFrames(ByteView stream) {
    ServerFrames r;
    while (stream.size() - r.consumed >= kHeadPrefix) {
        ByteView f = stream.subspan(r.consumed);
        auto size = static_cast<std::int32_t>(readLE32(f, 0));
        bool compressed = f[5] != 0;
        if (size < 1 || static_cast<std::size_t>(size) > kMaxFrameData) {
            r.error = "frame size " + std::to_string(size) + " is out of range";
            return r;
        }
        // The size excludes the head, whose length depends on the flag: size 4 is 10 bytes padded
        // to 16 when plain, and size 13 is 23 padded to 24 when compressed.
        std::size_t length =
            padTo8(static_cast<std::size_t>(size) + (compressed ? kCompressedHead : kHeadPrefix));
        if (f.size() < length) {
            return r;
        }
        if (!compressed) {
            // The message keeps the frame's padding, so it can be longer than its content: with
            // size 4, only the first 10 of 16 bytes are meaningful, and the size field tells
            // which.
            r.messages.emplace_back(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(length));
            r.consumed += length;
            continue;
        }
        // Read only now because the loop guarantees just the prefix; a complete compressed frame
        // is sure to contain these four bytes.
        auto u = static_cast<std::int32_t>(readLE32(f, kHeadPrefix));
        // Limited by the general maximum rather than by u, so that a stream longer than announced
        // reaches the comparison below and is counted as dropped.
        Inflated in =
            inflateAll(f.subspan(kCompressedHead, static_cast<std::size_t>(size)), kMaxFrameData);
        if (!in.ok) {
            r.error = in.error;
            return r;
        }
        if (u < 0 || in.out.size() != static_cast<std::size_t>(u)) {
            ++r.dropped;
        } else {
            // The prefix is copied as received, so its size field still holds the compressed
            // length and its flag stays set. The length of the inflated message is the size of the
            // vector.
            Bytes m(f.begin(), f.begin() + kHeadPrefix);
            m.insert(m.end(), in.out.begin(), in.out.end());
            r.messages.push_back(std::move(m));
        }
        r.consumed += length;
    }
    return r;
}

Bytes gbkFromUtf8(std::string_view text) {
    const std::string out = convert("GBK", "UTF-8", text);
    return Bytes(out.begin(), out.end());
}

// Text ends at the first zero byte, or at the end of the field when there is none. GBK has no zero
// inside a two-byte character, so the cut cannot split one.
std::string utf8FromGbk(ByteView bytes) {
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(bytes.data(), 0, bytes.size()));
    const std::size_t n = zero ? static_cast<std::size_t>(zero - bytes.data()) : bytes.size();
    return convert("UTF-8", "GBK", std::string_view(reinterpret_cast<const char*>(bytes.data()), n));
}

MessageWriter::MessageWriter(std::uint16_t id) : m_(makeMessage(id)), head_(true) {}

MessageWriter& MessageWriter::byte(std::uint8_t v) {
    m_.push_back(v);
    return *this;
}

MessageWriter& MessageWriter::word(std::uint16_t v) {
    putLE(m_, v, 2);
    return *this;
}

MessageWriter& MessageWriter::int32(std::int32_t v) {
    putLE(m_, static_cast<std::uint32_t>(v), 4);
    return *this;
}

MessageWriter& MessageWriter::float32(float v) {
    putLE(m_, std::bit_cast<std::uint32_t>(v), 4);
    return *this;
}

// The size test also protects the subtraction in the last line, which would wrap for a value wider
// than its field.
MessageWriter& MessageWriter::bytes(ByteView v, std::size_t width) {
    if (v.size() > width) {
        throw std::invalid_argument(std::to_string(v.size()) + " bytes for a field of " +
                                    std::to_string(width));
    }
    m_.insert(m_.end(), v.begin(), v.end());
    return zeros(width - v.size());
}

MessageWriter& MessageWriter::text(std::string_view utf8, std::size_t width) {
    const Bytes gbk = gbkFromUtf8(utf8);
    // Measured after conversion, and equality is refused so that at least one zero ends the text.
    // In a field of 8, three Chinese characters take 6 bytes and fit, while four take 8 and are
    // refused.
    if (gbk.size() >= width) {
        throw std::invalid_argument("a text of " + std::to_string(gbk.size()) +
                                    " bytes for a field of " + std::to_string(width));
    }
    return bytes(gbk, width);
}

MessageWriter& MessageWriter::zeros(std::size_t n) {
    m_.insert(m_.end(), n, 0);
    return *this;
}

MessageWriter& MessageWriter::raw(ByteView v) {
    m_.insert(m_.end(), v.begin(), v.end());
    return *this;
}

// Works on a copy, so the writer can go on and be finished again. The size written by the
// constructor covered an empty body, so with head_ set it is computed anew from the final length.
Bytes MessageWriter::finish() const {
    Bytes m = m_;
    if (!head_) return m;
    const auto size = static_cast<std::uint32_t>(m.size() - kHeadPrefix);
    for (int i = 0; i < 4; ++i) m[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    return m;
}

// Demands the exact length of the layout before any field is read. Only a view is kept, so the
// message's bytes must outlive the reader.
MessageReader::MessageReader(std::string name, ByteView message, std::size_t length)
    : name_(std::move(name)), m_(message) {
    if (message.size() != length) {
        throw std::runtime_error(name_ + ": " + std::to_string(message.size()) + " bytes, its layout has " +
                                 std::to_string(length));
    }
}

// Every read passes through here. The position moves only after the check, so a failed read leaves
// it where it was.
ByteView MessageReader::take(std::size_t n) {
    if (m_.size() - at_ < n) {
        throw std::runtime_error(name_ + ": a field at offset " + std::to_string(at_) +
                                 " runs past the end");
    }
    ByteView v = m_.subspan(at_, n);
    at_ += n;
    return v;
}

std::uint8_t MessageReader::byte() { return take(1)[0]; }

std::uint16_t MessageReader::word() {
    ByteView v = take(2);
    return static_cast<std::uint16_t>(v[0] | v[1] << 8);
}

std::int32_t MessageReader::int32() { return static_cast<std::int32_t>(readLE32(take(4), 0)); }

float MessageReader::float32() { return std::bit_cast<float>(readLE32(take(4), 0)); }

Bytes MessageReader::bytes(std::size_t n) {
    ByteView v = take(n);
    return Bytes(v.begin(), v.end());
}

std::string MessageReader::text(std::size_t width) {
    // Saved before take moves the position, so the error names the start of the field.
    const std::size_t at = at_;
    ByteView v = take(width);
    try {
        return utf8FromGbk(v);
    } catch (const std::invalid_argument&) {
        // Turned into a runtime_error, the type the reader's other failures have, with the
        // message's name added.
        throw std::runtime_error(name_ + ": the text at offset " + std::to_string(at) +
                                 " is no GBK");
    }
}

void MessageReader::skip(std::size_t n) { take(n); }

// Damages only the zlib data, leaving the head and padding intact, so the frame passes the
// decoder's length checks and fails in inflateAll.
Bytes corruptCompressedFrame(ByteView message) {
    Bytes frame = encodeServerFrame(message, true);
    std::size_t n = readLE32(frame, 0);
    // Inverting every byte turns the zlib header into one with an unknown method.
    for (std::size_t i = kCompressedHead; i < kCompressedHead + n; ++i) {
        frame[i] = static_cast<std::uint8_t>(~frame[i]);
    }
    return frame;
}

// Overwrites just the size field. decodeServerFrames refuses a claim above kMaxFrameData, while a
// smaller claim that still exceeds the real frame leaves it waiting for more bytes.
Bytes oversizedFrame(ByteView message, std::uint32_t claimedSize) {
    Bytes frame = encodeServerFrame(message, false);
    Bytes size;
    appendLE32(size, claimedSize);
    std::copy(size.begin(), size.end(), frame.begin());
    return frame;
}

}  // namespace devserver
