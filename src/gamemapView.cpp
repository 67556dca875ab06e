// The map view's drawing: the per-frame driver, the camera, the tiles with their texture pool and
// context-loss restore, coordinate conversion and the cell queries.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "creatures/Player.h"
#include "gamemap.h"
#include "magicsystem/MagicManager.h"
#include "map/stWorldMapInfo.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "starling/core/Starling.h"
#include "starling/textures/AtfData.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/SystemUtil.h"
#include "ui/control.h"
#include "ui/minimap/minimapDialog.h"

using starling::core::Starling;
using starling::textures::Texture;
using starling::utils::AssetManager;
using starling::utils::SystemUtil;

namespace {

// Math.round: floor(x + 0.5).
double roundHalfUp(double x) { return std::floor(x + 0.5); }

// The preview picture stands in for the tiles still loading, under them: drawn only while a tile
// of the map's part in the window lacks its picture. Where every such tile has its picture it
// would be drawn in full and then covered, the window's area drawn twice for nothing.
void showPreviewWhileTilesLoad(gamemap& map) {
    const double sx = map.scaleX(), sy = map.scaleY();
    if (sx <= 0 || sy <= 0 || !map.m_PreviewImage->texture()) return;
    const int tw = gamemap::TITLE_WIDTH, th = gamemap::TITLE_HEIGHT;
    // The map's pixels, and the part of them in the window.
    const double mapW = map.m_nMaxWidth / sx, mapH = map.m_nMaxHeight / sy;
    // x() turns negative once the map overfills the window, so -x() / sx is the first visible map
    // pixel: x() = -300 at scale 0.5 gives 600. A small, centred map has a positive x() and starts
    // at 0.
    const double x0 = std::max(0.0, -map.x() / sx), y0 = std::max(0.0, -map.y() / sy);
    const double x1 = std::min(mapW, x0 + Kelb_Main::StageWidth / sx);
    const double y1 = std::min(mapH, y0 + Kelb_Main::StageHeight / sy);
    bool covered = map.m_gameSprite->visible() && map.m_gameSprite->alpha() >= 1 && map.m_gameSprite->x() == 0 &&
                   map.m_gameSprite->y() == 0 && map.m_gameSprite->scaleX() == 1 && map.m_gameSprite->scaleY() == 1;
    for (int c = static_cast<int>(x0) / tw; covered && c * tw < x1; ++c) {
        for (int r = static_cast<int>(y0) / th; covered && r * th < y1; ++r) {
            // The key is the tile's left and top in map pixels, built the same way as in draw();
            // both must change together.
            const auto it = map.m_drawmapbmphashmap.find(std::to_string(c * tw) + "_" + std::to_string(r * th));
            const auto* image = it == map.m_drawmapbmphashmap.end() ? nullptr : it->second.get();
            // A tile counts only when attached, visible, opaque, in place and large enough. At the
            // map's right and bottom edges it need only reach the map's end: with tiles 256 wide
            // and a map of 600, column 2 starts at 512 and needs 88.
            covered = image && image->texture() && image->parent() == map.m_gameSprite.get() && image->visible() &&
                      image->alpha() >= 1 && image->x() == c * tw && image->y() == r * th &&
                      image->width() >= std::min<double>(tw, mapW - c * tw) &&
                      image->height() >= std::min<double>(th, mapH - r * th);
        }
    }
    // Not drawn, but still there for touches: a tap on the map lands on it.
    map.m_PreviewImage->setAlpha(covered ? 0 : 1);
}

}  // namespace

// ---- the per-frame driver ----

bool gamemap::timeLeft() const {
    const Starling* s = Starling::current();
    if (!s) return true;
    // Three milliseconds of the average frame are held back: at an average of 16 the answer turns
    // false once more than 13 have passed. Without a Starling there is no frame to measure, and
    // time never runs out.
    return rt::msSince(s->nThisFrameTimeBeginAt) <= s->averageFrameTime() - 3;
}

