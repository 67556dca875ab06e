// The treasure-snatch map's side panel (layout "ui_duobaoDialog"): the description, the back
// button's travel target (text "duobaostr" 0, else the default) and the activity's style as the
// background of panel 15. A style the main screen was given before the panel existed
// (control::DuoBao_info) is applied when the panel is built.
#pragma once

#include <string>

#include "ui/active/ActivityMapPanel.h"

namespace ui::active {

class active_duobaoinfo : public ActivityMapPanel<active_duobaoinfo> {
public:
    static const ActivityMapLook kLook;
    static constexpr int kStylePanel = 15;

    active_duobaoinfo() : ActivityMapPanel(kLook) {}

    void LoadokInit() override;
    // 1 to 3: "tarinfo_type<type>_str" as panel 15's background; anything else nothing.
    void setStyle(int type);
    void showinfo();
    std::string travelTarget() const override { return outStr; }

    std::string outStr = activitymap::kDefaultTarget;
};

}  // namespace ui::active
