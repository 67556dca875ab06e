// File search and reads, the file version list and table, storage files and loadBinaryFile.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "rt/Charset.h"
#include "rt/Error.h"
#include "rt/FileUtil.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"

namespace starling::utils {

// InitFileVersionInfo fills this map and GetFileVersion reads it. The lookup key is a path
// flattened with underscores, while entries go in under their file attribute as written, so that
// attribute has to carry the flattened form to be found.
NamedStore<std::string> AssetManager::fileversion_map_;

namespace {

bool startsWithJson(const rt::ByteArray& b) {
    return AssetManager::ByteArrayStartsWith(b, "{") || AssetManager::ByteArrayStartsWith(b, "[");
}

}  // namespace

// ---- finding and reading files ----

std::string AssetManager::textOf(const rt::ByteArray& b, bool gb2312) {
    if (gb2312) return rt::decodeTextAll(b.data(), b.size(), rt::Charset::Cp936);
    // Text outside code page 936 is taken as it stands, less a leading EF BB BF mark, which would
    // otherwise sit before the first bracket of a JSON text: 10 bytes with the mark give 7
    // characters. The size test comes first so that a shorter buffer is not read past its end.
    size_t skip = b.size() >= 3 && b.data()[0] == 0xEF && b.data()[1] == 0xBB && b.data()[2] == 0xBF
                      ? 3
                      : 0;
    return std::string(reinterpret_cast<const char*>(b.data()) + skip, b.size() - skip);
}

rt::File AssetManager::storageFile(std::string_view url) {
    return SystemUtil::documentsDirectory().resolvePath(SystemUtil::userStoragePath() + "/" +
                                                        std::string(url));
}

rt::File AssetManager::applicationFile(std::string_view url) {
    return rt::File::applicationDirectory().resolvePath(url);
}

// The user's storage is searched first, so a stored copy wins over the one shipped with the
// application; the native path of the application directory is the last resort. An rt::Error on
// the way is traced and ends in nullopt, just like a file that is nowhere.
std::optional<rt::File> AssetManager::findFile(std::string_view url) {
    try {
        rt::File stored = storageFile(url);
        if (stored.exists()) return stored;
        rt::File inApp = applicationFile(url);
        if (inApp.exists()) return inApp;
        const std::string native = rt::File::applicationDirectory().nativePath();
        if (native.empty()) return std::nullopt;
        rt::File byPath = rt::File(native).resolvePath(url);
        if (url.find("..") != std::string_view::npos) {
            if (auto parent = byPath.parent())
                byPath = parent->resolvePath(rt::replace(url, "..", "."));
        }
        if (byPath.exists()) return byPath;
    } catch (const rt::Error& e) {
        rt::trace("Cannot look for '" + std::string(url) + "': " + e.message());
    }
    return std::nullopt;
}

namespace {

// Widening each byte to 32 bits first keeps a high top byte from shifting into an int's sign bit.
// Bytes 01 02 00 00 give 513. The caller must make sure that four bytes are there.
uint32_t le32At(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The inflated size a texture package announces in its first bytes: exact when the member at
// the largest offset has its layout-form head within them (a package of one member always
// has), else that offset; 0 when the bytes are no package.
size_t announcedPackageSize(const uint8_t* p, size_t n) {
    if (n < VNFFile::kHeaderSize || p[0] != 'V' || p[1] != 'N' || p[2] != 'F' || p[3] != 1) return 0;
    const uint64_t count = le32At(p + 4);
    if (count == 0 || count > 0x7FFFFFFF || VNFFile::kHeaderSize + count * VNFFile::kEntrySize > n)
        return 0;
    size_t last = 0;
    for (uint64_t i = 0; i < count; ++i)
        last = std::max<size_t>(last, le32At(p + VNFFile::kHeaderSize + i * VNFFile::kEntrySize +
                                             VNFFile::kNameSize));
    // With the member at 100 and a layout length of 50, the second length is read at 156 and the
    // announced size is 160 plus that length.
    if (last + 10 <= n && p[last] == 0x01 && p[last + 1] == 0x00) {
        const uint64_t l = le32At(p + last + 2);
        if (last + 10 + l <= n) return last + 10 + l + le32At(p + last + 6 + l);
    }
    return last;
}

}  // namespace

// The argument is replaced only after the whole stream came out, so a caller that catches the
// error still has the bytes it passed in. readWholeFile and processVmpk rely on that.
void AssetManager::inflate(rt::ByteArray& bytes) {
    // A package announces its size near its start: the output is then made once at that size,
    // so inflating needs no more than the package itself besides its file.
    constexpr size_t kHead = size_t{64} << 10;
    const size_t limit = rt::ByteArray::maxUncompressedSize() + 1;  // one byte tells "too big"
    // Deflate packs at most about 1032 to 1: a size announced beyond that is a lie.
    const size_t plausible = std::max<size_t>(bytes.size(), 1) * 1032;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw rt::Error("Out of memory");
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(std::min<size_t>(bytes.size(), UINT32_MAX));
    std::vector<uint8_t> out;
    int r = Z_OK;
    try {
        out.resize(std::min(kHead, limit));
        for (bool first = true;;) {
            const size_t done = zs.total_out;
            // The buffer grows only when it is full. The first time, the head that came out is
            // asked for an announced size; failing that, the buffer goes to the larger of half as
            // much again and twice the input, so 64 KiB of output from 1 MiB of input becomes 2
            // MiB.
            if (done == out.size()) {
                if (out.size() >= limit) break;
                size_t want = out.size() + out.size() / 2;
                if (first) {
                    first = false;
                    size_t announced = announcedPackageSize(out.data(), done);
                    want = announced > done && announced <= plausible
                               ? announced
                               : std::max(want, bytes.size() * 2);
                }
                out.resize(std::min(limit, want));
            }
            // Set again in each round, because resize may have moved the buffer.
            zs.next_out = out.data() + done;
            zs.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - done, UINT32_MAX));
            r = ::inflate(&zs, Z_NO_FLUSH);
            if (r == Z_STREAM_END) break;
            // Z_BUF_ERROR with no room left just asks for a larger buffer. With room left it means
            // the input ended before the stream did, and the check after the loop turns that into
            // an error.
            if (r == Z_OK || (r == Z_BUF_ERROR && zs.avail_out == 0)) continue;
            break;
        }
    } catch (...) {
        inflateEnd(&zs);
        throw;
    }
    const size_t total = zs.total_out;
    inflateEnd(&zs);
    // The limit is one byte above the largest allowed size, so reaching it is an error even when
    // the stream ended properly.
    if (r != Z_STREAM_END || total >= limit)
        throw rt::runtimeError<rt::IOError>(rt::errid::Decompression,
                                            "There was an error decompressing the data.");
    out.resize(total);
    if (out.capacity() > total + total / 4) out.shrink_to_fit();
    bytes = rt::ByteArray(std::move(out));
}

