// Random messages through the client's one door for received messages, MsgProc::ProcessMsg, as
// the pump hands them on: every family the router knows, its handler and what that handler calls.
//
// Input: byte 0 below 0xF0 picks a row of the message tables (bytes 0 and 1, little-endian,
// modulo the number of rows) and the rest from byte 2 is the body; byte 0 from 0xF0 takes the id
// from bytes 1 and 2 (high byte first), any id of any family, and the body from byte 3. The
// message is the 8-byte head with that id, then the body. Byte 0 bit 0 also chooses whether the
// player is logging in or in the game.
// Checks: only RangeError (a malformed message, which the pump drops and reports) comes out, or
// the null reference of a handler that needs the role when there is none.
// The client neither connects nor sends anything: the socket's connects and sends are captured,
// and the folder roots are a temporary folder holding the login screens' layouts. Timers the
// handlers start run on a fake clock.
//
// Seeds (fuzz/seeds/fuzz_msgproc_router/) were made with python3, one per table row index i
// (struct.pack("<H", i) + bytes(64)) for i in 0, 5, 20, 40, and b"\xf0\x02\xaa" + bytes(80).
// stage-file-id-above-2-31, an input the fuzzer found (a stage entry in the game whose map
// file id is above 2^31), is bytes.fromhex("682812cc010001b6cc00cccccc32cccccccccccccccc"
//     "f8618f00cccccccccccccccc8f008fe70072006c14").
// guild-change-without-role, another (a guild change answer once the return to the server list
// had ended the role), is base64.b64decode("agUAAAAAAAABAQcSaigoEswo").
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "KeptWindows.h"
#include "MessageFuzz.h"
#include "WindowSchedule.h"
#include "MsgProc.h"
#include "network/TcpSock.h"
#include "network/UnhandledMessages.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "rt/Log.h"
#include "ui/control.h"
#include "ui/friend/addfriendsDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/team/TeammDialog.h"

namespace {

struct Setup {
    Setup() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        std::string pattern = fuzzsupport::scratchFolder("vomira-fuzz");
        const rt::RootPaths roots{pattern + "/app", pattern + "/storage", pattern + "/documents"};
        for (const auto& p : {roots.application, roots.storage, roots.documents}) {
            std::filesystem::create_directories(p);
        }
        rt::FileRoots::set(roots);
        fuzzsupport::installLoginLayouts(roots.application);
        fuzzsupport::installLayout("teammDialog");
        fuzzsupport::installLayout("consignSales");
        fuzzsupport::installLayout("ui_newFriends");
        fuzzsupport::installLayout("Addfriendsdialog");
        auto sock = network::TcpSock::getMe();
        sock->captureSends([](std::span<const uint8_t>) {});
        sock->captureConnects([](const std::string&, int) {});
        // The login screen the login answers reach (built again after each close): its enter
        // button alone.
        std::filesystem::create_directories(roots.application + "/assets/ui");
        std::ofstream(roots.application + "/assets/ui/server.Xml")
            << R"({"dialog":{"rect":"0,0,1366,768","noclosebtn":1,"controls":[)"
               R"({"type":"button","id":8,"parentid":0,"rect":"0,0,160,48"}]}})";
        MsgProc::Init();
    }
    rt::FrameDriver driver;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    static const auto rows = fuzzsupport::allRows();
    static const fuzzsupport::KeptLayouts layouts{"teammDialog", "consignSales", "ui_newFriends", "Addfriendsdialog", "server", "selectrole", "createhero", "loginmap", "auxiliary"};
    layouts.restore();
    if (size < 3) return 0;

    int id = 0;
    size_t bodyAt = 0;
    if (data[0] < 0xF0) {
        id = rows[(data[0] | size_t{data[1]} << 8) % rows.size()]->id;
        bodyAt = 2;
    } else {
        id = data[1] << 8 | data[2];
        bodyAt = 3;
    }
    Kelb_Main::g_gameProc = data[0] & 1 ? Kelb_Main::PROG_GAME : Kelb_Main::PROG_LOGIN;
    Kelb_Main::isReconnect = false;
    // The market and the friends window, kept from the input before (or made when a message
    // closed them), as new ones open.
    fuzzsupport::reopenedMarket();
    fuzzsupport::reopenedFriends();

    try {
        MsgProc::ProcessMsg(id, fuzzsupport::message(id, data + bodyAt, size - bodyAt));
    } catch (const rt::RangeError&) {
    } catch (const rt::TypeError& e) {
        // A handler that needs the role raises the null reference when there is none (the
        // return to the server list that ends an input ends the role); the pump reports it.
        fuzzsupport::check(e.errorID() == rt::errid::NullReference && !Game::_mainPlayer());
    }
    // Timeouts the handlers set (a relogin retry) run now; nothing but the two kept windows is
    // kept for the next input.
    setup.driver.turn(3000);
    fuzzsupport::endInput();
    if (auto d = ui::friend_::addfriendsDialog::instance()) d->Close();
    if (auto d = ui::team::TeammDialog::instance()) d->Close();
    ui::control::getme()->Close();
    ui::lua::LuaScript::toSelectServer();
    network::TcpSock::getMe()->ClearBuff();
    return 0;
}
