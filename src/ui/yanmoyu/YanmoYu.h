// The flame-demon realm's floor panel (layout "yanmoyu"), shown by the main screen on the realm's
// floors. The main screen hands it the floor states:
//
//   setinfo   "<n>+<goal 1>+<done>+<needed>+<goal 2>+<done>+<needed>+<reward state>+<id>=<count>+<map>"
//             the whole floor: the goals (labels 6, 7, 9, 10; an empty second goal gives way to
//             label 23), the reward cell in panel 13 (70 of 83, an earlier one left beneath),
//             and on the last floor (map 3069) label 22 in place of the first goal's block
//   Brashmap  the same fields without reward and map: the goals again (a reached or empty second
//             goal, or an empty first one, gives way to its label)
//   Change    "<n>+<reward state>"
//
// Amounts done are shown at most as the amounts needed (compared as numbers; a text that is no
// number is shown as it is). Button 14 claims the floor's reward ("领取奖励"), once taken (state
// 2) goes down a floor ("进入下层") or, on the last floor, leaves ("离　开" after a whole floor,
// "离开" after the others); a second tap within 1000 ms is ignored. Button 4 and, while folded,
// panel 15 fold the content away to the left and back.
#pragma once

#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace ui::yanmoyu {

class YanmoYu : public component::SingletonDialog<YanmoYu> {
public:
    // The floor panel is of the floor's map.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    static constexpr int kLastFloorMap = 3069;
    static constexpr int kClickDelayMs = 1000;

    YanmoYu() : SingletonDialog("yanmoyu", kFromLayout) {}

    void LoadokInit() override;
    // The reply's fields (field 0 the reply number, not read).
    void setinfo(const std::vector<std::string>& arr);
    void Brashmap(const std::vector<std::string>& arr);
    void Change(const std::vector<std::string>& arr);
    void onReward(rt::Event& e);
    void onMove(rt::Event& e);
    void fold();

    int ITEM_WIDTH = 70;
    int ITEM_HEIGHT = 70;
    // The floor's reward is taken: button 14 moves on instead of claiming.
    bool bool_ = false;
    bool m_cfinal = false;

private:
    // Caps the amounts done and writes both progress labels and the first goal's text.
    void showGoals(std::vector<std::string> arr);
    // Button 14 by the reward state; leave: the caption on the last floor.
    void showRewardState(const std::string& state, const char* leave);
};

}  // namespace ui::yanmoyu