std::shared_ptr<rt::ByteArray> AssetManager::readWholeFile(const rt::File& file) {
    std::shared_ptr<rt::ByteArray> bytes = PopByteArray();
    *bytes = rt::ByteArray(rt::readFileBytes(file.nativePath(), kMaxFileBytes));
    // 0x78 is the usual first byte of a zlib stream but also the letter x, so plain text can get
    // here and fail to inflate.
    if (!bytes->empty() && bytes->data()[0] == 0x78) {
        try {
            inflate(*bytes);
        } catch (const rt::Error& e) {
            // Not a zlib stream after all: the bytes stay as they are.
            rt::trace("Could not inflate " + file.url() + ": " + e.message());
        }
    }
    bytes->setPosition(0);
    return bytes;
}

const rt::Value& AssetManager::fileversion() {
    if (!fileversionRead_) {
        // Set before the read, so a list that could not be read is not tried again on the next
        // call.
        fileversionRead_ = true;
        readFileVersions();
    }
    return fileversion_;
}

void AssetManager::readFileVersions() {
    fileversion_ = rt::Value();
    try {
        const std::string storage = SystemUtil::userStoragePath();
        const rt::File candidates[] = {
            SystemUtil::documentsDirectory().resolvePath(storage + "/lastversion.json"),
            SystemUtil::documentsDirectory().resolvePath(storage + "/filesversion.json"),
            rt::File::applicationDirectory().resolvePath("filesversion.json"),
        };
        // The first file that exists decides: if it does not parse, the later candidates are not
        // tried and the list ends up empty.
        for (const rt::File& f : candidates) {
            if (!f.exists()) continue;
            std::shared_ptr<rt::ByteArray> bytes = readWholeFile(f);
            std::string text = rt::decodeTextAll(bytes->data(), bytes->size(), rt::Charset::Cp936);
            PushByteArray(bytes);
            fileversion_ = rt::JSON::parse(text);
            break;
        }
    } catch (const rt::Error& e) {
        rt::trace("Could not read the file version list: " + e.message());
        fileversion_ = rt::Value();
    }
    if (!fileversion_.isObject()) {
        fileversion_ = rt::Value::newObject();
        fileversion_.asObject()->set("files", rt::Value::newObject());
    }
}

