// The chat window. Only the services the voice chat and the main class use so far are here:
// sending a chat line, adding a line to the chat, and the voice playback state. The window, its
// channels and sending a line to the server join with the chat.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Value.h"

namespace ui::chatsystem {

class chatDialog : public component::SingletonDialog<chatDialog> {
public:
    chatDialog() : SingletonDialog("chatDialog") {}

    // Turns the chat to a private talk with the named player (the chat's channels join with the
    // chat; the last name asked for is kept).
    static void setPrivateChat(const std::string& name, const rt::Value& data = {}) {
        (void)data;
        privateChatName = name;
    }
    static inline std::string privateChatName;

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
    // Adds a line to the chat. For now the lines are kept, newest last: at most kKept lines, and
    // the oldest go first while the kept lines hold more than kKeptBytes of text (the newest
    // line always stays). The main screen's strip gets the line when the screen exists.
    static void AddChat(int type, const std::string& sender, const std::string& msg,
                        const std::string& target = "");
    static constexpr size_t kKeptBytes = 256 * 1024;
    // A received line's text longer than kLineBytes is cut there (never inside a character) and
    // ends in kCutMark; the rest is dropped.
    static constexpr size_t kLineBytes = 4096;
    static constexpr std::string_view kCutMark = "\xE2\x80\xA6";  // "…"
    static std::string cutLine(std::string text);
    static const std::deque<Line>& chatLines();
    // Forgets every line of the chat; the main screen's strip is emptied too.
    void clearAllRecords();
    // Scrolls to the newest line (counted until the window's list joins with the chat).
    void msgtoEnd() { ++m_nScrolledToEnd; }
    int m_nScrolledToEnd = 0;

    // A voice clip is playing.
    static inline bool isPlayingAudio = false;
    // Returns the bubble of the voice message that was playing to its idle look; counted for
    // now (stopAudioCalls).
    static void stopAudio();
    static int stopAudioCalls();
};

}  // namespace ui::chatsystem
