// The prompt for one friend request (layout "newTipDialog"): the asking player's name without
// its server tag over the question (text 2 of "addfriend") in label 6, centred vertically
// between Y_MIN and Y_MAX; button 7 accepts, button 8 refuses. The answer carries the name as
// received, with its tag; the prompt then shows text 4 (accepted) or 3 (refused) and closes.
#pragma once

#include <string>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component

namespace ui::friend_ {

class friendsBeAddDialog : public component::SingletonDialog<friendsBeAddDialog> {
public:
    static constexpr int Y_MIN = 38;
    static constexpr int Y_MAX = 212;

    friendsBeAddDialog();
    std::string className() const override { return "ui.friend::friendsBeAddDialog"; }

    void LoadokInit() override;
    void onClosebtn(rt::Event& e);
    void onshowtoAdd(rt::Event& e);
    // Shows the request of name (replacing the one shown).
    void showinfo(const std::string& name);
    static std::string getRealName(const std::string& name);
    void adjustTipPos();

    std::shared_ptr<component::K3Label> txtlab;
    std::shared_ptr<component::K3Button> btn1;
    std::shared_ptr<component::K3Button> btn2;
    // The asking player's name as received.
    std::string m_sname;

private:
    void answer(bool agree);
};

}  // namespace ui::friend_
