// A map view on the headless stage at the design size, with a map of the resource kit entered by
// hand as the map change leaves it: its tiles in the unpack folder, its grid, its size limits and
// the main player on a cell.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "component/K3UIManager.h"
#include "Kelb_Main.h"
#include "assetkit/MapWriter.h"
#include "gamemap.h"
#include "map/MapPackage.h"
#include "rt/FileUtil.h"
#include "starling/display/Sprite.h"
#include "support/HudLayout.h"
#include "support/map/MapFixture.h"
#include "starling/utils/AssetFixture.h"
#include "starling/utils/StageTimer.h"
#include "starling/utils/SystemUtil.h"

namespace maptest {

// A map of w × h cells: walkable, but a blocked cell at (3, 3) and a safe-zone cell at (4, 4).
// Its tiles are the kit's flat ones with their row and column, so that a test can tell them
// apart in a picture.
inline assetkit::MapSource kitMap(int fileId, int w, int h) {
    std::string src = "map " + std::to_string(100 + fileId) + "\nfile " + std::to_string(fileId) +
                      "\nname m\nmusic m" + std::to_string(fileId) + "\ndigits 1\ngrid\n";
    for (int y = 0; y < h; ++y) {
        std::string row(static_cast<size_t>(w), '.');
        if (y == 3 && w > 3) row[3] = '#';
        if (y == 4 && w > 4) row[4] = 's';
        src += row + "\n";
    }
    return assetkit::MapWriter::fromSource(src);
}

class MapViewFixture : public testsupport::AssetFixture {
protected:
    void SetUp() override {
        rt::Settings::setCurrent(
            rt::Settings::loadFromText(R"({"applicationID":"com.x.y","versionNumber":"1.0"})"));
        rt::PlatformProfile::reset();
        starling::utils::SystemUtil::reset();
        dir.installRoots();
        testsupport::installHudLayout(dir);
        // The experience ball builds from its own layout.
        testsupport::installKitLayout(dir, "expadd");
        stage = std::make_unique<testsupport::HeadlessStage>(Kelb_Main::StageWidth, Kelb_Main::StageHeight);
        starling::utils::StageTimer::install(stage->starling());
        assets = AssetManager::getme();
        gm = gamemap::getme();
        stage->root()->addChild(gm);
    }
    void TearDown() override {
        gm->removeFromParent();
        AssetFixture::TearDown();
    }

    // Writes the map's tiles (of the given variant; those of the first `columns` and `rows`) into
    // its unpack folder and enters the map as the map change leaves it; the main player stands
    // on (x, y).
    void enter(const assetkit::MapSource& m, int x, int y, bool ffVariant = false, int columns = 12,
               int rows = 8) {
        writeTiles(m, ffVariant, columns, rows);
        gm->m_nMapID = m.mapId;
        gm->m_nMapFileID = m.fileId;
        rt::ByteArray data(assetkit::MapWriter::dataFile(m));
        gm->m_Mapdata = map::stMapData::fromFile("mapdata", data);
        const int pw = m.width * 56, ph = m.height * 40;
        gm->m_nMaxWidth = static_cast<int>(gm->scaleX() * pw);
        gm->m_nMaxHeight = static_cast<int>(gm->scaleY() * ph);
        gm->m_nMaxTitleX = static_cast<int>(std::ceil(pw / 256.0) - 1);
        gm->m_nMaxTitleY = static_cast<int>(std::ceil(ph / 256.0) - 1);
        gm->m_boNeedToDraw = gm->m_boRedrawAll = gm->boIsReadyToDraw = true;
        place(x, y);
    }
    void writeTiles(const assetkit::MapSource& m, bool ffVariant, int columns = 12, int rows = 8) {
        for (int r = 0; r < std::min(rows, assetkit::MapWriter::tileRows(m)); ++r)
            for (int c = 0; c < std::min(columns, assetkit::MapWriter::tileColumns(m)); ++c)
                writeTile(m, r, c, ffVariant);
    }
    void writeTile(const assetkit::MapSource& m, int r, int c, bool ffVariant) {
        const std::string rel = gamemap::tileFile(m.fileId, gamemap::tileName(m.fileId, r, c));
        rt::writeFileAtomic(rt::File::applicationStorageDirectory().resolvePath(rel).nativePath(),
                            assetkit::MapWriter::tile(m, r, c, ffVariant));
    }
    void place(int x, int y) {
        const auto& mp = Game::mainPlayer();
        mp->m_nMapX = x;
        mp->m_nMapY = y;
    }
    // Ships the gate frames (the sample world's atlas "mapani" as the package
    // "assets/<plat>/map/ani/mapani.vmpk") and runs frames until the first one can be had.
    void shipGateFrames() {
        app(map::mapAnimatStruct::packagePath(), atlasPackage("mapani"));
        for (int i = 0; i < 100; ++i) {
            if (assets->loadSyncTexture(map::mapAnimatStruct::packagePath(), "", "mapani0_1", true, false, true, false))
                return;
            stage->frame();
        }
        FAIL() << "no gate frames";
    }
    // The game's UI layers (the main one, the top and the over layer) in the stage's root,
    // handed to the UI manager, and the atlases the windows load as texture packages of the
    // application folder.
    void installUiLayers(const std::vector<std::string>& atlases) {
        if (gameIsRoot()) {
            // The game built its layers and handed them to the UI manager when it started.
            const auto& g = *Game::getme();
            layers = {g.UIRoot, g.LoadMapUI, g.OverUIRoot};
        } else {
            for (const char* l : {"uiRoot", "topRoot", "overRoot"}) {
                auto s = std::make_shared<starling::display::Sprite>();
                s->setName(l);
                stage->root()->addChild(s);
                layers.push_back(s);
            }
            component::K3UIManager::InitUI(layers[0], Kelb_Main::StageWidth, Kelb_Main::StageHeight, layers[1], layers[2]);
        }
        const std::string textures = "assets/" + starling::utils::SystemUtil::platDir() + "/textures/";
        for (const auto& a : atlases) app(textures + a + ".vmpk", atlasPackage(a));
    }

    // The window's tiles that are in the tile layer with a texture.
    int texturedTilesInWindow() const {
        int n = 0;
        for (int i = 0; i < gm->m_gameSprite->numChildren(); ++i) {
            auto image = std::dynamic_pointer_cast<map::gamemapimage>(gm->m_gameSprite->getChildAt(i));
            if (!image || !image->texture()) continue;
            const int c = static_cast<int>(image->x()) / 256, r = static_cast<int>(image->y()) / 256;
            if (c >= gm->RepairLeft && c <= gm->RepairRight && r >= gm->RepairTop && r <= gm->RepairBottom) ++n;
        }
        return n;
    }
    int windowTiles() const {
        return (gm->RepairRight - gm->RepairLeft + 1) * (gm->RepairBottom - gm->RepairTop + 1);
    }

    // Whether the game is the stage's root, as in the running client: then its layers hold the
    // map view and the windows, and every touch passes its touch routing.
    bool gameIsRoot() const { return stage && Game::getme() && stage->root() == Game::getme(); }

    std::shared_ptr<gamemap> gm;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

}  // namespace maptest
