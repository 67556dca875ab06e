/*
 * Parses a plain-text map source into a MapSource and renders that into binary map data, a minimap
 * JPEG, XML table rows, texture tiles and a zip package. Parsing splits the text into lines, reads
 * the header into fields and a legend, then turns grid characters into flag words and, where
 * given, looks. The writers take the parsed map by const reference and keep no state between
 * calls, so they can run in whatever order suits. They share the column-by-column cell layout and
 * the flag bits 1, 8 and 16, which must stay in step with MapSource. Packaging builds the members
 * in memory, stages them on disk and runs the external zip command.
 */
#include "assetkit/MapWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>

#include "assetkit/Canvas.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/Terrain.h"
#include "rt/ByteArray.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/FileUtil.h"

namespace assetkit {

namespace {

constexpr int kPictureWidth = 720;
constexpr int kPictureHeight = 450;
// The size of a cell in map pixels. tileColumns, tileRows and tile carry the same 56 and 40 as
// literals, so a new cell size has to be entered there too.
constexpr int kCellWidth = 56;
constexpr int kCellHeight = 40;

[[noreturn]] void bad(size_t line, const std::string& what) {
    throw rt::ArgumentError("map source line " + std::to_string(line) + ": " + what);
}

int number(std::string_view text, size_t line, const char* what, int lo, int hi) {
    const double d = rt::stringToNumber(text);
    // The range test is written as a negated "inside" so that NaN, which fails both comparisons,
    // is refused. It also has to come before the cast, because converting a double outside int's
    // range is undefined. The last comparison refuses fractions such as 1.5.
    if (text.empty() || !(d >= lo && d <= hi) || d != static_cast<int>(d))
        bad(line, std::string(what) + " \"" + std::string(text) + "\" is no integer from " +
                      std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(d);
}

// Low byte first: 300 (0x012C) is stored as 2C 01. Bits above the sixteenth are dropped, and the
// caller must have sized the vector to hold at + 1.
void put16(std::vector<uint8_t>& out, size_t at, int v) {
    out[at] = static_cast<uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// The leading space lets calls be chained straight after an element name. Escaping works character
// by character, so the "&" of an entity just added isn't escaped again.
std::string attribute(std::string_view name, std::string_view value) {
    std::string out = " " + std::string(name) + "=\"";
    for (char c : value) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

// "ground" or "ground+decoration".
CellLook lookOf(std::string_view text, size_t line) {
    static const std::pair<const char*, Ground> grounds[] = {{"grass", Ground::Grass}, {"road", Ground::Road},
                                                             {"sand", Ground::Sand},   {"water", Ground::Water},
                                                             {"floor", Ground::Floor}, {"wall", Ground::Wall}};
    static const std::pair<const char*, Decoration> decorations[] = {
        {"tree", Decoration::Tree}, {"rock", Decoration::Rock}, {"fence", Decoration::Fence}, {"flowers", Decoration::Flowers}};
    // The split is at the first "+". Without one, the npos length makes g the whole text. "grass+"
    // asks for an empty decoration and "grass+tree+rock" for "tree+rock"; both are refused as
    // unknown.
    const size_t plus = text.find('+');
    const std::string_view g = text.substr(0, plus);
    CellLook look;
    bool found = false;
    for (const auto& [name, v] : grounds)
        if (g == name) look.ground = v, found = true;
    if (!found) bad(line, "unknown ground \"" + std::string(g) + "\"");
    if (plus != std::string_view::npos) {
        const std::string_view d = text.substr(plus + 1);
        found = false;
        for (const auto& [name, v] : decorations)
            if (d == name) look.decoration = v, found = true;
        if (!found) bad(line, "unknown decoration \"" + std::string(d) + "\"");
    }
    return look;
}

// The picture colour of a flag word: walkable green, blocked dark, the safe zone blue, cells of
// half opacity darker.
uint32_t colourOf(uint16_t flag) {
    // Bit 1 is walkable, 8 the safe zone and 16 half opacity. Word 17 thus starts as 0x5A8C3C and
    // ends, each channel cut to three quarters, as 0x43692D.
    const bool walk = flag & 1, safe = flag & 8, half = flag & 16;
    uint32_t rgb = walk ? (safe ? 0x6AA0D8 : 0x5A8C3C) : (safe ? 0x404860 : 0x303030);
    if (half) {
        const uint32_t r = (rgb >> 16 & 0xFF) * 3 / 4, g = (rgb >> 8 & 0xFF) * 3 / 4,
                       b = (rgb & 0xFF) * 3 / 4;
        rgb = r << 16 | g << 8 | b;
    }
    return rgb;
}

// A cell on the minimap: the colour of its look, darker where blocked, blue in the safe zone,
// darker again at half opacity, so that the small picture still shows where one may go.
uint32_t minimapColour(const MapSource& map, int x, int y) {
    // The colours here keep alpha in the lowest byte, as in 0x6AA0D8FF, unlike the plain RGB of
    // colourOf. The final shift by 8 drops it, so minimap can treat both results alike.
    const uint16_t flag = map.flag(x, y);
    uint32_t c = Terrain::cellColour(map, x, y);
    if (!(flag & 1)) c = colour::shade(c, -50);
    if (flag & 8) c = colour::mix(c, 0x6AA0D8FF, 190);
    if (flag & 16) c = colour::rgba(colour::red(c) * 3 / 4, colour::green(c) * 3 / 4, colour::blue(c) * 3 / 4);
    return c >> 8;
}

}  // namespace

MapSource MapWriter::fromSource(std::string_view text) {
    // A UTF-8 byte order mark would otherwise stick to the first key and make it unknown.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> lines;
    // The lines are views into text, so text must outlive the parsing. With "<=" a final newline
    // yields one more, empty line; the trimming below drops such lines at the end, so they don't
    // count as grid rows. An empty line between rows stays and fails the width check.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();

    MapSource map;
    struct Entry {
        uint16_t flag;
        std::optional<CellLook> look;
    };
    // A legend line for one of these four characters replaces its entry, and a repeated character
    // takes its last definition. An entry without a look gets its ground from the walkable bit.
    std::unordered_map<char, Entry> legend{{'.', {1, {}}}, {'#', {0, {}}}, {'s', {9, {}}}, {'h', {17, {}}}};
    bool haveMap = false, haveFile = false;
    size_t i = 0;
    for (; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const size_t n = i + 1;
        // The match is exact: "grid" with a trailing space is read as a key and refused as
        // unknown. Everything after this line is grid, so the legend is complete before the first
        // cell is looked up.
        if (line == "grid") break;
        if (line.empty()) continue;
        // A key without a space gets an empty value. That is fine for name, music and ani, while
        // the numeric keys refuse it in number(). A repeated key overwrites the earlier one.
        const size_t space = line.find(' ');
        const std::string_view key = line.substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        if (key == "map") {
            map.mapId = number(value, n, "map id", 0, 0x7FFFFFFF);
            haveMap = true;
        } else if (key == "file") {
            map.fileId = number(value, n, "file id", 0, 0x7FFFFFFF);
            haveFile = true;
        } else if (key == "name") {
            map.name = value;
        } else if (key == "music") {
            map.music = value;
        } else if (key == "ani") {
            map.ani = value;
        } else if (key == "legend") {
            // The size is tested first so that value[0] and value[1] exist. The cast makes bytes
            // of multi-byte UTF-8 characters compare as large numbers even where char is signed.
            // Grid cells are single bytes, so such characters couldn't stand for one cell.
            if (value.size() < 3 || value[1] != ' ' || static_cast<unsigned char>(value[0]) > 0x7E ||
                value[0] <= ' ')
                bad(n, "a legend entry is one printable ASCII character, a space and a flag word");
            const std::string_view rest = value.substr(2);
            // For "T 0 grass+tree" rest is "0 grass+tree": the flag word is "0" and the look
            // "grass+tree". With no second space the npos length takes the whole rest as the flag
            // word.
            const size_t gap = rest.find(' ');
            Entry e{static_cast<uint16_t>(number(rest.substr(0, gap), n, "flag word", 0, 0xFFFF)), {}};
            if (gap != std::string_view::npos) {
                e.look = lookOf(rest.substr(gap + 1), n);
                // Equal means contradiction, since one side says blocked and the other walkable.
                // Flag 0 with grass+tree gives true and false and passes; flag 1 with water gives
                // true and true and is refused.
                if (e.look->blocks() == ((e.flag & 1) != 0))
                    bad(n, std::string("the look \"") + std::string(rest.substr(gap + 1)) + "\" shows a " +
                               (e.look->blocks() ? "blocked" : "walkable") + " cell where the flag word makes it " +
                               ((e.flag & 1) ? "walkable" : "blocked"));
            }
            legend[value[0]] = e;
        } else if (key == "digits") {
            map.tileDigits = number(value, n, "digits", 0, 1) == 1;
        } else {
            bad(n, "unknown key \"" + std::string(key) + "\"");
        }
    }
    // i stops at the "grid" line or one past the last line, so the number reported is where the
    // header ended. Missing ids are reported ahead of a missing grid.
    if (!haveMap || !haveFile) bad(i + 1, "the header needs a map id and a file id before \"grid\"");
    if (i == lines.size()) bad(i + 1, "no \"grid\" line");
    // The index of the first cell row. Trailing empty lines are already gone, so a "grid" with
    // nothing below it gives zero rows, and lines[first] may be read only after that check.
    const size_t first = i + 1;
    const size_t rows = lines.size() - first;
    if (rows == 0) bad(first + 1, "the grid has no rows");
    const size_t cols = lines[first].size();
    if (cols == 0) bad(first + 1, "the grid's first row is empty");
    // The bound lets both sides fit the 16-bit header fields that rawData writes and keeps the
    // casts to int below exact.
    if (rows > 0x7FFF || cols > 0x7FFF) bad(first + 1, "the grid is larger than 32767 cells");
    map.width = static_cast<int>(cols);
    map.height = static_cast<int>(rows);
    map.cells.assign(cols * rows, 0);
    bool anyLook = false;
    for (size_t y = 0; y < rows; ++y) {
        const std::string_view row = lines[first + y];
        // The width is counted in bytes and set by the first row. Equal lengths are what let x run
        // to cols here and in the look pass below without leaving a row.
        if (row.size() != cols)
            bad(first + y + 1, "row of " + std::to_string(row.size()) + " cells in a grid " +
                                   std::to_string(cols) + " cells wide");
        for (size_t x = 0; x < cols; ++x) {
            const auto it = legend.find(row[x]);
            if (it == legend.end())
                bad(first + y + 1, "column " + std::to_string(x + 1) + ": character '" +
                                       std::string(1, row[x]) + "' has no legend entry");
            // Column by column, as MapSource::flag reads it: in a grid of 3 rows, cell (2, 1)
            // lands at 2 × 3 + 1 = 7.
            map.cells[x * rows + y] = it->second.flag;
            if (it->second.look) anyLook = true;
        }
    }
    // Looks are stored only if a character used in the grid has one; otherwise the vector stays
    // empty and MapSource::look derives them from the flags. A second pass is needed because the
    // first look may turn up late in the grid. Its fallback must match the one in MapSource::look,
    // and legend.at finds each character because the first pass did.
    if (anyLook) {
        map.looks.resize(map.cells.size());
        for (size_t y = 0; y < rows; ++y)
            for (size_t x = 0; x < cols; ++x) {
                const Entry& e = legend.at(lines[first + y][x]);
                map.looks[x * rows + y] =
                    e.look ? *e.look : CellLook{(e.flag & 1) ? Ground::Grass : Ground::Wall, Decoration::None};
            }
    }
    return map;
}

std::vector<uint8_t> MapWriter::rawData(int width, int height, const std::vector<uint16_t>& cells) {
    // The header holds the mark at 0, the version at 4, the width at 42 and the height at 44; its
    // other bytes stay zero. Cells follow from 48, so a 10 × 2 map takes 48 + 40 = 88 bytes.
    std::vector<uint8_t> out(48 + 2 * cells.size(), 0);
    const char mark[4] = {'M', 'A', 'P', '1'};
    std::copy(mark, mark + 4, out.begin());
    const float version = 1.0f;
    const auto* v = reinterpret_cast<const uint8_t*>(&version);
    std::copy(v, v + 4, out.begin() + 4);  // little-endian hosts only, as the kit runs
    put16(out, 42, width);
    put16(out, 44, height);
    for (size_t i = 0; i < cells.size(); ++i) put16(out, 48 + 2 * i, cells[i]);
    return out;
}

std::vector<uint8_t> MapWriter::dataFile(const MapSource& map) {
    rt::ByteArray bytes(rawData(map.width, map.height, map.cells));
    bytes.compress(rt::Compression::ZLIB);
    return bytes.vector();
}

std::vector<uint8_t> MapWriter::minimap(const MapSource& map) {
    Image picture{kPictureWidth, kPictureHeight,
                  std::vector<uint8_t>(static_cast<size_t>(kPictureWidth) * kPictureHeight * 4)};
    for (int py = 0; py < kPictureHeight; ++py) {
        // Integer scaling picks one cell per pixel and stretches the map to the picture, whatever
        // its proportions. The largest py, 449, still gives a row below map.height, so no bounds
        // check is needed; px works likewise.
        const int y = py * map.height / kPictureHeight;
        for (int px = 0; px < kPictureWidth; ++px) {
            const int x = px * map.width / kPictureWidth;
            // The test for empty cells comes first because flag() indexes without checking; a map
            // without cells becomes a black picture.
            const uint32_t rgb = map.cells.empty() ? 0 : map.tileDigits ? colourOf(map.flag(x, y)) : minimapColour(map, x, y);
            uint8_t* p = &picture.rgba[(static_cast<size_t>(py) * kPictureWidth + px) * 4];
            p[0] = static_cast<uint8_t>(rgb >> 16);
            p[1] = static_cast<uint8_t>(rgb >> 8);
            p[2] = static_cast<uint8_t>(rgb);
            p[3] = 0xFF;
        }
    }
    return ImageWriter::jpeg(picture, 90);
}

std::string MapWriter::mapinfo(const std::vector<MapSource>& maps) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<mapinfo>\n";
    for (const MapSource& m : maps) {
        out += "  <map" + attribute("id", std::to_string(m.fileId)) +
               attribute("mapid", std::to_string(m.mapId)) + attribute("name", m.name) +
               attribute("pwidth", std::to_string(m.width * kCellWidth)) +
               attribute("pheight", std::to_string(m.height * kCellHeight)) +
               attribute("ani", m.ani) + attribute("music", m.music) + "/>\n";
    }
    return out + "</mapinfo>\n";
}

void MapWriter::checkGates(const MapSource& map, const Table& gates) {
    std::map<std::string, size_t> column;
    // emplace keeps the first column if a header name is repeated.
    for (size_t i = 0; i < gates.header.size(); ++i) column.emplace(gates.header[i], i);
    // A column missing from the header, or a row too short to reach it, reads as 0. A row without
    // srcmapid is therefore taken as standing on map 0.
    auto cell = [&](const std::vector<std::string>& row, const char* name) {
        const auto it = column.find(name);
        if (it == column.end() || it->second >= row.size()) return 0;
        return rt::toInt32(rt::stringToNumber(row[it->second]));
    };
    for (const auto& row : gates.rows) {
        if (row.empty()) continue;
        const int id = cell(row, "id");
        auto check = [&](int x, int y, const char* what) {
            if (map.walkable(x, y)) return;
            // walkable() has already refused the cell for either reason; this only chooses the
            // wording of the message.
            const bool inside = x >= 0 && y >= 0 && x < map.width && y < map.height;
            throw rt::ArgumentError("gate " + std::to_string(id) + " of mydb_mapgate_tbl " + what +
                                    " cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                    ") of map " + std::to_string(map.mapId) + ", which is " +
                                    (inside ? "blocked" : "outside the grid"));
        };
        // The two ends are tested separately, as a gate may join different maps. An end on another
        // map is skipped, and a gate within this map has both ends checked.
        if (cell(row, "srcmapid") == map.mapId) check(cell(row, "sx"), cell(row, "sy"), "stands on");
        if (cell(row, "dstmapid") == map.mapId) check(cell(row, "dx"), cell(row, "dy"), "leads to");
    }
}

}  // namespace assetkit

namespace assetkit {

namespace {

// Digits 0-9 in a 3 × 5 pixel font, one row of three bits per entry, top row first.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

std::string twoDigits(int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

// Writes `text` (digits and spaces) at (x, y) with pixels of `scale` × `scale`.
void drawDigits(Image& image, int x, int y, const std::string& text, int scale, uint32_t rgb) {
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col) {
                    // 4 >> col tests the bits from left to right: a row value of 6 (binary 110)
                    // lights the left and middle pixels.
                    if (!(kDigits[c - '0'][row] & (4 >> col))) continue;
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx) {
                            const int px = x + col * scale + dx, py = y + row * scale + dy;
                            // Pixels outside the image are skipped, so text may run over an edge
                            // without writing outside the buffer.
                            if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                            uint8_t* p = &image.rgba[(static_cast<size_t>(py) * image.width + px) * 4];
                            p[0] = static_cast<uint8_t>(rgb >> 16);
                            p[1] = static_cast<uint8_t>(rgb >> 8);
                            p[2] = static_cast<uint8_t>(rgb);
                        }
                }
        }
        // Three pixels of digit and one of gap, times scale. Characters other than digits draw
        // nothing but still advance, which is how a space works.
        x += 4 * scale;
    }
}

