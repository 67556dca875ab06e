// The boss challenge window (layout "ui_bossChallengedialog"): the world bosses, live and timed,
// and the private bosses with the chosen boss's figure, level and drops, the places a world
// boss spawns at, and three shop goods. Its rows are bossChallengeCell (bosses), bossgotocell
// (places) and bossChallengeBuyitemcell (goods). The boss lists and attempts are the server's
// answers on the route "bossChallengeDialog`<n>": 3 the world bosses ("<monster>=<count-down>=
// <map>" each), 2 a private boss's attempts ("<flag>+<used>+<total>+<cost>").
//
// Tab 9, the boss points: the chain of points of clientdb_boss_score_tbl in pages of 12 (the
// row's `type` is its page, `uilocal` its cell's place, `zhan`/`fa`/`dao` the properties reached
// for each job), the next point lit with the points owned, and the exchange from level 101.
// Replies 4 "<level>+<need>+<has>+<chain length>" (5 the same after a point was lit: effect and
// sound), 6 the five exchange values, 7 after an exchange (asks again for 6 and 4).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "rt/Value.h"

namespace component {
class K3Animation;
class K3Component;
class K3Panel;
}  // namespace component

namespace ui::bossChallenge {

class bossChallengeCell;

class bossChallengeDialog : public component::SingletonDialog<bossChallengeDialog> {
public:
    static constexpr const char* kRoute = "bossChallengeDialog";
    static constexpr double DEFALUT_SCALE = 1.5;
    static constexpr int ROW_HEIGHT = 78;
    static constexpr int PLACE_WIDTH = 257;
    static constexpr int DROP_WIDTH = 96;
    static constexpr int SHOP_HEIGHT = 112;
    // The panel holding the chosen world boss's place rows.
    static constexpr int kPlacesPanel = 97;
    // The item a private boss's challenge costs.
    static constexpr int COST_ITEM = 64;

    bossChallengeDialog() : SingletonDialog("ui_bossChallengedialog", kFromLayout) {}

    // Opens the window on its private-boss tab, without asking for the world bosses.
    static void intoPrivate();
    // Turns the open window to its private-boss tab; the world-boss answer still due is then
    // kept without redrawing the list.
    void setprivatepage();
    void setMsg(int number, int type);
    // A boss row's tap: a private boss with its id alone, a world boss with its count-down, map
    // and spawn places (entries "<command>$<map name>" joined by ",").
    void onClickBoss(int id, const rt::Value& cds, const rt::Value& mapId, const rt::Value& places);
    void OnScriptMsg(const std::vector<std::string>& args) override;

    void LoadokInit() override;
    void titleFinish() override;
    void onClose() override;
    void Close() override;
    void dispose() override;

    void onTabButton(rt::Event& e);
    void onshowUninfo(rt::Event& e);
    void onChallengprivateBoss(rt::Event& e);
    // Button 57: to cell 30, 30 of the chosen world boss's map unless the player is there, then
    // closed. Button 69: the private boss's clearing award (answered to the dungeon's end window).
    // Button 70: the private boss's sweep. All three stay hidden.
    void onGotoBoss(rt::Event& e);
    void onTakeAward(rt::Event& e);
    void onSweep(rt::Event& e);
    // kind "all": the private list; anything else: the world list from the records.
    void setBossLst(const std::string& kind, const std::vector<rt::Value>& records);
    // A world-boss record of an entry "<monster>=<count-down>=<map>".
    static rt::Value worldBossRecord(const std::string& entry);
    // Records sorted by level, equal levels in their order.
    static void sortByLevel(std::vector<rt::Value>& records);
    void setbossSelect(int id);
    // The boss rows of the list shown, in list order.
    std::vector<std::shared_ptr<bossChallengeCell>> bossRows() const;
    void showPrivateInfo(int id);
    void setConsume(int count);
    void showBuyItems();
    void createBossTexs();
    void onFiguresReady();

    // ---- boss points ----
    static constexpr int kPointCells = 158;
    static constexpr int kPointSize = 61;
    static constexpr int kPageSize = 12;
    static constexpr int kFrameMs = 150;
    static constexpr int kExchangeLevel = 101;
    // Groups the score table's rows by page (once per window).
    void groupScoreTable();
    // The page cur_page for the points level reached, the points needed and owned; the
    // upgrade flag changes nothing on the screen.
    void showscoreLst(int level, int need, int has, bool upgraded);
    // The previous-page button for cur_page.
    void showPage();
    void onPrevPage(rt::Event& e);
    void onNextPage(rt::Event& e);
    void onPointTouch(rt::Event& e);
    void onExchange(rt::Event& e);
    void onSlide(rt::Event& e);
    // The point cells of the page shown, in order.
    std::vector<std::shared_ptr<component::K3Panel>> pointCells() const;

    // The score rows by page (`type`), each page's rows by ascending id; built at setup.
    std::shared_ptr<std::map<int, std::vector<rt::Value>>> lstStore;
    int cur_page = 0;
    int cur_MaxPage = 0;
    int severMaxPage = 0;
    int cur_canUpdataLV = 0;
    int need_score = 0;
    int has_score = 0;
    bool _bb = false;

    static inline bool m_bIsSendGuaiWuSiWang = true;

    int tabtype = 2;
    std::vector<int> m_privateTbl;
    std::vector<std::string> Private_bossinfo;
    std::vector<std::string> worldBossCDsLst;
    bool isprivateopen = false;
    std::vector<std::string> tmpnameLst;
    // The map of the chosen world boss; the place rows compare it with the player's map.
    int curTmpMapid = 0;
    int mbossid = 0;
    int m_nID = 0;
    int m_nType = 0;
    std::shared_ptr<component::K3Animation> _bossMc;
    bool _altes = false;
    double m_fixationX = 0;
    double m_fixationY = 0;
    // Set by setprivatepage (kept for the bridge's checks).
    bool privatePage = false;

private:
    void showPanels(int tab);
    void reply2(const std::vector<std::string>& fields);
    void reply3(const std::vector<std::string>& fields);
    void pointsReply(const std::vector<std::string>& fields, bool upgraded);
    void exchangeValues(const std::vector<std::string>& fields);
    void askPoints();
    void openPointsTab();
    void clearChildren(int panelId);
    void buildPlaces(const std::string& places, bool usable);
    int privatePosition(int id) const;
    std::shared_ptr<component::K3Component> m_cList;
};

}  // namespace ui::bossChallenge
