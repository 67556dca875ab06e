/*
 * Sets up the layered map view and its lookup tables, and works out how the main player gets from
 * its cell to a target. A walk on the current map is one search over the loaded grid. A walk to
 * another map first picks a chain of gates, walks to the first one, and is taken up again by
 * refindPath after each arrival, until the final map is reached. The path, the gate route and the
 * recorded destination are shared state, so a new request replaces what an earlier one left. Walks
 * need the main player and a loaded grid.
 */
#include "gamemap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <unordered_set>

#include "Game.h"
#include "Kelb_Main.h"
#include "magicsystem/MagicManager.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/XmltoObject.h"
#include "StructDefines/stMapItem.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/minimap/stMinimapGenMap.h"

using starling::utils::HashMap;

// The tables are static and so outlive a single view; the constructor fills them, and lookups go
// through them whichever view is current.
std::shared_ptr<HashMap> gamemap::m_zsMap = std::make_shared<HashMap>();
std::shared_ptr<HashMap> gamemap::m_MapInfoHashMap = std::make_shared<HashMap>();
std::shared_ptr<HashMap> gamemap::m_MapIdAndNameHash = std::make_shared<HashMap>();

namespace {

// int() of a text: the number it reads as, truncated to 32 bits (0 for no number).
int32_t intOfText(std::string_view text) { return rt::toInt32(rt::stringToNumber(text)); }

// The one place the singleton lives: getme() fills it, ins() only reads it and reset() empties it.
std::shared_ptr<gamemap>& slot() {
    static std::shared_ptr<gamemap> s;
    return s;
}

}  // namespace

gamemap::gamemap() {
    InitMapInfo(starling::utils::AssetManager::getme()->getXml("mapinfo"));
    setScaleX(1.4);
    setScaleY(1.4);
    m_PreviewImage->setBlendMode("none");
    m_gameSprite->setBlendMode("none");
    for (const auto& layer : {m_MapAnimaSprite, m_SafeAniSprite, m_DeadCretatureLayer, m_CretatureLayer}) {
        layer->setTouchable(false);
        layer->setTouchGroup(false);
    }
    const auto& magic = magicsystem::MagicManager::getme();
    // The list order is the stacking order, back to front: the preview lies under the tiles, dead
    // creatures under ground items, living creatures above those, then names and blood, with the
    // magic manager on top. Moving an entry changes what covers what.
    for (const std::shared_ptr<starling::display::DisplayObject>& layer :
         std::initializer_list<std::shared_ptr<starling::display::DisplayObject>>{
             m_PreviewImage, m_gameSprite, m_MapAnimaSprite, m_SafeAniSprite, BaseCreatureShadow,
             m_DeadCretatureLayer, magic->g_GroundMagicSprite, magic->g_LayerMagicSprite,
             StructDefines::stMapItem::g_GroundItemSprite(), StructDefines::stMapItem::g_GroundItemNameSprite(),
             m_CretatureLayer, BaseCreatureName, BaseCreatureBlood, magic})
        addChild(layer);
    // The scale must already be set, because the stage size is divided by it. A stage 1120 wide
    // gives 1120 / 1.4 / 256 = 3.125, plus 2, cut to 5.
    m_nHorizontalCount = static_cast<int>(Kelb_Main::StageWidth / scaleX() / TITLE_WIDTH + 2);
    m_nVerticalCount = static_cast<int>(Kelb_Main::StageHeight / scaleY() / TITLE_HEIGHT + 1);
    if (auto* s = starling::core::Starling::current())
        s->addEventListener(starling::events::Event::CONTEXT3D_CREATE, rt::fn(this, &gamemap::onContextCreate));
    initZSMap();
    auto list = [](const char* section) {
        const auto text = starling::utils::BdfManager::getGlobalString(section, 0);
        return text ? rt::split(*text, "+") : std::vector<std::string>{};
    };
    m_pkModeMaps = list("pkmodel");
    m_shieldFun = list("shield");
}

// The slot is filled only once the constructor has returned. Code run by the constructor must
// therefore not call getme(), which would find the slot empty and start building another view;
// ins() gives null during that time.
std::shared_ptr<gamemap> gamemap::getme() {
    if (!slot()) slot() = std::make_shared<gamemap>();
    return slot();
}