// ---- file versions and storage files ----

void AssetManager::InitFileVersionInfo(const rt::Xml& xml) {
    if (xml.isNull()) return;
    for (const rt::Xml& child : xml.elements())
        fileversion_map_.put(child.attribute("file"), child.attribute("ver"));
}

std::string AssetManager::GetFileVersion(std::string_view sFile) {
    std::string key = rt::replace(sFile, "app:/", "");
    key = rt::replace(key, "assets/", "");
    key = rt::replace(key, "app-storage:/", "");
    key = rt::replace(key, "\\", "/");
    while (key.find("//") != std::string::npos) key = rt::replace(key, "//", "/");
    for (char& c : key)
        if (c == '/') c = '_';
    if (!key.empty() && key[0] == '_') key.erase(0, 1);
    const std::string* ver = fileversion_map_.find(key);
    if (!ver || ver->empty()) return "";
    return "?" + *ver;
}

std::shared_ptr<rt::ByteArray> AssetManager::getStorageFileByte(std::string_view name,
                                                                std::shared_ptr<rt::ByteArray> data) {
    rt::File f = rt::File::applicationStorageDirectory().resolvePath(name);
    if (!f.exists()) return nullptr;
    rt::ByteArray content(rt::readFileBytes(f.nativePath(), kMaxFileBytes));
    if (!data) data = std::make_shared<rt::ByteArray>();
    data->setPosition(0);
    data->writeBytes(content);
    data->setPosition(0);
    return data;
}

// ---- direct loading ----

AssetManager::BinaryFile AssetManager::loadBinaryFile(std::string_view url) {
    // A url is put in badfile below only when findFile found nothing; a file that failed to read
    // or parse is tried again on the next call.
    if (badfile.contains(url)) return {};
    const std::string name = getName(std::string(url));
    if (auto bytes = getByteArray(name)) return bytes;
    std::optional<rt::File> file = findFile(url);
    if (!file) {
        badfile.put(url, 1);
        return {};
    }
    // Read directly and not through readWholeFile, so a zlib stream stays packed here.
    std::shared_ptr<rt::ByteArray> bytes = PopByteArray();
    try {
        *bytes = rt::ByteArray(rt::readFileBytes(file->nativePath(), kMaxFileBytes));
    } catch (const rt::Error& e) {
        log("IO error: " + e.message());
        rt::trace("IO error: " + e.message());
        return {};
    }
    bool boIsBDF = false;
    if (BdfManager::isBDF(bytes)) {
        bytes = BdfManager::decodeBDF(bytes);
        boIsBDF = true;
        if (!bytes) return {};
    }
    bytes->setPosition(0);
    if (startsWithJson(*bytes)) {
        try {
            rt::Value object = rt::JSON::parse(textOf(*bytes, boIsBDF));
            PushByteArray(bytes);
            addObject(name, object);
            return object;
        } catch (const rt::Error& e) {
            log("Could not parse JSON: " + e.message());
            rt::trace("Could not parse JSON: " + e.message());
            return {};
        }
    }
    if (ByteArrayStartsWith(*bytes, "<")) {
        try {
            rt::Xml xml = rt::Xml::parseBytes(bytes->bytes());
            PushByteArray(bytes);
            addXml(name, xml);
            return xml;
        } catch (const rt::Error& e) {
            log("Could not parse XML: " + e.message());
            rt::trace("Could not parse XML: " + e.message());
            return {};
        }
    }
    // The array now belongs to the store and the caller, so unlike in the branches above it is not
    // given back with PushByteArray.
    addByteArray(name, bytes);
    return bytes;
}

}  // namespace starling::utils
