// ui::lua::LuaScript: the server script bridge. Dialogs call the server's script functions with
// sendLuaPack (message 0x091A: the function name, then the argument text in parentheses; an
// argument "<dialog>`<number>" asks for an answer to that dialog); the server's command strings
// (message 0x0919, and links in the client's own texts) run through script: fields split at
// back-quotes, field 0 the command word.
//
// script answers true when a word was recognised and finished, false for an unknown word or a
// declined command. A command with too few fields raises a TypeError to the caller (the
// message handler's report of uncaught errors) before it changes anything. Failures of the
// commands are trace lines only; the player sees nothing unless a command shows a message.
//
// Every member is static and lives for the process; toSelectServer starts them over.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/K3Dialog.h"
#include "rt/Event.h"
#include "rt/Object.h"

namespace ui::lua {

class LuaScript {
public:
    using Fields = std::vector<std::string>;

    // A teleport is awaiting arrival: far creatures are not removed meanwhile.
    static inline bool IsWatingXFX = false;
    // The key of the travel tag; the setting "script.travelKey" gives it (0 by default).
    static inline uint32_t m_xfxmd5 = 0;
    // Takes the key of the travel tag anew from the setting (on a level-up and on new base
    // values); without the setting the key stays.
    static void refreshTravelKey();
    // Set when the player is sent to an NPC: fields separated by back-quotes, field 1 the NPC
    // placement id. The map view empties it once the player has stepped off the NPC's cell.
    static inline std::string flynpc;
    static inline std::string xfxStr;
    // The two server function names the last "newdialog" stored.
    static inline std::string m_szOStr;
    static inline std::string m_szTStr;

    // An "opendialog" string held during a map change, with the context it came with.
    struct HeldRecord {
        std::string str;
        std::weak_ptr<component::K3Dialog> c;
        std::weak_ptr<rt::Object> f;
        int n = 0;
    };
    static std::deque<HeldRecord>& UIMsg_delayLst();

    // Runs one server command string. c, focusNpc and npcid travel with a held "opendialog"
    // string. Nested deeper than "script.maxDispatchDepth" (8) it writes a trace line and
    // answers false.
    static bool script(const std::string& scriptstr,
                       const std::shared_ptr<component::K3Dialog>& c = nullptr,
                       const std::shared_ptr<rt::Object>& focusNpc = nullptr, int npcid = 0);
    // Replays the held "opendialog" strings once, in arrival order (after the new map's stage
    // was reported ready).
    static void Do_delayUIMsg();
    // Back at server selection: held strings are dropped unreplayed and the other statics
    // start over.
    static void toSelectServer();

    // ---- travel ----
    // The arrival watch, once a frame: while a teleport awaits arrival (IsWatingXFX, raised by
    // xfxreturn), the carried travel command's target on the current map decides: the flag
    // drops once the player's predicted cell is less than 10 cells off on both axes, when no
    // listed target stands on this map, for any other word, and "script.travelWaitMs"
    // (10,000 ms) after the xfxreturn. A carried findpoint with fewer than four fields never
    // changes the flag (the wait still runs out).
    static void xfxupdate();
    // The player took control (a map tap, the joystick) or the map changes: the arrival watch
    // stops waiting.
    static void stopTravelWait();
    // Teleport for a travel command string (the fly buttons): the target is chosen (the first
    // listed NPC on this map, the current map among the listed maps after the first); an NPC
    // within 5 cells on this map is walked to locally; "sendluapack" runs locally; anything else
    // goes out as the travel call "xfxmove" (flynpc keeps the command, the HUD's
    // isclickflyshose drops). A findnpc, findpoint or findapath without field 1 raises a
    // TypeError before anything is sent.
    static void excuteScript(const std::string& str, bool isstone = false);
    // The same without the target choice: field 1's first id or map; a point on the current
    // map is walked to locally and the travel call goes out as well.
    static void XFX_Move(const std::string& str, bool isstone = false);
    // The NPC to walk to of a list of NPC id texts not on mapid: of those whose map a gate
    // route reaches, the one with the fewest routes explored on the way (emptied ones counted),
    // the earlier on a tie; the first listed when no route reaches any. An id without an NPC
    // row raises a TypeError.
    static int getOptimalNpc(int mapid, const Fields& npcs);
    // As getOptimalNpc, but the first listed NPC standing on mapid is taken at once.
    static int getOptimalNpcXFX(int mapid, const Fields& npcs);
    // mapid when one of the map id texts after the first is mapid, else 0.
    static int getOptimalpoint(int mapid, const Fields& npcs);
    // The argument text of the travel call: map, x and y, then the command with its first
    // apostrophe removed in double quotes, joined by "~".
    static std::string travelText(const std::string& map, const std::string& x, const std::string& y,
                                  const std::string& command);
    // When the last xfxreturn raised the wait (runtime clock).
    static inline int xfxWaitSince = 0;

