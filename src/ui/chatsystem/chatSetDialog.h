// The chat's voice settings window (layout "chatautosetting"): four check boxes choosing which
// channels play received voice messages by themselves (3 world, 7 guild, 8 team, 9 nearby),
// bound to the flags of the player's settings message. Every change sends the whole settings
// message.
#pragma once

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace ui::chatsystem {

class chatSetDialog : public component::SingletonDialog<chatSetDialog> {
public:
    chatSetDialog() : SingletonDialog("chatautosetting", kFromLayout) {}

    void LoadokInit() override;
    void onchangeselect(rt::Event& e);
};

}  // namespace ui::chatsystem
