// The map view: the one display container that shows the current map. This part holds the
// current map's grid and path finding: the walking path on the current map, routes of map gates
// to other maps, the map table, the reincarnation maps, the landing next to an NPC and the
// block-region test. The layers, tiles and camera join with the map view's drawing.
//
// Path requests (touch walking, auto-play, the server's walking commands, the minimap) go to
// findAPath, which leaves the path for the main player in m_APathList.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "map/ARoad.h"
#include "map/stMapData.h"
#include "map/stMapGate.h"
#include "map/stMapGateRoad.h"
#include "rt/Value.h"
#include "rt/Xml.h"
#include "starling/display/Sprite.h"
#include "starling/geom/Point.h"
#include "starling/utils/HashMap.h"

class gamemap : public starling::display::Sprite {
public:
    static constexpr int TITLE_WIDTH = 256;
    static constexpr int TITLE_HEIGHT = 256;
    static constexpr int CELL_WITDH = 56;
    static constexpr int CELL_HEIGHT = 40;

    // Reincarnation maps: map id to the id of that map's reincarnation monster.
    static std::shared_ptr<starling::utils::HashMap> m_zsMap;
    // The map table "mapinfo": file id (text) to the map's row (attributes as text members).
    static std::shared_ptr<starling::utils::HashMap> m_MapInfoHashMap;
    // Map names by id.
    static std::shared_ptr<starling::utils::HashMap> m_MapIdAndNameHash;

    // Reads the map table from the asset "mapinfo" and the reincarnation maps from the text
    // table.
    gamemap();
    // The singleton, made on first use.
    static std::shared_ptr<gamemap> getme();
    // The singleton once made, else none.
    static std::shared_ptr<gamemap> ins();

    // ---- the view ----
    // The per-frame work of the map: the view around the main player, spell effects and the
    // creatures. Tiles, camera and creature drawing join with the map view's drawing.
    void update() {}
    // Set to redraw (everything) on the next update.
    bool m_boNeedToDraw = true;
    bool m_boRedrawAll = false;
    // The flag word of a cell of the current map (of mapdata when given): bit 0 walkable, bit 3
    // safe zone, bit 4 drawn at half opacity; 1 outside the grid or without a grid.
    int getmapcell(int nTargetX, int nTargetY, const std::shared_ptr<map::stMapData>& mapdata = nullptr) const;

    // ---- ground items ----
    // Cell key "<column>_<row>" -> (item id text -> the StructDefines::stMapItem on that cell).
    const std::shared_ptr<starling::utils::HashMap> m_ItemList = std::make_shared<starling::utils::HashMap>();
    // Returns every registered item to the ground-item pool, empties m_ItemList and lets the main
    // player refresh its ground-item bookkeeping.
    void clearItemlist();

    // ---- the map table ----
    // Fills the two tables from the rows `map` of the document (one row or many); a row without
    // `id` is skipped. A null document changes nothing.
    static void InitMapInfo(const rt::Xml& xml);
    // The row of a file id, or null.
    static rt::Value m_MapInfoHashMap_get(int32_t nid);

    // ---- reincarnation maps ----
    // Reads the global text ("reincarnation", 0): pairs "<map>-<monster>" joined by "+".
    void initZSMap();
    bool isZSMap(int32_t mapId, int32_t monsterId) const;

    // ---- the current map ----
    int32_t m_nMapID = 0;
    int32_t m_nMapFileID = 0;
    std::shared_ptr<map::stMapData> m_Mapdata;

    // ---- paths and routes ----
    // The path to walk on the current map, the player's cell first; none when the last search
    // found none.
    const std::optional<map::ARoad::Path>& m_APathList() const { return _APathList; }
    void setAPathList(std::optional<map::ARoad::Path> path) { _APathList = std::move(path); }
    // Destination of the current walk (map and cell), -1 when none.
    int32_t m_nPathDestMap = -1;
    int32_t m_nPathDestX = -1;
    int32_t m_nPathDestY = -1;
    // The route being followed across maps.
    std::shared_ptr<map::stMapGateRoad> m_MapGameRoad;

    // Walks the main player from its cell to (nTargetX, nTargetY) of map nDstMap; nSrcMap is the
    // map it stands on. On the same map: an A* search on the current grid, whose result (none
    // when there is no path) goes to m_APathList in walking order. On another map: the route of
    // gates with the fewest gates, and a walk to its first gate. False when refused: no grid,
    // the player's or the target cell outside it, no route of gates. boCycle is for the walk to
    // a route's first gate: it keeps the destination of the outer call. boWithoutGate is passed
    // on and has no other effect.
    bool findAPath(int32_t nSrcMap, int32_t nDstMap, int32_t nTargetX, int32_t nTargetY,
                   bool boWithoutGate = false, bool boCycle = false);
    // Replaces m_MapGameRoad by the route with the fewest gates from one map to another (the
    // first found on ties), or by none.
    void findMapGates(int32_t nSrcMapid, int32_t nDestMapid);
    // The breadth-first gate search: every complete route from src to dst that uses each pair
    // of maps once, incomplete routes left empty. The gate table is walked in its order.
    static void findmapgateA(std::vector<map::stMapGateRoad::GateList>& road, int32_t nSrcMapid,
                             int32_t nDestMapid);
    // Drops the current route (path, gate route and destination); when the main screen's
    // automatic travel is on and the player does not fight automatically, it stops.
    void ClearMapRoadPoint();
    // Goes on along the route after arriving on a map: to the next gate, or on the route's final
    // map to its target, after which the route is dropped. On any other map the route is
    // dropped. Errors end it silently.
    void refindPath();

    // ---- NPCs ----
    // After a teleport to an NPC (LuaScript::flynpc) that left the player on the NPC's cell:
    // walks to the cell below and right of it, or else the one below, when passable.
    void testNpcPoint();
    // Marks the cells of the current map's NPC marks blocked.
    void loadNPCblockpoint();

    // ---- sound ----
    // (Re)starts the current map's background music, repeating. The music joins with the map's
    // sound; for now each start is counted (bgSoundStarts).
    void playBgSound() { ++bgSoundStarts_; }
    int bgSoundStarts() const { return bgSoundStarts_; }

    // ---- block regions ----
    // Whether a point lies inside a polygon (even-odd rule, a ray toward +x): vertexList is an
    // array of objects with x and y; p the point, else (px, py).
    static bool isBlockpoint(const rt::Value& vertexList,
                             const std::optional<starling::geom::Point>& p = std::nullopt,
                             double px = std::numeric_limits<double>::quiet_NaN(),
                             double py = std::numeric_limits<double>::quiet_NaN());

private:
    std::optional<map::ARoad::Path> _APathList;
    int bgSoundStarts_ = 0;
};
