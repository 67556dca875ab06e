/*
 * Turns a compressed map file into a grid of path nodes. fromFile inflates under a size cap and
 * hands the bytes to the constructor, whose read checks the sizes, fills the header record, has
 * build lay out the nodes and then sets each node's flags. The grid has one owner, nodes_, and
 * mapdata is a plain view into it, so the two must change together.
 */
#include "map/stMapData.h"

#include <algorithm>
#include <string>
#include <vector>

#include <zlib.h>

#include "map/stMapCellInfo.h"
#include "rt/Error.h"
#include "rt/Settings.h"

namespace map {

namespace {

[[noreturn]] void refuse(const std::string& why) { throw rt::RangeError(why, rt::errid::IndexOutOfBounds); }

// Low byte first, signed: bytes 2C 01 give 300, and FF FF gives -1.
int16_t wordAt(const rt::ByteArray& b, size_t at) {
    return static_cast<int16_t>(b.data()[at] | b.data()[at + 1] << 8);
}

// Inflates a zlib stream into out, stopping once out holds cap bytes. False when the bytes are
// no zlib stream, are damaged or end before the stream does.
bool inflateCapped(const uint8_t* src, size_t n, size_t cap, std::vector<uint8_t>& out) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw rt::IOError("out of memory");
    out.clear();
    zs.next_in = const_cast<Bytef*>(src);
    bool ok = false;
    size_t fed = 0;
    for (;;) {
        if (zs.avail_in == 0 && fed < n) {
            // zlib counts its input in a 32-bit field, so long input is fed in pieces of at most 1
            // GiB; next_in moves on by itself.
            const size_t chunk = std::min<size_t>(n - fed, 1u << 30);
            zs.avail_in = static_cast<uInt>(chunk);
            fed += chunk;
        }
        if (out.size() >= cap) {
            ok = true;  // enough for the largest grid; the rest is never read
            break;
        }
        const size_t at = out.size();
        // The buffer doubles from 64 KiB (64, 128, 256 and so on) up to the cap, so a small map
        // doesn't allocate the largest grid.
        const size_t room = std::min<size_t>(cap - at, std::max<size_t>(at, 1u << 16));
        out.resize(at + room);
        zs.next_out = out.data() + at;
        zs.avail_out = static_cast<uInt>(room);
        const int r = inflate(&zs, Z_NO_FLUSH);
        out.resize(at + (room - zs.avail_out));
        if (r == Z_STREAM_END) {
            ok = true;
            break;
        }
        if (r == Z_MEM_ERROR) {
            inflateEnd(&zs);
            throw rt::IOError("out of memory");
        }
        if (r != Z_OK && r != Z_BUF_ERROR) break;
        // A buffer error is final only once all input has been fed; otherwise the next turn
        // supplies more input or room.
        if (r == Z_BUF_ERROR && zs.avail_in == 0 && fed >= n) break;  // cut short
    }
    inflateEnd(&zs);
    return ok;
}

}  // namespace

int stMapData::maxCells() {
    // 32767 is the largest size the signed 16-bit header fields can hold.
    return std::clamp(rt::Settings::current().getInt("map.maxCells", kDefaultMaxCells), 0,
                      32767);
}

stARoadPoint& stMapData::Column::operator[](int y) const {
    if (y < 0 || y >= n_) rt::throwIndexOutOfBounds();
    return nodes_[y];
}

stMapData::Column stMapData::Columns::operator[](int x) const {
    if (x < 0 || x >= w_) rt::throwIndexOutOfBounds();
    return Column(nodes_ + static_cast<size_t>(x) * h_, h_);
}

stMapData::stMapData(const std::shared_ptr<rt::ByteArray>& data) {
    // The order of these declarations is the byte layout: 4 + 4 + 32 + 2 puts the width at 42 and
    // the height at 44, where read() looks for them.
    AddProperty("mark", TYPE_STRING, 4);
    AddProperty("fmapver", TYPE_FLOAT);
    AddProperty("sDesc", TYPE_STRING, 32);
    AddProperty("wAttr", TYPE_WORD);
    AddProperty("wWidth", TYPE_WORD);
    AddProperty("wHeight", TYPE_WORD);
    AddProperty("wHigh", TYPE_WORD);
    read(data);
}

