/*
 * Reads, writes, resizes and compresses a growable byte buffer, bytes_, through a position, pos_,
 * that block reads and writes advance and indexed access ignores. Reads check the available bytes
 * first and writes check the length limit, so the failures tested here leave the position where it
 * was. Text goes through the charset codecs, and the overloads taking names resolve them to enums
 * before doing any work. Compression builds its whole result in a separate vector and swaps it in
 * only on success. The limit on uncompressed size is one atomic shared by all instances.
 */
#include "rt/ByteArray.h"

#include "rt/Convert.h"
#include "rt/Text.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace rt {

namespace {

std::atomic<size_t> g_maxUncompressed{ByteArray::kDefaultMaxUncompressedSize};

[[noreturn]] void throwDecompression() {
    throw runtimeError<IOError>(errid::Decompression, "There was an error decompressing the data.");
}

[[noreturn]] void throwOutOfMemory() {
    throw runtimeError<Error>(1000, "The system is out of memory.");
}

constexpr int kInvalidParameter = 2008;

// Case is ignored here, whereas setEndian compares its names exactly.
CompressionAlgorithm algorithmFromName(std::string_view name) {
    if (equalsIgnoreAsciiCase(name, Compression::ZLIB)) return CompressionAlgorithm::Zlib;
    if (equalsIgnoreAsciiCase(name, Compression::DEFLATE)) return CompressionAlgorithm::Deflate;
    if (equalsIgnoreAsciiCase(name, Compression::LZMA)) return CompressionAlgorithm::Lzma;
    throw runtimeError<ArgumentError>(kInvalidParameter,
                                      "Parameter algorithm must be one of the accepted values.");
}


// ---- zlib and raw deflate -------------------------------------------------------------------

std::vector<uint8_t> deflateAll(const uint8_t* p, size_t n, bool raw) {
    // Negative window bits make zlib leave out its header and checksum trailer, which is the only
    // difference between the raw and zlib formats.
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, raw ? -15 : 15, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throwOutOfMemory();
    std::vector<uint8_t> out;
    try {
        // deflateBound gives the worst-case size for this stream's settings, so the single
        // Z_FINISH call below has room to finish and no output loop is needed.
        out.resize(deflateBound(&zs, static_cast<uLong>(n)));
    } catch (...) {
        // z_stream has no destructor, so its state must be released by hand when the resize
        // throws.
        deflateEnd(&zs);
        throw;
    }
    zs.next_in = const_cast<Bytef*>(p);
    zs.avail_in = static_cast<uInt>(n);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int r = deflate(&zs, Z_FINISH);
    size_t produced = zs.total_out;
    deflateEnd(&zs);
    if (r != Z_STREAM_END) throwOutOfMemory();
    out.resize(produced);
    return out;
}

// Inflates the whole input; false when the stream is damaged, truncated or larger than cap.
bool inflateAll(const uint8_t* p, size_t n, bool raw, size_t cap, std::vector<uint8_t>& out) {
    z_stream zs{};
    if (inflateInit2(&zs, raw ? -15 : 15) != Z_OK) throwOutOfMemory();
    // One byte beyond the cap tells "exactly cap" from "more than cap".
    const size_t limit = cap + 1;
    // zlib declares next_in without const but does not write to the input.
    zs.next_in = const_cast<Bytef*>(p);
    zs.avail_in = static_cast<uInt>(n);
    bool ok = false;
    try {
        // Starts at four times the input, at least 4096 bytes and at most the limit, then doubles:
        // 10,000 input bytes start with 40,000, then 80,000. Memory thus follows the output really
        // produced.
        out.resize(std::min(limit, std::max<size_t>(n * 4, 4096)));
        for (;;) {
            size_t done = zs.total_out;
            if (done == out.size()) {
                // A buffer full at the limit already holds cap + 1 bytes, so the result is too
                // large. With cap 10 the limit is 11: a stream of 10 bytes ends with one byte
                // spare and passes, one of 11 fails here or at the total_out test below.
                if (out.size() >= limit) break;
                out.resize(std::min(limit, out.size() * 2));
            }
            zs.next_out = out.data() + done;
            // avail_out is only 32 bits wide, so one call is offered at most 1 GiB and the loop
            // supplies the rest.
            zs.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - done, 1u << 30));
            int r = inflate(&zs, Z_NO_FLUSH);
            if (r == Z_STREAM_END) {
                ok = zs.total_out <= cap;
                break;
            }
            if (r == Z_OK) continue;
            // Z_BUF_ERROR with room left means the input ended before the stream did.
            if (r == Z_BUF_ERROR && zs.avail_out == 0) continue;
            break;
        }
    } catch (...) {
        inflateEnd(&zs);
        throw;
    }
    size_t produced = zs.total_out;
    inflateEnd(&zs);
    // On failure out keeps partial data, which the caller must discard.
    if (ok) out.resize(produced);
    return ok;
}

