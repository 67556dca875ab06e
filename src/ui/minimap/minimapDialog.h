// The minimap window, built from the layout "minimapnew". Its first tab shows the picture of the
// current map with the player's marker, the NPC and boss marks with their names, the gates with
// their names, the dots of the path being walked and, where the server sends them, other players'
// positions; touching the picture walks the player there. Its second tab is the world map: one
// button per map, each running the command the global text ("minimap", 0) stores for its map.
//
// Cells map to picture pixels through the map's size in map pixels (pwidth and pheight of its
// map table row; 56 × 40 map pixels a cell) and the picture's 720 × 450. A row without a positive
// size shows no marks and walks nowhere.
//
// The marker's state: PLAYERNOM standing, PLAYERRUN walking a path, PLAYEROVER arrived,
// PLAYERSTART no path found. Walking (PLAYERRUN) starts the HUD's automatic travel display and
// marks the walk as started from the minimap; any other state stops that display. The marker
// animates every 500 ms through "<prefix><frame>_1" (frames 1 and 2).
//
// The split maps 3057 to 3064 share the picture of 3057; the global text ("jlsd_str", 4) gives
// each map's origin in it, and touches there only show ("jlsd_str", 2).
//
// Server replies (OnScriptMsg): "1+1" starts the 3000 ms refresh of other players' positions
// ("KuaFuBoss_allmembersXY"); "2+<kind>-<x>-<y>+..." redraws those marks (kind "1" the first
// look, others the second).
//
// Controls: tab 1 (page 0 the current map, page 1 the world map), panel 6 (the picture's holder),
// panels 7 to 25 (world-map buttons, each with the background "map_btn<map id>"), button 4
// (close), button 31 (random teleport scroll), label 27 (map name), label 29 (coordinates),
// edits 22 and 23 (typed coordinates, for a layout that has them).
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/geom/Point.h"
#include "starling/text/TextField.h"
#include "starling/utils/HashMap.h"
#include "starling/utils/PictureLoad.h"

namespace starling::core {
class StageTimerData;
}

namespace ui::minimap {

class minimapDialog : public component::SingletonDialog<minimapDialog> {
public:
    // The minimap shows the map it was opened on.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    static constexpr int PLAYERNOM = 1;
    static constexpr int PLAYERRUN = 2;
    static constexpr int PLAYEROVER = 3;
    static constexpr int PLAYERSTART = 4;
    static constexpr int MAPWIDTH = 720;
    static constexpr int MAPHEIGH = 450;
    static constexpr int kAnimationMs = 500;
    static constexpr int kRefreshMs = 3000;
    static constexpr int kScrollBaseId = 42;
    static constexpr int kFirstSplitMap = 3057;
    static constexpr int kFirstMapButton = 7;
    static constexpr int kLastMapButton = 25;

    // Set while a walk started from the minimap runs with the HUD's automatic travel.
    static inline bool m_bGotofly = false;
    // The command text that repeats the last minimap walk target.
    static inline std::string m_flystr;

    minimapDialog();

    void LoadokInit() override;
    // After the base: a shown window draws the current map (oneOpenMap).
    void setVisible(bool value) override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    void dispose() override;

    // Draws the current map, remembers it as the shown one and shows the player's cell.
    void oneOpenMap();
    // Shows the text in the coordinates label.
    void setXYnow(const std::string& text);
    // Draws map id (0: the current map): picture, name, size, marks and gates.
    void setMinimap(int id);
    void DrawNpcs(int nID);
    void createmapgate(int mapid);
    // Places the player marker centred on the picture point (x, y) and starts its animation.
    void createplayer(double x, double y);

    // The path drawn over the picture: drawClear empties it, drawPalyer places the player,
    // drawPalyerline adds one dot at a cell of a path of pathLength cells.
    void drawClear();
    void drawPalyer();
    void drawPalyerline(const starling::geom::Point& cell, size_t pathLength);

    int m_nPlayState() const { return _nPlayState; }
    void set_m_nPlayState(int v);
    void setPlayerState(int n) { set_m_nPlayState(n); }

    // Repeats the last minimap walk target and ends the minimap walk.
    static void flytoshoes();

