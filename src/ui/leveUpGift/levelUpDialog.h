// The level-up gift window (layout "levelupItems"): on a level that has a gift for the player's
// sex and job it shows the level as digit images (panel 16, "lvupaward_num<d>" 34 apart) and the
// gift's items as display cells in a row centred in its parent (panel 14, cells at scale 0.8, 75
// apart); the claim button (8) asks the server for the gift and closes the window. A level without
// a gift closes it at once.
//
// The gifts are the text ("levelupeq", 0): entries after the first "^", each
// "<level>+<sex>+<job>#<id>=<count>+<id>=<count>..."; a later entry of the same key wins.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "component/SingletonDialog.h"

namespace rt {
class Event;
}
namespace component {
class K3Panel;
}

namespace ui::leveUpGift {

class levelUpDialog : public component::SingletonDialog<levelUpDialog> {
public:
    static constexpr double ITEM_SCALE = 0.8;
    static constexpr int ITEM_GAP = -8;
    static constexpr int LEVEL_NUM_GAP = 34;
    static constexpr int kClaimButton = 8;
    static constexpr int kCells = 14;
    static constexpr int kDigits = 16;

    levelUpDialog();

    void LoadokInit() override;
    void initAwardsData();
    // Shows the gift of that level, or closes the window when there is none.
    void setInfo(const std::string& lvlstr);
    void showLevel();
    // Draws numStr on the panel as the images imageName + digit, width apart.
    static void setTexNumber(const std::string& numStr, const std::shared_ptr<component::K3Panel>& panel,
                             const std::string& imageName, int width);
    void onGetItmes(rt::Event& e);
    void dispose() override;

    std::string cur_level;
    // Gift key ("<level>+<sex>+<job>") to its award list.
    std::map<std::string, std::string> lstobj;

private:
    void closeThrough();
};

}  // namespace ui::leveUpGift
