// The hundred-servers events window (layout "hundredSer"): the event window frame over the
// activity table "clientdb_yunHundredSer_tbl". Opened by name ("opendialog`YunHundredSerDialog"),
// after which the bridge asks "BaiFuHuoDongViewControl" for the activity list; the tabs are taken
// off and disposed one by one before the tab list is emptied.
//
// Activity id -> answer number of its page: the daily charge gift 1 -> 1 and the fight-power rank
// 3 -> 3 (below), the mystery shop 6 -> 6 (no red-dot query after a refresh or a buy), the siege
// rewards 8 -> 8 and the revelry 9 -> 9 (YunRevelryPage.h), the entry buttons of the event map 2
// (button 24) and the treasure 5 (button 116). Activities 4 and 7 ask for their time only; other
// ids open nothing, and answers without a handler (2 among them) are dropped.
//
// The charge gift: answer "1+<amount>+<state>...+<index>-<item>...+...+<threshold>..." (a tier
// text per tier, then a threshold per tier, stored under the tab). Two tiers, each a tab (204,
// 205) over its content panel (197, 198) with its awards (201, 202; 105 apart, centred), its
// threshold label (206, 207, "active" 17) and its claim button (199, 208). Every rebuild of the
// tiers selects tier 1 again. A button acts on the state of the last answer (0 claims the
// selected tier, 1 is the recharge jump, 2 nothing), and nothing without a selected tier. The
// bar 191 fills linearly between the tiers' marks at 145.5 and 509; a span of two equal
// thresholds puts the bar at its start, and the value stays within 0 and 100.
//
// The fight rank: answer "3+<state>+<x>=<name>+<x>=<name>+<x>=<name>[+<item>+<description>]":
// the names of places 1 to 3 as plain text without their server tag ("system" 242 for none), the
// award's item and description (stored; shown while label 187 is empty, or from the stored
// entries for a short answer) and the claim button 183. The activity stopping takes the award's
// cell and description; its next start shows them again.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/active/YunActFrame.h"
#include "ui/active/YunActShopPage.h"
#include "ui/active/YunEntryPage.h"
#include "ui/active/YunRevelryPage.h"

namespace component {
class K3Button;
class K3Panel;
}  // namespace component

namespace ui::active {

class YunHundredSerDialog;
using YunHundredSerBase = YunActShopPage<YunHundredSerDialog, YunActFrame<YunHundredSerDialog>>;

class YunHundredSerDialog : public YunHundredSerBase {
public:
    static constexpr const char* BTN_IMAGE = "hundredSer_cellbtn";
    static constexpr unsigned COLOR_WHITE = 0xFFFFFF, COLOR_BTN = 0xFFFFCC, COLOR_UNENABLE = 0x999999;
    static constexpr int CHARGE_STATE_CAN = 0, CHARGE_STATE_CANT = 1, CHARGE_STATE_GOT = 2;
    static constexpr int RANK_STATE_CAN = 0, RANK_STATE_CANT = 1, RANK_STATE_GOT = 2;
    // A charge tier's tab, content panel, awards panel, threshold label, claim button and its
    // mark on the bar.
    struct ChargeTier {
        int tab, panel, awards, label, btn;
        double x;
    };
    static constexpr std::array<ChargeTier, 2> CHARGE_TBL{ChargeTier{204, 197, 201, 206, 199, 145.5},
                                                          ChargeTier{205, 198, 202, 207, 208, 509}};
    static constexpr double CHARGE_ITEM_WIDTH = 83, CHARGE_ITEM_GAP = 22;
    static constexpr int CHARGE_BAR = 191, CHARGE_UNTOUCHABLE = 209;
    static constexpr std::array<int, 3> NAME_TBL{184, 185, 186};
    static constexpr int RANK_TITLE = 181, RANK_ITEM = 182, RANK_BTN = 183, RANK_DES = 187, RANK_UNTOUCHABLE = 189;
    // The mystery shop (no red-dot query after a refresh or a buy).
    static inline const ShopRow SHOP{6,
                                     "BaiFu_huodong_shengmishangdian",
                                     "BaiFu_shenmishangdian_shuaxin",
                                     false,
                                     108,
                                     104,
                                     106,
                                     107,
                                     109,
                                     110,
                                     {105, 106, 107, 109},
                                     {111, 112, 114, 115, "hundredSer_btn1", "hundredSer_btnGray1"}};

    YunHundredSerDialog();

    static const Table& table();
    void LoadokInit() override;

    // ---- the charge gift (activity 1, answer 1) ----
    void initChargeGift();
    void showChargeGift(const Parts& parts);
    void initChargeInfo();
    void initChargeTab(const ChargeTier& entry, const std::string& tierText, int threshold);
    void initChargeAwards(const std::shared_ptr<component::K3Panel>& panel, const Parts& tierParts);
    void onChargeTab(rt::Event& e);
    void setChargeTabSel(const std::shared_ptr<component::K3Panel>& tab, bool selected);
    void setChargeState(const Parts& parts, size_t count);
    void showChargeGetBtn(const std::shared_ptr<component::K3Button>& btn, int state);
    void onChargeGet(rt::Event& e);
    int getChargeMoney(int tier) const;
    int getChargeBiggerIndex(int money) const;
    void setChargeProgress(int money);
    // The bar's value for the amount (0 to 100).
    double chargeProgress(int money) const;
    void clearChargeGift();
    bool m_bChargeInited = false;
    std::shared_ptr<component::K3Panel> m_cCurChargeTab;

    // ---- the fight rank (activity 3, answer 3) ----
    void initRank();
    void onRankGet(rt::Event& e);
    void showRank(const Parts& parts);
    void showRankInfo();
    void showRankNames(const Parts& parts);
    void setRankState(int state);
    void clearRank();
    std::shared_ptr<item::itembox> m_cRankItem;

    // ---- the revelry (activity 9, answer 9) and the siege rewards (activity 8, answer 8) ----
    void initRevelry() { m_revelryPage->initRevelry(); }
    void showRevelry(const Parts& res) { m_revelryPage->showRevelry(res); }
    void clearRevelry() { m_revelryPage->clearRevelry(); }
    void initSbk() { m_revelryPage->initSbk(); }
    void showSbk(const Parts& res) { m_revelryPage->showSbk(res); }
    void clearSbk() { m_revelryPage->clearSbk(); }
    std::shared_ptr<YunRevelryPage<YunHundredSerDialog>> m_revelryPage;

    // ---- the entry pages (activities 2 and 5; no answer) ----
    void initEntry() { m_entryPage->initEntry(curId()); }
    std::shared_ptr<YunEntryPage<YunHundredSerDialog>> m_entryPage;

protected:
    void clearPages() override;

private:
    const Parts* storedData() const;
    std::string curId() const { return m_cCurCell ? m_cCurCell->getId() : std::string(); }
};

}  // namespace ui::active
