// The prompt for one friend request. Only what the main screen's alert icon hands it is here so
// far: the requester's name; its layout and its answer join with the relation windows.
#pragma once

#include <string>

#include "component/SingletonDialog.h"

namespace ui::friend_ {

class friendsBeAddDialog : public component::SingletonDialog<friendsBeAddDialog> {
public:
    friendsBeAddDialog() : SingletonDialog("friendsBeAddDialog") {}
    std::string className() const override { return "ui.friend::friendsBeAddDialog"; }
    void showinfo(const std::string& name) { m_strName = name; }
    std::string m_strName;
};

}  // namespace ui::friend_
