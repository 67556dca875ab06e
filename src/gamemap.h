// The map view: the one display container that shows the current map, scaled by 1.4. It stacks
// the layers of the world, keeps the main player in the middle of the stage by moving itself,
// draws the 256-pixel tiles the stage needs from pooled textures, keeps creatures on rows by
// their cell row, carries gate animations and safe-point markers, and answers the cell
// questions: flags, walkability, safe zones, the cell under a stage point. It also holds the
// current map's grid and path finding: the walking path on the current map, routes of map gates
// to other maps, the map table, the reincarnation maps, the landing next to an NPC and the
// block-region test.
//
// Path requests (touch walking, auto-play, the server's walking commands, the minimap) go to
// findAPath, which leaves the path for the main player in m_APathList.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "MsgDefines/AvatarMsgs/InitGameStageDecoder.h"
#include "map/ARoad.h"
#include "map/MapPackage.h"
#include "map/gamemapimage.h"
#include "map/mapAnimatStruct.h"
#include "map/safepointStruct.h"
#include "map/stMapData.h"
#include "map/stMapGate.h"
#include "map/stMapGateRoad.h"
#include "rt/ByteArray.h"
#include "rt/Event.h"
#include "rt/Value.h"
#include "rt/Xml.h"
#include "starling/display/Sprite.h"
#include "starling/geom/Point.h"
#include "starling/textures/Texture.h"
#include "starling/utils/HashMap.h"
#include "starling/utils/NamedStore.h"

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
    // Forgets the singleton, as a new process would: the next getme() makes a fresh one that
    // reads the tables again. Holders of the old one keep it.
    static void reset();
    // The effect layers and the ground item layers belong to the run, not to one view: they
    // leave the view before it is disposed and stay usable for the next one.
    void dispose() override;

    // ---- the view ----
    // The tile layer, the layers of the world above it (see the constructor) and the whole-map
    // preview under the tiles.
    const std::shared_ptr<starling::display::Image> m_PreviewImage = std::make_shared<starling::display::Image>();
    const std::shared_ptr<starling::display::Sprite> m_gameSprite = std::make_shared<starling::display::Sprite>();
    const std::shared_ptr<starling::display::Sprite> m_MapAnimaSprite = std::make_shared<starling::display::Sprite>();
    const std::shared_ptr<starling::display::Sprite> m_SafeAniSprite = std::make_shared<starling::display::Sprite>();
    const std::shared_ptr<starling::display::Sprite> BaseCreatureShadow = std::make_shared<starling::display::Sprite>();
    const std::shared_ptr<starling::display::Sprite> m_DeadCretatureLayer = std::make_shared<starling::display::Sprite>();
    const std::shared_ptr<starling::display::Sprite> m_CretatureLayer = std::make_shared<starling::display::Sprite>();
    const std::shared_ptr<starling::display::Sprite> BaseCreatureName = std::make_shared<starling::display::Sprite>();
    const std::shared_ptr<starling::display::Sprite> BaseCreatureBlood = std::make_shared<starling::display::Sprite>();

    // The per-frame driver: the main player, the camera, spell effects and creatures (an update
    // phase, skipped on frames without Starling's boFreeDraw once 20 creatures are known), then
    // drawing: the tiles while the frame has time, then at least three creatures. With a
    // full-screen dialog up, updates run at most every 100 ms and draws every 500 ms.
    void update();
    // The camera and the tile window around the main player's cell.
    void UpdateMap(uint32_t time);
    // The tiles: releases those that left the window (their textures to the pool), starts and
    // stops the gate animations, and loads the window's missing tiles now while the frame has
    // time (all of them with force), else deferred, one or more a frame in column order.
    void draw(bool force = false);

    // Set to redraw (everything) on the next draw.
    bool m_boNeedToDraw = true;
    bool m_boRedrawAll = true;
    // A grid is loaded and the map may be drawn.
    bool boIsReadyToDraw = false;
    // The map's size in stage pixels and its last tile column and row.
    int m_nMaxWidth = 15000;
    int m_nMaxHeight = 9400;
    int m_nMaxTitleX = 90;
    int m_nMaxTitleY = 128;
    // The tile window's width and height in tiles, less one.
    int m_nHorizontalCount = 5;
    int m_nVerticalCount = 4;
    // The main player's offset and cell, copied by the camera.
    double m_nOffsetX = 0;
    double m_nOffsetY = 0;
    int m_nMapX() const { return m_nX; }
    int m_nMapY() const { return m_nY; }
    // The camera holder's target.
    double cameraX() const { return cameraX_; }
    double cameraY() const { return cameraY_; }
    // The tile window: first and last tile column and row, inclusive.
    int RepairLeft = 0;
    int RepairTop = 0;
    int RepairRight = 0;
    int RepairBottom = 0;
    int nLastLeft = 0;
    int nLastTop = 0;
    // The tiles of the current window.
    std::vector<std::shared_ptr<map::gamemapimage>> m_ActiveMapArray;
    // Every tile image made for the current map, by "<x>_<y>" of its pixel position.
    std::unordered_map<std::string, std::shared_ptr<map::gamemapimage>> m_drawmapbmphashmap;
    // Deferred tile loads, by the tile's file, in the order they were asked for.
    struct AsyncLoad {
        std::string mapfile;
        int x = 0;
        int y = 0;
    };
    starling::utils::NamedStore<AsyncLoad> m_AsyncLoad;
    // The pools of tile textures and of tile file buffers, and the tile variant of the pooled
    // textures (true: files that start with 0xFF).
    std::vector<std::shared_ptr<starling::textures::Texture>> mTextures;
    std::vector<std::shared_ptr<rt::ByteArray>> mTextureBytes;
    bool mNewMapAtfVersion = true;
    // The creatures still to be drawn in the current drawing pass, when it did not end in the
    // frame that started it.
    std::vector<std::shared_ptr<creatures::BaseCreature>> mProcessPlayerArray;
    std::vector<std::shared_ptr<creatures::BaseCreature>> mProcessCreatureArray;
    // A drawing pass started in this frame: the registry's list as it was at the start, drawn
    // but for one creature (the main player).
    struct FreshPass {
        std::shared_ptr<const std::vector<std::shared_ptr<creatures::BaseCreature>>> list;
        const creatures::BaseCreature* except = nullptr;
        // Appends the creatures from index `from` on (but the excepted one) to `to`, and lets go
        // of the list.
        void keepRest(size_t from, std::vector<std::shared_ptr<creatures::BaseCreature>>& to);
    };
    int mLastUpdateTime = 0;
    int mLastDrawTime = 0;

    // The tile name "map_<file id>_nyx_<row>_<column>" and its file under the application
    // storage folder.
    static std::string tileName(int32_t fileId, int row, int column);
    static std::string tileFile(int32_t fileId, const std::string& name);
    // Reads a tile file into a texture: a pooled one (uploaded asynchronously) or a new one. A
    // file starting with 0xFF holds the container from offset 1. With checkVariant a file of
    // the other variant than the pool's empties the pool first. Null for a missing file; errors
    // of the container or the upload are caught, logged under "error" (with marker) and "atf",
    // and give null.
    std::shared_ptr<starling::textures::Texture> loadTileTexture(const std::string& fullMapFileName,
                                                                 bool checkVariant, const char* marker);
    // The restore of a tile texture after a context loss: re-reads its file into a pooled buffer
    // and uploads it again.
    void onMapTextureRestore(const std::shared_ptr<starling::textures::Texture>& texture);
    // The graphics context came back: redraw everything.
    void onContextCreate(rt::Event& e);
    // A redraw without reloading tiles.
    void invalided() { m_boNeedToDraw = true; }

    // ---- coordinates and cells ----
    // The cell under a stage point.
    starling::geom::Point GetPosMouseToTile(int x, int y) const;
    // The pixel value of a cell relative to the main player's drawing position.
    starling::geom::Point GetPosTileToPixel(int x, int y) const;
    // The flag word of a cell of the current map (of mapdata when given): bit 0 walkable, bit 3
    // safe zone, bit 4 drawn at half opacity; 1 outside the grid or without a grid.
    int getmapcell(int nTargetX, int nTargetY, const std::shared_ptr<map::stMapData>& mapdata = nullptr) const;
    // The node of a cell, or null outside the grid.
    map::stARoadPoint* getmapcellinfo(int x, int y, const std::shared_ptr<map::stMapData>& mapdata = nullptr) const;
    bool checkcanwalkxy(int x, int y, const std::shared_ptr<map::stMapData>& mapdata = nullptr) const {
        return (getmapcell(x, y, mapdata) & 1) != 0;
    }
    // A safe zone by the cell's bit 3; on a map of the world-map table every cell is one, and on
    // a cross-server map (crosspeople 1) only monsters, pets and summons, or a player whose own
    // cell lies in the map's block region.
    bool checksafezonexy(int x, int y, const std::shared_ptr<map::stMapData>& mapdata = nullptr,
                         const creatures::BaseCreature* creature = nullptr) const;
    // The cell of the current grid exists and is passable; false outside the grid.
    bool selectmapdatapoint(int x, int y) const;

    // ---- creature rows and display options ----
    // Puts a creature on the row of its cell row: living creatures on rows sorted by row, dead
    // ones on rows of their own under the spell effects; a row of 18 or more thins the creatures
    // piling up on the new one's cell column (the oldest goes once 4, or 3 dead, are there).
    void AddDrawCreature(const std::shared_ptr<creatures::BaseCreature>& c);
    void RemoveDrawCreature(const std::shared_ptr<creatures::BaseCreature>& c);
    void ClearDrawCreature();
    static int sortFunction(const starling::display::DisplayObject& a, const starling::display::DisplayObject& b);
    // Row sprites by cell row.
    std::unordered_map<int, std::shared_ptr<starling::display::Sprite>> m_YDeepMap;
    std::unordered_map<int, std::shared_ptr<starling::display::Sprite>> m_YDeathDeepMap;
    // The four display options; a change refreshes the players' name plates or head-top images.
    bool HidePlayerName() const { return _HidePlayerName; }
    bool hidePlayerGuild() const { return m_bHidePlayerGuild; }
    bool hidePlayerExploit() const { return m_bHidePlayerExploit; }
    bool hidePlayerHeadTop() const { return m_bHidePlayerHeadTop; }
    void setHidePlayerName(bool v);
    void setHidePlayerGuild(bool v);
    void setHidePlayerExploit(bool v);
    void setHidePlayerHeadTop(bool v);
    // On a map listed in m_shieldFun: shows the text ("system", 266) as a tip and answers true.
    bool checkShield();
    std::vector<std::string> m_pkModeMaps;
    std::vector<std::string> m_shieldFun;

    // ---- the map change ----
    // A change is running; stage messages for other maps wait in changemapservarArr meanwhile.
    static inline bool boIsChangeMap = false;
    // The most players the map shows (the server's "mapplaynum").
    static inline int m_nAllpeopleNum = 100;
    static std::vector<std::shared_ptr<MsgDefines::AvatarMsgs::InitGameStageDecoder>>& changemapservarArr();
    // Changes to the map of a stage message: clears the old map, puts the main player on the new
    // one, makes its package current (map::MapPackage) and returns; the minimap, the grid, the
    // first draw and the game state follow from the package step and timers (400 ms after the
    // draw the per-map rules, 200 ms after it the game state, or the next queued change). A
    // reconnect that lands on the shown map only puts the player back and enters the game.
    void ChangeMap(const std::shared_ptr<MsgDefines::AvatarMsgs::InitGameStageDecoder>& mapinfo);
    // Loads the new map's minimap picture and goes on with loadmapconfig.
    void loadMinimap();
    // Reads the unpacked data file into the grid and draws the map; a data file the grid reader
    // refuses fails the package step instead.
    void loadmapconfig();
    // The per-map rules after a change: the main screen's portrait, map alert, map interface,
    // button 33, PK-mode lock, task tracker and field-boss count-down, the landing next to an
    // NPC, the server's PK status and achievements, and the quest the player was following.
    void mapchangefinish();
    // The map id of the last "findpoint" link among the "event:" links of a quest text (the
    // link's second back-quote field), 0 without one.
    static int32_t questLinkMap(const std::string& links);
    // The package step of the running change, or none.
    const std::shared_ptr<map::MapPackage>& mapPackage() const { return mapPackage_; }
    // The hidden-hero kind of the current map: 2 on the maps of hideheroMap, 1 on 1001 and 3052.
    int ishideheroMap = 0;
    std::vector<int> hideheroMap{1000, 1002, 1003, 1006, 3031, 3050, 3051, 1202};
    std::string m_szMapName;

    // ---- decorations and leaving ----
    std::vector<std::shared_ptr<map::mapAnimatStruct>> m_MarAnimaArr;
    std::vector<std::shared_ptr<map::safepointStruct>> m_SafeAniArr;
    // Asks the server for the warehouse contents, once per run.
    void sendwarehouse();
    bool _isware = true;
    // Clears the target and closes every visible dialog but the main screen (the chat window is
    // hidden, not closed).
    void clearUIvisible();
    void setBgSound(bool on, double volume);
    // Empties the map view when the game is left: a change under way (its package step, queued
    // stages and the timers that would enter the game state), map, grid, tiles, deferred loads,
    // creatures, the main player, gate animations, markers and the character atlases; tile
    // textures go to the pool and the tile images are disposed.
    void Exit();

    // ---- the treasure box ----
    // The map's one carried treasure box: the carrier's temporary id, the count, the seconds
    // left when the record came, and the clock (ms) at its arrival, from which the carrier's
    // count-down runs.
    struct TreasureBox {
        std::string dwid;
        uint32_t dwcount = 0;
        uint32_t time = 0;
        int arrival = 0;
    };
    std::optional<TreasureBox> m_tmpItm;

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
    // The path to change in place (the auto-play takes points off its front); call only while
    // m_APathList has one.
    map::ARoad::Path& mutableAPathList() { return *_APathList; }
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
    // Drops the current route (path, gate route and destination) and ends the main player's
    // walk along it (its far destination and next point); when the main screen's automatic
    // travel is on and the player does not fight automatically, it stops.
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
    // Plays the current map's music (the map table's "music") as the background sound, unless the
    // player's settings switch music off; nothing without a map table row or music. Every call
    // is counted (bgSoundStarts) and the music last played kept (bgMusic).
    void playBgSound();
    int bgSoundStarts() const { return bgSoundStarts_; }
    const std::string& bgMusic() const { return bgMusic_; }

    // ---- block regions ----
    // Whether a point lies inside a polygon (even-odd rule, a ray toward +x): vertexList is an
    // array of objects with x and y; p the point, else (px, py).
    static bool isBlockpoint(const rt::Value& vertexList,
                             const std::optional<starling::geom::Point>& p = std::nullopt,
                             double px = std::numeric_limits<double>::quiet_NaN(),
                             double py = std::numeric_limits<double>::quiet_NaN());