// Updates first, then draws what the frame has time for. The main player goes ahead of
// UpdateMap(), which reads the camera's cell and offset from it. Once drawing starts, the main
// player and the magic are not held to the time; the other creatures may spread over several
// frames through mProcessPlayerArray and mProcessCreatureArray.
void gamemap::update() {
    const auto& mp = Game::_mainPlayer();
    if (!mp) return;
    Starling* s = Starling::current();
    const int t = rt::getTimer();
    // With 20 or more creatures and boFreeDraw off, nothing is updated and no new pass starts; of
    // the other creatures only those left over from an earlier pass are drawn.
    const bool skipUpdate = s && !s->boFreeDraw && CreatureManager::size() >= 20;
    FreshPass freshPlayers, freshCreatures;
    if (!skipUpdate) {
        if (ui::control::showBGPanel && rt::timerSpan(mLastUpdateTime, t) < 100) return;
        mLastUpdateTime = t;
        mp->update(t);
        UpdateMap(static_cast<uint32_t>(t));
        const auto& magic = magicsystem::MagicManager::getme();
        magic->UpdateMagic(t);
        // The registry's lists hold their creatures: an update may take creatures out of the
        // registry.
        auto updateAll = [&](const std::shared_ptr<const CreatureManager::CreatureList>& list) {
            const creatures::BaseCreature* except = mp.get();
            const auto& v = *list;
            // Each creature and its parts are asked for ahead of their update: in a crowd they
            // no longer sit in the cache, and waiting for each in turn dominates. The parts'
            // addresses are read from the creature, so they are asked for once it has come in;
            // both lead by a few updates, as one update is shorter than a trip to memory.
            const size_t n = v.size();
            for (size_t i = 0; i < n; ++i) {
                if (i + 6 < n) creatures::BaseCreature::prefetchObject(v[i + 6].get(), sizeof(creatures::Player));
                if (i + 3 < n) v[i + 3]->prefetchParts();
                if (v[i].get() != except) v[i]->update(t);
            }
        };
        updateAll(CreatureManager::processPlayers());
        updateAll(CreatureManager::processCreatures());
        // A drawing pass starts from the lists as they are now; it is copied only when it is not
        // drawn to its end in this frame.
        if (mProcessPlayerArray.empty()) freshPlayers = {CreatureManager::processPlayers(), mp.get()};
        // A leftover list is drawn to its end before a new pass begins, so the creatures at its
        // back get their turn however short the frames are.
        if (mProcessCreatureArray.empty()) freshCreatures = {CreatureManager::processCreatures(), mp.get()};
    }
    // While the panel shows, drawing happens at most every 500 ms. Passes begun above are stored
    // whole, so the next drawing starts with them.
    if (ui::control::showBGPanel && rt::timerSpan(mLastDrawTime, t) < 500) {
        freshPlayers.keepRest(0, mProcessPlayerArray);
        freshCreatures.keepRest(0, mProcessCreatureArray);
        return;
    }
    mLastDrawTime = t;
    mp->draw();
    const int a = s ? s->averageFrameTime() : 0;
    magicsystem::MagicManager::getme()->drawMagic();
    if (!s || rt::msSince(s->nThisFrameTimeBeginAt) <= a) draw(false);
    else showPreviewWhileTilesLoad(*this);  // the camera moved without the tiles
    int n = 0;
    // Draws from the front while the frame has time (at least three in all); what is left stays
    // for the next frames, also when a draw throws.
    auto drawSome = [&](FreshPass& fresh, std::vector<std::shared_ptr<creatures::BaseCreature>>& list) {
        size_t drawn = 0;
        if (fresh.list) {
            const auto& from = *fresh.list;
            // The destructor runs on the normal end, on break and on a throw, so the undrawn rest
            // is stored in each case. After a full pass drawn equals the size and nothing is
            // copied.
            struct Keep {
                FreshPass& fresh;
                std::vector<std::shared_ptr<creatures::BaseCreature>>& list;
                size_t& drawn;
                ~Keep() { fresh.keepRest(drawn, list); }
            } keep{fresh, list, drawn};
            while (drawn < from.size()) {
                if (from[drawn].get() == fresh.except) {
                    ++drawn;
                    continue;
                }
                if (!timeLeft() && n >= 3) break;
                if (drawn + 2 < from.size()) creatures::BaseCreature::prefetchObject(from[drawn + 2].get());
                // The index moves on before the draw, so a creature whose draw throws is not kept
                // and tried again next frame.
                const auto& c = from[drawn++];
                c->draw();
                ++n;
            }
            return;
        }
        struct Drop {
            std::vector<std::shared_ptr<creatures::BaseCreature>>& list;
            size_t& drawn;
            ~Drop() { list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(drawn, list.size()))); }
        } drop{list, drawn};
        while (drawn < list.size() && (timeLeft() || n < 3)) {
            if (drawn + 2 < list.size()) creatures::BaseCreature::prefetchObject(list[drawn + 2].get());
            const auto c = list[drawn++];
            c->draw();
            ++n;
        }
    };
    drawSome(freshPlayers, mProcessPlayerArray);
    drawSome(freshCreatures, mProcessCreatureArray);
}

