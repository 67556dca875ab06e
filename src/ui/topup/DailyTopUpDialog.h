// The daily-recharge gift window (section panel 4 of the layout "firstAndDailyTopUp"): of the
// day's five tiers it shows the first claimable one with the claim button 17, else the first
// not yet reached with the recharge button 16 and the missing amount (label 20), else tier 5
// without buttons. A tier's row of "clientdb_dailyCharge_tbl" gives its value picture (panel
// 19, centred on panel 12), the package's value (label 18) and the day's total that reaches it.
//
// "meirichongzhi_sys" with "DailyTopUpDialog`1,0" asks for the state, the claim
// "DailyTopUpDialog`2,<tier>" is answered the same way: "n+money+s1+s2+s3+s4+s5" then zero or
// more tier lists "tier-item-item..." (items "id=count=bound"). The lists are kept for every
// later window; the main screen's reply 26 brings them as well.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace component {
class K3Panel;
}
namespace ui::item {
class itembox;
}

namespace ui::topup {

class DailyTopUpDialog : public component::SingletonDialog<DailyTopUpDialog> {
public:
    static constexpr int STATE_CANGET = 0;
    static constexpr int STATE_HAVEGOT = 1;
    static constexpr int STATE_NOTOPUP = 2;
    static constexpr int ITEM_WIDTH = 82;
    static constexpr int ITEM_HEIGHT = 83;
    static constexpr int ITEM_GAP = 8;
    static constexpr int kTiers = 5;

    static constexpr int kCloseBtn = 1;
    static constexpr int kTitle = 2;
    static constexpr int kSection = 4;
    static constexpr int kMoneyWidth = 12;
    static constexpr int kItems = 14;
    static constexpr int kTopUpBtn = 16;
    static constexpr int kGetBtn = 17;
    static constexpr int kValueLabel = 18;
    static constexpr int kMoneyPanel = 19;
    static constexpr int kNeedLabel = 20;

    DailyTopUpDialog() : SingletonDialog("firstAndDailyTopUp", kFromLayout) {}

    // The state's parts (split at "+"): the tier lists from part 7 on replace the kept ones; a
    // state without any keeps them.
    static void setAwardsData(const std::vector<std::string>& parts);
    // Whether some tier is claimable.
    static bool hasAward(const std::vector<std::string>& parts);
    // The first tier in state 0 (claimable) or 2 (short of its amount), -1 when none.
    static int getAwardIndex(const std::vector<std::string>& parts);
    static int getChargeIndex(const std::vector<std::string>& parts);
    // Tier index (decimal text) to its item texts.
    static inline std::map<std::string, std::vector<std::string>> m_sAwardsData;

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    void onClose() override;
    void dispose() override;

    void setState(const std::vector<std::string>& parts);
    void setAwardState(int index);
    void setChargeState(int index);
    void initInfo(int index);
    void initItems(int index);
    void clearItems();
    void onTopUp(rt::Event& e);
    void onGet(rt::Event& e);
    void onCloseBtn(rt::Event& e);

    int m_nIndex = 0;
    int m_nMoney = 0;
    // The cells with their frames.
    std::vector<std::shared_ptr<item::itembox>> m_items;
    std::vector<std::shared_ptr<component::K3Panel>> m_frames;
    std::shared_ptr<component::K3Panel> m_cMoneyPanel;
};

}  // namespace ui::topup
