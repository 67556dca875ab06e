// The castle lord window (layout "ui_sbkchangzhu"): what its layout holds, and its close button 6.
// The activity NPC's button shows it and places it at (0, 0).
#pragma once

#include "component/SingletonDialog.h"

namespace rt {
class Event;
}

namespace ui::sbk {

class sbkchengzhu : public component::SingletonDialog<sbkchengzhu> {
public:
    static constexpr int kCloseBtn = 6;

    sbkchengzhu() : SingletonDialog("ui_sbkchangzhu", kFromLayout) {}

    void LoadokInit() override;
    void onCloseWin(rt::Event* e);

private:
    void onCloseTap(rt::Event& e) { onCloseWin(&e); }
};

}  // namespace ui::sbk