std::shared_ptr<gamemap> gamemap::ins() { return slot(); }

void gamemap::dispose() {
    const auto& magic = magicsystem::MagicManager::getme();
    // The parent test leaves alone a layer that another view has already taken over. This has to
    // run before Sprite::dispose(), which disposes whatever children are still attached.
    for (starling::display::DisplayObject* layer : std::initializer_list<starling::display::DisplayObject*>{
             magic.get(), magic->g_GroundMagicSprite.get(), magic->g_LayerMagicSprite.get(),
             StructDefines::stMapItem::g_GroundItemSprite().get(),
             StructDefines::stMapItem::g_GroundItemNameSprite().get()})
        if (layer->parent() == this) removeChild(layer);
    Sprite::dispose();
}

// m_zsMap is not cleared here; the next constructor puts its pairs over the entries already there.
void gamemap::reset() {
    slot().reset();
    m_MapInfoHashMap->clear();
    m_MapIdAndNameHash->clear();
}

void gamemap::clearItemlist() {
    // The list has two levels, cells and then the items on each cell. Items are handed back before
    // the list is emptied, since afterwards nothing here could reach them, and the player
    // refreshes last so that it sees the empty list.
    for (const rt::Value& cell : m_ItemList->values()) {
        auto items = cell.instanceAs<starling::utils::HashMap>();
        if (!items) continue;
        for (const rt::Value& item : items->values())
            StructDefines::stMapItem::DisposeMapItem(item.instanceAs<StructDefines::stMapItem>());
    }
    m_ItemList->clear();
    if (const auto& mp = Game::_mainPlayer()) mp->RefreshMapItem();
}

void gamemap::ClearMapRoadPoint() {
    if (_APathList) _APathList->clear();
    _APathList.reset();
    if (m_MapGameRoad) m_MapGameRoad->mapgatelist.clear();
    m_nPathDestMap = m_nPathDestX = m_nPathDestY = -1;
    // The main player's walk goes with it: no far destination to search again, no next point.
    if (const auto& mp = Game::_mainPlayer()) {
        // The player's own fields use 0 for no destination, unlike the -1 used by the fields
        // above.
        mp->m_nDestMap = mp->m_nDestX = mp->m_nDestY = 0;
        mp->m_pNextPt.reset();
    }
    auto c = ui::control::instance();
    if (!c || !c->getAutoRoad()) return;
    // Automatic fighting or hunting goes on without the route: the indicator turns back from the
    // walk to the fight (the walk's indicator is up here, so the fight's cannot be as well).
    const auto& mp = Game::mainPlayer();
    if (mp->m_boAutoAttack() || mp->m_boAutoHoot()) {
        c->StartautoRoad(1, "", 0);
        return;
    }
    c->StopautoRoad();
}

// ---- the map table ----

void gamemap::InitMapInfo(const rt::Xml& xml) {
    if (xml.isNull()) return;
    const rt::Value maps = starling::utils::XmltoObject(xml).get("map");
    auto add = [](const rt::Value& row) {
        if (!row.isObject()) return;
        const rt::Value id = row.get("id");
        if (id.isNullish()) return;
        const rt::Value name = row.get("name");
        // A row without a name is still entered, with an empty text, so the name table gets an
        // entry for each id the row table gets.
        m_MapIdAndNameHash->put(id, rt::Value(name.isNullish() ? "" : name.toString()));
        m_MapInfoHashMap->put(id, row);
    };
    // Several rows arrive as an array and a single one as a plain object; with no rows at all,
    // add() ignores the value.
    if (maps.isArray()) {
        const auto& rows = *maps.asArray();
        for (uint32_t i = 0; i < rows.length(); ++i) add(rows.get(i));
    } else {
        add(maps);
    }
}

rt::Value gamemap::m_MapInfoHashMap_get(int32_t nid) { return m_MapInfoHashMap->get(nid); }

// ---- reincarnation maps ----

void gamemap::initZSMap() {
    const auto text = starling::utils::BdfManager::getGlobalString("reincarnation", 0);
    if (!text) return;
    for (const std::string& pair : rt::split(*text, "+")) {
        if (pair.empty()) continue;  // an empty text lists no map
        const std::vector<std::string> parts = rt::split(pair, "-");
        // "1001-5+1002" stores 5 for map 1001 and 0 for map 1002, which names no monster.
        m_zsMap->put(intOfText(parts[0]), parts.size() > 1 ? intOfText(parts[1]) : 0);
    }
}

