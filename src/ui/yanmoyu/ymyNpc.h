// The flame-demon realm's window at its NPC (layout "ui_ymynpc"): the two descriptions of texts
// ("yanmoyu_str", 1 and 2) on labels 5 and 6, the opening day and hour the server answers
// ("1+<weekday>+<hour>" on the route "ymyNpc`1": label 8 reads "周<weekday>   <hour>:00"), the
// enter button 7 ("YanMoYuSystem_Enter(ymyNpc`2,2)"; the window stays, the server moves the
// player) and the close button 2, which hides it.
#pragma once

#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace ui::yanmoyu {

class ymyNpc : public component::SingletonDialog<ymyNpc> {
public:
    ymyNpc() : SingletonDialog("ui_ymynpc", kFromLayout) {}

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void onEnter(rt::Event& e);
    void OnClose(rt::Event& e);
};

}  // namespace ui::yanmoyu
