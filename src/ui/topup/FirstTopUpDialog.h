// The first-recharge gift window (section panel 3 of the layout "firstAndDailyTopUp"): the
// package of the player's first recharge as item cells in panel 7, the recharge button 9 while
// the player has not recharged (state 2) and the claim button 10 while the package waits
// (state 0); a claimed package (state 1) closes the window.
//
// "shouchong_sys" with "FirstTopUpDialog`1,0" asks for the state ("1+state"); the claim
// "FirstTopUpDialog`2,1" is answered "2+99" when it succeeded. The package itself arrives in the
// main screen's reply 25 ("25+state+items", items "id=count=bound[=strengthening]" joined by
// "-") and is kept for every later window; a window builds its cells once, when its layout is
// ready.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace ui::item {
class itembox;
}

namespace ui::topup {

class FirstTopUpDialog : public component::SingletonDialog<FirstTopUpDialog> {
public:
    static constexpr int STATE_CANGET = 0;
    static constexpr int STATE_HAVEGOT = 1;
    static constexpr int STATE_NOTOPUP = 2;
    static constexpr int ITEM_WIDTH = 82;
    static constexpr int ITEM_HEIGHT = 83;
    static constexpr int ITEM_GAP = 8;

    static constexpr int kCloseBtn = 1;
    static constexpr int kSection = 3;
    static constexpr int kItems = 7;
    static constexpr int kTopUpBtn = 9;
    static constexpr int kGetBtn = 10;

    FirstTopUpDialog() : SingletonDialog("firstAndDailyTopUp", kFromLayout) {}

    // The main screen's reply split at "+": part 2 is the package; a reply without one keeps
    // the package there is.
    static void SetAwardsData(const std::vector<std::string>& parts);
    // The package, one item's fields an element.
    static inline std::vector<std::vector<std::string>> m_aItemsData;

    bool hasCloseBtn() const override { return true; }
    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    void onClose() override;
    void dispose() override;

    void setState(int state);
    void initItmes();
    void clearItems();
    void onTopUp(rt::Event& e);
    void onGet(rt::Event& e);
    void onCloseBtn(rt::Event& e);

    std::vector<std::shared_ptr<item::itembox>> m_items;
};

}  // namespace ui::topup
