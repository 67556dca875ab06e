// The castle lord's worship window (layout "ui_mobaiexpalert"): the explanation of label 4
// ("mobaiexpalertstr" 1, 488 x 120), the paid worship (button 5: "chengzhu_sys" with "1,1", then
// the window closes) and the close button 6. The activity NPC's button shows it behind the cover.
#pragma once

#include "component/SingletonDialog.h"

namespace rt {
class Event;
}

namespace ui::sbk {

class sbkmobaiexp : public component::SingletonDialog<sbkmobaiexp> {
public:
    static constexpr int kText = 4, kWorshipBtn = 5, kCloseBtn = 6;

    sbkmobaiexp() : SingletonDialog("ui_mobaiexpalert", kFromLayout) {}

    void LoadokInit() override;
    void onCloseWin(rt::Event* e);
    void onyuanbao(rt::Event& e);

private:
    void onCloseTap(rt::Event& e) { onCloseWin(&e); }
};

}  // namespace ui::sbk