// Inside single quotes the shell takes everything literally except the quote itself. That one is
// written as close, escaped quote, reopen: a'b becomes 'a'\''b'.
std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

// Rounds up so that a partly covered tile counts: 10 cells are 560 pixels, and (560 + 255) / 256
// gives 3 tiles.
int MapWriter::tileColumns(const MapSource& map) { return (map.width * 56 + kTileSize - 1) / kTileSize; }

int MapWriter::tileRows(const MapSource& map) { return (map.height * 40 + kTileSize - 1) / kTileSize; }

std::string MapWriter::tileName(int fileId, int row, int column) {
    return "map_" + std::to_string(fileId) + "_nyx_" + twoDigits(row) + "_" + twoDigits(column);
}

std::vector<uint8_t> MapWriter::tile(const MapSource& map, int row, int column, bool ffVariant,
                                     bool packed) {
    Image image;
    if (!map.tileDigits) {
        // Terrain takes the tile's origin in map pixels, x before y, hence column before row, the
        // reverse of this method's parameters.
        image = Terrain::draw(map, column * kTileSize, row * kTileSize, kTileSize);
        // Textured ground packs nearly as small at the middle level, five times faster.
        std::vector<uint8_t> bytes = ImageWriter::atf(image, packed, 6);
        if (ffVariant) bytes.insert(bytes.begin(), 0xFF);
        return bytes;
    }
    image = Image{kTileSize, kTileSize, std::vector<uint8_t>(static_cast<size_t>(kTileSize) * kTileSize * 4)};
    for (int py = 0; py < kTileSize; ++py) {
        const int my = row * kTileSize + py;
        const int y = my / 40;
        for (int px = 0; px < kTileSize; ++px) {
            // Working in pixels of the whole map lets cells and grid lines continue across tile
            // borders. In column 1, px 24 is map pixel 280, the left edge of cell 5.
            const int mx = column * kTileSize + px;
            const int x = mx / 56;
            uint32_t rgb = 0x000000;
            // The last row and column of tiles can reach past the map; the pixels there stay
            // black, and flag() isn't asked for cells that don't exist.
            if (x < map.width && y < map.height) {
                rgb = colourOf(map.flag(x, y));
                // Halves each channel; the mask clears the bit that the shift moves in from the
                // neighbouring channel. 0x5A8C3C becomes 0x2D461E.
                if (mx % 56 == 0 || my % 40 == 0) rgb = (rgb >> 1) & 0x7F7F7F;  // grid lines
            }
            uint8_t* p = &image.rgba[(static_cast<size_t>(py) * kTileSize + px) * 4];
            p[0] = static_cast<uint8_t>(rgb >> 16);
            p[1] = static_cast<uint8_t>(rgb >> 8);
            p[2] = static_cast<uint8_t>(rgb);
            p[3] = 0xFF;
        }
    }
    // Drawn after the cells so that the digits lie on top. drawDigits leaves alpha alone, so it
    // relies on the 0xFF set above. At scale 4 the usual five characters take 80 × 20 pixels.
    drawDigits(image, 8, 8, twoDigits(row) + " " + twoDigits(column), 4, 0xFFFFFF);
    std::vector<uint8_t> bytes = ImageWriter::atf(image, packed);
    if (ffVariant) bytes.insert(bytes.begin(), 0xFF);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> MapWriter::packageMembers(const MapSource& map,
                                                                                 bool ffVariant) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> members;
    for (int r = 0; r < tileRows(map); ++r)
        for (int c = 0; c < tileColumns(map); ++c)
            members.emplace_back(tileName(map.fileId, r, c) + ".atf", tile(map, r, c, ffVariant));
    members.emplace_back("data/mapdata_" + std::to_string(map.fileId) + ".dat", dataFile(map));
    return members;
}

