// The prompt for one guild invitation. Only what the main screen's alert icon hands it is here
// so far: the inviter's and the guild's names; its layout and its answer join with the guild
// windows.
#pragma once

#include <string>

#include "component/SingletonDialog.h"

namespace ui::guild {

class guildalertDialog : public component::SingletonDialog<guildalertDialog> {
public:
    guildalertDialog() : SingletonDialog("guildalertDialog") {}
    void setinfo(const std::string& name, const std::string& guild) {
        m_strName = name;
        m_strGuild = guild;
    }
    std::string m_strName;
    std::string m_strGuild;
};

}  // namespace ui::guild
