// A growable byte buffer with a read/write position and a byte order, as the game uses for the
// wire, map data, ZIP data and file contents.
//
// - length, position and bytesAvailable = max(0, length - position). The position may lie past
//   the end: a read there throws EOFError 2030, a write there first fills the gap with zeros.
// - Sequential reads check the bounds once and throw EOFError 2030 with the position unchanged.
// - Index access (get/set) never uses or moves the position.
// - compress/uncompress work on the whole array: "zlib" (RFC 1950), "deflate" (raw) and "lzma"
//   (a 13-byte LZMA-Alone header and a raw LZMA1 stream). A failed uncompress throws IOError 2058
//   and leaves the array as it was.
//
// Not thread-safe: one thread uses an array at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Charset.h"
#include "rt/Error.h"
#include "rt/Object.h"

namespace rt {

enum class ByteOrder : uint8_t { BigEndian, LittleEndian };

// The byte-order names the game uses for ByteArray::setEndian.
struct Endian {
    static constexpr std::string_view BIG = "bigEndian";
    static constexpr std::string_view LITTLE = "littleEndian";
};

enum class CompressionAlgorithm : uint8_t { Zlib, Deflate, Lzma };

// The algorithm names the game uses for ByteArray::compress and uncompress.
struct Compression {
    static constexpr std::string_view ZLIB = "zlib";
    static constexpr std::string_view DEFLATE = "deflate";
    static constexpr std::string_view LZMA = "lzma";
};

class ByteArray : public Object {
public:
    // The largest length an array may reach; growing further throws RangeError 2006. It keeps
    // positions and lengths taken from data from asking for unbounded memory.
    static constexpr size_t kMaxLength = size_t{1} << 30;
    // The default cap on the output of uncompress.
    static constexpr size_t kDefaultMaxUncompressedSize = size_t{64} << 20;

    ByteArray() = default;
    explicit ByteArray(std::span<const uint8_t> bytes);
    ByteArray(const void* data, size_t n);
    explicit ByteArray(std::vector<uint8_t>&& bytes);
    ByteArray(const ByteArray&) = default;
    ByteArray(ByteArray&&) noexcept = default;
    ByteArray& operator=(const ByteArray&) = default;
    ByteArray& operator=(ByteArray&&) noexcept = default;
    virtual ~ByteArray() = default;

    // A copy of the bytes and the byte order, with its position at 0 (as the runtime copies
    // arrays between objects and threads).
    std::shared_ptr<ByteArray> clone() const;

    // ---- state ----
    uint32_t length() const { return static_cast<uint32_t>(bytes_.size()); }
    // Growing appends zero bytes, shrinking cuts; a position past the new end moves to it.
    void setLength(uint32_t n);
    uint32_t position() const { return static_cast<uint32_t>(pos_); }
    void setPosition(uint32_t p) { pos_ = p; }
    uint32_t bytesAvailable() const {
        return pos_ < bytes_.size() ? static_cast<uint32_t>(bytes_.size() - pos_) : 0;
    }
    // Sets length and position to 0 and frees the memory.
    void clear();

    ByteOrder byteOrder() const { return order_; }
    void setByteOrder(ByteOrder order) {
        order_ = order;
        swap_ = (order == ByteOrder::BigEndian) != (std::endian::native == std::endian::big);
    }
    // "bigEndian" or "littleEndian".
    std::string_view endian() const {
        return order_ == ByteOrder::BigEndian ? Endian::BIG : Endian::LITTLE;
    }
    // Any other text throws ArgumentError 2008.
    void setEndian(std::string_view name);

    // ---- raw access for other modules ----
    const uint8_t* data() const { return bytes_.data(); }
    uint8_t* data() { return bytes_.data(); }
    size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    std::span<const uint8_t> bytes() const { return bytes_; }
    const std::vector<uint8_t>& vector() const { return bytes_; }
    // Moves the bytes out; the array is left empty with position 0.
    std::vector<uint8_t> takeBytes();

    // ---- index access (never uses or moves the position) ----
    // The byte at i, or no value when i < 0 or i >= length.
    std::optional<uint8_t> get(int64_t i) const {
        if (i < 0 || static_cast<uint64_t>(i) >= bytes_.size()) return std::nullopt;
        return bytes_[static_cast<size_t>(i)];
    }
    // The byte at i as the game reads it: no value is 0 as an int and NaN as a number.
    int32_t getInt(int64_t i) const { return get(i).value_or(0); }
    double getNumber(int64_t i) const;
    // Stores the low 8 bits of v at i, first extending the array with zeros if needed.
    // A negative index is ignored; one at or past kMaxLength throws RangeError 2006.
    void set(int64_t i, int32_t v);
    // The same for a number: NaN and infinities store 0, others are truncated and wrapped
    // modulo 2^32 first (so 300.7 stores 44 and -1 stores 255).
    void setNumber(int64_t i, double v);

    // ---- sequential reads (EOFError 2030 past the end, position unchanged) ----
    int32_t readByte() { return static_cast<int8_t>(take<uint8_t>()); }
    uint32_t readUnsignedByte() { return take<uint8_t>(); }
    bool readBoolean() { return take<uint8_t>() != 0; }
    int32_t readShort() { return static_cast<int16_t>(take<uint16_t>()); }
    uint32_t readUnsignedShort() { return take<uint16_t>(); }
    int32_t readInt() { return static_cast<int32_t>(take<uint32_t>()); }
    uint32_t readUnsignedInt() { return take<uint32_t>(); }
    int64_t readInt64() { return static_cast<int64_t>(take<uint64_t>()); }
    uint64_t readUnsignedInt64() { return take<uint64_t>(); }
    double readFloat() { return std::bit_cast<float>(take<uint32_t>()); }
    double readDouble() { return std::bit_cast<double>(take<uint64_t>()); }