// Stores the entries from the given index on and ends the pass: list is moved out first, so a
// second call adds nothing. The creature in except is left out here because update() does not look
// for it when drawing leftovers.
void gamemap::FreshPass::keepRest(size_t from, std::vector<std::shared_ptr<creatures::BaseCreature>>& to) {
    if (!list) return;
    const auto held = std::move(list);
    for (size_t i = from; i < held->size(); ++i)
        if ((*held)[i].get() != except) to.push_back((*held)[i]);
}

// ---- the camera ----

void gamemap::UpdateMap(uint32_t) {
    const auto& mp = Game::_mainPlayer();
    if (!mp) return;
    const double s = scaleX();
    const double W = Kelb_Main::StageWidth, H = Kelb_Main::StageHeight;
    m_nOffsetX = mp->m_nOffsetX;
    m_nOffsetY = mp->m_nOffsetY;
    m_nX = mp->m_nMapX;
    m_nY = mp->m_nMapY;

    // Puts the middle of the player's cell, shifted by its offset, at the middle of the window.
    // With W = 800, cells 48 wide, scale 1, cell 10 and no offset: (800 - 960 - 48) / 2 = -104.
    double x = (W - 2 * m_nX * CELL_WITDH * s - CELL_WITDH * s) / 2 - m_nOffsetX * s;
    double y = (H - 2 * m_nY * CELL_HEIGHT * s - CELL_HEIGHT * s) / 2 - m_nOffsetY * s;
    // A map smaller than the window is centred: 600 in 800 gives 100. A larger one is held between
    // stage - max and 0, so no empty space shows beyond its edges: for 1000 in 800, -300 becomes
    // -200.
    auto clamp = [](double v, double stage, int max) {
        if (max < stage) return roundHalfUp(stage * 0.5 - max * 0.5);
        if (v > 0) v = 0;
        if (stage - v > max) v = stage - max;
        return v;
    };
    cameraX_ = clamp(x, W, m_nMaxWidth);
    cameraY_ = clamp(y, H, m_nMaxHeight);
    // A move alone causes no rebuild: draw() needs m_boRedrawAll as well, since tile positions are
    // in map pixels and stay the same while the view scrolls.
    if (cameraX_ != this->x()) {
        m_boNeedToDraw = true;
        setX(cameraX_);
    }
    if (cameraY_ != this->y()) {
        m_boNeedToDraw = true;
        setY(cameraY_);
    }

    // The window of tiles starts half its count before the player's tile. Both values may be
    // negative near the map's start; they are remembered unclamped, and a change of either asks
    // for a rebuild.
    const int left = static_cast<int>(m_nX * CELL_WITDH / double(TITLE_WIDTH) - m_nHorizontalCount * 0.5);
    const int top = static_cast<int>(m_nY * CELL_HEIGHT / double(TITLE_HEIGHT) - m_nVerticalCount * 0.5);
    if (left != nLastLeft || top != nLastTop) {
        nLastLeft = left;
        nLastTop = top;
        m_boRedrawAll = true;
        m_boNeedToDraw = true;
    }
    // The far end is cut at the map's limit, then the near end is pulled back so the window keeps
    // its size: count 6, limit 10 and left 7 give right 10 and left 4. draw() includes both ends
    // and so visits 7 columns.
    RepairLeft = std::max(0, left);
    RepairTop = std::max(0, top);
    RepairRight = std::min(RepairLeft + m_nHorizontalCount, m_nMaxTitleX);
    RepairBottom = std::min(RepairTop + m_nVerticalCount, m_nMaxTitleY);
    RepairLeft = std::max(0, RepairRight - m_nHorizontalCount);
    RepairTop = std::max(0, RepairBottom - m_nVerticalCount);

    const auto minimap = ui::minimap::minimapDialog::instance();
    if (minimap && minimap->isVisible() && _APathList && !_APathList->empty()) {
        minimap->drawClear();
        minimap->drawPalyer();
        const auto& path = *_APathList;
        // Walks the path from its end and draws every third node: 7 nodes give the indexes 6, 3
        // and 0.
        for (size_t i = 0; i < path.size(); i += 3) {
            const auto& node = path[path.size() - 1 - i];
            minimap->drawPalyerline(starling::geom::Point(node->px, node->py), path.size());
        }
    }
}

