// The chat window (layout "chat") and the client's chat hub.
//
// Every chat line passes AddChat: it is filed in the static store msgs (slot 0 every line, at
// most 100; slots 1 to 5 the lines of the five channel tabs, at most 50 each), shown in the
// window's lists (list 10 every line, at most 60; the channel's list, once its tab was built, at
// most 20) and handed to the main screen's chat strip for the tab channels and system lines.
// Every chat text that leaves passes SendChat (message 0x0239 on the channel last selected).
//
// The window slides in from the left edge (250 ms) and out again; its own controls never
// dispose it. A tap on a line's name opens the name menu (private chat, equipment, team, guild,
// friend, blacklist). The hold-to-talk button records a voice message through the voice
// facade; received voice messages of the channels whose automatic playing is on are queued and
// played one at a time.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "rt/Value.h"

namespace component {
class K3ListBox;
class K3Panel;
}  // namespace component
namespace starling::core {
class StageTimerData;
}

namespace ui::chatsystem {

class chatDialog : public component::SingletonDialog<chatDialog> {
public:
    // The chat strip stays for the run; its records are a Session piece of their own.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Process;
    chatDialog();

    // One filed line: its channel, the sender's name as received (empty for lines without a
    // sender), the text and the target of a private line. The text is markup, a player's
    // escaped, except a JSON text, which is data (ChatLine.h).
    struct Entry {
        int type = 0;
        std::string sender;
        std::string msg;
        std::string tager;
    };
    static constexpr size_t kAllKept = 100;
    static constexpr size_t kChannelKept = 50;
    static constexpr int kAllListKept = 60;
    static constexpr int kChannelListKept = 20;
    // The send button's limit, in UTF-16 code units.
    static constexpr size_t kMaxSendChars = 60;

    // The store, slot by slot (0 every line, 1 to 5 the tab channels'); the slots stay in place,
    // so a reference to one stays good.
    static constexpr size_t kSlots = 6;
    static inline std::array<std::deque<Entry>, kSlots> msgs;
    // The slot's lines (none past the last slot).
    static const std::deque<Entry>& slot(size_t index);
    // Empties every slot.
    static void clearStore();

    // The channel of the selected tab (0: all channels).
    static inline int m_nNowType = 0;
    // The sending channel: setting 0 is ignored, so it keeps the last channel used.
    static int m_nTempType() { return _TempType; }
    static void set_m_nTempType(int v) {
        if (v != 0) _TempType = v;
    }
    static inline std::string privateName;
    static inline bool isPlayingAudio = false;
    // The voice bubble that plays (held weakly: a bubble disposed with its line is skipped).
    static inline std::weak_ptr<component::K3Panel> nowAudioPanel;

    // Files a chat line (see the head of the file).
    static void AddChat(int type, const std::string& sender, const std::string& msg,
                        const std::string& tager = "");
    // Runs a console command or sends text on the current channel.
    static void SendChat(const std::string& text);
    // The same on the given channel (a voice recording's, which the main screen's buttons choose
    // apart from the window's tab).
    static void SendChat(const std::string& text, int channel);
    // Runs the text when it is one of the console commands, exactly; false for any other text
    // ("@fix" and "@chargetest" too while the setting "chat.developerCommands" is off).
    static bool runCommand(const std::string& text);
    // Opens a private chat with name; from (a window that asks, other than the main screen) is
    // closed.
    static void setPrivateChat(const std::string& name, const rt::Value& from = {});
    // name without its server tags "[<digits>区]".
    static std::string getRealName(const std::string& name);
    // Hands a filed line to the main screen's chat strip.
    static void sendcontrol(int type, const std::string& sender, const std::string& msg, const std::string& tager);
    // The playing voice bubble back to its idle look.
    static void stopAudio();

    // A received line's text longer than kLineBytes is cut there (never inside a character) and
    // ends in kCutMark; the rest is dropped.
    static constexpr size_t kLineBytes = 4096;
    static constexpr std::string_view kCutMark = "\xE2\x80\xA6";  // "…"
    static std::string cutLine(std::string text);

    void LoadokInit() override;
    void dispose() override;
    void setVisible(bool value) override;
    void addtexture() override;

    void msgtoEnd();
    void onComponentCreated(rt::Event& e);
    void _ontargetOperation(rt::Event& e);
    void Opencheck(const std::string& name);
    void onSelect(rt::Event& e);
    void setNowTalkimg(int type);
    void onSend(rt::Event& e);
    void intoPrivate();
    void onMoveEnd(rt::Event& e);
    void onCloseButton(rt::Event& e);
    void onAutosetting(rt::Event& e);
    void AddAutoPlayAudio(const std::string& url, int type);
    void onAutoAudio(const std::shared_ptr<starling::core::StageTimerData>& data);
    void onChangevoice(rt::Event& e);
    void onChangekeybroad(rt::Event& e);
    void addMessage(int type, const std::string& sender, const std::string& msg, const std::string& tager);
    // Empties the store (its slots stay), rebuilds the lists and empties the chat strip.
    void clear();
    // Rebuilds the lists from the store (centre notices are left out).
    void refresh();
    // Empties the lists and drops every slot of the store; the chat strip stays.
    void clearAllRecords();
    void onRecordTimer(const std::shared_ptr<starling::core::StageTimerData>& data);
    void onRecord(rt::Event& e);

    // The state of the hold-to-talk button: 0 idle, 1 recording, 2 hover.
    int nstatus = 0;
    std::string m_strTargetName;
    // Voice addresses waiting for automatic playing, oldest first; each keeps at most the
    // setting "chat.maxQueuedVoice" (50), dropping its oldest.
    std::deque<std::string> m_cAudioUrlArrNear;
    std::deque<std::string> m_cAudioUrlArrWrold;
    std::deque<std::string> m_cAudioUrlArrGuild;
    std::deque<std::string> m_cAudioUrlArrTeam;
    static size_t maxQueuedVoice();

    // The list of a tab's channel (16, 17, 18, 19, 46), none for other channels or before the
    // tab was built; list 10 for channel 0.
    std::shared_ptr<component::K3ListBox> listOf(int type) const;

private:
    static inline int _TempType = 0;
    void hideMenu();
    void endIndicator();
    void addBlacklist();
};

}  // namespace ui::chatsystem