// ---- LZMA -----------------------------------------------------------------------------------
//
// Layout: byte 0 the properties (lc, lp, pb), bytes 1-4 the dictionary size (LE32), bytes 5-12
// the uncompressed size (LE64, whose upper four bytes must be zero), then a raw LZMA1 stream.

constexpr size_t kLzmaHeader = 13;
constexpr uint32_t kLzmaDictionary = 1u << 20;

// Owns a liblzma stream so that lzma_end runs on each early return and exception. Copying is
// disabled because two copies would free the same coder state.
class LzmaStream {
public:
    LzmaStream() = default;
    ~LzmaStream() { lzma_end(&s_); }
    LzmaStream(const LzmaStream&) = delete;
    LzmaStream& operator=(const LzmaStream&) = delete;
    lzma_stream* get() { return &s_; }

private:
    lzma_stream s_ = LZMA_STREAM_INIT;
};

std::vector<uint8_t> lzmaCompress(const uint8_t* p, size_t n) {
    lzma_options_lzma opt{};
    if (lzma_lzma_preset(&opt, 9)) throwOutOfMemory();
    // Replaces the preset's larger dictionary; the same value goes into the header, since the
    // decoder needs a window at least as large as the distances used here.
    opt.dict_size = kLzmaDictionary;
    opt.ext_flags = 0;  // no end marker: the header carries the size
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    LzmaStream stream;
    lzma_stream* s = stream.get();
    if (lzma_raw_encoder(s, filters) != LZMA_OK) throwOutOfMemory();

    // Only a first guess, with slack for data that does not shrink: 8000 bytes get 13 + 8000 +
    // 1000 + 1024 = 10037. The loop doubles it if that falls short.
    std::vector<uint8_t> out(kLzmaHeader + n + n / 8 + 1024);
    // Packs three settings in one byte. The preset's lc 3, lp 0, pb 2 give (2 * 5 + 0) * 9 + 3 =
    // 93.
    out[0] = static_cast<uint8_t>((opt.pb * 5 + opt.lp) * 9 + opt.lc);
    for (int i = 0; i < 4; ++i) out[1 + i] = static_cast<uint8_t>(opt.dict_size >> (8 * i));
    uint64_t size = n;
    for (int i = 0; i < 8; ++i) out[5 + i] = static_cast<uint8_t>(size >> (8 * i));

    s->next_in = p;
    s->avail_in = n;
    size_t done = kLzmaHeader;
    for (;;) {
        if (done == out.size()) out.resize(out.size() * 2);
        // Set again on each pass because a resize may move the buffer. done includes the header,
        // so the stream lands right after it.
        s->next_out = out.data() + done;
        s->avail_out = out.size() - done;
        lzma_ret r = lzma_code(s, LZMA_FINISH);
        done = out.size() - s->avail_out;
        if (r == LZMA_STREAM_END) break;
        if (r != LZMA_OK) throwOutOfMemory();
    }
    out.resize(done);
    return out;
}