// ---- tiles ----

std::string gamemap::tileName(int32_t fileId, int row, int column) {
    using starling::utils::BaseFunctions;
    return "map_" + std::to_string(fileId) + "_nyx_" + BaseFunctions::ExtInt(row, 2) + "_" +
           BaseFunctions::ExtInt(column, 2);
}

std::string gamemap::tileFile(int32_t fileId, const std::string& name) {
    return "assets/" + SystemUtil::platDir() + "/map/" + std::to_string(fileId) + "/" + name;
}

std::shared_ptr<Texture> gamemap::loadTileTexture(const std::string& fullMapFileName, bool checkVariant,
                                                  const char* marker) {
    const std::shared_ptr<rt::ByteArray> buffer = takeTileBuffer();
    struct PutBack {
        gamemap* self;
        std::shared_ptr<rt::ByteArray> b;
        ~PutBack() { self->mTextureBytes.push_back(b); }
    } putBack{this, buffer};

    std::shared_ptr<rt::ByteArray> read;
    try {
        buffer->setLength(0);
        read = AssetManager::getStorageFileByte(fullMapFileName, buffer);
    } catch (const std::exception& e) {
        rt::trace("tile unreadable:", fullMapFileName, e.what());
        return nullptr;
    }
    if (!read || buffer->length() == 0) return nullptr;
    buffer->setPosition(0);
    const std::span<const uint8_t> bytes = buffer->bytes();
    // A leading 0xFF marks the other variant and is not part of the ATF data, so the upload starts
    // one byte later. The length test above ensures that there is a first byte.
    const bool ff = bytes[0] == 0xFF;
    const size_t offset = ff ? 1 : 0;
    // The pooled textures served the former variant; they are disposed so that the first tile of
    // the new one gets a fresh texture.
    if (checkVariant && ff != mNewMapAtfVersion) {
        mNewMapAtfVersion = ff;
        for (const auto& t : mTextures) t->dispose();
        mTextures.clear();
    }
    std::shared_ptr<Texture> texture;
    bool pooled = false;
    try {
        if (!mTextures.empty()) {
            texture = mTextures.front();
            mTextures.erase(mTextures.begin());
            pooled = true;
            texture->root()->uploadAtfData(bytes, offset, rt::fn(this, [](rt::Value) {}));
        } else {
            texture = Texture::fromAtfData(bytes.subspan(offset), 1, false, {}, false, true);
        }
    } catch (const std::exception& e) {
        // A failure costs only this tile: a pooled texture goes back to the pool, and null leaves
        // the tile without a picture.
        SystemUtil::filelog("error", marker, e.what(), "");
        SystemUtil::filelog_bin("atf", *buffer);
        if (texture) {
            if (pooled)
                mTextures.push_back(texture);
            else
                texture->dispose();
        }
        return nullptr;
    }
    texture->TexturePath = fullMapFileName;
    // The texture's root keeps this handler, so a strong pointer in it would let the texture hold
    // itself alive.
    std::weak_ptr<Texture> weak = texture;
    texture->root()->onRestore = rt::fn(this, [this, weak] {
        if (auto t = weak.lock()) onMapTextureRestore(t);
    });
    return texture;
}

std::shared_ptr<rt::ByteArray> gamemap::takeTileBuffer() {
    if (mTextureBytes.empty()) return std::make_shared<rt::ByteArray>();
    auto buffer = mTextureBytes.front();
    mTextureBytes.erase(mTextureBytes.begin());
    return buffer;
}

// Fills the same texture again from its file, so the images showing it need no change. A missing
// or empty file uploads nothing, and an exception is only traced.
void gamemap::onMapTextureRestore(const std::shared_ptr<Texture>& texture) {
    const std::shared_ptr<rt::ByteArray> buffer = takeTileBuffer();
    try {
        buffer->setLength(0);
        if (AssetManager::getStorageFileByte(texture->TexturePath, buffer) && buffer->length() > 0) {
            const std::span<const uint8_t> bytes = buffer->bytes();
            texture->root()->uploadAtfData(bytes, bytes[0] == 0xFF ? 1 : 0, rt::fn(this, [](rt::Value) {}));
        }
    } catch (const std::exception& e) {
        rt::trace("tile restore failed:", texture->TexturePath, e.what());
    }
    mTextureBytes.push_back(buffer);
}

