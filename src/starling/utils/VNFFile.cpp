/*
 * Reads a texture package in two steps: scan() walks the directory and turns it into checked
 * positions and parsed layouts, then decode() copies the textures into pooled arrays and files
 * both under the member key. No texture is copied until the whole directory has passed. dispose()
 * hands the arrays back to the pool.
 */
#include "starling/utils/VNFFile.h"

#include <string>

#include "rt/Charset.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "starling/utils/AssetManager.h"

namespace starling::utils {

namespace {

// Does no range check, so the caller must know that four bytes are there. The bytes 01 02 00 00
// give 1 + 2 * 256 = 513.
uint32_t le32(const rt::ByteArray& b, size_t at) {
    const uint8_t* p = b.data() + at;
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

[[noreturn]] void outside(std::string_view what, const std::string& key) {
    std::string text = "Invalid texture package: ";
    text += what;
    if (!key.empty()) text += " of member '" + key + "'";
    text += " lies outside the package";
    throw rt::RangeError(text);
}

// The member key: the name before its last ".", as the game cuts it ("" without a dot).
std::string memberKey(const std::string& name) {
    // "hero.tex.png" gives "hero.tex"; names without a dot all share the empty key.
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

}  // namespace

std::vector<VNFFile::Entry> VNFFile::scan(const rt::ByteArray& d, int32_t count) {
    const size_t length = d.size();
    std::vector<Entry> entries;
    if (count <= 0) return entries;
    // Computed in 64 bits, since a large count times 36 exceeds 32 bits, and tested before
    // reserve() so that the count alone cannot cause a huge allocation.
    if (kHeaderSize + uint64_t(count) * kEntrySize > length) outside("the directory", "");
    entries.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const size_t entry = kHeaderSize + static_cast<size_t>(i) * kEntrySize;
        Entry e;
        e.key = memberKey(rt::decodeText(d.data() + entry, kNameSize, rt::Charset::Cp936));
        const size_t offset = le32(d, entry + kNameSize);
        if (offset >= length) outside("the offset", e.key);
        // A single byte left at the offset cannot hold the marker and is read as raw form.
        if (offset + 2 <= length && d.data()[offset] == 0x01 && d.data()[offset + 1] == 0x00) {
            if (offset + 6 > length) outside("the layout length", e.key);
            const size_t l = le32(d, offset + 2);
            // The order keeps the unsigned subtraction from wrapping. With length 100 and offset
            // 44, 50 bytes remain, so l may be at most 46 to leave four for the texture length.
            if (l > length - offset - 6 || length - offset - 6 - l < 4)
                outside("the layout", e.key);
            if (l != 0) {
                rt::ByteArray packed(d.data() + offset + 6, l);
                packed.uncompress();  // IOError when it does not inflate
                std::string text = rt::decodeText(packed.data(), packed.size(), rt::Charset::Cp936);
                packed.clear();
                // Only the parse is caught: the layout stays null and the texture is still read,
                // whereas a failed inflate above ends the scan.
                try {
                    e.layout = rt::Xml::parse(text);
                } catch (const rt::Error& err) {
                    rt::trace("Could not parse XML: " + err.message());
                }
            }
            const size_t tAt = offset + 6 + l;
            const size_t t = le32(d, tAt);
            if (t > length - tAt - 4) outside("the texture", e.key);
            e.textureAt = tAt + 4;
            e.textureLength = t;
        } else {
            e.textureAt = offset;
            e.textureLength = length - offset;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

void VNFFile::decode() {
    if (!data) return;
    const rt::ByteArray& d = *data;
    const size_t cap = rt::ByteArray::maxUncompressedSize();
    size_t copied = 0;
    for (Entry& e : scan(d, filecount)) {
        // Raw members may overlap, so the sum of the copies can far exceed the package size; it is
        // tested before each copy.
        if (e.textureLength > cap || copied + e.textureLength > cap) {
            throw rt::RangeError("Invalid texture package: member '" + e.key +
                                 "' takes the members above the size limit");
        }
        copied += e.textureLength;
        std::shared_ptr<rt::ByteArray> texture = AssetManager::PopByteArray();
        texture->writeRaw(d.data() + e.textureAt, e.textureLength);
        // Rewinds the array so that its reader starts at the first byte.
        texture->setPosition(0);
        // When a key repeats, the later texture wins and the replaced array returns to the pool.
        if (auto* old = filemap.find(e.key)) AssetManager::PushByteArray(*old);
        filemap.put(e.key, std::move(texture));
        if (!e.layout.isNull()) xmlmap.put(e.key, std::move(e.layout));
    }
    data = nullptr;
}

void VNFFile::dispose() {
    url.clear();
    // Empties the array itself, so anyone else holding it sees it empty too.
    if (data) data->clear();
    data = nullptr;
    filename.clear();
    filecount = 0;
    // The map is cleared right after, as a pooled array may be handed to another user.
    for (auto& [key, bytes] : filemap) AssetManager::PushByteArray(bytes);
    filemap.clear();
    xmlmap.clear();
}

}  // namespace starling::utils
