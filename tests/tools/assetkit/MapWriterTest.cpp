/*
 * Feeds short inline map sources to MapWriter::fromSource and checks the parsed MapSource and what
 * is made from it: the mapinfo entry, the gate check, the drawn terrain and the minimap. Each test
 * builds its own map, so none depends on another. The last test takes the same path through the
 * command line, with files in a temporary folder, and checks exit statuses and messages. Pixel
 * positions in the terrain test rest on cells 56 pixels wide and 40 high.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "assetkit/AssetKit.h"
#include "assetkit/MapWriter.h"
#include "assetkit/Terrain.h"
#include "assetkit/TableWriter.h"
#include "rt/Error.h"
#include "support/TempDir.h"

namespace {

using assetkit::MapSource;
using assetkit::MapWriter;

TEST(MapWriter, SourceHeaderLegendAndGrid) {
    // The source mixes a byte order mark, CRLF and LF line ends and a trailing blank line. None of
    // these may leak into a value or count as a row, so the height stays 2.
    const MapSource m = MapWriter::fromSource(
        "\xEF\xBB\xBFmap 101\r\nfile 1\nname 青石城\nmusic m1\nani safe1,1,1/\n"
        "legend x 0x1234\nlegend # 2\ngrid\n.#sh\nx...\n\n");
    EXPECT_EQ(m.mapId, 101);
    EXPECT_EQ(m.fileId, 1);
    EXPECT_EQ(m.name, "青石城");
    EXPECT_EQ(m.ani, "safe1,1,1/");
    ASSERT_EQ(m.width, 4);
    ASSERT_EQ(m.height, 2);
    // Bit 0 of a flag word makes a cell walkable. The built-in "s" and "h" are open cells with one
    // more bit each: 9 is 1 + 8 and 17 is 1 + 16.
    EXPECT_EQ(m.flag(0, 0), 1);
    EXPECT_EQ(m.flag(1, 0), 2);  // the default "#" replaced
    EXPECT_EQ(m.flag(2, 0), 9);
    EXPECT_EQ(m.flag(3, 0), 17);
    EXPECT_EQ(m.flag(0, 1), 0x1234);

    const std::string info = MapWriter::mapinfo({m});
    // The id is the file number and mapid the map's own id. The size is in pixels: 4 cells of 56
    // give 224, and 2 cells of 40 give 80.
    EXPECT_NE(info.find(R"(<map id="1" mapid="101" name="青石城" pwidth="224" pheight="80" ani="safe1,1,1/")"),
              std::string::npos)
        << info;
}

TEST(MapWriter, BadSourcesAreRefusedNamingTheLine) {
    struct Case {
        const char* source;
        const char* says;
    } cases[] = {
        {"map 1\nfile 1\ngrid\n...\n..\n", "line 5: row of 2 cells"},
        {"map 1\nfile 1\ngrid\n..?\n", "line 4: column 3: character '?'"},
        {"file 1\ngrid\n...\n", "needs a map id"},
        {"map 1\nfile 1\n...\n", "line 3: unknown key"},
        {"map 1\nfile 1\n", "no \"grid\""},
        {"map 1\nfile x\ngrid\n.\n", "line 2: file id"},
        {"map 1\nfile 1\nlegend x 65536\ngrid\n.\n", "line 3: flag word"},
        {"map 1\nfile 1\nlegend xy 1\ngrid\n.\n", "line 3: a legend entry"},
        {"map 1\nfile 1\ngrid\n", "no rows"},
        // A look must agree with the walk data, and name a ground and decoration the kit draws.
        {"map 1\nfile 1\nlegend w 1 wall\ngrid\n.\n", "line 3: the look \"wall\" shows a blocked cell"},
        {"map 1\nfile 1\nlegend t 1 grass+tree\ngrid\n.\n", "shows a blocked cell where the flag word makes it walkable"},
        {"map 1\nfile 1\nlegend r 0 road\ngrid\n.\n", "shows a walkable cell where the flag word makes it blocked"},
        {"map 1\nfile 1\nlegend f 0 grass+flowers\ngrid\n.\n", "shows a walkable cell"},
        {"map 1\nfile 1\nlegend x 1 lava\ngrid\n.\n", "line 3: unknown ground \"lava\""},
        {"map 1\nfile 1\nlegend x 0 grass+castle\ngrid\n.\n", "unknown decoration \"castle\""},
        {"map 1\nfile 1\ndigits 2\ngrid\n.\n", "line 3: digits"},
    };
    for (const Case& c : cases) {
        try {
            MapWriter::fromSource(c.source);
            ADD_FAILURE() << c.source;
        } catch (const rt::ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(MapWriter, LooksComeFromTheLegendOrTheFlags) {
    const MapSource m = MapWriter::fromSource(
        "map 1\nfile 1\nlegend ~ 0 water\nlegend T 0 grass+tree\nlegend , 1 road\nlegend s 9 floor\ngrid\n"
        ".#~T,s\n");
    struct Case {
        int x;
        assetkit::Ground ground;
        assetkit::Decoration decoration;
    } cases[] = {
        {0, assetkit::Ground::Grass, assetkit::Decoration::None},  // walkable without a look
        {1, assetkit::Ground::Wall, assetkit::Decoration::None},   // blocked without a look
        {2, assetkit::Ground::Water, assetkit::Decoration::None},
        {3, assetkit::Ground::Grass, assetkit::Decoration::Tree},
        {4, assetkit::Ground::Road, assetkit::Decoration::None},
        {5, assetkit::Ground::Floor, assetkit::Decoration::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.look(c.x, 0).ground, c.ground) << c.x;
        EXPECT_EQ(m.look(c.x, 0).decoration, c.decoration) << c.x;
        // A look and its flag word have to agree on whether the cell blocks, also where the look
        // was derived from the flags, as for "." and "#" here.
        EXPECT_EQ(m.look(c.x, 0).blocks(), !m.walkable(c.x, 0)) << c.x;
    }
    EXPECT_EQ(m.flag(5, 0), 9) << "a look leaves the flag word as it is";
    EXPECT_FALSE(m.tileDigits);
    EXPECT_TRUE(MapWriter::fromSource("map 1\nfile 1\ndigits 1\ngrid\n.\n").tileDigits);
}

TEST(MapWriter, TilesDrawTheGroundAcrossTheirEdges) {
    using assetkit::Terrain;
    // 10 × 14 cells: grass, a road down column 4, a tree at (4, 7), water below it.
    std::string src = "map 1\nfile 1\nlegend , 1 road\nlegend T 0 grass+tree\nlegend ~ 0 water\ngrid\n";
    // Row 7 holds the tree, rows 11 to 13 are water and the others carry the road. At 560 × 560
    // pixels the map is larger than the 512 square drawn below, so that square lies wholly inside
    // it.
    for (int y = 0; y < 14; ++y) src += y == 7 ? "....T.....\n" : y > 10 ? "~~~~~~~~~~\n" : "....,.....\n";
    const MapSource m = MapWriter::fromSource(src);
    const auto px = [](const assetkit::Image& im, int x, int y) {
        const uint8_t* p = &im.rgba[(size_t(y) * size_t(im.width) + size_t(x)) * 4];
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    // A square drawn on its own is the same as the part of a larger one, so tiles join.
    const assetkit::Image whole = Terrain::draw(m, 0, 0, 512);
    // Pixel (0, 0) of this part is pixel (256, 256) of the whole. That holds only if drawing
    // depends on map positions and not on where the square starts.
    const assetkit::Image part = Terrain::draw(m, 256, 256, 256);
    for (int y = 0; y < 256; y += 5)
        for (int x = 0; x < 256; x += 5) ASSERT_EQ(px(part, x, y), px(whole, x + 256, y + 256)) << x << "," << y;
    // The tree stands in its cell and reaches into the cell above: leaves where grass was.
    int leafy = 0;
    // The cell above the tree is row 6 of column 4, pixels 224 to 279 across and 240 to 279 down.
    // A pixel counts as leaf when its green exceeds its red by more than 10 and stays below 130;
    // over 400 of the cell's 2240 pixels must do so.
    for (int y = 6 * 40; y < 7 * 40; ++y)
        for (int x = 4 * 56; x < 5 * 56; ++x) leafy += px(whole, x, y)[1] > px(whole, x, y)[0] + 10 && px(whole, x, y)[1] < 130;
    EXPECT_GT(leafy, 400) << "the crown over the cell above";
    // Road and grass fade into each other: across the edge the colour changes in steps.
    const int edge = 4 * 56, y = 3 * 40 + 20;
    // The road starts at x = 224. Grass is sampled 20 pixels to its left and road at x = 252, the
    // middle of the road's cell, both away from the blend.
    const int grass = px(whole, edge - 20, y)[0], road = px(whole, edge + 28, y)[0];
    EXPECT_GT(road, grass + 30) << "the road is lighter and redder";
    int jumps = 0;
    // A jump is a step between neighbouring pixels of more than half the whole difference between
    // grass and road, so a hard edge would count as one.
    for (int x = edge - 20; x < edge + 20; ++x) jumps += std::abs(px(whole, x + 1, y)[0] - px(whole, x, y)[0]) > (road - grass) / 2;
    EXPECT_EQ(jumps, 0) << "no hard line where grounds meet";
    // Water is blue, and every pixel opaque.
    const auto water = px(whole, 300, 12 * 40 + 20);
    EXPECT_GT(water[2], water[0] + 40);
    for (size_t i = 3; i < whole.rgba.size(); i += 4) ASSERT_EQ(whole.rgba[i], 255);
    // The same map draws the same bytes.
    EXPECT_EQ(Terrain::draw(m, 0, 0, 512).rgba, whole.rgba);
}

TEST(MapWriter, GatesMustStandOnAndLeadToOpenCells) {
    const MapSource m = MapWriter::fromSource("map 101\nfile 1\ngrid\n..#\n...\n");
    auto gates = [](const char* rows) {
        return assetkit::TableWriter::fromSource(std::string("id,srcmapid,sx,sy,dstmapid,dx,dy\n") + rows);
    };
    // Only the ends of a gate that lie on this map are checked. Gate 1 may lead to (9, 9) on map
    // 102, and gate 3 may use (2, 0), blocked here, because both its ends are on other maps.
    EXPECT_NO_THROW(MapWriter::checkGates(m, gates("1,101,0,0,102,9,9\n2,102,9,9,101,1,1\n3,7,2,0,8,2,0\n")));
    struct Case {
        const char* rows;
        const char* says;
    } cases[] = {
        {"1,101,2,0,102,0,0\n", "gate 1 of mydb_mapgate_tbl stands on cell (2, 0) of map 101, which is blocked"},
        {"4,101,3,0,102,0,0\n", "gate 4 of mydb_mapgate_tbl stands on cell (3, 0) of map 101, which is outside"},
        {"5,102,0,0,101,0,-1\n", "gate 5 of mydb_mapgate_tbl leads to cell (0, -1)"},
    };
    // The map is 3 cells wide, so column 3 is the first one outside. A negative row must be
    // refused as well, before it is used to look up a cell.
    for (const Case& c : cases) {
        try {
            MapWriter::checkGates(m, gates(c.rows));
            ADD_FAILURE() << c.rows;
        } catch (const rt::ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(MapWriter, PictureColoursCellsByTheirFlags) {
    // Four columns: walkable, blocked, safe zone, half opacity.
    const std::vector<uint8_t> jpg = MapWriter::minimap(MapWriter::fromSource("map 1\nfile 1\ngrid\n.#sh\n"));
    SDL_RWops* rw = SDL_RWFromConstMem(jpg.data(), static_cast<int>(jpg.size()));
    // The 1 makes the loader close rw. The stream reads straight from the bytes of jpg, which
    // therefore must live until the load is done.
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, "JPG");
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converted to three bytes per pixel in the order red, green, blue, which the pixel lambda
    // relies on. It steps rows by pitch because they may be padded.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 450);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 3 * x;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // Four cells share 720 pixels, 180 each, so their middles are at 90, 270, 450 and 630. JPEG is
    // lossy, so the checks compare channels with a margin instead of exact colours. The lambda
    // copies the values out, which lets the surface be freed before they are checked.
    const auto walk = pixel(90, 225), wall = pixel(270, 225), safe = pixel(450, 225), half = pixel(630, 225);
    SDL_FreeSurface(s);
    EXPECT_GT(walk[1], walk[0] + 30);  // green
    EXPECT_LT(wall[0] + wall[1] + wall[2], 200);  // dark
    EXPECT_GT(safe[2], safe[0] + 60);  // blue
    EXPECT_LT(half[1], walk[1] - 20);  // darker than open ground
    EXPECT_GT(half[1], half[0] + 20);
}

// Runs a command in this process and returns its exit status; what it prints as errors is kept
// only when err is given.
int run(std::vector<std::string> args, std::string* err = nullptr) {
    std::ostringstream out, errors;
    const int status = assetkit::AssetKit::run(args, out, errors);
    if (err) *err = errors.str();
    return status;
}

TEST(MapWriter, MapCommandWritesEveryMapOfAFolder) {
    testsupport::TempDir dir;
    dir.write("src/1.txt", "map 101\nfile 1\ngrid\n...\n.#.\n");
    dir.write("src/2.txt", "map 102\nfile 2\ngrid\n..\n");
    dir.write("src/notes.md", "not a map");
    const std::string gates =
        dir.write("mydb_mapgate_tbl.csv", "id,srcmapid,sx,sy,dstmapid,dx,dy\n1,101,0,0,102,1,0\n");
    // Status 0 also shows that notes.md was passed over, since its text would be refused as a map
    // source.
    ASSERT_EQ(run({"map", dir.file("src"), dir.file("out"), "--gates", gates}), 0);
    for (const char* name : {"mapdata_1", "mapdata_2", "map_minimap_1.jpg", "map_minimap_2.jpg", "mapinfo"})
        EXPECT_FALSE(dir.read(std::string("out/") + name).empty()) << name;
    ASSERT_EQ(run({"map", dir.file("src/2.txt"), dir.file("one")}), 0);
    EXPECT_FALSE(dir.read("one/mapdata_2").empty());

    // A gate on a wall: refused, naming the source.
    dir.write("mydb_mapgate_tbl.csv", "id,srcmapid,sx,sy,dstmapid,dx,dy\n1,101,1,1,102,1,0\n");
    std::string err;
    // The variable gates still holds the path of the table that was just overwritten. Its gate now
    // stands on (1, 1), the "#" of map 101.
    EXPECT_EQ(run({"map", dir.file("src"), dir.file("out2"), "--gates", gates}, &err), 1);
    EXPECT_NE(err.find("1.txt: gate 1"), std::string::npos) << err;
    dir.write("src/3.txt", "map 103\nfile 3\ngrid\n...\n..\n");
    // Run without --gates, so the blocked gate above cannot be the reason for the failure; the
    // short row in 3.txt is.
    EXPECT_EQ(run({"map", dir.file("src"), dir.file("out3")}, &err), 1);
    EXPECT_NE(err.find("3.txt: map source line 5"), std::string::npos) << err;
    // Status 2 is for a wrong command line, here a missing output folder and then an unknown
    // option, while refused map data gives 1.
    EXPECT_EQ(run({"map", dir.file("src")}), 2);
    EXPECT_EQ(run({"map", dir.file("src"), dir.file("out"), "--gate", gates}), 2);
}

}  // namespace