// Answers false for a bad header, damaged or truncated data, or a declared size above cap; only
// running out of memory throws. out is meaningful only when the answer is true.
bool lzmaUncompress(const uint8_t* p, size_t n, size_t cap, std::vector<uint8_t>& out) {
    if (n < kLzmaHeader) return false;
    for (size_t i = 9; i < kLzmaHeader; ++i)
        if (p[i] != 0) return false;
    uint32_t props = p[0];
    // The largest valid byte is (4 * 5 + 4) * 9 + 8 = 224, one below this product.
    if (props >= 9 * 5 * 5) return false;
    uint32_t dict = 0, size = 0;
    for (int i = 0; i < 4; ++i) dict |= uint32_t(p[1 + i]) << (8 * i);
    for (int i = 0; i < 4; ++i) size |= uint32_t(p[5 + i]) << (8 * i);
    // Refuses on the declared size alone, before any output is allocated.
    if (size > cap) return false;

    lzma_options_lzma opt{};
    // Undoes the packing done by lzmaCompress: 93 gives lc 93 % 9 = 3, lp 10 % 5 = 0 and pb 93 /
    // 45 = 2.
    opt.lc = props % 9;
    opt.lp = (props / 9) % 5;
    opt.pb = props / 45;
    // No match reaches further back than the output so far, so a dictionary as large as the
    // declared size suffices; this keeps a forged header from asking for 4 GiB.
    opt.dict_size = std::max<uint32_t>(4096, std::min(dict, size));
    // Accepts streams with an end marker as well as those without; in the latter the size set next
    // tells the decoder where to stop.
    opt.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    lzma_set_ext_size(opt, size);
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    LzmaStream stream;
    lzma_stream* s = stream.get();
    lzma_ret init = lzma_raw_decoder(s, filters);
    if (init == LZMA_MEM_ERROR) throwOutOfMemory();
    // Some property bytes pass the range check yet are refused here: liblzma wants lc + lp to be
    // at most 4, so byte 8 (lc 8) fails.
    if (init != LZMA_OK) return false;

    // Room for one byte more than declared, so the decoder never stalls on a full buffer.
    const size_t limit = size_t{size} + 1;
    // Sized from the input rather than the header: 20 bytes that declare 500 MB start with a
    // 4096-byte buffer, which grows only as output arrives.
    out.resize(std::min(limit, std::max<size_t>(n * 4, 4096)));
    s->next_in = p + kLzmaHeader;
    s->avail_in = n - kLzmaHeader;
    size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            if (out.size() >= limit) return false;
            out.resize(std::min(limit, out.size() * 2));
        }
        s->next_out = out.data() + done;
        s->avail_out = out.size() - done;
        lzma_ret r = lzma_code(s, LZMA_FINISH);
        done = out.size() - s->avail_out;
        if (r == LZMA_STREAM_END) break;
        if (r == LZMA_MEM_ERROR) throwOutOfMemory();
        // Truncated input ends here too: liblzma answers LZMA_BUF_ERROR once repeated calls make
        // no progress, so the loop cannot spin.
        if (r != LZMA_OK) return false;
    }
    if (done != size) return false;
    out.resize(done);
    return true;
}

}  // namespace

// ---- construction and state -----------------------------------------------------------------

ByteArray::ByteArray(std::span<const uint8_t> bytes) : ByteArray(bytes.data(), bytes.size()) {}

// With n 0 the pointer is never used, so it may be null. The length is checked before anything is
// copied.
ByteArray::ByteArray(const void* data, size_t n) {
    if (n > kMaxLength) throwTooLong();
    if (n) bytes_.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + n);
}

// The check runs after the move, so when it throws the caller's vector has already been emptied.
ByteArray::ByteArray(std::vector<uint8_t>&& bytes) : bytes_(std::move(bytes)) {
    if (bytes_.size() > kMaxLength) throwTooLong();
}

// The copy starts reading at 0, whatever this array's position.
std::shared_ptr<ByteArray> ByteArray::clone() const {
    auto copy = std::make_shared<ByteArray>(*this);
    copy->pos_ = 0;
    return copy;
}

// Growth appends zero bytes and leaves the position alone; shrinking pulls a position past the new
// end back to it, so going from 10 to 4 bytes turns position 7 into 4.
void ByteArray::setLength(uint32_t n) {
    if (n > kMaxLength) throwTooLong();
    bytes_.resize(n);
    if (pos_ > n) pos_ = n;
}

void ByteArray::clear() {
    // Swapping with an empty vector releases the storage, which bytes_.clear() would keep
    // reserved.
    std::vector<uint8_t>().swap(bytes_);
    pos_ = 0;
}

void ByteArray::setEndian(std::string_view name) {
    if (name == Endian::BIG)
        setByteOrder(ByteOrder::BigEndian);
    else if (name == Endian::LITTLE)
        setByteOrder(ByteOrder::LittleEndian);
    else
        throw runtimeError<ArgumentError>(kInvalidParameter,
                                          "Parameter endian must be one of the accepted values.");
}

std::vector<uint8_t> ByteArray::takeBytes() {
    std::vector<uint8_t> out = std::move(bytes_);
    // A moved-from vector has an unspecified content, so it is cleared explicitly to leave this
    // array empty and usable.
    bytes_.clear();
    pos_ = 0;
    return out;
}