    // ---- server script calls ----
    // Sends a server script call in a new stQuestClientDataEncoder: dwClientType nType, the call
    // text strFunName + "(" + strMsg + ")" (the name alone with boAllSend), then clears it. The
    // travel call "xfxmove" carries its tag in front of the arguments (and ",1" after them with
    // usestone); it goes out at once while the main player stands, holds or is beaten, else
    // waits in the main player's m_nextAction. A travel call whose body holds "xfxmove" is
    // dropped.
    static void sendLuaPack(const std::string& strFunName, const std::string& strMsg = "",
                            int nType = 1, bool boAllSend = false, bool usestone = false);
    // The travel tag of an argument text: the first four bytes of MD5 over the key's decimal
    // text and the text's gb2312 bytes, read little-endian, in decimal. An integrity field the
    // server checks, not a protection.
    static std::string aaxfx(const std::string& szmsg);
    // The calls sent since the record was turned on, oldest first (at most kKept). The running
    // client keeps no record, for the texts can hold what players typed: tests turn it on
    // (tests/support/game/KeepSentCalls.cpp), and turning it off forgets what it held.
    struct Call {
        std::string text;
        int nType = 1;
    };
    static constexpr size_t kKept = 4096;
    static void keepSentCalls(bool keep);
    static const std::vector<Call>& sentCalls();

    // ---- what commands attach and store ----
    // The "triggered" listener addcomtodialog attaches: a tapped button or label of the dialog
    // sends the call its m_nLuastr names.
    static void __onaddcomtoEvent(rt::Event& e);
    // The "newdialog" command: stores fields 6 and 8.
    static void showDialog(const Fields& arr);
    // Senders of the names newdialog stored (nothing binds them).
    static void __onePressed();
    static void __twoPressed();
    static void __inputFun(const std::string& s);
    static void __SendFriendMsg() {}

    // One command being run: its fields and the context of the call.
    struct Cmd {
        Fields f;
        const std::string& str;
        const std::shared_ptr<component::K3Dialog>& c;
        const std::shared_ptr<rt::Object>& focusNpc;
        int npcid;
        // Field i, or a TypeError (1010) when the string has no field i.
        const std::string& need(size_t i) const;
        // Field i as text, "undefined" when absent.
        std::string text(size_t i) const { return i < f.size() ? f[i] : std::string("undefined"); }
        bool has(size_t i) const { return i < f.size(); }
        // The handled exit: the fields emptied, true.
        bool done() {
            f.clear();
            return true;
        }
    };
    using Handler = bool (*)(Cmd&);

private:
    // The dialog commands.
    static bool opendialog(Cmd& cmd);
    static bool openNamedWindow(Cmd& cmd, bool& declined);
    static bool luaopendialog_plus(Cmd& cmd);
    static bool luaclosedialog_plus(Cmd& cmd);
    static bool luaOpenStaticDialog(Cmd& cmd);
    static bool addcomtodialog(Cmd& cmd);
    static bool returnstr(Cmd& cmd);
    static bool newdialog(Cmd& cmd);
    // The other words.
    static bool changePKMode(Cmd& cmd);
    static bool runAS3(Cmd& cmd);
    static bool guildwar(Cmd& cmd);
    static bool delayautoAttack(Cmd& cmd);
    static bool mapplaynum(Cmd& cmd);
    static bool sendluapack(Cmd& cmd);
    static bool openurl(Cmd& cmd);
    static bool guildowner(Cmd& cmd);
    // The travel words.
    static bool findnpc(Cmd& cmd);
    static bool findpoint(Cmd& cmd);
    static bool findapath(Cmd& cmd);
    static bool closeAutoAttack(Cmd& cmd);
    static bool walkto(Cmd& cmd);
    static bool expcopy(Cmd& cmd);
    static bool xfxreturn(Cmd& cmd);
    static void teleport(const std::string& str, bool isstone, bool choose);
    static bool noAction(Cmd& cmd) { return cmd.done(); }
    static Handler handler(std::string_view word);
};

}  // namespace ui::lua