bool gamemap::isZSMap(int32_t mapId, int32_t monsterId) const {
    const rt::Value v = m_zsMap->get(mapId);
    // Absence is tested before the number, so that an unlisted map answers false even for monster
    // id 0.
    return !v.isNullish() && v.toInt() == monsterId;
}

// ---- paths and routes ----

bool gamemap::findAPath(int32_t nSrcMap, int32_t nDstMap, int32_t nTargetX, int32_t nTargetY,
                        bool boWithoutGate, bool boCycle) {
    const auto& player = Game::mainPlayer();
    // The inner call for a route's first gate must keep the destination its outer call has just
    // recorded. A refusal further down does not touch the stored path, so after false m_APathList
    // still holds whatever it held before.
    if (!boCycle) m_nPathDestMap = m_nPathDestX = m_nPathDestY = -1;
    player->m_DestMovePoint.reset();

    if (nSrcMap == nDstMap) {
        if (!m_Mapdata) return false;
        const int x = player->m_nMapX, y = player->m_nMapY;
        // Both cells are looked up in the grid now loaded, whatever the map ids say, so a same-map
        // call is meaningful only for the current map.
        if (!m_Mapdata->contains(x, y) || !m_Mapdata->contains(nTargetX, nTargetY)) return false;
        map::ARoad road;
        std::optional<map::ARoad::Path> path = road.searchRoad(
            m_Mapdata->node(x, y), m_Mapdata->node(nTargetX, nTargetY), *m_Mapdata);
        // The search hands the path back with the target first; walking needs the player's cell
        // first.
        if (path) std::reverse(path->begin(), path->end());
        _APathList = std::move(path);
        if (!_APathList) {
            const auto minimap = ui::minimap::minimapDialog::instance();
            if (minimap && minimap->isVisible())
                minimap->setPlayerState(ui::minimap::minimapDialog::PLAYERSTART);
        }
        if (!boCycle) {
            m_nPathDestMap = nDstMap;
            m_nPathDestX = nTargetX;
            m_nPathDestY = nTargetY;
        }
        // True means that the search ran, not that it found a way: without a path the list is none
        // and the destination is recorded all the same.
        return true;
    }

    findMapGates(nSrcMap, nDstMap);
    if (!m_MapGameRoad || m_MapGameRoad->mapgatelist.empty()) return false;
    m_MapGameRoad->nDestMap = nDstMap;
    m_MapGameRoad->nDestX = nTargetX;
    m_MapGameRoad->nDestY = nTargetY;
    m_nPathDestMap = nDstMap;
    m_nPathDestX = nTargetX;
    m_nPathDestY = nTargetY;
    const std::shared_ptr<map::stMapGate> first = m_MapGameRoad->mapgatelist.front();
    // Passing the gate's source map twice forces the same-map branch, so the recursion goes one
    // level deep. For a route 1 to 2 to 3 the player walks to the first gate's cell on map 1 while
    // m_nPathDestMap stays 3.
    return findAPath(first->srcmapid, first->srcmapid, first->sx, first->sy, boWithoutGate, true);
}

void gamemap::findMapGates(int32_t nSrcMapid, int32_t nDestMapid) {
    if (m_MapGameRoad) {
        m_MapGameRoad->mapgatelist.clear();
        m_MapGameRoad.reset();
    }
    std::vector<map::stMapGateRoad::GateList> routes;
    findmapgateA(routes, nSrcMapid, nDestMapid);
    // Points into routes, which must not change until the winner has been moved out. Empty entries
    // are routes that never arrived and are passed over.
    map::stMapGateRoad::GateList* best = nullptr;
    for (auto& r : routes)
        if (!r.empty() && (!best || r.size() < best->size())) best = &r;
    if (!best) return;
    m_MapGameRoad = std::make_shared<map::stMapGateRoad>();
    m_MapGameRoad->mapgatelist = std::move(*best);
}