void gamemap::onContextCreate(rt::Event&) {
    m_boNeedToDraw = true;
    m_boRedrawAll = true;
}

// With both flags set the tile window is rebuilt: tiles outside it give up their textures, those
// inside are loaded or queued, and force loads them whatever the time. Otherwise only queued loads
// are worked off.
void gamemap::draw(bool force) {
    if (!boIsReadyToDraw) return;
    // Whatever the tiles became, the preview follows them.
    struct Preview {
        gamemap& map;
        ~Preview() { showPreviewWhileTilesLoad(map); }
    } preview{*this};
    const auto& mp = Game::_mainPlayer();
    if (!m_boNeedToDraw || !m_boRedrawAll) {
        m_boNeedToDraw = false;
        // Deferred loads: at least one a frame, more while the frame has time.
        bool taken = false;
        for (const std::string& file : m_AsyncLoad.names()) {
            if (taken && !timeLeft()) break;
            taken = true;
            // Copied, because the erase that follows removes the original. The entry is gone even
            // if the load fails; a later rebuild that covers the tile asks for it again.
            const AsyncLoad entry = *m_AsyncLoad.find(file);
            m_AsyncLoad.erase(file);
            auto it = m_drawmapbmphashmap.find(std::to_string(entry.x) + "_" + std::to_string(entry.y));
            if (it == m_drawmapbmphashmap.end()) continue;
            const auto& image = it->second;
            if (auto t = loadTileTexture(entry.mapfile, false, "2")) {
                image->setTexture(t);
                image->setX(entry.x);
                image->setY(entry.y);
                m_gameSprite->addChild(image);
            }
        }
        return;
    }
    m_boNeedToDraw = false;
    m_boRedrawAll = false;

    // Runs before the new window is filled, so that the textures freed here can serve the tiles
    // coming in.
    for (const auto& image : m_ActiveMapArray) {
        const int c = static_cast<int>(image->x() / TITLE_WIDTH), r = static_cast<int>(image->y() / TITLE_HEIGHT);
        if (c >= RepairLeft && c <= RepairRight && r >= RepairTop && r <= RepairBottom) continue;
        m_AsyncLoad.erase(image->FullMapFileName);
        image->removeFromParent(false);
        if (auto t = image->texture()) {
            // The image stays in the hash without its texture; clearing it keeps two images from
            // sharing one texture when the pool hands it out again.
            mTextures.push_back(t);
            image->setTexture(nullptr);
        }
    }
    m_ActiveMapArray.clear();

    for (const auto& ani : m_MarAnimaArr) {
        if (mp && ani->clientshow && std::abs(ani->nSX - mp->m_nMapX) <= 20 &&
            std::abs(ani->nSY - mp->m_nMapY) <= 20) {
            if (!ani->isPaly()) {
                ani->showainmation();
                m_MapAnimaSprite->addChild(ani);
            }
        } else {
            ani->Clear();
        }
    }

    for (int c = RepairLeft; c <= RepairRight; ++c) {
        for (int r = RepairTop; r <= RepairBottom; ++r) {
            const int px = c * TITLE_WIDTH, py = r * TITLE_HEIGHT;
            const std::string key = std::to_string(px) + "_" + std::to_string(py);
            // A tile seen for the first time gets an empty entry here, filled just below. With
            // tiles of 256 by 256, column 2 and row 1 give the key "512_256".
            auto& image = m_drawmapbmphashmap[key];
            if (!image) {
                image = std::make_shared<map::gamemapimage>();
                image->MapFile = tileName(m_nMapFileID, r, c);
                image->FullMapFileName = tileFile(m_nMapFileID, image->MapFile);
            }
            m_ActiveMapArray.push_back(image);
            image->setX(px);
            image->setY(py);
            if (!image->texture()) {
                if (timeLeft() || force) image->setTexture(loadTileTexture(image->FullMapFileName, true, "1"));
                if (!image->texture() && !m_AsyncLoad.contains(image->FullMapFileName))
                    m_AsyncLoad.put(image->FullMapFileName, AsyncLoad{image->FullMapFileName, px, py});
            }
            if (image->texture()) m_gameSprite->addChild(image);
        }
    }
}

