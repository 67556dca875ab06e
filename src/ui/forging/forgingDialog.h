// The forging window, from the layout "forging" (registered as "forgingDialog", the name its
// reply route uses): four tabs on tab control 140 (0 strengthening, 1 strength transfer, 2 soul
// infusion, 3 soul recycle; the pages of tabs 1 to 3 are wired when the tab first creates them)
// and beside them the equipment list (touch sheet 16, tab buttons 14 worn and 15
// carried, see EquipList.h). An item picked in the list goes through the item detail panel to
// setItembaseMsg, which places it into the shown tab's cell and previews it.
//
// Strengthening (tab 0) previews from the strengthening table (ui/strengthenMsg): the property
// texts of the current and the next level (labels 73, 74, centred in their panels), the stars
// of the usable maximum (the item's maximum less its locked slots), the odds (153), the gold
// cost (61) and the price of the use-money option (check box 84, label 154). Gold is the gold
// and bound gold together; a cost is yellow when it is below what the player holds (equal is
// red), the option's price when it is at most the money. Requests go out whatever the wallet;
// the server decides:
//   "zhuangbeiqianghua" with "2,<id2>,forgingDialog`1" ("3," with the option), at most one per
//     press gap (ui/PressGap.h); reply "1+<result>" (1 success, 2 failure);
//   "qianghua_qingchushibai" with ",<id2>,forgingDialog`6" for an item at its usable maximum with
//     locked slots (the button's caption then "btnText" 19); reply "6+<result>".
// A reply places the item of the last request again (found by its id in the bag or the worn
// equipment; an item no longer there places nothing); result 0 changes only the money labels,
// as every reply refreshes them. A success reply after a tab change finds no item: the
// animation and the sound follow the result, nothing is placed and no star flashes.
//
// Strength transfer (tab 1) moves the level and locked slots of a source (level above 0) onto
// a target (level 0) that can take them (source level <= target maximum - source locked slots;
// else "system" 100). Once both cells hold items the cost is asked
// ("zhuangbeiqianghuazhuanyi" with "forgingDialog`3,<source id2>,<target id2>,1", reply
// "3+1+<text>=<cost>") and the preview cell shows a copy of the target at the source's level and
// slots; the transfer sends ",2" (reply "3+2") and empties the three cells. A quote is shown
// only while the source cell holds its item (its level picks gold below 9, money from 9); a
// quote without a number after its first "=" is ignored.
//
// Soul infusion (tab 2) and recycle (tab 3) take items that can hold soul (a soul maximum
// above 0; else "system" 98 or 99) and preview from the soul table: the soul needed for the
// next count, or returned at the current one, against the soul amount the server reports
// ("zhuangbeizhuling" with "3,0,forgingDialog`7", reply "7+<amount>", asked on every switch to
// these tabs and after every infusion or recycle reply). Infusing ("2,<id2>,forgingDialog`4",
// one per press gap) and recycling ("zhulinghuishou" with "2,<id2>,forgingDialog`5") place the
// item again on a result other than 0. The infusion tab's quick-buy panel (slid in and out by
// button 97) offers the catalogue's items 68 and 69 ("goumai_sys,681" and "goumai_sys,691", no
// reply) and the recharge button leaves for the recharge window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "ui/PressGap.h"
#include "ui/forging/EquipList.h"

namespace component {
class K3Animation;
class K3Button;
class K3Label;
class K3Panel;
class K3ProgressBar;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::forging {

class forgingDialog : public component::SingletonDialog<forgingDialog> {
public:
    static constexpr int ITEM_H_GAP = 18;
    static constexpr int ITEM_V_GAP = 14;
    static constexpr int HERO_COUNT = 28;
    static constexpr int MAX_SHOW_COUNT = 5;
    static constexpr int STAR_WIDTH = 36;
    static constexpr int STAR_GAP = 6;
    static constexpr int kMaxLevel = 12;

    // Controls of the layout.
    static constexpr int kTab = 140, kWornBtn = 14, kBagBtn = 15, kList = 16, kDescBtn = 123, kDescPanel = 162,
                         kDescLabel = 125, kMoney = 116, kBindMoney = 118;
    static constexpr int kCellPanel = 87, kLabelL = 73, kLabelR = 74, kStarRow = 28, kStarFlash = 83, kResult = 151,
                         kUseMoney = 84, kOdds = 153, kPrice = 154, kStrengthenBtn = 69, kCostCaption = 59, kCost = 61,
                         kNextPart = 132, kFullPanel = 95, kNowPart = 23, kNowCaption = 25, kArrow = 24;
    static constexpr int kStars[12] = {29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 71, 72};
    static constexpr uint32_t kYellow = 0xFFCC00, kRed = 0xFF3300;
    // The transfer tab.
    static constexpr int kSourcePanel = 40, kTargetPanel = 41, kPreviewPanel = 86, kTransferBtn = 148,
                         kTransferCaption = 145, kTransferCost = 147;
    // The soul infusion tab and its quick-buy panel.
    static constexpr int kSoulBtn = 149, kSoulClip = 142, kSoulCellPanel = 46, kSoulLabelL = 76, kSoulLabelR = 77,
                         kSoulBar = 52, kSoulBarText = 158, kHaveSoul = 65, kNeedSoul = 67, kSoulNow = 48,
                         kSoulNext = 49, kSoulArrow = 50, kSoulInfo = 51, kSoulFull = 159, kMoveBtn = 97,
                         kBuyPanel = 96, kBuyCell1 = 99, kBuyCell2 = 105, kBuyName1 = 100, kBuyName2 = 106,
                         kBuyPrice1 = 102, kBuyPrice2 = 108, kBuyBtn1 = 103, kBuyBtn2 = 109, kBuyCover = 137,
                         kChargeBtn = 115;
    // The soul recycle tab.
    static constexpr int kRecycleHave = 90, kRecycleBtn = 150, kRecycleCellPanel = 53, kRecycleBar = 56,
                         kRecycleBarText = 161, kRecoverySoul = 81, kRecycleInfo = 55;
    // The quick-buy materials and the places of the slide.
    static constexpr int kMaterial1 = 68, kMaterial2 = 69;
    static constexpr int kMoveBtnOutY = -66, kMoveBtnInY = -58, kMoveBtnX = 58, kBuyPanelX = 643,
                         kBuyPanelInY = 668, kBuyPanelOutY = 63, kSlideMs = 250;

