// The sanctuary's NPC window (layout "ui_jlsd"): the description ("jlsd_str", 3) on label 1, the
// player's counts the server answers on the route "jlsdDialog`<n>" and three exchanges.
//
//   reply 1, 2, 3  "<n>+<value>"                  the exchanges' answers: label 8 only
//   reply 4        "4+f1+f2+f3+f4+f5+f6+f7+f8"     the opening: label 8 from f1, 14 from f6, 15 from
//                                                  f5 (each by its format), 4 and 6 their captions,
//                                                  "x" and f3 and f8
//
// Buttons 12, 11 and 10 exchange ("JiaLanshengdian_Duihuan" with "jlsdDialog`1,1", "`2,2", "`3,3");
// 13 hides the window. It slides in from the left and out again, and closes at the end of the
// slide out; it has no distance check. setlab (the main screen's count-down reply) writes label 8.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "component/NpcBoundDialog.h"
#include "rt/Event.h"

namespace ui::jialanshengdian {

class jlsdDialog : public component::NpcBoundDialog<jlsdDialog> {
public:
    jlsdDialog() : NpcBoundDialog("ui_jlsd", kFromLayout, Slide::FromLeft) {}

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void onClick(rt::Event& e);
    void onCloseW();
    // Label 8's text (none: the reply had no text, which reads "null"); before the layout is
    // built, the last one is written once it is.
    void setlab(const std::optional<std::string>& text);
};

}  // namespace ui::jialanshengdian