std::vector<uint8_t> MapWriter::package(const MapSource& map, const std::string& staging,
                                        bool ffVariant) {
    namespace fs = std::filesystem;
    // The path must be absolute because the command below changes into this folder and still names
    // the archive by its full path.
    const fs::path in = fs::absolute(staging);
    // Deletes whatever the folder holds, so staging must be a folder of its own. An archive left
    // from an earlier run would be updated by zip and keep its old members.
    fs::remove_all(in);
    fs::create_directories(in);
    std::string names;
    // Every member gets one fixed time, so that a package's bytes (and CRC) depend on its
    // source alone.
    const fs::file_time_type fixedTime = std::chrono::time_point_cast<fs::file_time_type::duration>(
        fs::file_time_type::clock::from_sys(std::chrono::sys_seconds{std::chrono::sys_days{std::chrono::year{2020} / 1 / 1}}));
    for (const auto& [name, bytes] : packageMembers(map, ffVariant)) {
        rt::writeFileAtomic((in / name).string(), bytes);
        // Set after the write, which would otherwise leave the current time on the file.
        fs::last_write_time(in / name, fixedTime);
        names += " " + shellQuoted(name);
    }
    const fs::path out = in / (std::to_string(map.fileId) + ".zip");
    // Changing into the folder stores the members under their relative names, in the order listed.
    // TZ=UTC matters because zip records local time, and -X leaves out extra file attributes such
    // as owner ids; both would make the bytes differ between machines. With "&&" zip doesn't run
    // if cd fails.
    const std::string cmd = "cd " + shellQuoted(in.string()) + " && TZ=UTC zip -q -X " +
                            shellQuoted(out.string()) + names;
    if (std::system(cmd.c_str()) != 0) throw rt::IOError("zip failed for map " + std::to_string(map.fileId));
    return rt::readFileBytes(out.string(), size_t{1} << 30);
}

