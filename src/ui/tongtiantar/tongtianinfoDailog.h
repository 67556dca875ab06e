// The sky tower's side panel, shown in place of the quest tracker while a tower run lasts. Only
// its existence and visibility are here so far; its content joins with the tower.
#pragma once

#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace ui::tongtiantar {

class tongtianinfoDailog : public component::SingletonDialog<tongtianinfoDailog> {
public:
    tongtianinfoDailog() : SingletonDialog("ui_tontiantainfo") {}

    // The player gave up the tower run (the revive window's place on the tower map); the
    // request to the server joins with the tower.
    void onClickcanceltt() { cancelled = true; }
    bool cancelled = false;
    // The tower run's fields from the main screen's reply 18 (kept until the panel's content
    // joins with the tower).
    void setInfo(const std::vector<std::string>& fields) { info = fields; }
    std::vector<std::string> info;
};

}  // namespace ui::tongtiantar