// n is the new total length, not an increment. A smaller n would cut bytes off, so callers compare
// with the current size first.
void ByteArray::grow(size_t n) {
    if (n > kMaxLength) throwTooLong();
    bytes_.resize(n);
}

void ByteArray::throwTooLong() {
    throw runtimeError<RangeError>(errid::IndexOutOfBounds,
                                   "A byte array cannot grow past 1 GiB.");
}

// ---- index access ---------------------------------------------------------------------------

double ByteArray::getNumber(int64_t i) const {
    auto b = get(i);
    // NaN marks an index that has no byte, keeping it distinct from a stored 0.
    return b ? double(*b) : std::numeric_limits<double>::quiet_NaN();
}

// Negative indexes are ignored. An index past the end extends the array, filling the gap with
// zeros. Only the low 8 bits are kept: 300 stores 44 and -1 stores 255.
void ByteArray::set(int64_t i, int32_t v) {
    if (i < 0) return;
    if (static_cast<uint64_t>(i) >= kMaxLength) throwTooLong();
    auto at = static_cast<size_t>(i);
    if (at >= bytes_.size()) grow(at + 1);
    bytes_[at] = static_cast<uint8_t>(v);
}

void ByteArray::setNumber(int64_t i, double v) { set(i, toInt32(v)); }

// ---- text and block reads -------------------------------------------------------------------

std::string ByteArray::readMultiByte(uint32_t n, std::string_view charset) {
    return readMultiByte(n, charsetFromName(charset));
}

std::string ByteArray::readMultiByte(uint32_t n, Charset cs) {
    // n counts encoded bytes, not characters. The position moves only after decoding, so an
    // exception leaves it unchanged.
    checkAvailable(n);
    std::string text = decodeText(bytes_.data() + pos_, n, cs);
    pos_ += n;
    return text;
}

std::string ByteArray::readUTF() {
    size_t start = pos_;
    uint32_t n = readUnsignedShort();
    if (n > bytesAvailable()) {
        // Reading the prefix has already moved the position, so it is put back: a prefix of 5 with
        // 3 bytes left throws with the position before the prefix.
        pos_ = start;
        throwEndOfFile();
    }
    return readUTFBytes(n);
}

std::string ByteArray::readUTFBytes(uint32_t n) {
    checkAvailable(n);
    const uint8_t* p = bytes_.data() + pos_;
    size_t m = n;
    // A leading UTF-8 byte order mark is dropped from the text but still counts as read: EF BB BF
    // 41 42 with n 5 gives "AB" and moves the position by 5.
    if (m >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        p += 3;
        m -= 3;
    }
    std::string text = decodeText(p, m, Charset::Utf8);
    pos_ += n;
    return text;
}

void ByteArray::readBytes(ByteArray& dst, uint32_t offset, uint32_t length) {
    size_t available = bytesAvailable();
    // Length 0 means everything that is left. Asking for more than that throws before dst is
    // touched.
    size_t n = length ? length : available;
    if (n > available) throwEndOfFile();
    if (n == 0) return;
    size_t end = size_t{offset} + n;
    if (end > kMaxLength) throwTooLong();
    // dst only grows, never shrinks, and its own position stays. An offset past its end leaves
    // zeros in the gap.
    if (dst.bytes_.size() < end) dst.bytes_.resize(end);
    // dst may be this array: the source bytes keep their index across the resize.
    std::memmove(dst.bytes_.data() + offset, bytes_.data() + pos_, n);
    pos_ += n;
}

// ---- writes ---------------------------------------------------------------------------------

void ByteArray::writeFloat(double v) {
    // Beyond the float range by half a step or more the value rounds to infinity; converting
    // such a double directly is undefined in C++.
    constexpr double kOverflow = 0x1.ffffffp127;
    // The largest float is 0x1.fffffep127, and the halfway point above it rounds to infinity,
    // hence >= rather than >. NaN fails both comparisons and reaches the cast.
    float f;
    if (v >= kOverflow)
        f = std::numeric_limits<float>::infinity();
    else if (v <= -kOverflow)
        f = -std::numeric_limits<float>::infinity();
    else
        f = static_cast<float>(v);
    put(std::bit_cast<uint32_t>(f));
}

void ByteArray::writeMultiByte(std::string_view text, std::string_view charset) {
    writeMultiByte(text, charsetFromName(charset));
}

