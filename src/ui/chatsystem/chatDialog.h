// The chat window. Only the services the voice chat and the main class use so far are here:
// sending a chat line, adding a line to the chat, and the voice playback state. The window, its
// channels and sending a line to the server join with the chat.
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

    // One line of the chat: its type (3: a system line), sender, text and target.
    struct Line {
        int type = 0;
        std::string sender;
        std::string msg;
        std::string target;
    };
    // Adds a line to the chat. For now the lines are kept, newest last (at most kKept).
    static void AddChat(int type, const std::string& sender, const std::string& msg,
                        const std::string& target = "");
    static const std::vector<Line>& chatLines();
    // Forgets every line of the chat.
    void clearAllRecords();

    // A voice clip is playing.
    static inline bool isPlayingAudio = false;
    // Returns the bubble of the voice message that was playing to its idle look; counted for
    // now (stopAudioCalls).
    static void stopAudio();
    static int stopAudioCalls();
};

}  // namespace ui::chatsystem