private:
    void onMapReady();
    // Cancels the game state and the per-map rules still due after the last draw of a change.
    void cancelChangeTimers();
    // The role report to the channel service and the analytics on entering a map.
    static void reportRole(MsgDefines::AvatarMsgs::InitGameStageDecoder& mapinfo,
                           const creatures::MainPlayer& mp);
    void onMinimapProgress(double r);
    void setDisplayOption(bool& field, bool v, bool headTop);
    bool timeLeft() const;
    // Releases the tile images of the current map: textures to the pool, images disposed.
    void releaseTiles();
    // A tile file buffer from the pool, or a new one.
    std::shared_ptr<rt::ByteArray> takeTileBuffer();
    // Takes the map's animations and safe-zone marks off their layers and stops them.
    void clearMapAnimations();
    // Drops the packed-texture cache and the atlases of wings, weapons, bodies, monsters, spell
    // effects and NPCs.
    void releaseCharacterAtlases();

    std::optional<map::ARoad::Path> _APathList;
    std::shared_ptr<map::MapPackage> mapPackage_;
    // The timeouts of onMapReady and mapchangefinish after a change's draw, 0 when none is due.
    uint32_t readyTimer_ = 0;
    uint32_t finishTimer_ = 0;
    int m_nX = 0;
    int m_nY = 0;
    double cameraX_ = 0;
    double cameraY_ = 0;
    bool m_bHidePlayerGuild = false;
    bool m_bHidePlayerExploit = false;
    bool m_bHidePlayerHeadTop = false;
    bool _HidePlayerName = false;
    int bgSoundStarts_ = 0;
    std::string bgMusic_;
};
