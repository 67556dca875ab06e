// The chat window. Only the two services the main class forwards are here so far: sending a
// chat line and stopping voice playback. The window, its channels and sending a line to the
// server join with the chat.
#pragma once

#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace ui::chatsystem {

class chatDialog : public component::SingletonDialog<chatDialog> {
public:
    chatDialog() : SingletonDialog("chatDialog") {}

    // Sends a chat line. For now the lines are kept, newest last (at most kKept).
    static void SendChat(const std::string& text);
    static constexpr size_t kKept = 256;
    static const std::vector<std::string>& sentLines();
    // Stops the voice message playing; nothing plays yet.
    static void stopAudio() {}
};

}  // namespace ui::chatsystem
