/*
 * Serves file commands that arrive on a message channel as arrays, the command's name first, and
 * answers with a MessageVO carrying the path and the request number. Loads are queued and served
 * one per timer tick, while the other commands run inside the message handler. The "rootpath"
 * command has to come first for much of this: reads fall back to rootpath, and deleting, unpacking
 * and splitting are refused while storagePath is unset. The file operations catch their own
 * exceptions and turn them into null, a status text or false.
 */
#include "worker/loadworker.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "rt/Array.h"
#include "rt/Charset.h"
#include "rt/Convert.h"
#include "rt/DeepCopy.h"
#include "rt/Error.h"
#include "rt/FileOperation.h"
#include "rt/FileStream.h"
#include "rt/FileUtil.h"
#include "rt/Function.h"
#include "rt/Log.h"
#include "rt/MessageChannel.h"
#include "rt/SafePath.h"
#include "rt/Timer.h"
#include "rt/Worker.h"
#include "rt/WorkerDomain.h"
#include "starling/media/Sound.h"
#include "starling/media/SoundTransform.h"
#include "starling/utils/CRC32.h"
#include "starling/utils/K3Sound.h"
#include "worker/LoaderFZip.h"
#include "worker/LoaderFZipEvent.h"
#include "worker/MessageVO.h"
#include "worker/ZipScrambler.h"

