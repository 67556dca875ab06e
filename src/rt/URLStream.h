// Streams a url: the bytes received so far can be read while the transfer runs.
//
// The events are URLLoader's ("open", "httpStatus", "progress"…, "complete", or "ioError" /
// "securityError"); the bytes of each "progress" are readable when it is dispatched. Reads are
// the byte-array reads, in the stream's byte order (big-endian unless set); reading past the
// bytes received throws EOFError 2030 and consumes nothing. `connected` is true from load()
// until the terminal event or close(). close() is silent: no event of the transfer arrives
// after it, and bytes already received stay readable until the next load().
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "rt/ByteArray.h"
#include "rt/EventDispatcher.h"
#include "rt/HttpTransport.h"

namespace rt {

class URLRequest;

class URLStream : public EventDispatcher, private HttpTransport::Receiver {
public:
    URLStream();
    ~URLStream() override;

    std::string className() const override { return "flash.net::URLStream"; }

    // Throws TypeError 1009 for a null request, ArgumentError for a bad header line.
    void load(const std::shared_ptr<URLRequest>& request);
    void close();

    bool connected() const { return transfer_ != nullptr; }
    uint32_t bytesAvailable() const { return buf_.bytesAvailable(); }

    std::string_view endian() const { return buf_.endian(); }
    void setEndian(std::string_view name) { buf_.setEndian(name); }

    int32_t readByte() { return buf_.readByte(); }
    uint32_t readUnsignedByte() { return buf_.readUnsignedByte(); }
    bool readBoolean() { return buf_.readBoolean(); }
    int32_t readShort() { return buf_.readShort(); }
    uint32_t readUnsignedShort() { return buf_.readUnsignedShort(); }
    int32_t readInt() { return buf_.readInt(); }
    uint32_t readUnsignedInt() { return buf_.readUnsignedInt(); }
    double readFloat() { return buf_.readFloat(); }
    double readDouble() { return buf_.readDouble(); }
    std::string readUTF() { return buf_.readUTF(); }
    std::string readUTFBytes(uint32_t n) { return buf_.readUTFBytes(n); }
    std::string readMultiByte(uint32_t n, std::string_view charset) {
        return buf_.readMultiByte(n, charset);
    }
    // Reads `length` bytes (0: all available) into dst from dst index `offset`.
    void readBytes(ByteArray& dst, uint32_t offset = 0, uint32_t length = 0) {
        buf_.readBytes(dst, offset, length);
    }

private:
    EventDispatcher& httpTarget() override { return *this; }
    void httpHeaders(uint64_t) override {}
    void httpBody(std::span<const uint8_t> bytes, uint64_t loaded) override;
    std::shared_ptr<Event> httpComplete() override;
    void httpEnded() override { transfer_.reset(); }

    HttpTransport::Handle transfer_;
    ByteArray buf_;  // its position is the read position
};

}  // namespace rt
