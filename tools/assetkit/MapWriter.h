// Writes a map's resources from its readable source: the map data file "mapdata_<file id>"
// (one zlib stream: a 48-byte header, then one 16-bit flag word per cell, column by column), the
// minimap picture "map_minimap_<file id>.jpg" (720 × 450, cells coloured by their flags) and the
// map's row of the map table "mapinfo".
//
// Source (UTF-8; "\n" or "\r\n" line ends): header lines "<key> <value>", then a line "grid"
// and one line per cell row, one character per cell.
//
//   map 101                       the map id (gates and NPC tables name maps by it)
//   file 1                        the file id (names the resources; the map table's key)
//   name 青石城                    the map's display name
//   music m101                    the music (optional)
//   ani safe1,10,20/safe2,30,40   safe points: name, cell x, cell y (optional)
//   legend n 1                    one character's flag word, decimal or 0x hex (optional)
//   legend T 0 grass+tree         ... and its look: a ground, and a decoration after "+"
//   digits 1                      tiles drawn flat with their row and column (optional)
//   grid
//   ##########
//   #..s..h..#
//
// The legend starts as "." 1 (walkable), "#" 0 (blocked), "s" 9 (walkable safe zone) and "h" 17
// (walkable, creatures drawn at half opacity). Rows must all be equally long.
//
// A cell's look is its ground (grass, road, sand, water, floor or wall) and an optional
// decoration (tree, rock, fence or flowers). Without a look in the legend a walkable cell is
// grass and a blocked one wall, and the look must agree with the walk data: a blocked cell is
// water, wall or has a tree, rock or fence; a walkable cell has none of these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assetkit/TableWriter.h"

namespace assetkit {

enum class Ground : uint8_t { Grass, Road, Sand, Water, Floor, Wall };
enum class Decoration : uint8_t { None, Tree, Rock, Fence, Flowers };
struct CellLook {
    Ground ground = Ground::Grass;
    Decoration decoration = Decoration::None;
    // Whether the look shows a cell nobody can walk on.
    bool blocks() const {
        return ground == Ground::Water || ground == Ground::Wall || decoration == Decoration::Tree ||
               decoration == Decoration::Rock || decoration == Decoration::Fence;
    }
};

struct MapSource {
    int mapId = 0;
    int fileId = 0;
    std::string name;
    std::string music;
    std::string ani;
    int width = 0;
    int height = 0;
    // Flag words by cell, column by column: cell (x, y) at x × height + y.
    std::vector<uint16_t> cells;
    // Looks by cell, in the same order; none: by the flags.
    std::vector<CellLook> looks;
    // Tiles drawn flat (cells coloured by their flags, grid lines) with their row and column
    // in digits at the top left, so that a test can read a tile's place from its picture.
    bool tileDigits = false;

    uint16_t flag(int x, int y) const { return cells[static_cast<size_t>(x) * height + y]; }
    CellLook look(int x, int y) const {
        if (!looks.empty()) return looks[static_cast<size_t>(x) * height + y];
        return {(flag(x, y) & 1) ? Ground::Grass : Ground::Wall, Decoration::None};
    }
    bool walkable(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && (flag(x, y) & 1) != 0;
    }
};

class MapWriter {
public:
    // Reads a source. A missing map or file id, a ragged row, a character without a legend
    // entry or a bad header line throws rt::ArgumentError naming the line.
    static MapSource fromSource(std::string_view utf8);
    // The sources of a file, or of every ".txt" of a folder (sorted by name), each checked
    // against the gate table when one is given. A bad source throws rt::ArgumentError starting
    // with its file name; an empty folder throws rt::IOError.
    static std::vector<MapSource> fromFiles(const std::string& fileOrFolder, const Table* gates = nullptr);

    // The inflated bytes of a map data file: the header with the given width and height (any
    // 16-bit values, so that tests can write files the client refuses) and the cells.
    static std::vector<uint8_t> rawData(int width, int height, const std::vector<uint16_t>& cells);
    // The map data file of a source: its raw data as one zlib stream.
    static std::vector<uint8_t> dataFile(const MapSource& map);
    // The minimap picture, a JPEG of 720 × 450 pixels.
    static std::vector<uint8_t> minimap(const MapSource& map);
    // The map table document with one row per source: id (file id), mapid, name, pwidth (width
    // × 56), pheight (height × 40), ani and music.
    static std::string mapinfo(const std::vector<MapSource>& maps);
    // ---- tiles and the package ----
    static constexpr int kTileSize = 256;
    // Tile columns and rows covering the map (56 × 40 map pixels a cell).
    static int tileColumns(const MapSource& map);
    static int tileRows(const MapSource& map);
    // "map_<file id>_nyx_<row>_<column>", row and column with at least two digits.
    static std::string tileName(int fileId, int row, int column);
    // A tile: its 256 × 256 map pixels, the cells drawn by their looks (Terrain), or with the
    // map's tileDigits flat with the tile's row and column, as the texture container
    // (zlib-packed when asked); the 0xFF variant is the byte 0xFF followed by the container.
    static std::vector<uint8_t> tile(const MapSource& map, int row, int column, bool ffVariant = false,
                                     bool packed = true);
    // The package's members in order: every tile "<tile name>.atf" (row by row), then
    // "data/mapdata_<file id>.dat".
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> packageMembers(
        const MapSource& map, bool ffVariant = false);
    // The package "<file id>.zip" of a map, made with Info-ZIP's zip from the members staged in
    // the folder `staging` (made, emptied first); answers its bytes. rt::IOError when zip fails.
    static std::vector<uint8_t> package(const MapSource& map, const std::string& staging,
                                        bool ffVariant = false);

    // Throws rt::ArgumentError when a gate of the gate table (columns id, srcmapid, sx, sy,
    // dstmapid, dx, dy) stands on, or leads to, a blocked or outside cell of the map.
    static void checkGates(const MapSource& map, const Table& gates);
};

}  // namespace assetkit
