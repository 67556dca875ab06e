// ui::lua::LuaScript: the server script bridge, which runs the command strings the server sends
// (words separated by back-quotes; "opendialog`<dialog>`<arguments>" opens a dialog and hands it
// the rest), and sends the dialogs' server script calls. Only the entry points are here so far:
// the command strings are kept, in the order given and with the context they came with, for the
// interpreter that runs them. Server script calls go out at once in their message.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/K3Dialog.h"
#include "rt/Object.h"

namespace ui::lua {

class LuaScript {
public:
    // One command string with the context it was given.
    struct Command {
        std::string scriptstr;
        std::weak_ptr<component::K3Dialog> c;
        std::weak_ptr<rt::Object> focusNpc;
        int npcid = 0;
    };
    // The most commands kept; older ones are dropped first.
    static constexpr size_t kKept = 4096;

    // Takes one server command string; c is the dialog it came from, focusNpc the creature it is
    // about and npcid that NPC's id. Answers whether the string was taken (always).
    static bool script(const std::string& scriptstr,
                       const std::shared_ptr<component::K3Dialog>& c = nullptr,
                       const std::shared_ptr<rt::Object>& focusNpc = nullptr, int npcid = 0);

    // Set when the player is sent to an NPC: fields separated by back-quotes, field 1 the NPC
    // placement id. The map view empties it once the player has stepped off the NPC's cell.
    static inline std::string flynpc;
    // A server-script travel is pending: far creatures are not removed meanwhile.
    static inline bool IsWatingXFX = false;

    // The per-frame step of a travel command ("findnpc(...)", "findpoint(...)") the server's
    // scripts left pending; the travel itself joins with the interpreter of the commands.
    static void xfxupdate() {}
    // Delivers the server's window messages held back while the map changed; none are held
    // back before the server's window messages join.
    static void Do_delayUIMsg() {}

    // Runs a command text of the client itself (fields split at back-quotes, such as
    // "findpoint`<map>`<x>`<y>") as a server command string is run; isstone is for the travel
    // command words.
    static void excuteScript(const std::string& text, bool isstone = false);

    // The command strings taken so far, oldest first.
    static const std::vector<Command>& commands();
    static void clearCommands();

    // One server script call: the text is the function's name, then "(", the argument text and
    // ")"; with boAllSend the name alone. nType is the call type.
    struct Call {
        std::string text;
        int nType = 1;
    };
    // Sends a server script call in a new stQuestClientDataEncoder: dwClientType nType, the call
    // text set with setString; then clears it. The calls are also kept, oldest first (at most
    // kKept).
    static void sendLuaPack(const std::string& strFunName, const std::string& strMsg = "",
                            int nType = 1, bool boAllSend = false, bool usestone = false);
    static const std::vector<Call>& sentCalls();
};

}  // namespace ui::lua
