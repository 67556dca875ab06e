// The forging window, from the layout "forging" (registered as "forgingDialog", the name its
// reply route uses): four tabs on tab control 140 (0 strengthening, 1 strength transfer, 2 soul
// infusion, 3 soul recycle; the pages of tabs 1 to 3 stay as the layout builds them until their
// features come) and beside them the equipment list (touch sheet 16, tab buttons 14 worn and 15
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
class K3Label;
class K3Panel;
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
    std::string m_dwI64ID;
    PressGap m_pressGap;

private:
    void onTabCreated(rt::Event& e);
    void onTabSelected(rt::Event& e);
    void onListView(rt::Event& e);
    void onDescription(rt::Event& e);
    void onHideDescription(rt::Event& e);
    void playResultSound(bool success);
    void show(int id, bool shown) const;
    std::shared_ptr<forgingDialog> self();
};

}  // namespace ui::forging
