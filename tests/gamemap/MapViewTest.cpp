// The map view on the headless stage with a kit map of 20 × 12 tiles: the camera table, the tile
// window and its pooled textures while the player walks, deferred loads on slow frames, the tile
// variant rule, the restore after a context loss, coordinates and cell queries; the creatures'
// updates and drawing passes of a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CreatureManager.h"
#include "map/stWorldMapInfo.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "rt/Clock.h"
#include "rt/DynamicObject.h"
#include "starling/textures/AtfData.h"
#include "starling/textures/ConcreteTexture.h"
#include "support/map/MapFixture.h"
#include "support/map/MapViewFixture.h"
#include "assetkit/AtlasWriter.h"
#include "rt/FileUtil.h"
#include "rt/Xml.h"
#include "starling/textures/TextureAtlas.h"

namespace {

using maptest::kitMap;
using starling::textures::ConcreteTexture;

class MapView : public maptest::MapViewFixture {
protected:
    // 91 × 76 cells: 20 × 12 tiles.
    assetkit::MapSource big = kitMap(5, 91, 76);

    // A frame that has used up its time: only forced and deferred loads happen.
    void slowFrameDraw() {
        stage->starling().nThisFrameTimeBeginAt = rt::getTimer() - 1000;
        gm->draw(false);
    }
};

TEST_F(MapView, TheCameraTableCentresThePlayerAndClampsAtTheEdges) {
    ASSERT_EQ(assetkit::MapWriter::tileColumns(big), 20);
    ASSERT_EQ(assetkit::MapWriter::tileRows(big), 12);
    enter(big, 10, 10, false, 0, 0);
    EXPECT_EQ(gm->m_nHorizontalCount, 5);
    EXPECT_EQ(gm->m_nVerticalCount, 3);
    gm->UpdateMap(0);
    EXPECT_NEAR(gm->x(), -140.2, 1e-9);
    EXPECT_NEAR(gm->y(), -204.0, 1e-9);
    EXPECT_EQ(gm->RepairLeft, 0);
    EXPECT_EQ(gm->RepairRight, 5);
    EXPECT_EQ(gm->RepairTop, 0);
    EXPECT_EQ(gm->RepairBottom, 3);

    struct Case {
        int x, y;
        double camX, camY;
        int left, right, top, bottom;
    };
    const double W = 1366, H = 768;
    const int maxW = gm->m_nMaxWidth, maxH = gm->m_nMaxHeight;
    const Case cases[] = {
        {0, 0, 0, 0, 0, 5, 0, 3},                        // top left: clamped to 0
        {90, 75, W - maxW, H - maxH, 14, 19, 8, 11},     // bottom right: the window keeps its size
        {60, 40, (W - 2 * 60 * 56 * 1.4 - 56 * 1.4) / 2, (H - 2 * 40 * 40 * 1.4 - 40 * 1.4) / 2, 10, 15, 4, 7},
    };
    for (const Case& c : cases) {
        place(c.x, c.y);
        gm->UpdateMap(0);
        EXPECT_NEAR(gm->x(), c.camX, 1e-9) << c.x;
        EXPECT_NEAR(gm->y(), c.camY, 1e-9) << c.x;
        EXPECT_EQ(gm->RepairLeft, c.left) << c.x;
        EXPECT_EQ(gm->RepairRight, c.right) << c.x;
        EXPECT_EQ(gm->RepairTop, c.top) << c.x;
        EXPECT_EQ(gm->RepairBottom, c.bottom) << c.x;
    }

    // A map smaller than the stage is centred whatever the player's cell.
    enter(kitMap(6, 10, 8), 9, 7, false, 0, 0);
    gm->UpdateMap(0);
    EXPECT_EQ(gm->x(), std::floor(683 - gm->m_nMaxWidth * 0.5 + 0.5));
    EXPECT_EQ(gm->y(), std::floor(384 - gm->m_nMaxHeight * 0.5 + 0.5));
    EXPECT_EQ(gm->RepairLeft, 0);
    EXPECT_EQ(gm->RepairRight, 2);  // the map's last tile column
}

TEST_F(MapView, ATapGoesToTheCellItLiesIn) {
    // A cell is 78.4 × 56 stage pixels. Taps at each cell's first pixel, centre and last pixel,
    // with the view at the origin and where the camera puts it for the player on (10, 10); on an
    // edge (95 and 356 there) the tap belongs to the cell after it.
    enter(big, 10, 10, false, 0, 0);
    gm->UpdateMap(0);
    ASSERT_NEAR(gm->x(), -140.2, 1e-9);
    ASSERT_EQ(gm->y(), -204.0);
    struct Case {
        bool column;
        double view;
        int tap, cell;
    };
    const Case cases[] = {
        {true, 0, 0, 0},      {true, 0, 39, 0},     {true, 0, 78, 0},     {true, 0, 79, 1},
        {true, 0, 236, 3},    {true, 0, 274, 3},    {true, 0, 313, 3},    {true, 0, 666, 8},
        {true, 0, 784, 10},   {true, 0, 794, 10},   {true, 0, 862, 10},   {true, 0, 864, 11},
        {true, 0, 1058, 13},  {true, 0, -1, -1},
        {true, -140.2, -140, 0}, {true, -140.2, -62, 0}, {true, -140.2, 94, 2}, {true, -140.2, 95, 3},
        {true, -140.2, 134, 3},  {true, -140.2, 526, 8}, {true, -140.2, 683, 10}, {true, -140.2, 722, 10},
        {false, 0, 0, 0},     {false, 0, 28, 0},    {false, 0, 55, 0},    {false, 0, 56, 1},
        {false, 0, 168, 3},   {false, 0, 196, 3},   {false, 0, 223, 3},   {false, 0, 476, 8},
        {false, 0, 588, 10},  {false, 0, 756, 13},
        {false, -204, -176, 0}, {false, -204, -8, 3}, {false, -204, 272, 8}, {false, -204, 355, 9},
        {false, -204, 356, 10}, {false, -204, 384, 10}, {false, -204, 411, 10}, {false, -204, 552, 13},
    };
    for (const Case& c : cases) {
        gm->setX(c.column ? c.view : 0);
        gm->setY(c.column ? 0 : c.view);
        const auto cell = c.column ? gm->GetPosMouseToTile(c.tap, 0) : gm->GetPosMouseToTile(0, c.tap);
        EXPECT_EQ(c.column ? cell.x : cell.y, c.cell) << (c.column ? "column" : "row") << " view " << c.view
                                                      << " tap " << c.tap;
    }
}

TEST_F(MapView, CellQueries) {
    enter(big, 10, 10, false, 0, 0);
    gm->setX(0);
    gm->setY(0);

    EXPECT_EQ(gm->getmapcell(-1, 0), 1);
    EXPECT_TRUE(gm->checkcanwalkxy(-1, 0));
    EXPECT_FALSE(gm->checksafezonexy(-1, 0));
    EXPECT_EQ(gm->getmapcellinfo(91, 0), nullptr);
    EXPECT_FALSE(gm->checkcanwalkxy(3, 3));
    EXPECT_TRUE(gm->checksafezonexy(4, 4));
    EXPECT_FALSE(gm->selectmapdatapoint(3, 3));
    EXPECT_TRUE(gm->selectmapdatapoint(2, 3));
    EXPECT_FALSE(gm->selectmapdatapoint(-1, 3));

    // A world-map record: every cell safe, or with crosspeople only monsters, pets and summons
    // and players whose own cell lies in the block region.
    auto world = std::make_shared<map::stWorldMapInfo>(rt::Value());
    world->nID = gm->m_nMapID;
    mydb_gamecfg::m_WorldMapIDHash = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::m_WorldMapIDHash->put(world->nID, rt::Value(world));
    EXPECT_TRUE(gm->checksafezonexy(0, 0));
    world->crosspeople = 1;
    creatures::BaseCreature monster;
    monster.set_m_nType(3);
    EXPECT_TRUE(gm->checksafezonexy(0, 0, nullptr, &monster));
    EXPECT_FALSE(gm->checksafezonexy(4, 4));  // no block region
    mydb_gamecfg::mydb_blockpoint_map = std::make_shared<starling::utils::HashMap>();
    auto square = std::make_shared<rt::Array>();
    for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {20, 20}, {0, 20}}) {
        auto p = std::make_shared<rt::DynamicObject>();
        p->set("x", x);
        p->set("y", y);
        square->push(rt::Value(p));
    }
    mydb_gamecfg::mydb_blockpoint_map->put(gm->m_nMapID, rt::Value(square));
    EXPECT_TRUE(gm->checksafezonexy(80, 80));  // the player's cell (10, 10) decides
    place(30, 30);
    EXPECT_FALSE(gm->checksafezonexy(4, 4));
}

