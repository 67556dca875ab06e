/*
 * Builds map files in memory, loads them, and checks the resulting grid or the refusal. Most cases
 * let MapWriter lay out a header and cells, compress the bytes with zlib and pass them to
 * fromFile; the others call read on plain bytes or draw a small grid as text. The size limit comes
 * from process-wide settings, so a case that lowers it depends on the fixture to restore it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assetkit/MapWriter.h"
#include "map/stMapData.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/Settings.h"
#include "support/map/MapFixture.h"

namespace {

using assetkit::MapWriter;
using map::stMapData;

// Some cases change the largest grid accepted (the setting "map.maxCells"); the settings found
// are put back after each case, so that the cases after it, in this process, read full-size maps.
class MapData : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the body early, so a failing case cannot leave its small limit
    // behind.
    void TearDown() override { rt::Settings::setCurrent(saved_); }

private:
    // gtest constructs a new fixture for each case, so this is taken before the body can call
    // setCurrent.
    const rt::Settings saved_ = rt::Settings::current();
};

std::shared_ptr<stMapData> readFile(int w, int h, const std::vector<uint16_t>& cells) {
    rt::ByteArray file(MapWriter::rawData(w, h, cells));
    file.compress(rt::Compression::ZLIB);
    return stMapData::fromFile("mapdata_7", file);
}

TEST_F(MapData, CellsReadColumnByColumnWithTheirFlags) {
    // Flags in file order, column by column: (0,0) (0,1) (0,2) (1,0) (1,1) (1,2).
    auto grid = readFile(2, 3, {1, 0, 1, 8, 9, 16});
    ASSERT_EQ(grid->mapdata.size(), 2);
    ASSERT_EQ(grid->mapdata[0].size(), 3);
    EXPECT_EQ(grid->GetValue("wWidth").toInt(), 2);
    EXPECT_EQ(grid->GetValue("wHeight").toInt(), 3);
    const int flags[6] = {1, 0, 1, 8, 9, 16};
    // go is 0 for walkable and 1 for blocked, and follows the lowest flag bit alone: 9 is 8 + 1
    // and gives 0, while 8 and 16 lack that bit and give 1.
    const int go[6] = {0, 1, 0, 1, 0, 1};  // (1, 0) is blocked although it is a safe zone
    for (int i = 0; i < 6; ++i) {
        const map::stARoadPoint& n = grid->mapdata[i / 3][i % 3];
        EXPECT_EQ(n.px, i / 3);
        EXPECT_EQ(n.py, i % 3);
        EXPECT_EQ(n.chflag, flags[i]) << i;
        EXPECT_EQ(n.go, go[i]) << i;
        EXPECT_EQ(n.father, nullptr);
    }
    // Outside the grid node() answers null, whereas indexing throws.
    EXPECT_EQ(grid->node(2, 0), nullptr);
    EXPECT_EQ(grid->node(0, -1), nullptr);
    EXPECT_THROW(grid->mapdata[2], rt::RangeError);
    EXPECT_THROW(grid->mapdata[1][3], rt::RangeError);

    // Every bit set: stored signed, walkable.
    auto all = readFile(1, 1, {0xFFFF});
    EXPECT_EQ(all->mapdata[0][0].chflag, -1);
    EXPECT_EQ(all->mapdata[0][0].go, 0);

    EXPECT_EQ(map::stARoadPoint(0, 15).getKey(), "0_15");
    EXPECT_EQ(map::stARoadPoint(12, 7).getKey(), "12_7");
}

TEST_F(MapData, ClearDropsTheGridButNotTheNodesAPathHolds) {
    auto grid = maptest::gridOf("...\n.#.\n");
    // node() gives a plain pointer; nodeRef turns it into a shared owner, which must outlive both
    // Clear and the grid itself.
    std::shared_ptr<map::stARoadPoint> held = grid->nodeRef(grid->node(1, 1));
    ASSERT_TRUE(held);
    EXPECT_EQ(grid->nodeRef(nullptr), nullptr);
    grid->Clear();
    EXPECT_EQ(grid->mapdata.size(), 0);
    EXPECT_EQ(grid->node(0, 0), nullptr);
    grid.reset();
    EXPECT_EQ(held->px, 1);  // still a valid node (ASan would see a dangling one)
    EXPECT_EQ(held->go, 1);
}

TEST_F(MapData, ReadBuildsFromThePositionAndAnswersTheEnd) {
    std::vector<uint8_t> raw = MapWriter::rawData(2, 2, {1, 1, 0, 1});
    raw.insert(raw.begin(), {0xAA, 0xBB});
    raw.push_back(0x55);  // bytes after the cells are not read
    auto bytes = std::make_shared<rt::ByteArray>(raw);
    bytes->setPosition(2);
    stMapData grid;
    // The answer is the end position: 2 skipped bytes, a 48-byte header and four cells of 2 bytes,
    // 58 in all.
    EXPECT_EQ(grid.read(bytes), 2 + 48 + 8);
    EXPECT_EQ(grid.mapdata[1][0].go, 1);
    // A null source answers 0 and leaves the 2x2 grid in place.
    EXPECT_EQ(grid.read(nullptr), 0);
    EXPECT_EQ(grid.width(), 2);

    grid.Init(3, 2);
    EXPECT_EQ(grid.width(), 3);
    EXPECT_EQ(grid.mapdata[2][1].px, 2);
    EXPECT_EQ(grid.mapdata[2][1].chflag, 0);
    // Init leaves go at 0, although a flag of 0 read from a file gives go 1.
    EXPECT_EQ(grid.mapdata[2][1].go, 0);
}

TEST_F(MapData, SizesOfZeroOrLessGiveAnEmptyGrid) {
    struct Case {
        int w, h, columns, rows;
    } cases[] = {{0, 5, 0, 0}, {-3, 5, 0, 0}, {3, 0, 3, 0}, {3, -2, 3, 0}};
    for (const Case& c : cases) {
        auto grid = readFile(c.w, c.h, {});
        EXPECT_EQ(grid->mapdata.size(), c.columns) << c.w << "x" << c.h;
        // With no columns, mapdata[0] itself would throw.
        if (c.columns) {
            EXPECT_EQ(grid->mapdata[0].size(), c.rows);
        }
        EXPECT_FALSE(grid->contains(0, 0));
    }
}

TEST_F(MapData, BadFilesAreRefusedNamingTheFile) {
    auto zlib = [](std::vector<uint8_t> raw) {
        rt::ByteArray b(raw);
        b.compress(rt::Compression::ZLIB);
        return b.vector();
    };
    std::vector<uint8_t> cut = zlib(MapWriter::rawData(4, 4, std::vector<uint16_t>(16, 1)));
    // Six bytes are more than zlib's 4-byte checksum, so the compressed data itself loses its end.
    cut.resize(cut.size() - 6);
    std::vector<uint8_t> short1 = MapWriter::rawData(4, 4, std::vector<uint16_t>(16, 1));
    // Leaves 79 of 48 + 16 * 2 = 80 bytes; the stream still inflates, so the length check must
    // catch it.
    short1.pop_back();
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* says;
    } cases[] = {
        {"not zlib", {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'}, "does not inflate"},
        {"cut short", cut, "does not inflate"},
        {"empty file", {}, "does not inflate"},
        {"no header", zlib(std::vector<uint8_t>(47, 0)), "no complete header"},
        {"one byte short", zlib(short1), "too short"},
        {"too wide", zlib(MapWriter::rawData(2049, 1, {})), "larger than 2048"},
        {"too high", zlib(MapWriter::rawData(1, 2049, {})), "larger than 2048"},
    };
    for (const Case& c : cases) {
        try {
            stMapData::fromFile("mapdata_7", rt::ByteArray(c.file));
            // Records the failure without leaving the loop, so the remaining files are still
            // tried.
            ADD_FAILURE() << c.what << " was read";
        } catch (const rt::IOError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("mapdata_7"), std::string::npos) << c.what << ": " << m;
            EXPECT_NE(m.find(c.says), std::string::npos) << c.what << ": " << m;
        }
    }
    // The largest accepted size is a setting.
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"map": {"maxCells": 8}})"));
    // The limit is inclusive: 9 columns are refused and 8 accepted.
    EXPECT_THROW(stMapData::fromFile("m", rt::ByteArray(zlib(MapWriter::rawData(9, 1, {})))),
                 rt::IOError);
    EXPECT_EQ(stMapData::fromFile("m", rt::ByteArray(zlib(MapWriter::rawData(8, 1, std::vector<uint16_t>(8, 1)))))
                  ->width(),
              8);
}

TEST_F(MapData, InflatingStopsAtTheLargestGrid) {
    // A stream of far more than the largest grid needs: only the first part is inflated.
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"map": {"maxCells": 4}})"));
    // The limit applies to each side, not to the cell total: 4x4 has 16 cells and passes with a
    // limit of 4.
    std::vector<uint8_t> raw = MapWriter::rawData(4, 4, std::vector<uint16_t>(16, 1));
    // The largest grid takes 48 + 32 = 80 bytes, so these 4,194,304 zeros all lie beyond it.
    raw.resize(raw.size() + (4 << 20), 0);
    rt::ByteArray file(raw);
    file.compress(rt::Compression::ZLIB);
    EXPECT_EQ(stMapData::fromFile("m", file)->width(), 4);
}

}  // namespace