// Textures go back to the pool for the next tiles, and are taken off each image before its
// dispose().
void gamemap::releaseTiles() {
    m_ActiveMapArray.clear();
    for (auto& [key, image] : m_drawmapbmphashmap) {
        if (auto t = image->texture()) mTextures.push_back(t);
        image->setTexture(nullptr);
        image->removeFromParent(false);
        image->dispose();
    }
    m_drawmapbmphashmap.clear();
    // Queue entries find their image by position alone, so one left behind could put the old map's
    // picture on a tile of the next map.
    m_AsyncLoad.clear();
}

// ---- coordinates and cells ----

starling::geom::Point gamemap::GetPosMouseToTile(int sx, int sy) const {
    // The cell the point lies in: column c covers stage x from x() + c * w up to, without,
    // x() + (c + 1) * w, w the cell's width on the stage (rows the same); left of or above the
    // map gives a negative cell. A point on an edge belongs to the cell after it; the allowance
    // keeps it there when the view's position (a multiple of 0.2 or so) is not exact in binary.
    constexpr double kEdge = 1e-9;
    // floor, not a cast: with cells 48 wide at scale 1, one pixel left of the map is -1 / 48 and
    // gives -1, where a cast would give 0. Inside, x() = -104 and sx = 400 give 504 / 48 = 10.5,
    // so cell 10.
    const double column = std::floor((sx - x()) / (CELL_WITDH * scaleX()) + kEdge);
    const double row = std::floor((sy - y()) / (CELL_HEIGHT * scaleY()) + kEdge);
    return {column, row};
}

starling::geom::Point gamemap::GetPosTileToPixel(int cx, int cy) const {
    const auto& mp = Game::mainPlayer();
    const double s = scaleX();
    const int px = static_cast<int>((cx - mp->m_nMapX / s) * CELL_WITDH + mp->nDrawX() / s -
                                    mp->m_nOffsetX / s - x() / s);
    const int py = static_cast<int>((cy - mp->m_nMapY / s) * CELL_HEIGHT + mp->nDrawY() / s -
                                    mp->m_nOffsetY / s - y() / s);
    return {double(px), double(py)};
}

int gamemap::getmapcell(int nTargetX, int nTargetY, const std::shared_ptr<map::stMapData>& mapdata) const {
    const map::stARoadPoint* cell = getmapcellinfo(nTargetX, nTargetY, mapdata);
    // A cell that does not exist reads as 1. checksafezonexy() tests the bit of value 8, and 1 & 8
    // is 0, so there it counts as outside the zone.
    return cell ? cell->chflag : 1;
}

map::stARoadPoint* gamemap::getmapcellinfo(int x, int y, const std::shared_ptr<map::stMapData>& mapdata) const {
    const std::shared_ptr<map::stMapData>& data = mapdata ? mapdata : m_Mapdata;
    return data ? data->node(x, y) : nullptr;
}

bool gamemap::checksafezonexy(int x, int y, const std::shared_ptr<map::stMapData>& mapdata,
                              const creatures::BaseCreature* creature) const {
    const auto world = mydb_gamecfg::m_WorldMapIDHash_get(m_nMapID);
    if (!world) return (getmapcell(x, y, mapdata) & 8) != 0;
    // Once the map has a record, the cell's flag no longer counts: a crosspeople other than 1
    // gives true for the whole map.
    if (world->crosspeople != 1) return true;
    if (creature && (creature->nType() == 3 || creature->nType() == 4 || creature->isSummon())) return true;
    if (!mydb_gamecfg::mydb_blockpoint_map) return false;
    const rt::Value list = mydb_gamecfg::mydb_blockpoint_map->get(m_nMapID);
    if (list.isNullish()) return false;
    const auto& mp = Game::mainPlayer();
    // The list is asked about the main player's cell; a map without a list has already given
    // false.
    return isBlockpoint(list, starling::geom::Point(mp->m_nMapX, mp->m_nMapY));
}

bool gamemap::selectmapdatapoint(int x, int y) const {
    const map::stARoadPoint* cell = m_Mapdata ? m_Mapdata->node(x, y) : nullptr;
    return cell && cell->go == 0;
}
