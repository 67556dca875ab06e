// A map of the resource kit entered as the map change leaves it, for the benchmarks that draw
// the world: the tiles around a cell written to storage, the grid, the size limits and the
// preview picture scaled to the whole map, the main player on the cell. Needs VOMIRA_SOURCE_DIR.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "assetkit/MapWriter.h"
#include "creatures/BaseCreature.h"
#include "gamemap.h"
#include "map/stMapData.h"
#include "rt/ByteArray.h"
#include "rt/File.h"
#include "rt/FileUtil.h"
#include "starling/display/Image.h"
#include "starling/native/BitmapData.h"
#include "starling/textures/Texture.h"

namespace benchsupport {

// The sample town (map 1, 80 x 60 cells).
inline assetkit::MapSource townMap() {
    return assetkit::MapWriter::fromSource(
        rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/maps/1.txt", 1 << 20));
}

// Enters m with the main player mp on cell (x, y).
inline void enterMap(gamemap& map, const assetkit::MapSource& m, creatures::BaseCreature& mp, int x, int y) {
    map.m_gameSprite->removeChildren();
    map.m_drawmapbmphashmap.clear();
    map.m_ActiveMapArray.clear();
    map.m_AsyncLoad.clear();
    const int tc = x * 56 / 256, tr = y * 40 / 256;
    for (int r = std::max(0, tr - 4); r < std::min(assetkit::MapWriter::tileRows(m), tr + 6); ++r)
        for (int c = std::max(0, tc - 5); c < std::min(assetkit::MapWriter::tileColumns(m), tc + 7); ++c) {
            const std::string rel = gamemap::tileFile(m.fileId, gamemap::tileName(m.fileId, r, c));
            rt::writeFileAtomic(rt::File::applicationStorageDirectory().resolvePath(rel).nativePath(),
                                assetkit::MapWriter::tile(m, r, c));
        }
    map.m_nMapID = m.mapId;
    map.m_nMapFileID = m.fileId;
    rt::ByteArray data(assetkit::MapWriter::dataFile(m));
    map.m_Mapdata = map::stMapData::fromFile("mapdata", data);
    const int pw = m.width * 56, ph = m.height * 40;
    map.m_nMaxWidth = static_cast<int>(map.scaleX() * pw);
    map.m_nMaxHeight = static_cast<int>(map.scaleY() * ph);
    map.m_nMaxTitleX = (pw + 255) / 256 - 1;
    map.m_nMaxTitleY = (ph + 255) / 256 - 1;
    const auto preview = starling::textures::Texture::fromBitmapData(
        starling::native::BitmapData::decode(assetkit::MapWriter::minimap(m)));
    map.m_PreviewImage->setTexture(preview);
    map.m_PreviewImage->setScaleX(pw / preview->width());
    map.m_PreviewImage->setScaleY(ph / preview->height());
    map.m_boNeedToDraw = map.m_boRedrawAll = map.boIsReadyToDraw = true;
    mp.m_nMapX = x;
    mp.m_nMapY = y;
    mp.set_m_nNewMapX(x);
    mp.set_m_nNewMapY(y);
}

}  // namespace benchsupport