    // Typed coordinates: walks to the cell of edits 22 and 23; the edits' change handlers put
    // "0" in place of a text that is not all decimal digits.
    void _ongotoBtn();
    void onchange1();
    void onchange2();

    // The picture of that name on the image: at once when loaded, else from path + name + ".jpg"
    // (PictureLoad: one arriving after the window went is released).
    void loadJpgOp(const std::shared_ptr<starling::display::Image>& image, const std::string& name,
                   const std::string& path = "assets/icon/picture/");
    // Removes and disposes every picture this window loaded.
    void removeAllJpgOps();
    void startTime();
    void stopTime();

    // ---- what the window shows (read by the game and by tests) ----
    std::shared_ptr<starling::display::Image> m_cminiImage;
    std::shared_ptr<starling::display::Sprite> m_cDrawNPCPanel;
    std::shared_ptr<starling::display::Sprite> m_cPKPlayerPanel;
    std::shared_ptr<starling::display::Sprite> m_cDrawPointPanel;
    std::shared_ptr<starling::display::Sprite> m_cDrawPanel;
    std::shared_ptr<starling::display::Image> m_cPlayerImg;
    int m_nShowMapid = 0;
    int minimapID = 0;
    int mapgenid = 0;
    int mapgenidNo = 0;
    int m_nMapWidth = 0;
    int m_nMapHeight = 0;
    int m_nPlayIndex = 1;
    int nSTANDCount = 0;
    int state = 0;
    bool isfreshingPoints = false;
    // World map: map id -> its button panel, map id -> its command text.
    std::shared_ptr<starling::utils::HashMap> m_chmPanel = std::make_shared<starling::utils::HashMap>();
    std::shared_ptr<starling::utils::HashMap> m_cFlyhashmap = std::make_shared<starling::utils::HashMap>();
    std::vector<int> jlsd_mapidarr;
    // Split map id -> its origin in the shared picture.
    std::map<int, starling::geom::Point> jlsd_mapsplitData;
    std::vector<std::shared_ptr<starling::text::TextField>> npcNamePool;
    std::vector<std::shared_ptr<starling::display::Image>> npcImagePool;
    std::vector<std::shared_ptr<starling::display::Image>> playerImagePool;
    std::vector<std::shared_ptr<starling::display::Image>> playerpointPool_f;
    std::vector<std::shared_ptr<starling::display::Image>> playerpointPool_e;
    // The pictures loadJpgOp brought, each under its own name.
    starling::utils::PictureLoad::Shown<std::string> m_loadedOps;

protected:
    void onCheckImage(const std::shared_ptr<starling::core::StageTimerData>& event) override;

private:
    void initCurrentMap();
    void initWorldMap();
    bool hasScale() const { return m_nMapWidth > 0 && m_nMapHeight > 0; }
    // A cell's top-left corner and its centre on the picture.
    starling::geom::Point cellCorner(double cx, double cy) const;
    starling::geom::Point cellCentre(double cx, double cy) const;
    bool isSplitMap(int id) const;
    std::shared_ptr<starling::text::TextField> createnpcName(const std::string& name, uint32_t color);
    std::shared_ptr<starling::display::Image> createnpc(double x, double y, const std::string& url);
    std::shared_ptr<starling::display::Image> pooledImage(std::vector<std::shared_ptr<starling::display::Image>>& pool,
                                                          const std::string& texture);
    void walkTo(int cx, int cy, bool remember);
    void rec_PP();
    void DrawPlayers(int etype, double x, double y);
    void setDrawPanel();
    void digitsOnly(int editId);

    void __onTouch(rt::Event& e);
    void __onPlayTime(const std::shared_ptr<starling::core::StageTimerData>& e);
    void __onfreshminimapPoints(const std::shared_ptr<starling::core::StageTimerData>& e);
    void onTabComponentCreated(rt::Event& e);
    void onTabBtn(rt::Event& e);
    void __onClick(rt::Event& e);
    void __Randommap(rt::Event& e);
    void onClosebtn(rt::Event& e);

    int _nPlayState = PLAYERNOM;
    bool worldMapInited_ = false;
};

}  // namespace ui::minimap