void ByteArray::writeMultiByte(std::string_view text, Charset cs) {
    std::vector<uint8_t> bytes = encodeText(text, cs);
    writeRaw(bytes.data(), bytes.size());
}

void ByteArray::writeUTF(std::string_view text) {
    // The prefix is 16 bits wide and counts bytes, not characters, so 65535 bytes is the longest
    // text.
    if (text.size() > 0xFFFF) throwIndexOutOfBounds();
    // Checks prefix and text together, so that an array near its limit is not left with a prefix
    // and no text.
    if (pos_ + 2 + text.size() > kMaxLength) throwTooLong();
    put(static_cast<uint16_t>(text.size()));
    writeRaw(text.data(), text.size());
}

void ByteArray::writeBytes(const ByteArray& src, uint32_t offset, uint32_t length) {
    size_t srcLen = src.bytes_.size();
    if (offset > srcLen) throwIndexOutOfBounds();
    size_t n = length ? length : srcLen - offset;
    // Subtracting cannot wrap because offset was checked first. With 10 source bytes and offset 4,
    // length 0 copies 6 and length 7 throws.
    if (n > srcLen - offset) throwIndexOutOfBounds();
    if (n == 0) return;
    // Bytes after the position are overwritten, not pushed back. srcLen was taken before this
    // growth, so a 4-byte array appended to itself ends up with 8 bytes.
    if (bytes_.size() < pos_ + n) grow(pos_ + n);
    // src may be this array, so copy after growing and allow overlap.
    std::memmove(bytes_.data() + pos_, src.bytes_.data() + offset, n);
    pos_ += n;
}

// ---- compression ----------------------------------------------------------------------------

void ByteArray::compress(std::string_view algorithm) { compress(algorithmFromName(algorithm)); }

void ByteArray::uncompress(std::string_view algorithm) {
    uncompress(algorithmFromName(algorithm));
}

void ByteArray::compress(CompressionAlgorithm algorithm) {
    // Empty input stays empty, with no header written; uncompress accepts an empty array likewise,
    // so the round trip holds.
    if (bytes_.empty()) {
        pos_ = 0;
        return;
    }
    std::vector<uint8_t> out;
    switch (algorithm) {
    case CompressionAlgorithm::Zlib: out = deflateAll(bytes_.data(), bytes_.size(), false); break;
    case CompressionAlgorithm::Deflate: out = deflateAll(bytes_.data(), bytes_.size(), true); break;
    case CompressionAlgorithm::Lzma: out = lzmaCompress(bytes_.data(), bytes_.size()); break;
    }
    if (out.size() > kMaxLength) throwTooLong();
    bytes_ = std::move(out);
    // The position ends up after the compressed data, whereas uncompress rewinds to 0 for reading.
    pos_ = bytes_.size();
}

void ByteArray::uncompress(CompressionAlgorithm algorithm) {
    if (bytes_.empty()) {
        pos_ = 0;
        return;
    }
    // The setting can lower the limit but not lift it above kMaxLength. This also keeps cap + 1 in
    // inflateAll from wrapping when the setting is huge.
    size_t cap = std::min(maxUncompressedSize(), kMaxLength);
    std::vector<uint8_t> out;
    bool ok = false;
    switch (algorithm) {
    case CompressionAlgorithm::Zlib:
        ok = inflateAll(bytes_.data(), bytes_.size(), false, cap, out);
        break;
    case CompressionAlgorithm::Deflate:
        ok = inflateAll(bytes_.data(), bytes_.size(), true, cap, out);
        break;
    case CompressionAlgorithm::Lzma: ok = lzmaUncompress(bytes_.data(), bytes_.size(), cap, out); break;
    }
    // Throwing before the assignment leaves the compressed bytes and the position as they were.
    if (!ok) throwDecompression();
    bytes_ = std::move(out);
    pos_ = 0;
}

// Affects later uncompress calls on every array and thread; a call in progress keeps the value it
// read at its start.
void ByteArray::setMaxUncompressedSize(size_t bytes) { g_maxUncompressed.store(bytes); }

size_t ByteArray::maxUncompressedSize() { return g_maxUncompressed.load(); }

// Decodes the whole content, regardless of the position, which does not move.
std::string ByteArray::toString() const { return decodeTextWithBOM(bytes_.data(), bytes_.size()); }

}  // namespace rt
