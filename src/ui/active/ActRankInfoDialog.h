// The activity rank window. Only what the server's "guildwar" word fills is here so far: the
// rank text of the last fill and its kind (0 the first kind of data, 1 the second); its layout
// and the rows it draws join with the daily activities.
#pragma once

#include <string>

#include "component/SingletonDialog.h"

namespace ui::active {

class ActRankInfoDialog : public component::SingletonDialog<ActRankInfoDialog> {
public:
    ActRankInfoDialog() : SingletonDialog("ActRankInfoDialog") {}

    void setInfo(const std::string& info, int kind) {
        m_strInfo = info;
        m_nKind = kind;
    }
    std::string m_strInfo;
    int m_nKind = -1;
};

}  // namespace ui::active