void gamemap::findmapgateA(std::vector<map::stMapGateRoad::GateList>& road, int32_t nSrcMapid,
                           int32_t nDestMapid) {
    using Gate = std::shared_ptr<map::stMapGate>;
    std::vector<Gate> gates;
    mydb_gamecfg::mapgate_map->eachValue([&](const rt::Value& v) {
        if (auto g = v.instanceAs<map::stMapGate>()) gates.push_back(std::move(g));
    });
    // A pair of maps (from, to) is used once any route holds a gate between them.
    auto pairOf = [](const Gate& g) {
        // The source id fills the upper 32 bits and the target id the lower: 3 to 5 gives 3 * 2^32
        // + 5 = 12884901893. Going through uint32_t keeps a negative target id from spreading its
        // sign over the upper half.
        return static_cast<uint64_t>(static_cast<uint32_t>(g->srcmapid)) << 32 |
               static_cast<uint32_t>(g->dstmapid);
    };
    std::unordered_set<uint64_t> used;
    for (const auto& r : road)
        for (const Gate& g : r) used.insert(pairOf(g));

    // One level per pass: every open route grows by one gate (the first gate that fits extends
    // it, each further one a copy of it), until no route can grow. Every gate added uses a pair
    // of maps no route used before, so the passes end.
    for (;;) {
        bool grew = false;
        // Routes added during this pass lie beyond the snapshot and wait for the next one, so no
        // route gains two gates in one pass. That keeps the search level by level.
        const size_t snapshot = road.size();
        if (snapshot == 0) {
            for (const Gate& g : gates) {
                // Of several gates joining the same two maps, only the first in the table is used.
                if (g->srcmapid != nSrcMapid || used.count(pairOf(g))) continue;
                road.push_back({g});
                used.insert(pairOf(g));
                grew = true;
            }
        }
        for (size_t i = 0; i < snapshot; ++i) {
            if (road[i].empty()) continue;
            // A copy of the pointer, because the route grows and the outer vector may reallocate
            // while the loop still compares against this gate.
            const Gate last = road[i].back();
            if (last->dstmapid == nDestMapid) continue;  // complete
            bool extended = false;
            for (const Gate& g : gates) {
                if (g->srcmapid != last->dstmapid) continue;
                const auto& r = road[i];
                const bool goesBack = std::any_of(r.begin(), r.end(), [&](const Gate& h) {
                    return h->srcmapid == g->dstmapid;
                });
                if (goesBack || used.count(pairOf(g))) continue;
                if (!extended) {
                    road[i].push_back(g);
                    extended = true;
                } else {
                    // The route already ends in the gate that extended it, so that one is left off
                    // the copy. From [A], gate B makes the route [A, B], and a further gate C then
                    // makes a new route [A, C].
                    map::stMapGateRoad::GateList copy(road[i].begin(), road[i].end() - 1);
                    copy.push_back(g);
                    road.push_back(std::move(copy));
                }
                used.insert(pairOf(g));
                grew = true;
            }
        }
        if (!grew) break;
    }
    for (auto& r : road)
        if (!r.empty() && r.back()->dstmapid != nDestMapid) r.clear();
}

void gamemap::refindPath() {
    try {
        const std::shared_ptr<map::stMapGateRoad> road = m_MapGameRoad;
        if (!road) return;
        auto& list = road->mapgatelist;
        std::shared_ptr<map::stMapGate> next;
        // Takes off the gates that lead to the map just reached. On a route 1 to 2 to 3, arriving
        // on map 2 discards the first gate and takes the second as next; arriving on map 3 finds
        // the list empty and leaves the final leg.
        while (!list.empty()) {
            std::shared_ptr<map::stMapGate> g = list.front();
            list.erase(list.begin());
            if (g && g->dstmapid != m_nMapID) {
                next = std::move(g);
                break;
            }
        }
        auto drop = [&] {
            road->mapgatelist.clear();
            if (m_MapGameRoad == road) m_MapGameRoad.reset();
        };
        if (next) {
            // A gate that does not stand on this map cannot be walked to from here.
            if (next->srcmapid != m_nMapID) return drop();
            // With boCycle false the recorded destination becomes this gate's cell; the real
            // target stays in the route for the last leg.
            findAPath(next->srcmapid, next->srcmapid, next->sx, next->sy, false, false);
            return;
        }
        // The final leg, only on the route's final map: a route emptied elsewhere ends here.
        if (road->nDestMap == m_nMapID)
            findAPath(m_nMapID, m_nMapID, road->nDestX, road->nDestY, false, false);
        // The last leg's path is kept apart from the route, so the route can go whether or not
        // that search succeeded.
        drop();
    } catch (const std::exception&) {
        // The route stays as far as it got.
    }
}