TEST_F(MapView, WalkingDiagonallyKeepsExactlyTheWindowsTilesWithoutNewTextures) {
    enter(big, 10, 10);
    gm->update();
    stage->frames(3);
    EXPECT_EQ(texturedTilesInWindow(), 24);
    EXPECT_EQ(gm->m_gameSprite->numChildren(), 24);
    const size_t warm = ConcreteTexture::liveTextures().size();
    const size_t buffers = gm->mTextureBytes.size();
    for (int step = 11; step <= 40; ++step) {
        place(step, step);
        gm->update();
        stage->frame();
        gm->update();
        ASSERT_EQ(texturedTilesInWindow(), windowTiles()) << step;
        ASSERT_EQ(gm->m_gameSprite->numChildren(), windowTiles()) << step;
    }
    EXPECT_EQ(ConcreteTexture::liveTextures().size(), warm);
    EXPECT_EQ(gm->mTextureBytes.size(), buffers);
    // A tile that left and came back has its image again.
    const auto image = gm->m_drawmapbmphashmap.at("0_0");
    place(10, 10);
    gm->update();
    stage->frame();
    EXPECT_EQ(gm->m_drawmapbmphashmap.at("0_0"), image);
    EXPECT_NE(image->texture(), nullptr);
}

TEST_F(MapView, OnSlowFramesDeferredTilesArriveOneAFrameInColumnOrder) {
    enter(big, 10, 10);
    gm->UpdateMap(0);
    slowFrameDraw();
    EXPECT_EQ(gm->m_gameSprite->numChildren(), 0);
    EXPECT_EQ(gm->m_AsyncLoad.size(), 24u);
    double lastX = -1, lastY = -1;
    for (int n = 1; n <= 24; ++n) {
        slowFrameDraw();
        ASSERT_EQ(gm->m_gameSprite->numChildren(), n);
        const auto added = gm->m_gameSprite->getChildAt(n - 1);
        EXPECT_TRUE(added->x() > lastX || (added->x() == lastX && added->y() > lastY)) << n;
        lastX = added->x();
        lastY = added->y();
    }
    EXPECT_TRUE(gm->m_AsyncLoad.empty());
    // With time left, all at once.
    place(40, 40);
    gm->UpdateMap(0);
    stage->starling().nThisFrameTimeBeginAt = rt::getTimer();
    gm->draw(false);
    EXPECT_EQ(texturedTilesInWindow(), 24);
}

