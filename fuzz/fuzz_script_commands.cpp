// Server command strings through the bridge's dispatcher, LuaScript::script, with the least
// main screen, a server-described dialog, an open dialog and the main player present.
//
// Input: byte 0 picks a prefix (a command word with its back-quote, or the server-described
// dialog's answer "opendialog`luaui`99+", whose pieces are component commands), bit 7 of byte 1
// whether a map change is under way and bit 6 whether the player walks; the rest is the text
// after the prefix. Script text for the interpreter runs with a small budget.
// Checks: only the runtime's errors come out (a command with too few fields, a command on the
// wrong class of component, the interpreter's errors and limits), and nothing is sent but
// through the captured socket.
//
// Seeds (fuzz/seeds/fuzz_script_commands/) are written out in readable form by hand: each file
// is the prefix byte, the flag byte and the text.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "Game.h"
#include "Kelb_Main.h"
#include "MsgProc.h"
#include "ascript/parser/Sandbox.h"
#include "ascript/parser/Script.h"
#include "component/K3Dialog.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "network/TcpSock.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "rt/Log.h"
#include "rt/NavigateToURL.h"
#include "rt/Settings.h"
#include "starling/display/Sprite.h"
#include "ui/LuaDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace {

const char* const kPrefixes[] = {
    "",
    "changePKMode`",
    "runAS3`dotring`",
    "runAS3`loadstring`",
    "runAS3`loadfile`",
    "guildwar`",
    "delayautoAttack`",
    "mapplaynum`",
    "opendialog`",
    "opendialog`luaui`99+",
    "opendialog`fuzzDialog`",
    "luaopendialog_plus`",
    "luaclosedialog_plus`",
    "luaOpenStaticDialog`",
    "addcomtodialog`fuzzDialog`",
    "addcomtodialog`luaui`",
    "sendluapack`",
    "openurl`",
    "findnpc`",
    "returnstr`",
    "newdialog`",
    "guildowner`",
};

// The server layout of the dialog the component commands address.
const char* const kLayout = R"({"dialog": {"rect": "0,0,500,360", "noclosebtn": 1, "controls": [
 {"type": "label", "id": 1, "parentid": 0, "rect": "20,20,200,24", "title": ""},
 {"type": "animation", "id": 2, "parentid": 0, "rect": "240,20,40,40"},
 {"type": "panel", "id": 3, "parentid": 0, "rect": "20,60,172,172"},
 {"type": "panel", "id": 4, "parentid": 0, "rect": "220,60,260,120"},
 {"type": "button", "id": 5, "parentid": 0, "rect": "20,300,100,40", "title": "a"},
 {"type": "panel", "id": 10, "parentid": 0, "rect": "0,0,130,40", "visible": 1},
 {"type": "label", "id": 11, "parentid": 10, "rect": "0,0,90,40", "title": ""},
 {"type": "button", "id": 12, "parentid": 10, "rect": "90,0,40,40", "title": "b"},
 {"type": "progressbar", "id": 13, "parentid": 0, "rect": "220,200,260,20", "maxvalue": 100},
 {"type": "touchsheet", "id": 15, "parentid": 0, "rect": "220,280,260,60"}]}})";

struct Setup {
    Setup() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        rt::Settings::setCurrent(rt::Settings::loadFromText(
            R"({"script": {"maxSteps": 20000, "maxCallDepth": 40, "maxEvalDepth": 400,
                           "maxTextBytes": 65536, "maxArrayLength": 2000, "maxObjects": 5000,
                           "maxSourceBytes": 65536}})"));
        ascript::parser::Sandbox::trackForReset = true;
        std::string pattern = (std::filesystem::temp_directory_path() / "vomira-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        const rt::RootPaths roots{pattern + "/app", pattern + "/storage", pattern + "/documents"};
        for (const auto& p : {roots.application, roots.storage, roots.documents}) std::filesystem::create_directories(p);
        rt::FileRoots::set(roots);
        auto sock = network::TcpSock::getMe();
        sock->captureSends([](std::span<const uint8_t>) {});
        sock->captureConnects([](const std::string&, int) {});
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size < 2) return 0;
    using ascript::parser::Script;
    Script::reset();
    Script::init(rt::Value(std::static_pointer_cast<rt::Object>(setup.layers[0])));
    ui::control::getme();
    ui::LuaDialog::getme("luaui", rt::Value(kLayout));
    auto open = std::make_shared<component::K3Dialog>("fuzzDialog");
    component::K3UIManager::registerDialog(open);
    open->addChild(std::make_shared<component::K3Panel>());
    Kelb_Main::ClientMapchangeComplete = (data[1] & 0x80) == 0;
    Game::mainPlayer()->m_nState =
        data[1] & 0x40 ? creatures::enumCreature::STATE_WALK : creatures::enumCreature::STATE_STAND;

    const std::string prefix = kPrefixes[data[0] % std::size(kPrefixes)];
    const std::string text = prefix + std::string(reinterpret_cast<const char*>(data + 2), size - 2);
    try {
        ui::lua::LuaScript::script(text);
        ui::lua::LuaScript::script(text);  // again, on what the first run left
        Kelb_Main::ClientMapchangeComplete = true;
        ui::lua::LuaScript::Do_delayUIMsg();
    } catch (const rt::Error&) {
    }

    // Nothing is kept for the next input.
    for (const rt::Value& d : component::K3UIManager::m_cStaticDialogHashMap()->values())
        if (auto dialog = d.instanceAs<component::K3Dialog>()) dialog->Close();
    if (auto d = ui::LuaDialog::instance()) d->Close();
    ui::lua::LuaScript::toSelectServer();
    Game::mainPlayer()->m_nextAction.clear();
    rt::clearNavigationRecords();
    setup.driver.turn(100);
    Script::reset();
    return 0;
}