int stMapData::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    checkLive();
    const size_t pos = data->position();
    const size_t have = pos < data->size() ? data->size() - pos : 0;
    if (have < kHeaderSize)
        refuse("map data of " + std::to_string(have) + " bytes has no complete header");
    // Sizes are taken straight from the bytes, ahead of the record's own read, so a refused file
    // leaves the record and the old grid as they were.
    const int w = wordAt(*data, pos + 42), h = wordAt(*data, pos + 44);
    const int cap = maxCells();
    if (w > cap || h > cap)
        refuse("map of " + std::to_string(w) + " x " + std::to_string(h) +
               " cells is larger than " + std::to_string(cap) + " x " + std::to_string(cap));
    const int cols = std::max(w, 0), rows = cols > 0 ? std::max(h, 0) : 0;
    const size_t cells = static_cast<size_t>(cols) * rows;
    // A 10 x 20 map needs 400 bytes after the header.
    if (have - kHeaderSize < cells * stMapCellInfo::kSize)
        refuse("map data of " + std::to_string(have) + " bytes is too short for " +
               std::to_string(w) + " x " + std::to_string(h) + " cells");

    StructBase::read(data);
    data->setPosition(static_cast<uint32_t>(pos + kHeaderSize));
    build(cols, rows);
    stMapCellInfo cell;
    stARoadPoint* n = nodes_.get();
    for (size_t i = 0; i < cells; ++i, ++n) {
        cell.read(data);
        n->chflag = cell.chFlag();
        // Fresh nodes have go 0, so only blocked cells are written: flag 8 blocks, flag 9 stays
        // passable.
        if ((n->chflag & 1) == 0) n->go = 1;
    }
    cell.Clear();
    return static_cast<int>(data->position());
}

void stMapData::build(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    const size_t n = static_cast<size_t>(w) * h;
    nodes_ = n ? std::make_shared<stARoadPoint[]>(n) : nullptr;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            stARoadPoint& p = nodes_[static_cast<size_t>(x) * h + y];
            p.px = x;
            p.py = y;
        }
    // The view is refreshed with each new array; a raw node pointer into the old one stays valid
    // only while a nodeRef() holds that array.
    mapdata.nodes_ = nodes_.get();
    mapdata.w_ = w;
    mapdata.h_ = h;
}

void stMapData::Init(int width, int height) { build(width, width > 0 ? height : 0); }

void stMapData::Clear() {
    nodes_.reset();
    mapdata = Columns{};
    StructBase::Clear();
}

int64_t stMapData::indexOf(const stARoadPoint* n) const {
    const stARoadPoint* base = mapdata.nodes_;
    const size_t count = static_cast<size_t>(mapdata.w_) * mapdata.h_;
    if (!n || !base || n < base || n >= base + count) return -1;
    return n - base;
}

std::shared_ptr<stARoadPoint> stMapData::nodeRef(const stARoadPoint* n) const {
    const int64_t i = indexOf(n);
    if (i < 0) return nullptr;
    // Shares ownership of the whole array while pointing at one node.
    return std::shared_ptr<stARoadPoint>(nodes_, nodes_.get() + i);
}

std::shared_ptr<stMapData> stMapData::fromFile(std::string_view name, const rt::ByteArray& file) {
    const std::string what = "map data file " + std::string(name);
    // At the default limit of 2048 this is 48 + 2 x 2048 x 2048 = 8388656 bytes.
    const size_t cap = kHeaderSize + size_t{2} * maxCells() * maxCells();
    std::vector<uint8_t> plain;
    if (!inflateCapped(file.data(), file.size(), cap, plain))
        throw rt::IOError(what + " does not inflate", rt::errid::Decompression);
    auto bytes = std::make_shared<rt::ByteArray>(std::move(plain));
    try {
        return std::make_shared<stMapData>(bytes);
    } catch (const rt::RangeError& e) {
        // Rethrown so that the message names the file, which read() doesn't know.
        throw rt::IOError(what + ": " + e.what(), rt::errid::IndexOutOfBounds);
    }
}

}  // namespace map
