// The offline hang-up window (layout "offlinedialog"): the map list on the left (touch sheet 2,
// rows copied from template 29), the chosen map's title, description and drops (page 10), or the
// item page (12) with the two experience buffs' remaining times and the rows of the two items
// that give them (copied from template 46 into panel 20: use the item when the bag holds one,
// else buy it). On the right the hang-up's state: start (43/44), stop (41), leave for the server
// list (42), claim the rewards (53), a made-up battle log against the chosen map's monsters
// (label 32, at most seven lines), the server's latest result (38) with three reward cells (40),
// and the VIP double bonus (27), the VIP window (55) or the note that neither applies (54).
//
// The server decides everything through "offlinedialog`<n>" replies: 1 the state, the VIP state
// and the two items' ids and prices; 2 the start accepted; 3 stopped; 4 rewards taken; 5 an item
// bought or used; 99 a pushed battle result. Sixty seconds after the start was accepted the client
// leaves for the server list, where the hang-up goes on without it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/DynamicObject.h"

namespace rt {
class Event;
}
namespace component {
class K3Panel;
}
namespace ui::item {
class itembox;
}

namespace ui::offline {

class offlinecell;

class offlinedialog : public component::SingletonDialog<offlinedialog> {
public:
    // Layout ids of the window.
    static constexpr int kMapList = 2;
    static constexpr int kMapPage = 10;
    static constexpr int kItemPage = 12;
    static constexpr int kMapTitle = 14;
    static constexpr int kDrops = 18;
    static constexpr int kDescription = 19;
    static constexpr int kItemRows = 20;
    static constexpr int kBuff1Label = 25;
    static constexpr int kPageButton = 26;
    static constexpr int kVipBonusButton = 27;
    static constexpr int kBuff2Label = 28;
    static constexpr int kRowTemplate = 29;
    static constexpr int kLog = 32;
    static constexpr int kIdleLabel = 33;
    static constexpr int kStateLabel = 35;
    static constexpr int kResultLabel = 38;
    static constexpr int kRewardCells = 40;
    static constexpr int kStopButton = 41;
    static constexpr int kLeaveButton = 42;
    static constexpr int kStartPanel = 43;
    static constexpr int kStartButton = 44;
    static constexpr int kItemRowTemplate = 46;
    static constexpr int kClaimButton = 53;
    static constexpr int kVipNote = 54;
    static constexpr int kBecomeVipButton = 55;
    static constexpr int kRewardsLabel = 56;
    // Layout ids inside an item row.
    static constexpr int kRowCell = 47;
    static constexpr int kRowButton = 48;
    static constexpr int kRowName = 49;
    static constexpr int kRowHeld = 50;
    static constexpr int kRowCount = 51;
    static constexpr int kRowPrice = 52;

    // The log's length, the return to the server list and the log's pace (ms).
    static constexpr size_t kLogLines = 7;
    static constexpr int kReturnMs = 60000;
    static constexpr int kLogStepMs = 3000;
    static constexpr int kTickMs = 1000;
    static constexpr int kRefreshMs = 1000;

    offlinedialog();

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void onClose() override;
    void dispose() override;

    void initleftlst();
    void fbchangehandle(offlinecell& row);
    void initusepanels();
    void checkuseitemCount();
    // The one-second tick: the return to the server list, the buff times, the battle log.
    void onupdate();
    void msgpush(const std::string& text);
    void showmsgLst();
    // "hh:mm:ss" of milliseconds (negative: zero; hours may take more than two digits).
    static std::string timeFormate(double ms);
    void closewithStopGJ();
    void closewithGetrewards();
    void closewithNull();

    void onSuretoGJ(rt::Event& e);
    void onStopGJ(rt::Event& e);
    void onLqjiiangliGJ(rt::Event& e);
    void onBackToLogin(rt::Event& e);
    void onuseitem(rt::Event& e);
    void ongetvipbuff(rt::Event& e);
    void becomeVip(rt::Event& e);
    void onuseitem1(rt::Event& e);
    void onuseitem2(rt::Event& e);

    bool cur_status = false;
    int Gj_param_type = 0;
    double openTime = -1;
    std::shared_ptr<rt::DynamicObject> cur_gjData;
    std::shared_ptr<offlinecell> curllstcell;
    int buyitemid1 = 32;
    int buyitemid2 = 33;
    int buyitemnees1 = 420000;
    int buyitemnees2 = 800000;
    bool p1tyep = false;
    bool p2tyep = false;
    std::shared_ptr<component::K3Panel> useitem_panel1;
    std::shared_ptr<component::K3Panel> useitem_panel2;
    std::vector<std::shared_ptr<item::itembox>> ibolst;
    std::vector<std::string> msglst;
    double lasttimer = 0;
    int steps = 0;
    std::string cur_monName;
    int cur_monType = 100;
    double buff_lasttime = 0;
    double cur_show = 0;
    double cur_show2 = 0;

private:
    void answerState(const std::vector<std::string>& f);
    // none: the label's text without any of the buffs.
    void showBuff(int label, std::initializer_list<int> ids, std::string (*none)(), double& shown);
    void logStep();
    void closeThrough();
    void sendUse(int id, bool held);
};

}  // namespace ui::offline