// ---- NPCs ----

void gamemap::testNpcPoint() {
    std::string& flynpc = ui::lua::LuaScript::flynpc;
    if (!MsgDefines::AvaterStageReadyEncoder::boisready || flynpc.empty()) return;
    const std::vector<std::string> fields = rt::split(flynpc, "`");
    if (fields.size() < 2) return;
    const auto npc =
        mydb_gamecfg::mydb_npcgen_tbl_map_byid->get(intOfText(fields[1])).instanceAs<map::stNpcGen>();
    if (!npc) return;
    const auto& player = Game::mainPlayer();
    if (npc->mapid != m_nMapID || npc->mapx != player->m_nMapX || npc->mapy != player->m_nMapY)
        return;
    if (!m_Mapdata) return;
    // For an NPC at (10, 20) this tries (11, 21) and then (10, 21).
    for (const auto& [x, y] : {std::pair{npc->mapx + 1, npc->mapy + 1},
                               std::pair{npc->mapx, npc->mapy + 1}}) {
        const map::stARoadPoint* cell = m_Mapdata->node(x, y);
        if (!cell || cell->go != 0) continue;
        player->m_boLock = false;
        player->walkto(x, y, false);
        // Cleared only once a walk has been ordered; if both cells are blocked the text stays, and
        // a later call tries again.
        flynpc.clear();
        return;
    }
}

void gamemap::loadNPCblockpoint() {
    if (!m_Mapdata) return;
    try {
        const auto marks = mydb_gamecfg::mydb_minmapGen_tbl_map->get(m_nMapID)
                               .instanceAs<ui::minimap::stMinimapGenMap>();
        if (!marks) return;
        for (const auto& mark : marks->m_Npcs) {
            if (!mark) continue;
            map::stARoadPoint* cell = m_Mapdata->node(mark->mapx, mark->mapy);
            // This changes the loaded grid itself, so a newly loaded grid needs the call again.
            // Marks outside the grid have no node and are skipped.
            if (cell && cell->go != 1) cell->go = 1;
        }
    } catch (const std::exception&) {
    }
}

// ---- block regions ----

bool gamemap::isBlockpoint(const rt::Value& vertexList, const std::optional<starling::geom::Point>& p,
                           double px, double py) {
    if (vertexList.isNullish()) return false;
    starling::geom::Point q;
    if (p) {
        q = *p;
    } else {
        if (std::isnan(px) || std::isnan(py)) return false;
        q = {px, py};
    }
    // Looks at px and py only. When p is given and they keep their NaN defaults, both comparisons
    // are false and the test goes on.
    if (px < 0 || py < 0) return false;
    if (!vertexList.isArray()) return false;
    const rt::Array& v = *vertexList.asArray();
    const uint32_t n = v.length();
    int crossings = 0;
    for (uint32_t i = 1; i <= n; ++i) {
        // The modulo closes the outline: with four vertices the last round pairs vertex 3 with
        // vertex 0.
        const rt::Value a = v.get(i - 1), b = v.get(i % n);
        if (a.isNullish() || b.isNullish()) continue;
        const double ax = a.get("x").toNumber(), ay = a.get("y").toNumber();
        const double bx = b.get("x").toNumber(), by = b.get("y").toNumber();
        // The lower y bound is excluded and the upper included, so a corner where two edges meet
        // on the way up or down counts once. Level edges are left out, which also keeps the
        // division below from dividing by zero.
        if (!(q.y > std::min(ay, by) && q.y <= std::max(ay, by) && q.x <= std::max(ax, bx) &&
              ay != by))
            continue;
        // The crossing is cut to a whole number before comparing, so an edge met at x = 2.5 counts
        // for a point at 2 but not at 2.3. In a square from (0, 0) to (10, 10) the point (5, 5)
        // crosses only the right edge and is inside; (0, 5) crosses both sides and is outside.
        if (ax == bx || q.x <= rt::toInt32(ax + (q.y - ay) * (bx - ax) / (by - ay))) ++crossings;
    }
    return crossings % 2 == 1;
}