namespace worker {

namespace {

// A package to split is an 8-byte header (three signature bytes, a byte that must be 1, a 32-bit
// entry count) and then 36-byte entries, each a 32-byte name and a 32-bit offset from the
// package's start. Entry 2 therefore begins at 8 + 2 * 36 = 80 and its offset is at 112.
constexpr size_t kHeaderSize = 8;
constexpr size_t kEntrySize = 36;
constexpr size_t kNameSize = 32;
// Turns milliseconds into sample frames at 44.1 kHz: 2000 ms are 88200 frames.
constexpr double kFramesPerMs = 44100.0 / 1000.0;
constexpr size_t kTrailerSize = 16;

// The argument at index i as text; null when absent or null.
std::optional<std::string> argText(const rt::Value& command, int i) {
    rt::Value v = command[i];
    if (v.isNullish()) return std::nullopt;
    return v.toString();
}

// The request number a command carries after its `arguments` (0 when it carries none).
uint32_t requestOf(const rt::Value& command, int arguments) {
    // Index 0 is the command's name, so the number is at index 2 after one argument and at index 4
    // after three.
    rt::Value v = command[1 + arguments];
    return v.isNumeric() ? v.toUint() : 0;
}

// The search starts over after each removal, so a match formed by the joined ends goes too:
// removing "app:" from "apapp:p:" leaves nothing. `what` must not be empty, or the loop would not
// end.
std::string removeAll(std::string s, std::string_view what) {
    for (size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
    return s;
}

// The bound of 4 is three letters and the literal's terminating zero, which is not compared.
bool startsWith(const rt::ByteArray* data, const char (&sig)[4]) {
    return data && data->size() >= 3 && std::memcmp(data->data(), sig, 3) == 0;
}

// Reads a little-endian word. Callers compute `at` in 64 bits from 32-bit values, so at + 4 cannot
// wrap.
uint32_t le32At(const rt::ByteArray& a, uint64_t at) {
    if (at + 4 > a.size()) throw rt::RangeError("package offset " + std::to_string(at) + " out of range");
    const uint8_t* p = a.data() + at;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Subtracting after the first test avoids an overflow of at + n. An empty range at the very end
// passes.
void checkRange(const rt::ByteArray& a, uint64_t at, uint64_t n) {
    if (at > a.size() || n > a.size() - at)
        throw rt::RangeError("package range " + std::to_string(at) + "+" + std::to_string(n) +
                             " out of range");
}

void writeWhole(const std::string& nativePath, const rt::ByteArray& bytes) {
    rt::FileStream out;
    out.open(rt::File(nativePath), rt::FileMode::WRITE);
    out.writeRaw(bytes.bytes());
    out.close();
}

// A record of length-prefixed UTF-8 texts.
rt::ByteArray utfRecord(std::initializer_list<std::string_view> texts) {
    rt::ByteArray b;
    for (std::string_view t : texts) b.writeUTF(t);
    return b;
}

}  // namespace

void loadworker::registerModule() {
    if (rt::hasWorkerModule(kModuleName)) return;
    rt::registerWorkerModule(std::string(kModuleName), [] { return std::make_shared<loadworker>(); });
}

void loadworker::registerMessageTypes() {
    MessageVO::registerAlias();
    rt::registerClass<starling::media::SoundTransform>("flash.media.SoundTransform");
    starling::utils::K3Sound::registerAlias();
    // The point is a plain value in the display layer, not a class: K3Sound sends its point as a
    // plain {x, y} object, which needs no alias.
}

loadworker::loadworker()
    : m_Memory(std::make_shared<rt::ByteArray>()), mTimer(std::make_shared<rt::Timer>(16, 0)) {
    // Done before the channels are used, so that the classes of messages are known by the time one
    // is sent or received.
    registerMessageTypes();
    auto self = rt::Worker::current();
    // The primordial worker gets no channels: it receives no commands here, and reply() sends
    // nothing.
    if (!self->isPrimordial()) {
        commandChannel = self->getSharedChannel("incomingCommandChannel");
        resultChannel = self->getSharedChannel("resultChannel");
    }
    if (commandChannel)
        commandChannel->addEventListener(rt::Event::CHANNEL_MESSAGE,
                                         rt::fn(this, &loadworker::handleCommandMessage));
    mTimer->addEventListener("timer", rt::fn(this, &loadworker::onTimer));
}

loadworker::~loadworker() {
    if (mTimer) mTimer->stop();
}

bool loadworker::isVNFData(const rt::ByteArray* data) { return startsWith(data, "VNF"); }
bool loadworker::isATFData(const rt::ByteArray* data) { return startsWith(data, "ATF"); }

// The path and request number are echoed from the command, because the caller matches the answer
// by them.
void loadworker::reply(const std::string& path, rt::Value data, uint32_t request) {
    auto vo = std::make_shared<MessageVO>();
    vo->filepath = path;
    vo->data = std::move(data);
    vo->request = request;
    if (resultChannel) resultChannel->send(rt::Value(vo));
}

// Takes one message per event; a message that is not an array is dropped without a reply. The
// count passed to requestOf must equal the number of arguments the command takes, or the request
// number is read from the wrong place.
void loadworker::handleCommandMessage() {
    if (!commandChannel || !commandChannel->messageAvailable()) return;
    rt::Value m = commandChannel->receive();
    if (!m.isArray()) return;
    const std::string cmd = m[0].toString();
    const std::string path = argText(m, 1).value_or("");
    if (cmd == "loadfile") {
        // Only queued here. The reply comes from onTimer, so the replies to later commands can
        // overtake it.
        files.push_back({path, requestOf(m, 1)});
        if (!mTimer->running()) mTimer->start();
    } else if (cmd == "deletefile") {
        reply(path, rt::Value(deleteFile(path, false)), requestOf(m, 1));
    } else if (cmd == "deletefileasync") {
        reply(path, rt::Value(deleteFile(path, true)), requestOf(m, 1));
    } else if (cmd == "extractsound") {
        reply(path, extractSound(path), requestOf(m, 1));
    } else if (cmd == "extractdecodeCC") {
        extractDecodeCC(path, argText(m, 2).value_or(""), argText(m, 3).value_or(""));
        reply(path, rt::Value::null(), requestOf(m, 3));
    } else if (cmd == "rootpath") {
        // An absent base stays unset instead of becoming an empty path, which lets findFile throw
        // and insideBase refuse. This command gets no reply.
        rootpath = argText(m, 1);
        storagePath = argText(m, 2);
    } else if (cmd == "splitvmpk") {
        const bool ok = splitVmpk(path, m[2].toUint(), argText(m, 3).value_or(""));
        reply(path, ok ? rt::Value::null() : rt::Value(kSplitFailed), requestOf(m, 3));
    }
}

// One load per tick leaves room for other commands between loads. With three loads queued, the
// third tick serves the last one and stops the timer; the next "loadfile" starts it again.
void loadworker::onTimer() {
    if (!files.empty()) {
        const QueuedLoad load = std::move(files.front());
        files.pop_front();
        reply(load.path, loadFile(load.path), load.request);
    }
    if (files.empty()) mTimer->stop();
}

// Tries the path as given, then under rootpath without its first "app:". With rootpath "/data/",
// "app:a/b.png" becomes "/data/a/b.png"; no separator is added, so one of the two parts must bring
// it. The second candidate is not tested for existence, which is left to the caller.
rt::File loadworker::findFile(const std::string& str) const {
    rt::File f(str);
    if (f.exists()) return f;
    if (!rootpath) throw rt::IOError("no base folder for " + str);
    std::string rest = str;
    if (size_t at = rest.find("app:"); at != std::string::npos) rest.erase(at, 4);
    return rt::File(*rootpath + rest);
}

// Answers the normalized path when f lies below storagePath, otherwise nothing. A base that is
// unset, empty or not absolute refuses everything.
std::optional<std::string> loadworker::insideBase(const rt::File& f) const {
    if (!storagePath || storagePath->empty() || storagePath->front() != '/') return std::nullopt;
    const std::string base = rt::normalizeAbsolutePath(*storagePath);
    const std::string p = rt::normalizeAbsolutePath(f.nativePath());
    // The base itself is refused too, so a recursive delete cannot take the whole storage folder.
    if (p == base || !rt::isPathInside(base, p)) return std::nullopt;
    return p;
}

// Answers the content, inflated where it is zlib data, or null when the file cannot be found or
// read.
rt::Value loadworker::loadFile(const std::string& path) {
    try {
        auto bytes = std::make_shared<rt::ByteArray>(
            rt::readFileBytes(findFile(path).nativePath(), kMaxFileBytes));
        if (bytes->size() >= kTrailerSize) {
            // The last 16 bytes are a trailer when their text up to the first underscore is
            // exactly "crc", as in "crc_" and twelve more characters. It has to be cut before
            // inflating, as it is not part of the compressed data.
            const std::string text = rt::decodeText(bytes->data() + bytes->size() - kTrailerSize,
                                                    kTrailerSize, rt::Charset::Cp936);
            if (text.substr(0, text.find('_')) == "crc")
                bytes->setLength(static_cast<uint32_t>(bytes->size() - kTrailerSize));
        }
        try {
            bytes->uncompress(rt::CompressionAlgorithm::Zlib);
        } catch (const rt::Error&) {
            // Not zlib data: sent as read.
        }
        // The receiver reads from the array's position, so it is put back to the first byte.
        bytes->setPosition(0);
        return rt::Value(bytes);
    } catch (const std::exception&) {
        return rt::Value::null();
    }
}

// A path that does not exist counts as deleted, so a delete can be repeated. With async set,
// success means only that the deletion was started.
std::string_view loadworker::deleteFile(const std::string& path, bool async) {
    try {
        const rt::File f(path);
        // Tested before existence, so a path outside the base fails whether or not something is
        // there.
        if (!insideBase(f)) return kDeleteFailed;
        if (!f.exists()) return kDeleteOk;
        const bool folder = f.isDirectory();
        if (async) {
            auto op = folder ? f.deleteDirectoryAsync(true) : f.deleteFileAsync();
            // The end is not reported; a failure is only logged.
            op->addEventListener(rt::Event::IO_ERROR, rt::fn(this, [path] {
                                     rt::trace("loadworker: background delete failed:", path);
                                 }));
        } else if (folder) {
            f.deleteDirectory(true);
        } else {
            f.deleteFile();
        }
        return kDeleteOk;
    } catch (const std::exception&) {
        return kDeleteFailed;
    }
}

// Decodes a compressed sound to raw samples without its leading silence; null when a step throws.
rt::Value loadworker::extractSound(const std::string& path) {
    try {
        rt::ByteArray result(rt::readFileBytes(findFile(path).nativePath(), kMaxFileBytes));
        starling::media::Sound sound;
        sound.loadCompressedDataFromByteArray(result, result.length());
        result.clear();
        rt::ByteArray newBytes;
        sound.extract(newBytes, sound.length() * kFramesPerMs);
        sound.close();
        // The first frame with any non-zero byte (a negative zero counts) starts the samples.
        size_t offset = 0;
        const uint8_t* p = newBytes.data();
        // A frame is 8 bytes, a 32-bit float for each of two channels. Stepping by whole frames
        // keeps the channels aligned: if the first non-zero byte is at 21, the samples start at
        // 16. When all bytes are zero the offset stays 0 and the silence is returned whole.
        for (size_t i = 0; i + 8 <= newBytes.size(); i += 8) {
            if (std::any_of(p + i, p + i + 8, [](uint8_t b) { return b > 0; })) {
                offset = i;
                break;
            }
        }
        auto sampletdata =
            std::make_shared<rt::ByteArray>(p + offset, newBytes.size() - offset);
        return rt::Value(sampletdata);
    } catch (const std::exception&) {
        return rt::Value::null();
    }
}

// Descrambles the archive in memory, writes each entry as the reader announces it, and records the
// identity last. Files written before a failure stay on disk, since nothing here removes them.
bool loadworker::extractDecodeCC(const std::string& str, const std::string& identity,
                                 const std::string& realpath) {
    std::shared_ptr<rt::ByteArray> archive;
    bool done = false;
    try {
        // Split at the first ampersand: "game&1.2" gives appid "game" and appver "1.2". Without
        // one, the whole text is the version.
        const size_t amp = identity.find('&');
        const std::string appid = amp == std::string::npos ? "" : identity.substr(0, amp);
        const std::string appver = amp == std::string::npos ? identity : identity.substr(amp + 1);
        // Checked before the archive is read, so a refused folder costs no work and leaves no
        // file.
        const std::optional<std::string> folder = insideBase(rt::File(realpath));
        if (!folder) throw rt::SecurityError("unpacking folder outside the storage base: " + realpath);

        archive = std::make_shared<rt::ByteArray>(
            rt::readFileBytes(rt::File(str).nativePath(), kMaxFileBytes));
        const uint32_t srcLength = archive->length();
        starling::utils::CRC32 crc;
        // The key is the CRC of the appid's bytes alone; the version plays no part in it.
        crc.update(rt::ByteArray(appid.data(), appid.size()));
        // decodeZip rounds this copy down to whole words, while srcLength keeps the true size for
        // the reader: of 1003 bytes, 1000 are descrambled and all 1003 are read.
        int32_t length = static_cast<int32_t>(srcLength);
        decodeZip(std::span<uint8_t>(archive->data(), archive->size()), length, crc.getValue());

        auto reader = std::make_shared<LoaderFZip>("utf-8");
        const std::string base = *folder;
        reader->addEventListener(
            LoaderFZipEvent::FILE_LOADED, rt::fn(this, [base](LoaderFZipEvent& e) {
                std::shared_ptr<LoaderFZipFile> file = e.file;
                if (!file) return;
                std::string name = file->filename;
                // Done before the folder test, so that a name ending in a backslash is also taken
                // for a folder.
                std::replace(name.begin(), name.end(), '\\', '/');
                const std::optional<std::string> rel = name.ends_with('/')
                                                           ? std::nullopt
                                                           : rt::safeRelative(name);
                // Folder entries and names that safeRelative turns down have no rel and are passed
                // over; the walk goes on.
                if (rel && file->content) writeWhole(base + "/" + *rel, *file->content);
                // The reader keeps every entry in its lists, so without this the inflated contents
                // would pile up until the end of the walk.
                file->dispose();
            }));
        bool completed = false;
        // Capturing a local by reference works because loadBytesWithLength dispatches its events
        // before it returns; a paced load would need another way.
        reader->addEventListener(rt::Event::COMPLETE, rt::fn([&completed] { completed = true; }));
        // The reader takes the archive to begin at the array's position.
        archive->setPosition(0);
        reader->loadBytesWithLength(*archive, srcLength);
        archive->clear();
        reader->close();
        reader->dispose();
        if (completed) {
            writeWhole(base + "/ResZipinfo", utfRecord({appid, appver}));
            done = true;
        }
    } catch (const std::exception&) {
        done = false;
    }
    if (archive) archive->clear();  // released on every path
    return done;
}

// Derives the output folder from the package's path: "app:/ui/a.vmpk" first gives "//ui/a/", and
// collapsing the double slash gives "/ui/a/", which is appended to storagePath.
std::optional<std::string> loadworker::splitFolder(const std::string& resolvepath) const {
    std::string sPath = "/" + removeAll(removeAll(resolvepath, "app:"), ".vmpk") + "/";
    if (size_t at = sPath.find("//"); at != std::string::npos) sPath.replace(at, 2, "/");
    if (!storagePath || storagePath->empty()) return std::nullopt;
    return insideBase(rt::File(*storagePath + sPath));
}

// Writes one member to out in the form the split files have. A member that begins with the bytes 1
// and 0 holds an XML size, the zlib-packed XML, a texture size and the texture; with o = 100 and
// 50 bytes of XML, the texture size is at 156 and the texture at 160. Offsets or sizes beyond the
// package throw, which ends the whole split.
void loadworker::splitMember(const rt::ByteArray& pkg, uint32_t uoffset, rt::ByteArray& out) const {
    out.clear();
    // Widened so that the sums below cannot wrap in 32 bits.
    const uint64_t o = uoffset;
    if (o + 1 < pkg.size() && pkg.data()[o] == 1 && pkg.data()[o + 1] == 0) {
        const uint32_t xmlSize = le32At(pkg, o + 2);
        rt::ByteArray tmpByteXML;
        // An empty XML part is skipped, as there is no zlib stream to inflate.
        if (xmlSize != 0) {
            checkRange(pkg, o + 6, xmlSize);
            tmpByteXML.writeRaw(pkg.data() + o + 6, xmlSize);
            tmpByteXML.uncompress(rt::CompressionAlgorithm::Zlib);
        }
        const uint64_t texAt = o + 6 + xmlSize;
        const uint32_t texSize = le32At(pkg, texAt);
        checkRange(pkg, texAt + 4, texSize);
        out.writeRaw(pkg.data() + texAt + 4, texSize);
        out.writeRaw(tmpByteXML.bytes());
        // The texture comes first and the XML after it, so this closing size is what tells a
        // reader where one ends and the other begins.
        out.writeUnsignedInt(texSize);  // big-endian, the array's default
        // The test sees the texture's first bytes, as they open the output. Other textures stay
        // uncompressed; loadFile copes with both, since it sends data that is not zlib as read.
        if (isATFData(&out)) out.compress(rt::CompressionAlgorithm::Zlib);
        return;
    }
    // Makes sure the offset is not past the end, or the subtraction below would wrap.
    checkRange(pkg, o, 0);
    out.writeRaw(pkg.data() + o, pkg.size() - o);
    // The length is taken before the four bytes are appended, so it counts the content alone.
    out.writeUnsignedInt(out.length());
    out.compress(rt::CompressionAlgorithm::Zlib);
}

// Splits a package into one file per entry under its own folder. The bytes stay in m_Memory after
// the call, until the next split replaces them.
bool loadworker::splitVmpk(const std::string& str, uint32_t nCrc, const std::string& resolvepath) {
    try {
        const rt::File file = findFile(str);
        if (!file.exists() || file.isDirectory()) return false;
        m_Memory = std::make_shared<rt::ByteArray>(rt::readFileBytes(file.nativePath(), kMaxFileBytes));
        try {
            m_Memory->uncompress(rt::CompressionAlgorithm::Zlib);
        } catch (const rt::Error&) {
            // Stored plain.
        }
        m_Memory->setPosition(0);
        if (!isVNFData(m_Memory.get())) return false;
        const std::optional<std::string> folder = splitFolder(resolvepath);
        if (!folder) return false;
        const rt::File F(*folder);

        // A crc.data file makes the folder be cleared whatever the checksum. Otherwise crc2.data
        // decides: a different or unreadable saved checksum clears the folder, an equal one keeps
        // it and the files are written again. After the first deletion crc2.data is gone too, so
        // the folder is not deleted twice.
        if (rt::File(*folder + "/crc.data").exists()) F.deleteDirectory(true);
        const rt::File saved(*folder + "/crc2.data");
        if (saved.exists()) {
            uint32_t nSavedCrc = 0;
            bool readable = true;
            try {
                rt::ByteArray b(rt::readFileBytes(saved.nativePath(), 1 << 16));
                nSavedCrc = rt::Value(rt::parseInt(b.readUTF(), 10)).toUint();
            } catch (const rt::Error&) {
                readable = false;
            }
            if (!readable || nSavedCrc != nCrc) F.deleteDirectory(true);
        }

        const rt::ByteArray& pkg = *m_Memory;
        // The signature test vouches for three bytes only, so the size is checked before byte 3
        // and the count are read.
        if (pkg.size() < kHeaderSize || pkg.data()[3] != 1) return false;
        const uint32_t filecount = le32At(pkg, 4);
        // Checks the whole table at once, so the names in the loop can be decoded without a test
        // of their own. The product is taken in 64 bits because a large count would wrap in 32; 10
        // entries need 360 bytes after the header.
        checkRange(pkg, kHeaderSize, uint64_t{filecount} * kEntrySize);
        rt::ByteArray tmpByteTex;
        for (uint32_t i = 0; i < filecount; ++i) {
            const uint64_t entry = kHeaderSize + uint64_t{kEntrySize} * i;
            const std::string filename1 =
                rt::decodeText(pkg.data() + entry, kNameSize, rt::Charset::Cp936);
            const uint32_t uoffset = le32At(pkg, entry + kNameSize);
            // The last extension is replaced: "hero.png" is written as "hero.atfxxx".
            const size_t dot = filename1.rfind('.');
            const std::string filename = dot == std::string::npos ? "" : filename1.substr(0, dot);
            splitMember(pkg, uoffset, tmpByteTex);
            const std::optional<std::string> rel = rt::safeRelative(filename + ".atfxxx");
            // A name that does not give a relative path skips that entry only; the split goes on.
            if (!rel || filename.starts_with('/') || filename.starts_with('\\')) continue;
            writeWhole(*folder + "/" + *rel, tmpByteTex);
        }
        // Written after the loop, so a split that fails after clearing the folder leaves no saved
        // checksum behind.
        writeWhole(*folder + "/crc2.data", utfRecord({std::to_string(nCrc)}));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace worker
