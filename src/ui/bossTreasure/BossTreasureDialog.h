// The boss treasure window (layout "bossTreasure"): the standing figure of the boss that left the
// treasure (panel 6, from the shared figure atlas), up to six possible rewards (panel 5, two
// columns of three), a description behind button 7 (panel 8, label 9) and the dig button 4. A
// dig plays animation 10 once and then asks the server ("bosswabao" on the route
// "BossTreasureDialog`1"); the answer "1+<item>=<count>" closes the window and shows the item in
// BossTGotDialog, "1" alone the notice that nothing was found.
//
// The treasure itself comes with the main screen's reply 35 ("35+<monster>+<map>+<rewards>",
// rewards "<item>=<count>" joined by "-") and outlives the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace component {
class K3Animation;
}
namespace starling::textures {
class TextureAtlas;
}
namespace ui::item {
class itembox;
}

namespace ui::bossTreasure {

class BossTreasureDialog : public component::SingletonDialog<BossTreasureDialog> {
public:
    static constexpr const char* kRoute = "BossTreasureDialog";
    static constexpr int ITEMS_MAX_NUM = 6;
    static constexpr double DEFALUT_SCALE = 1.5;
    static constexpr double SCALE_OFFSET = 0.2;
    struct Pos {
        int x, y;
    };
    static constexpr Pos ITEM_POS[ITEMS_MAX_NUM] = {{162, 128}, {162, 240}, {162, 352},
                                                    {682, 128}, {682, 240}, {682, 352}};

    BossTreasureDialog();

    // The reply's fields: entry 0 (the reply number) is dropped; fewer than two fields leave
    // no treasure. The open, shown window fills itself again.
    static void setBossInfo(const std::vector<std::string>& fields);
    // "<monster>_<map>", the boss table key of the treasure; empty without one.
    static std::string getBossMId();
    static bool isBossNull() { return s_bossInfo.empty(); }
    // Monster id, map id and the reward list, as received.
    static inline std::vector<std::string> s_bossInfo;

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    void onClose() override;
    void Close() override;
    void dispose() override;

    void initBossInfo();
    void showBossMgc(int monsterId, int mapId);
    void showItems(const std::string& list);
    void onAniStop();
    void onGotTreasure(const std::vector<std::string>& fields);
    void onDig(rt::Event& e);
    void onShowTip(rt::Event& e);
    void onHideTip(rt::Event& e);
    void onCloseBtn(rt::Event& e);

    bool m_bIsShowAni = false;
    std::shared_ptr<component::K3Animation> m_cBossMgc;
    // The shared figure atlas once in memory (the atlas holds of BossStandAtlas own it).
    std::weak_ptr<starling::textures::TextureAtlas> m_cBossAtlas;
    std::vector<std::shared_ptr<item::itembox>> m_items;
    double m_fixationX = 0;
    double m_fixationY = 0;

private:
    void onFiguresReady();
};

}  // namespace ui::bossTreasure
