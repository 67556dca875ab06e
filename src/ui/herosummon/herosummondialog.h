// The hero summon window, built from the layout "herosummondialog": five tabs (buttons 5 to 9)
// for the heroes 60011 to 60015, the shown hero's animated model, figures, attack in digit
// images and up to five equipment cells, a description, a refresh count-down and one action
// button: summon (28), buy the fifth hero (73) or recall (74). The server owns every rule; the
// window asks "yingxiong_qianduan" with "herosummondialog`<n>,..." and shows its replies:
//
//   "1+<text of label 60>+<timeP>+<hero out, 0: none>+<heroId>-<state>+..."  the hero data
//     (state "1": the player may summon that hero);
//   "2"  summoned: the data again and the recall button;
//   "4+1"  recalled: the summon button;
//   "5"  bought: the fifth hero selected, the data again and the summon button.
//
// The count-down runs on the stage timer service and shows the minutes left of the server's
// 30-minute period, never fewer than 0. While the new-player guide points into this window a
// summon first fills bar 58 over 100 frames, then sends its request and closes the window.
//
// The hero display: the model of tab position n is the atlas "hero_<n>" (package
// "assets/<platform>/uishow/hero_<n>.vmpk", frames "y<n>" 1 to 8); a package that finishes
// loading for another tab than the one shown only keeps its atlas. Atlases this window loaded
// are released when it closes; those loaded before it opened are kept.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/SingletonDialog.h"
#include "starling/utils/Countdown.h"
#include "ui/item/itembox.h"

namespace ui::herosummon {

class herosummondialog : public component::SingletonDialog<herosummondialog> {
public:
    static constexpr const char* kFunction = "yingxiong_qianduan";
    static constexpr int kFifthHero = 60015;

    herosummondialog();

    void LoadokInit() override;
    bool hasCloseBtn() const override { return true; }
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    // The "in use" marker at a tab position (1 to 5); 0 takes it away and shows summon.
    void showUseType(int type);
    // Mode 1 summon, 2 buy, 3 recall, anything else none.
    void showmainbtn(int mode);
    void dispose() override;

    // ---- the hero display ----
    void heroinfoshow(int position);
    void loadHero(int position);
    void showHero(int position);
    void showATK(const std::string& text);
    void removeItems();
    void removeHeros();

    // ---- state ----
    int FPS = 60;
    int steps = 100;
    int step = FPS;
    int cur_heroId = 60011;
    int cur_heroIndex = -1;
    int timeP = 0;
    int m_iCurLoc = -1;
    std::vector<int> heroIds = {60011, 60012, 60013, 60014, 60015};
    std::vector<std::shared_ptr<component::K3Panel>> eq_items;
    std::shared_ptr<component::K3Animation> _bossMc;
    std::vector<std::string> m_desArray;
    std::weak_ptr<component::K3Button> m_curTabBtn;
    std::vector<std::shared_ptr<item::itembox>> m_items;
    std::map<int, std::string> m_marsState;
    std::vector<std::string> m_loadedHero;
    // The minutes since the last state count from here.
    starling::utils::Countdown m_clock;
    // The minutes the count-down shows now.
    int minutesLeft() const;

private:
    void ask(const std::string& args);
    void showMarsInfo(const std::vector<std::string>& res);
    void refreshCountDown();
    void onEnterFrames();
    void onGuideFrame(rt::Event& e);
    void onTABbtn(rt::Event& e);
    void onSummon(rt::Event& e);
    void onBuy(rt::Event& e);
    void onRecall(rt::Event& e);
    void onCloseBtn(rt::Event& e);
    void onHideTip(rt::Event& e);
    void onShowTip(rt::Event& e);
    void onHeroLoaded(int position, double ratio);
    bool guideRunning_ = false;
    // The digit panels of the attack panel and the digits they show.
    std::vector<std::shared_ptr<component::K3Panel>> digits_;
    std::string digitsShown_;
};

}  // namespace ui::herosummon