TEST_F(MapView, TheOtherTileVariantEmptiesThePool) {
    enter(big, 10, 10);
    gm->update();
    // A slow frame elsewhere: the window's textures go to the pool, the new tiles wait.
    place(40, 40);
    gm->UpdateMap(0);
    slowFrameDraw();
    std::vector<std::shared_ptr<starling::textures::Texture>> pooled = gm->mTextures;
    ASSERT_EQ(pooled.size(), 24u);
    EXPECT_FALSE(gm->mNewMapAtfVersion);

    // The same map's tiles as the 0xFF variant: the pool goes, new textures come.
    writeTiles(big, true);
    place(10, 10);
    gm->UpdateMap(0);
    stage->starling().nThisFrameTimeBeginAt = rt::getTimer();
    gm->draw(false);
    stage->frame();
    EXPECT_TRUE(gm->mNewMapAtfVersion);
    for (const auto& t : pooled) EXPECT_TRUE(t->isDisposed());
    EXPECT_EQ(texturedTilesInWindow(), 24);
    // Both variants show the same picture.
    const auto image = gm->m_drawmapbmphashmap.at("256_256");
    ASSERT_NE(image->texture(), nullptr);
    const auto atf = starling::textures::AtfData::parse(assetkit::MapWriter::tile(big, 1, 1));
    EXPECT_EQ(image->texture()->root()->pixels(), atf.pixels);
}

TEST_F(MapView, AfterAContextLossEveryTileReReadsItsFile) {
    enter(big, 10, 10);
    gm->update();
    stage->frames(2);
    const size_t buffers = gm->mTextureBytes.size();
    // Tile (1, 1) changes on disk: its restore shows the new file.
    auto other = kitMap(9, 91, 76);
    const std::string rel = gamemap::tileFile(5, gamemap::tileName(5, 1, 1));
    rt::writeFileAtomic(rt::File::applicationStorageDirectory().resolvePath(rel).nativePath(),
                        assetkit::MapWriter::tile(other, 3, 3));
    stage->starling().simulateContextLoss();
    stage->frames(3);
    const auto image = gm->m_drawmapbmphashmap.at("256_256");
    const auto expected = starling::textures::AtfData::parse(assetkit::MapWriter::tile(other, 3, 3));
    EXPECT_EQ(image->texture()->root()->pixels(), expected.pixels);
    const auto untouched = gm->m_drawmapbmphashmap.at("0_0");
    EXPECT_EQ(untouched->texture()->root()->pixels(),
              starling::textures::AtfData::parse(assetkit::MapWriter::tile(big, 0, 0)).pixels);
    EXPECT_EQ(gm->mTextureBytes.size(), buffers);
}

