// An activity map's side panel. Only its existence and visibility are here so far; its content
// joins with the activities.
#pragma once

#include <optional>
#include <string>

#include "component/SingletonDialog.h"

namespace ui::active {

class active_zhengfenginfo : public component::SingletonDialog<active_zhengfenginfo> {
public:
    active_zhengfenginfo() : SingletonDialog("active_zhengfenginfo") {}
    // The seconds left, the player count text (none: absent) and the style (kept until the
    // panel's content joins).
    void settime(int seconds) { m_nSeconds = seconds; }
    void showPlayerCount(const std::optional<std::string>& text) { m_strPlayerCount = text; }
    void setStyle(int style) { m_nStyle = style; }
    int m_nSeconds = 0;
    std::optional<std::string> m_strPlayerCount;
    int m_nStyle = 0;
};

}  // namespace ui::active
