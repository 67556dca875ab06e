// The feature preview window (layout "commingsoondialog"), opened from the main screen's
// coming-soon icon: for the player's level it shows the level at which the next feature opens
// (label 9) and that feature's pictures ("coming_body_txt<oc>" in panel 5, "coming_tital_txt<oc>"
// in 7, "coming_pic_txt<oc>" in 6); without a preview for the level it closes at once. Buttons 4
// and 10 close it.
#pragma once

#include "component/SingletonDialog.h"

namespace rt {
class Event;
}

namespace ui::leveUpGift {

class comingsoondialog : public component::SingletonDialog<comingsoondialog> {
public:
    static constexpr int kCloseButtons[] = {4, 10};
    static constexpr int kLevelLabel = 9;
    static constexpr int kBody = 5;
    static constexpr int kTitle = 7;
    static constexpr int kPicture = 6;

    comingsoondialog();

    void LoadokInit() override;
    void setui();
    void onclosewin(rt::Event& e);
};

}  // namespace ui::leveUpGift