TEST_F(MapView, ABadTileIsLoggedAndLeftWithoutTexture) {
    enter(big, 10, 10);
    const std::string rel = gamemap::tileFile(5, gamemap::tileName(5, 0, 0));
    rt::writeFileAtomic(rt::File::applicationStorageDirectory().resolvePath(rel).nativePath(),
                        std::string_view("ATFbroken"));
    gm->UpdateMap(0);
    gm->draw(true);
    EXPECT_EQ(gm->m_drawmapbmphashmap.at("0_0")->texture(), nullptr);
    EXPECT_EQ(texturedTilesInWindow(), 23);
    EXPECT_TRUE(gm->m_AsyncLoad.contains(gm->m_drawmapbmphashmap.at("0_0")->FullMapFileName));
}


}  // namespace

namespace {

class MapViewFrame : public maptest::MapViewFixture {};

TEST_F(MapViewFrame, ADesignSizeFrameWithTilesAndAGateAnimation) {
    shipGateFrames();
    enter(kitMap(5, 91, 76), 10, 10, false, 6, 4);
    gm->m_MarAnimaArr.push_back(std::make_shared<map::mapAnimatStruct>(105, 12, 9, 106, 1, 1, true, "mapani0_", 8));
    gm->update();
    stage->frames(25, 10);  // 250 ms: the gate shows its third frame
    ASSERT_EQ(texturedTilesInWindow(), 24);
    EXPECT_TRUE(stage->matchesReference("gamemap_tiles_gate"));
}

}  // namespace

namespace {

// A creature that notes its updates and draws.
class Probe : public creatures::BaseCreature {
public:
    Probe(uint32_t id, int type, std::vector<std::string>& log) : BaseCreature(id, "c" + std::to_string(id)), log_(log) {
        set_m_nType(type);
    }
    void update(uint32_t) override { log_.push_back("u" + szTmpID()); }
    void draw() override { log_.push_back("d" + szTmpID()); }

private:
    std::vector<std::string>& log_;
};

class MapViewPass : public maptest::MapViewFixture {
protected:
    void SetUp() override {
        MapViewFixture::SetUp();
        const auto& mp = Game::mainPlayer();
        mp->set_szTmpID("1000");
        CreatureManager::Add(mp);
    }
    void TearDown() override {
        CreatureManager::Clear();
        MapViewFixture::TearDown();
    }
    std::shared_ptr<Probe> add(uint32_t id, int type) {
        auto c = std::make_shared<Probe>(id, type, log);
        CreatureManager::Add(c);
        return c;
    }
    // One frame of the map view, with time to spare or with its time used up; what the creatures
    // noted in it.
    std::string frame(bool slow, bool updating = true) {
        stage->driver().clock().advance(17);
        stage->starling().nThisFrameTimeBeginAt = rt::getTimer() - (slow ? 1000 : 0);
        stage->starling().boFreeDraw = updating;
        log.clear();
        gm->update();
        std::string out;
        for (const auto& e : log) out += (out.empty() ? "" : " ") + e;
        return out;
    }
    std::vector<std::string> log;
};

TEST_F(MapViewPass, PlayersFirstAtLeastThreeAFrameAndAPassGoesOnOverSlowFrames) {
    using E = creatures::enumCreature;
    auto m21 = add(21, E::TYPE_MONSTER);
    add(11, E::TYPE_PLAYER);
    add(22, E::TYPE_MONSTER);
    add(12, E::TYPE_PLAYER);
    add(23, E::TYPE_NPC);
    // The main player is in the players' table but updates and draws on its own.
    EXPECT_EQ(frame(false), "u11 u12 u21 u22 u23 d11 d12 d21 d22 d23");
    EXPECT_EQ(frame(true), "u11 u12 u21 u22 u23 d11 d12 d21");
    // A creature that comes in the middle of a pass is updated at once and drawn from the next
    // pass; one that leaves is no longer updated, and its pass still reaches it.
    add(24, E::TYPE_MONSTER);
    CreatureManager::Remove("22");
    EXPECT_EQ(frame(true), "u11 u12 u21 u23 u24 d11 d12 d22");
    EXPECT_EQ(frame(true), "u11 u12 u21 u23 u24 d11 d12 d23");
    m21->dispose();
    EXPECT_EQ(frame(false), "u11 u12 u23 u24 d11 d12 d23 d24");
    // A frame that skips the update phase (20 creatures or more and not the frame of the
    // updates) starts no pass: it draws what is left of one.
    for (uint32_t id = 30; id < 46; ++id) add(id, E::TYPE_MONSTER);
    const std::string updating = frame(true);
    EXPECT_EQ(updating.substr(0, 24), "u11 u12 u23 u24 u30 u31 ");
    EXPECT_EQ(updating.substr(updating.size() - 15), "u45 d11 d12 d23");
    EXPECT_EQ(frame(true, false), "d24 d30 d31");
    EXPECT_EQ(frame(true, false), "d32 d33 d34");
}

}  // namespace