    forgingDialog();

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    void onClose() override;
    void dispose() override;

    // ---- the window ----
    void changePanel(int tab);
    // Places the item into the shown tab's cell and highlights it; none does nothing.
    void setItembaseMsg(const std::shared_ptr<StructDefines::stItem>& item);
    // The bag's item of that id text, else the worn one, else none.
    static std::shared_ptr<StructDefines::stItem> findEquip(const std::string& id);
    void RefeqItem_single(StructDefines::stItem& item);
    void RefbagItem_single(StructDefines::stItem& item);
    void startAnimation(int result, int kind);
    bool isBtnCanClick() { return m_pressGap.isBtnCanClick(); }
    void showmoney();
    // Sizes the label to its text and centres it in its parent.
    static void adjustPropLabel(component::K3Label& label);
    void setdescription(int tab);

    // ---- the strengthening tab ----
    void setStrengMsg(StructDefines::stItem& item);
    // The property text of the item at a strengthening and a soul level.
    static std::string setProp(StructDefines::stItem& item, int strengLevel, int soulLevel);
    void setStarValue(int n);
    void setMaxStarValue(int n);
    void setStarAnimation(int n);
    void setIntensifyOdds(int n);
    void setLabelTre(int labelId, int value, bool enough);
    void testshows(StructDefines::stItem& item);
    void isaddstar(bool flag, StructDefines::stItem* item);
    void ClearStreng();
    void onIntensify(rt::Event& e);
    void __onSelectUseMoney(rt::Event& e);
    void onAddKong();

    // ---- the strength transfer tab ----
    void onTransfer(rt::Event& e);
    void ClearzyStreng();
    // Whether the source's level and locked slots fit the target's maximum.
    static bool fitsTarget(const StructDefines::stItem& source, const StructDefines::stItem& target);

    // ---- the soul infusion and recycle tabs ----
    void setEnterSoulMsg(StructDefines::stItem& item);
    void setshouSoulMsg(StructDefines::stItem& item);
    void onSoul(rt::Event& e);
    void onRecycle(rt::Event& e);
    void __onMove(rt::Event& e);
    void __onBuyitem(rt::Event& e);
    void onCharge(rt::Event& e);
    void showbuyItems();
    void ClearSoul();
    void ClearsouSoul();

    // The player's gold (with the bound gold) and money.
    static int64_t gold();
    static int64_t money();

    // ---- state ----
    int m_nType = 0;
    int m_nSoleNum = 0;
    bool m_isBuyShow = false;
    bool m_nIsNeedAdd = false;
    EquipList m_cList;
    std::shared_ptr<item::itembox> m_cEquipItembox;
    std::shared_ptr<component::K3Label> m_cEhlabelL;
    std::shared_ptr<component::K3Label> m_cEhlabelR;
    std::vector<std::shared_ptr<component::K3Panel>> m_cStarArr;
    std::shared_ptr<component::K3Animation> m_cAnimat;
    std::shared_ptr<component::K3Animation> m_cStarAnimat;
    std::shared_ptr<item::itembox> m_czhuLItembox;
    std::shared_ptr<item::itembox> m_cshouLItembox;
    std::shared_ptr<item::itembox> m_cZyItembox1;
    std::shared_ptr<item::itembox> m_cZyItembox2;
    std::shared_ptr<item::itembox> m_cZyItembox3;
    std::shared_ptr<component::K3Label> m_cShlabelL;
    std::shared_ptr<component::K3Label> m_cShlabelR;
    std::shared_ptr<component::K3Label> m_cHavesoullabel;
    std::shared_ptr<component::K3Label> m_cNeedsoullabel;
    std::shared_ptr<component::K3Label> m_cRecoverysoullabel;
    std::shared_ptr<component::K3ProgressBar> m_cEnterSoulBar;
    std::shared_ptr<component::K3ProgressBar> m_cshouSoulBar;
    std::shared_ptr<component::K3Button> m_cMoveBtn;
    std::shared_ptr<component::K3Panel> m_cBuyPanel;
    // The cells the quick-buy panel made for its materials.
    std::vector<std::shared_ptr<item::itembox>> m_buyCells;
    std::string m_dwI64ID;
    PressGap m_pressGap;

private:
    void onTabCreated(rt::Event& e);
    void onTabSelected(rt::Event& e);
    void onListView(rt::Event& e);
    void onDescription(rt::Event& e);
    void onHideDescription(rt::Event& e);
    void wireTransferTab();
    void wireSoulTab();
    void wireRecycleTab();
    // False when the tab refused the item (with its message).
    bool placeTransfer(const std::shared_ptr<StructDefines::stItem>& item);
    // The reply of a transfer (3), an infusion (4), a recycle (5) or the soul amount (7).
    void onTransferReply(const std::vector<std::string>& fields);
    void onSoulReply(int reply, int result);
    void showSoulAmount(int amount);
    static void askSoulAmount();
    void playResultSound(bool success);
    void show(int id, bool shown) const;
    std::shared_ptr<forgingDialog> self();
};

}  // namespace ui::forging
