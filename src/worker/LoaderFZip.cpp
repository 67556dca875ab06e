/*
 * Reads a ZIP archive from front to back, unpacks each entry, checks its CRC-32 and announces it
 * with an event. parseFunc holds the next step and runStep runs it until a step answers false. An
 * entry goes from signature to local header, then either straight to its content or, when its
 * sizes follow the data, through descriptor search and check; finishEntry stores it and returns to
 * the signature step. loadBytesWithLength does the whole walk in one call and throws on bad data,
 * while loadBytes works in timed turns and reports errors as an event. The central directory is
 * not read: its signature just ends the walk.
 */
#include "worker/LoaderFZip.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "rt/Charset.h"
#include "rt/Error.h"
#include "rt/ErrorEvent.h"
#include "rt/Function.h"
#include "rt/Retain.h"
#include "rt/TimerQueue.h"
#include "worker/LoaderFZipEvent.h"

namespace worker {

namespace {

constexpr uint32_t kSigLocalFile = 0x04034b50;
constexpr uint32_t kSigCentralFile = 0x02014b50;
constexpr uint32_t kSigEndOfCentralDir = 0x06054b50;
constexpr uint32_t kSigZip64EndOfCentralDir = 0x06064b50;
constexpr uint32_t kSigZip64Locator = 0x07064b50;
constexpr uint32_t kSigSpanningOrDescriptor = 0x08074b50;
constexpr uint32_t kSigSpanningTemporary = 0x30304b50;
constexpr uint32_t kSigDigitalSignature = 0x05054b50;
constexpr uint32_t kSigArchiveExtraData = 0x08064b50;

constexpr uint16_t kFlagEncrypted = 0x0001;
constexpr uint16_t kFlagUtf8 = 0x0800;
constexpr uint16_t kExtraZip64 = 0x0001;
// A 32-bit size with this value means that the real size is in the ZIP64 extra field.
constexpr uint32_t kZip64Marker = 0xFFFFFFFFu;
// The local header after its signature.
constexpr int64_t kLocalHeaderRest = 26;
// The first output buffer for data of unknown size, 65536 bytes; inflateOpen doubles it as needed.
constexpr size_t kFirstChunk = size_t{64} << 10;

// Writes no leading zeros; the loop runs at least once, so 0 gives "0" and 31 gives "1f".
std::string hex(uint32_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    do {
        s.insert(s.begin(), digits[v & 15]);
        v >>= 4;
    } while (v);
    return s;
}

[[noreturn]] void fail(const std::string& text) { throw rt::Error(text); }

uint32_t crcOf(const uint8_t* p, size_t n) {
    uLong c = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt, so longer data is fed in parts and the checksum carried on from
    // part to part.
    while (n > 0) {
        const uInt part = static_cast<uInt>(std::min<size_t>(n, std::numeric_limits<uInt>::max()));
        c = crc32(c, p, part);
        p += part;
        n -= part;
    }
    return static_cast<uint32_t>(c);
}

// Reads a little-endian number of up to 8 bytes, starting from the last byte: 50 4b 03 04 gives
// 0x04034b50. The caller makes sure that the bytes exist.
uint64_t le(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Ties zlib's state to a scope, so it is freed on the error paths too, where fail throws. Copying
// is barred because two copies would free the same state.
struct Inflater {
    z_stream z{};
    Inflater() {
        // Negative window bits select raw deflate data, which is how ZIP stores it, without zlib's
        // header and trailer.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) fail("inflate could not start");
    }
    ~Inflater() { inflateEnd(&z); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

// Inflates raw deflate data of exactly `expected` bytes from in[0, inLen).
std::vector<uint8_t> inflateKnown(const uint8_t* in, size_t inLen, size_t expected,
                                  const std::string& name) {
    std::vector<uint8_t> out(expected + 1);  // one spare byte shows data longer than declared
    Inflater f;
    f.z.next_in = const_cast<Bytef*>(in);
    f.z.avail_in = static_cast<uInt>(inLen);
    f.z.next_out = out.data();
    f.z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&f.z, Z_FINISH);
    // The stream must end and give exactly the declared size. With 10 bytes declared the buffer
    // holds 11, so a stream of 11 bytes ends with total_out 11 and fails here.
    if (rc != Z_STREAM_END || f.z.total_out != expected)
        fail("Corrupt deflated data in " + name);
    out.resize(expected);
    return out;
}

// Inflates raw deflate data of unknown length from in[0, inLen), up to cap bytes of output.
// Answers the input bytes the stream took, or nullopt when the input ends before the stream.
std::optional<size_t> inflateOpen(const uint8_t* in, size_t inLen, size_t cap,
                                  std::vector<uint8_t>& out, const std::string& name) {
    Inflater f;
    f.z.next_in = const_cast<Bytef*>(in);
    size_t fed = 0;
    out.resize(std::min(cap, kFirstChunk));
    for (;;) {
        // avail_in is a uInt, so input beyond its range is handed over in parts; fed counts what
        // was handed over so far.
        if (f.z.avail_in == 0 && fed < inLen) {
            const size_t part = std::min<size_t>(inLen - fed, std::numeric_limits<uInt>::max());
            f.z.avail_in = static_cast<uInt>(part);
            fed += part;
        }
        // A full buffer doubles, but never beyond cap. If cap is reached and the stream has not
        // yet reported its end, the entry fails, which bounds the memory spent on data with no
        // declared size.
        if (f.z.total_out == out.size()) {
            if (out.size() >= cap) fail("Entry larger than the reader's cap: " + name);
            out.resize(std::min(cap, out.size() * 2));
        }
        // The output pointer is set anew in each round because resize may have moved the buffer.
        f.z.next_out = out.data() + f.z.total_out;
        f.z.avail_out = static_cast<uInt>(out.size() - f.z.total_out);
        const int rc = inflate(&f.z, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) {
            out.resize(f.z.total_out);
            // The count of input taken tells the caller where the descriptor after the data
            // begins.
            return static_cast<size_t>(f.z.total_in);
        }
        // Z_BUF_ERROR only means that zlib could not go on. It stands for cut-off data when all
        // the input is used up; otherwise the loop supplies more input or room.
        if (rc == Z_BUF_ERROR && f.z.avail_in == 0 && fed == inLen) return std::nullopt;
        if (rc != Z_OK && rc != Z_BUF_ERROR) fail("Corrupt deflated data in " + name);
    }
}

}  // namespace

LoaderFZip::LoaderFZip(std::string filenameEncoding) : charEncoding(std::move(filenameEncoding)) {}

LoaderFZip::~LoaderFZip() {
    // A pending turn would otherwise call into a destroyed reader.
    if (continuation_) rt::clearTimeout(continuation_);
}

// Answers what is left of the walk's own range, never more than the array holds and never below 0.
// With 100 bytes from position 20 and the stream at 50, at most 70 are left.
int64_t LoaderFZip::Stream_bytesAvailable(const rt::ByteArray& stream) const {
    const int64_t left = DataLength - (static_cast<int64_t>(stream.position()) - BeginPosition);
    return std::max<int64_t>(0, std::min<int64_t>(left, stream.bytesAvailable()));
}

void LoaderFZip::start(rt::ByteArray& bytes, int64_t length) {
    filesList.clear();
    filesDict.clear();
    currentFile.reset();
    walkBytes_ = 0;
    reachedEnd_ = false;
    DataLength = length;
    // The walk may begin in the middle of an array, so the range is counted from the position
    // found here.
    BeginPosition = bytes.position();
    bytes.setByteOrder(rt::ByteOrder::LittleEndian);
    parseFunc = Step::Signature;
}

// Walks Length bytes from the array's current position and returns when the walk is over.
// Listeners run inside this call, and a call while another walk is on does nothing.
void LoaderFZip::loadBytesWithLength(rt::ByteArray& bytes, int64_t Length) {
    if (!idle()) return;
    start(bytes, Length);
    parse(bytes, false);
}

// Rewinds and reads the whole array in turns. The first turn runs inside this call, so events can
// arrive before it returns.
void LoaderFZip::loadBytes(std::shared_ptr<rt::ByteArray> bytes) {
    if (!idle() || !bytes) return;
    bytes->setPosition(0);
    start(*bytes, bytes->length());
    pacedStream_ = bytes;
    // The reader holds on to itself until endPaced, so it lives on between turns even if the
    // caller lets go of it.
    if (auto self = strongRef()) rt::retainUntilDone(self);
    parse(*bytes, true);
}

bool LoaderFZip::parse(rt::ByteArray& stream, bool Async) {
    if (!Async) {
        try {
            while (runStep(stream)) {
            }
        } catch (...) {
            // The state is reset before the error goes on, so the reader can be used for another
            // archive.
            parseFunc = Step::Idle;
            currentFile.reset();
            throw;
        }
        // Idle comes before the event, so a COMPLETE listener can start the next walk. COMPLETE is
        // also sent when the data ran out early; reachedEnd_ tells the two cases apart.
        parseFunc = Step::Idle;
        dispatchEvent(std::make_shared<rt::Event>(rt::Event::COMPLETE));
        return idle();
    }
    auto keep = strongRef();  // ending the walk releases the hold on this reader
    // This second owner keeps the array behind the stream reference alive if a listener closes the
    // walk. It also allows the check below to notice that the walk was closed or replaced.
    auto walking = pacedStream_;
    try {
        while (n <= kStepsPerTurn - 1) {
            ++n;
            if (!runStep(stream)) {
                parseFunc = Step::Idle;
                endPaced();
                dispatchEvent(std::make_shared<rt::Event>(rt::Event::COMPLETE));
                return true;
            }
            if (pacedStream_ != walking) return true;  // closed by a listener
        }
    } catch (const std::exception& e) {
        parseFunc = Step::Idle;
        currentFile.reset();
        endPaced();
        dispatchEvent(std::make_shared<rt::ErrorEvent>(PARSE_ERROR, false, false, e.what()));
        return true;
    }
    n = 0;
    // The turn's steps are used up; a timer of 0 ms lets other work on this thread run before the
    // next turn.
    continuation_ = rt::setTimeout(rt::fn(this, &LoaderFZip::continuePaced), 0);
    return true;
}

void LoaderFZip::continuePaced() {
    // The timer has fired, so its number is cleared before anything can try to cancel it.
    continuation_ = 0;
    auto s = pacedStream_;
    if (s) parse(*s, true);
}

void LoaderFZip::endPaced() {
    if (continuation_) rt::clearTimeout(continuation_);
    continuation_ = 0;
    pacedStream_.reset();
    // Releasing comes last because it may drop the last hold on this reader; parse and close keep
    // one of their own while they call this.
    rt::release(this);
}

// Breaks off a paced walk without any event; entries already read stay available. It has no effect
// on a walk started by loadBytesWithLength.
void LoaderFZip::close() {
    if (!pacedStream_) return;
    auto keep = strongRef();
    parseFunc = Step::Idle;
    currentFile.reset();
    endPaced();
}

void LoaderFZip::dispose() {
    // The walk is ended first, so that no later turn adds entries to the emptied lists.
    close();
    filesList.clear();
    for (auto& [name, file] : filesDict)
        if (file) file->dispose();
    filesDict.clear();
}

std::shared_ptr<LoaderFZipFile> LoaderFZip::getFileByName(const std::string& name) const {
    auto it = filesDict.find(name);
    return it == filesDict.end() ? nullptr : it->second;
}

// True means go on, false means that the walk is over, either at its end or for want of data.
bool LoaderFZip::runStep(rt::ByteArray& stream) {
    switch (parseFunc) {
    case Step::Idle: return false;
    case Step::Signature: return parseSignature(stream);
    case Step::LocalFile: return parseLocalFile(stream);
    case Step::DataDescriptorSearch: return parseDescriptorSearch(stream);
    case Step::DataDescriptorCheck: return parseDescriptorCheck(stream);
    }
    return false;
}

bool LoaderFZip::parseSignature(rt::ByteArray& stream) {
    if (Stream_bytesAvailable(stream) < 4) return false;
    const uint32_t sig = stream.readUnsignedInt();
    switch (sig) {
    case kSigLocalFile:
        currentFile = std::make_shared<LoaderFZipFile>(charEncoding);
        parseFunc = Step::LocalFile;
        return true;
    case kSigCentralFile:
    case kSigEndOfCentralDir:
    case kSigZip64EndOfCentralDir:
    case kSigZip64Locator:
    case kSigSpanningOrDescriptor:
    case kSigSpanningTemporary:
    case kSigDigitalSignature:
    case kSigArchiveExtraData:
        // Any record other than a local file means the entries are over. True is still the answer,
        // and the next step, being Idle, then ends the walk.
        parseFunc = Step::Idle;
        reachedEnd_ = true;
        return true;
    default: fail("Unknown record signature: 0x" + hex(sig));
    }
}

bool LoaderFZip::parseLocalFile(rt::ByteArray& stream) {
    // The header is checked in two stages: first the fixed 26 bytes, which hold the two lengths,
    // then the name and extra fields that those lengths announce.
    if (Stream_bytesAvailable(stream) < kLocalHeaderRest) return false;
    const uint32_t headerAt = stream.position();
    const uint8_t* h = stream.data() + headerAt;
    // Offsets count from behind the signature, so each is 4 less than in the full local header.
    const uint32_t nameLength = static_cast<uint32_t>(le(h + 22, 2));
    const uint32_t extraLength = static_cast<uint32_t>(le(h + 24, 2));
    if (Stream_bytesAvailable(stream) < kLocalHeaderRest + nameLength + extraLength) return false;

    LoaderFZipFile& f = *currentFile;
    f.versionNumber = static_cast<uint16_t>(le(h, 2));
    f.flags = static_cast<uint16_t>(le(h + 2, 2));
    f.compressionMethod = static_cast<uint16_t>(le(h + 4, 2));
    f.dosTime = static_cast<uint16_t>(le(h + 6, 2));
    f.dosDate = static_cast<uint16_t>(le(h + 8, 2));
    f.crc32 = static_cast<uint32_t>(le(h + 10, 4));
    f.sizeCompressed = le(h + 14, 4);
    f.sizeUncompressed = le(h + 18, 4);
    const uint8_t* name = h + kLocalHeaderRest;
    // Bit 11 of the flags marks the name as UTF-8; other names are read in the encoding given to
    // the constructor.
    f.filename = rt::decodeTextAll(name, nameLength,
                                   (f.flags & kFlagUtf8) ? std::string_view("utf-8") : charEncoding);

    // Extra fields: id, size, data; a field running past the block ends the list.
    const uint8_t* extra = name + nameLength;
    zip64_ = false;
    for (uint32_t at = 0; at + 4 <= extraLength;) {
        const uint16_t id = static_cast<uint16_t>(le(extra + at, 2));
        const uint32_t size = static_cast<uint32_t>(le(extra + at + 2, 2));
        // With a block of 12 bytes, a field at 0 may declare 8 bytes of data (0 + 4 + 8 = 12);
        // with 9 it would run past the end.
        if (at + 4 + size > extraLength) break;
        const uint8_t* data = extra + at + 4;
        f.extraFields[id] = std::make_shared<rt::ByteArray>(data, size);
        if (id == kExtraZip64) {
            // This also makes the sizes in a data descriptor 8 bytes wide instead of 4.
            zip64_ = true;
            // The field lists only the sizes marked in the header, uncompressed first. If both are
            // marked the compressed size is at offset 8, if only that one is, at offset 0.
            uint32_t used = 0;
            if (f.sizeUncompressed == kZip64Marker && used + 8 <= size) {
                f.sizeUncompressed = le(data + used, 8);
                used += 8;
            }
            if (f.sizeCompressed == kZip64Marker && used + 8 <= size) f.sizeCompressed = le(data + used, 8);
        }
        at += 4 + size;
    }
    stream.setPosition(headerAt + kLocalHeaderRest + nameLength + extraLength);

    if (f.flags & kFlagEncrypted) fail("Encrypted entries are not supported: " + f.filename);
    if (f.compressionMethod != LoaderFZipFile::kStored &&
        f.compressionMethod != LoaderFZipFile::kDeflated)
        fail("Unsupported compression method " + std::to_string(f.compressionMethod) + ": " +
             f.filename);
    contentStart_ = stream.position();
    // The sizes come after the data here, so those in the header are not used to find its end.
    if (f.hasDataDescriptor()) {
        searchFrom_ = contentStart_;
        parseFunc = Step::DataDescriptorSearch;
        return true;
    }

    if (static_cast<uint64_t>(Stream_bytesAvailable(stream)) < f.sizeCompressed) return false;
    // Both caps are applied before the content is copied or inflated, as the declared size decides
    // how much memory is taken.
    if (f.sizeUncompressed > maxEntryBytes) fail("Entry larger than the reader's cap: " + f.filename);
    chargeBytes(f.sizeUncompressed);
    const uint8_t* data = stream.data() + contentStart_;
    const size_t csize = static_cast<size_t>(f.sizeCompressed);
    if (f.compressionMethod == LoaderFZipFile::kStored) {
        if (f.sizeCompressed != f.sizeUncompressed) fail("Stored entry with two sizes: " + f.filename);
        f.content = std::make_shared<rt::ByteArray>(data, csize);
    } else {
        f.content = std::make_shared<rt::ByteArray>(
            inflateKnown(data, csize, static_cast<size_t>(f.sizeUncompressed), f.filename));
    }
    stream.setPosition(static_cast<uint32_t>(contentStart_ + csize));
    finishEntry();
    return true;
}

bool LoaderFZip::parseDescriptorSearch(rt::ByteArray& stream) {
    LoaderFZipFile& f = *currentFile;
    const int64_t left = Stream_bytesAvailable(stream);
    if (left < 1) return false;
    const uint8_t* data = stream.data() + stream.position();
    // Deflated data marks its own end, so inflating it finds the descriptor; stored data has no
    // such mark and has to be searched.
    if (f.compressionMethod == LoaderFZipFile::kDeflated) {
        // The smaller of the entry cap and what is left of the archive cap, so the output always
        // passes chargeBytes below.
        const uint64_t room = std::min<uint64_t>(maxEntryBytes, maxTotalBytes - walkBytes_);
        std::vector<uint8_t> out;
        auto used = inflateOpen(data, static_cast<size_t>(left), static_cast<size_t>(room), out,
                                f.filename);
        if (!used) return false;
        f.sizeCompressed = *used;
        f.sizeUncompressed = out.size();
        chargeBytes(out.size());
        f.content = std::make_shared<rt::ByteArray>(std::move(out));
        stream.setPosition(static_cast<uint32_t>(stream.position() + *used));
        parseFunc = Step::DataDescriptorCheck;
        return true;
    }
    // Stored: the content ends at a descriptor signature whose sizes and checksum fit.
    static constexpr uint8_t kSig[4] = {0x50, 0x4b, 0x07, 0x08};
    const uint8_t* end = data + left;
    // The search resumes at searchFrom_, so a signature already rejected is not found again.
    const uint8_t* from = stream.data() + searchFrom_;
    const uint8_t* hit = std::search(from, end, kSig, kSig + 4);
    if (hit == end) return false;
    stream.setPosition(static_cast<uint32_t>(hit - stream.data()));
    parseFunc = Step::DataDescriptorCheck;
    return true;
}

bool LoaderFZip::parseDescriptorCheck(rt::ByteArray& stream) {
    LoaderFZipFile& f = *currentFile;
    const int sizeBytes = zip64_ ? 8 : 4;
    // The checksum and two sizes without the signature: 12 bytes, or 20 with ZIP64.
    const int64_t need = 4 + 2 * sizeBytes;
    const uint8_t* p = stream.data() + stream.position();
    if (f.compressionMethod == LoaderFZipFile::kDeflated) {
        // The signature is optional after deflated data.
        if (Stream_bytesAvailable(stream) >= 4 && le(p, 4) == kSigSpanningOrDescriptor) {
            stream.setPosition(stream.position() + 4);
            p += 4;
        }
        if (Stream_bytesAvailable(stream) < need) return false;
        const uint32_t crc = static_cast<uint32_t>(le(p, 4));
        // Both sizes are compared with what inflating measured. The checksum is only taken over
        // here; finishEntry compares it with the content.
        if (le(p + 4, sizeBytes) != f.sizeCompressed || le(p + 4 + sizeBytes, sizeBytes) != f.sizeUncompressed)
            fail("Data descriptor does not match the entry: " + f.filename);
        f.crc32 = crc;
        stream.setPosition(static_cast<uint32_t>(stream.position() + need));
        finishEntry();
        return true;
    }
    if (Stream_bytesAvailable(stream) < 4 + need) return false;
    const uint32_t at = stream.position();
    const uint64_t length = at - contentStart_;
    const uint32_t crc = static_cast<uint32_t>(le(p + 4, 4));
    const uint8_t* content = stream.data() + contentStart_;
    // A hit counts only if both sizes equal its distance from the content's start and the checksum
    // fits. With content at 100 and a hit at 350, both must say 250.
    if (le(p + 8, sizeBytes) == length && le(p + 8 + sizeBytes, sizeBytes) == length &&
        crcOf(content, static_cast<size_t>(length)) == crc) {
        if (length > maxEntryBytes) fail("Entry larger than the reader's cap: " + f.filename);
        chargeBytes(length);
        f.sizeCompressed = f.sizeUncompressed = length;
        f.crc32 = crc;
        f.content = std::make_shared<rt::ByteArray>(content, static_cast<size_t>(length));
        stream.setPosition(static_cast<uint32_t>(at + 4 + need));
        finishEntry();
        return true;
    }
    // The signature was part of the content: search on after it.
    searchFrom_ = at + 1;
    // The position returns to the content's start, from which the length is measured, and only
    // searchFrom_ moves on: after a false hit at 350 it is 351.
    stream.setPosition(contentStart_);
    parseFunc = Step::DataDescriptorSearch;
    return true;
}

void LoaderFZip::chargeBytes(uint64_t bytes) {
    // Comparing with the remainder avoids a sum that could overflow. With a cap of 100 and 90
    // used, 10 more pass and 11 fail.
    if (bytes > maxTotalBytes - walkBytes_) fail("Archive larger than the reader's cap");
    walkBytes_ += bytes;
}

// Needs content and crc32 to be set, whichever path led here. An entry that fails the checks is
// never listed or announced.
void LoaderFZip::finishEntry() {
    std::shared_ptr<LoaderFZipFile> f = std::move(currentFile);
    currentFile.reset();
    if (crcOf(f->content->data(), f->content->size()) != f->crc32)
        fail("CRC-32 mismatch in " + f->filename);
    if (filesList.size() >= maxEntries) fail("More entries than the reader's cap");
    // The next step is set before the event, so a listener that calls close() leaves the reader
    // Idle and is not overruled afterwards.
    parseFunc = Step::Signature;
    filesList.push_back(f);
    // With duplicate names the list keeps every entry, while a lookup by name finds the last one.
    filesDict[f->filename] = f;
    dispatchEvent(std::make_shared<LoaderFZipEvent>(LoaderFZipEvent::FILE_LOADED, f));
}

}  // namespace worker