std::vector<MapSource> MapWriter::fromFiles(const std::string& fileOrFolder, const Table* gates) {
    namespace fs = std::filesystem;
    std::vector<fs::path> sources;
    const fs::path from = fs::absolute(fileOrFolder);
    // Takes files directly in the folder, without descending into subfolders. The extension must
    // match in case too.
    if (fs::is_directory(from)) {
        for (const auto& e : fs::directory_iterator(from))
            if (e.is_regular_file() && e.path().extension() == ".txt") sources.push_back(e.path());
        // A directory iterator gives no fixed order, so sorting makes the order of the maps, and
        // of the table rows built from them, repeatable.
        std::sort(sources.begin(), sources.end());
        if (sources.empty()) throw rt::IOError("no map sources in " + fileOrFolder);
    } else {
        sources.push_back(from);
    }
    std::vector<MapSource> maps;
    for (const fs::path& src : sources) {
        // Covers both parsing and the gate check, so either error gets the file name in front.
        // Other exceptions pass through unchanged. The first bad source ends the whole call, and
        // no maps are returned.
        try {
            maps.push_back(fromSource(rt::readFileText(src.string(), size_t{64} << 20)));
            if (gates) checkGates(maps.back(), *gates);
        } catch (const rt::ArgumentError& e) {
            throw rt::ArgumentError(src.filename().string() + ": " + e.what());
        }
    }
    return maps;
}

}  // namespace assetkit