    // Copies n bytes to dst and advances.
    void readRaw(void* dst, size_t n) {
        checkAvailable(n);
        if (n) std::memcpy(dst, bytes_.data() + pos_, n);
        pos_ += n;
    }
    // A view of the next n bytes, advancing past them. Valid until the array changes.
    std::span<const uint8_t> readView(size_t n) {
        checkAvailable(n);
        std::span<const uint8_t> v(bytes_.data() + pos_, n);
        pos_ += n;
        return v;
    }

    // Consumes exactly n bytes; the text is their decoding up to the first zero byte.
    std::string readMultiByte(uint32_t n, std::string_view charset);
    std::string readMultiByte(uint32_t n, Charset cs);
    // A 16-bit length in the array's byte order, then that many bytes as readUTFBytes reads them.
    std::string readUTF();
    // Consumes exactly n bytes of UTF-8: a leading EF BB BF is skipped and the text ends at the
    // first zero byte; invalid sequences become U+FFFD.
    std::string readUTFBytes(uint32_t n);
    // Reads `length` bytes (0: all available) into dst starting at dst index `offset`; dst
    // grows as needed (a gap is zero-filled) and its position does not move.
    void readBytes(ByteArray& dst, uint32_t offset = 0, uint32_t length = 0);

    // ---- sequential writes (at the position, which then moves past the bytes written) ----
    void writeByte(int32_t v) { put(static_cast<uint8_t>(v)); }
    void writeBoolean(bool v) { put(static_cast<uint8_t>(v ? 1 : 0)); }
    void writeShort(int32_t v) { put(static_cast<uint16_t>(v)); }
    void writeInt(int32_t v) { put(static_cast<uint32_t>(v)); }
    void writeUnsignedInt(uint32_t v) { put(v); }
    void writeInt64(int64_t v) { put(static_cast<uint64_t>(v)); }
    void writeUnsignedInt64(uint64_t v) { put(v); }
    void writeFloat(double v);
    void writeDouble(double v) { put(std::bit_cast<uint64_t>(v)); }

    void writeRaw(const void* src, size_t n) {
        if (n == 0) return;
        if (n > kMaxLength) throwTooLong();
        if (bytes_.size() < pos_ + n) grow(pos_ + n);
        std::memcpy(bytes_.data() + pos_, src, n);
        pos_ += n;
    }
    void writeRaw(std::span<const uint8_t> src) { writeRaw(src.data(), src.size()); }

    void writeMultiByte(std::string_view text, std::string_view charset);
    void writeMultiByte(std::string_view text, Charset cs);
    // A 16-bit byte count in the array's byte order, then the UTF-8 bytes. Over 65535 bytes
    // throws RangeError 2006.
    void writeUTF(std::string_view text);
    void writeUTFBytes(std::string_view text) { writeRaw(text.data(), text.size()); }
    // Writes src bytes from `offset`, `length` of them (0: to the end). A range outside src
    // throws RangeError 2006. src may be this array.
    void writeBytes(const ByteArray& src, uint32_t offset = 0, uint32_t length = 0);

    // ---- compression ----
    // Compresses the whole array; the position is then at the end. An empty array stays empty.
    void compress(std::string_view algorithm = Compression::ZLIB);
    void compress(CompressionAlgorithm algorithm);
    // Uncompresses the whole array; the position is then 0. On failure throws IOError 2058 and
    // leaves bytes and position unchanged. An empty array stays empty.
    void uncompress(std::string_view algorithm = Compression::ZLIB);
    void uncompress(CompressionAlgorithm algorithm);
    // The cap on uncompressed output (and on the size an LZMA header declares), for all threads.
    static void setMaxUncompressedSize(size_t bytes);
    static size_t maxUncompressedSize();

    // The whole array as text: UTF-8, or UTF-16 after FE FF / FF FE; EF BB BF is skipped.
    // The position is unchanged.
    std::string toString() const;

private:
    // For the fixed-size reads: pos_ stays below 2^32, so pos_ + n cannot wrap.
    void check(size_t n) const {
        if (bytes_.size() < pos_ + n) throwEndOfFile();
    }
    // For any n.
    void checkAvailable(size_t n) const {
        if (pos_ > bytes_.size() || n > bytes_.size() - pos_) throwEndOfFile();
    }

    template <class T>
    T take() {
        check(sizeof(T));
        T v;
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return swap_ ? byteswap(v) : v;
    }

    template <class T>
    void put(T v) {
        if (swap_) v = byteswap(v);
        if (bytes_.size() < pos_ + sizeof(T)) grow(pos_ + sizeof(T));
        std::memcpy(bytes_.data() + pos_, &v, sizeof(T));
        pos_ += sizeof(T);
    }

    template <class T>
    static T byteswap(T v) {
        if constexpr (sizeof(T) == 1)
            return v;
        else if constexpr (sizeof(T) == 2)
            return __builtin_bswap16(v);
        else if constexpr (sizeof(T) == 4)
            return __builtin_bswap32(v);
        else
            return __builtin_bswap64(v);
    }

    // Extends the array with zeros to n bytes (n > length). Throws RangeError past kMaxLength.
    void grow(size_t n);
    [[noreturn]] static void throwTooLong();

    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
    ByteOrder order_ = ByteOrder::BigEndian;
    bool swap_ = std::endian::native != std::endian::big;
};

}  // namespace rt
