// Server command strings through the bridge's dispatcher, LuaScript::script, with the main
// screen built from the kit's layout "control", a server-described dialog, an open dialog and the main player present, on a
// walkable 60 × 60 map (105) with gates to two more maps, NPCs of the placement table on it and
// elsewhere, and creatures in sight.
//
// Input: byte 0 picks a prefix (a command word with its back-quote, the server-described
// dialog's answer "opendialog`luaui`99+", whose pieces are component commands, the guild
// window's replies 1, 5 and 8 (its boss and red-packet pages built), the alliance window's
// replies 1, 2, 3 and 5 and any other (on the tab of byte 1's bits 0 and 1), or a main screen
// reply of the function icons: a configuration, an open list, a deletion or a summary, of the
// daily activities: 22, 23, 24, 32, 34, a match notice 63, the full-package gift 51, the battle
// score board's 64 to 67 (the board on screen), or the start
// of a fly button's route link, whose text the indicator's fly button runs); byte 1: bit 7
// whether a map change is under way, bit 6 whether the player walks, bit 5 and bit 4 whether
// the text goes to the fly buttons' excuteScript or XFX_Move instead of the dispatcher, bit 3
// whether auto-hunt runs, bits 0 to 2 the player's job; the rest is the text after the prefix.
// The arrival watch runs after each command. Script text for the interpreter runs with a small
// budget.
// Checks: only the runtime's errors come out (a command with too few fields, a command on the
// wrong class of component, a travel list naming an NPC without a placement, the interpreter's
// errors and limits, a main screen reply whose dialog or control is missing), nothing is sent but
// through the captured socket, and after each input the main screen still answers a reply and a
// team match notice starts and its end stops the count-up, and an alliance window shows the next
// list of guilds.
//
// The dictionary (fuzz/dicts/fuzz_script_commands.dict) brings the numbers at the edges into the
// replies: the int and int64 limits, 2^53 + 1, 1e20, NaN and the infinities.
//
// Seeds (fuzz/seeds/fuzz_script_commands/) are written out in readable form by hand: each file
// is the prefix byte, the flag byte and the text.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "ScratchFolder.h"
#include "MessageFuzz.h"
#include "WindowSchedule.h"
#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MsgProc.h"
#include "ascript/parser/Script.h"
#include "component/K3Dialog.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "creatures/enumCreature.h"
#include "gamemap.h"
#include "map/stMapData.h"
#include "map/stMapGate.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "network/TcpSock.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "rt/Log.h"
#include "rt/NavigateToURL.h"
#include "rt/DynamicObject.h"
#include "rt/Settings.h"
#include "starling/display/Sprite.h"
#include "starling/utils/HashMap.h"
#include "ui/LuaDialog.h"
#include "component/K3Tab.h"
#include "ui/alliance/allianceDialog.h"
#include "ui/alliance/alliancecell.h"
#include "ui/control.h"
#include "ui/guild/guildDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/sbk/KfyzFighting.h"
#include "ui/sbk/KfyzMatching.h"
#include "ui/sbk/kf_sbkdialog.h"

namespace {

constexpr const char* kPrefixes[] = {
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
    "findnpc()`",
    "findpoint`",
    "findpoint()`",
    "findapath`",
    "closeAutoAttack`",
    "walkto`",
    "expcopy`",
    "xfxreturn`",
    "xfxreturn`findnpc`",
    "xfxreturn`findpoint`105`",
    "opendialog`control`",
    // The function icons: a configuration, open lists, deletions and the summaries.
    "opendialog`control`192+",
    "opendialog`control`19+",
    "opendialog`control`191+",
    "opendialog`control`47+",
    // The daily activities' data: all counts, one count, the running and listed timed ones, the
    // recycle's red dot.
    "opendialog`control`22+",
    "opendialog`control`23+",
    "opendialog`control`24+",
    "opendialog`control`32+",
    "opendialog`control`34+",
    // A route text the fly button runs: the main screen's indicator holds it and the button is
    // pressed (its links found and filtered, or the whole text run).
    "<a href='event:",
    // The battle's match notices: a state, a type or a match key and a type.
    "opendialog`control`63+",
    "opendialog`control`63+0+",
    "opendialog`control`63+2+",
    // The full-package gift: a field that hides it, or its address and gift.
    "opendialog`control`51+",
    // The guild window's red-packet status, bonfire state and boss button, on its real pages.
    "opendialog`guildDialog`1&",
    "opendialog`guildDialog`5&",
    "opendialog`guildDialog`8&",
    // The alliance window's replies: the guilds, the ally, the applications, an answered
    // application, and any number.
    "opendialog`allianceDialog`1+",
    "opendialog`allianceDialog`2+",
    "opendialog`allianceDialog`3+",
    "opendialog`allianceDialog`5+",
    "opendialog`allianceDialog`",
    // The battle map's score board: scores, the kill count, an achievement and the result.
    "opendialog`control`64+",
    "opendialog`control`65+",
    "opendialog`control`66+",
    "opendialog`control`67+",
};

// Whether the prefix is one of the guild window's replies.
bool guildReply(std::string_view prefix) { return prefix.rfind("opendialog`guildDialog`", 0) == 0; }
// Whether the prefix is one of the alliance window's replies.
bool allianceReply(std::string_view prefix) { return prefix.rfind("opendialog`allianceDialog`", 0) == 0; }
// Whether the prefix is one of the battle score board's replies.
bool boardReply(std::string_view prefix) {
    for (const char* r : {"opendialog`control`64+", "opendialog`control`65+", "opendialog`control`66+", "opendialog`control`67+"})
        if (prefix == r) return true;
    return false;
}

constexpr size_t flyRoute() {
    for (size_t i = 0; i < std::size(kPrefixes); ++i)
        if (std::string_view(kPrefixes[i]) == "<a href='event:") return i;
    return std::size(kPrefixes);
}
// The prefix whose text the fly button runs.
constexpr size_t kFlyRoute = flyRoute();
static_assert(kFlyRoute < std::size(kPrefixes));

constexpr int kMap = 105;

// A placement or gate row of the game tables.
std::shared_ptr<rt::DynamicObject> row(std::initializer_list<std::pair<const char*, int>> cells) {
    auto r = std::make_shared<rt::DynamicObject>();
    for (const auto& [name, v] : cells) r->set(name, v);
    return r;
}

// The map, its NPC placements and gates, and creatures standing on it.
void travelWorld() {
    auto gm = gamemap::getme();
    gm->m_nMapID = kMap;
    gm->m_Mapdata = std::make_shared<map::stMapData>();
    gm->m_Mapdata->Init(60, 60);
    mydb_gamecfg::mydb_npcgen_tbl_map_byid = std::make_shared<starling::utils::HashMap>();
    const int npcs[][4] = {{501, kMap, 23, 20}, {502, kMap, 40, 40}, {503, 200, 10, 10}, {504, 300, 10, 10},
                           {510, 900, 10, 10}, {88, 1008, 10, 10}, {89, kMap, 59, 59}};
    for (const auto& n : npcs)
        mydb_gamecfg::mydb_npcgen_tbl_map_byid->put(
            n[0], rt::Value(std::make_shared<map::stNpcGen>(
                      row({{"npcid", n[0]}, {"mapid", n[1]}, {"mapx", n[2]}, {"mapy", n[3]}}))));
    mydb_gamecfg::mapgate_map = std::make_shared<starling::utils::HashMap>();
    const int gates[][7] = {{1, kMap, 30, 30, 200, 5, 5}, {2, 200, 6, 6, 300, 5, 5}, {3, 300, 7, 7, kMap, 8, 8}};
    for (const auto& g : gates)
        mydb_gamecfg::mapgate_map->put(
            g[0], rt::Value(std::make_shared<map::stMapGate>(row({{"id", g[0]}, {"srcmapid", g[1]}, {"sx", g[2]},
                                                                  {"sy", g[3]}, {"dstmapid", g[4]}, {"dx", g[5]},
                                                                  {"dy", g[6]}}))));
    int id = 9000;
    for (const auto& [x, y, type] : {std::tuple{23, 20, creatures::enumCreature::TYPE_NPC},
                                     std::tuple{40, 40, creatures::enumCreature::TYPE_NPC},
                                     std::tuple{22, 22, creatures::enumCreature::TYPE_MONSTER},
                                     std::tuple{25, 18, creatures::enumCreature::TYPE_MONSTER}}) {
        std::shared_ptr<creatures::BaseCreature> c;
        if (type == creatures::enumCreature::TYPE_NPC) c = std::make_shared<creatures::NPC>();
        else c = std::make_shared<creatures::Monster>();
        c->set_m_nType(type);
        c->set_szTmpID(std::to_string(++id));
        c->m_nMapX = x;
        c->m_nMapY = y;
        CreatureManager::Add(c);
    }
}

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
        std::string pattern = fuzzsupport::scratchFolder("vomira-fuzz");
        const rt::RootPaths roots{pattern + "/app", pattern + "/storage", pattern + "/documents"};
        for (const auto& p : {roots.application, roots.storage, roots.documents}) std::filesystem::create_directories(p);
        rt::FileRoots::set(roots);
        // The main screen's layout, from the kit's source.
        std::filesystem::create_directories(roots.application + "/assets/ui");
        for (const char* layout : {"control", "kfyzdailog", "kfyzMatching", "downloadTip", "guildDialog", "ui_alliance", "kfyzFighting"})
            std::filesystem::copy_file(std::string(VOMIRA_LAYOUT_DIR) + "/" + layout + ".json",
                                       roots.application + "/assets/ui/" + layout + ".Xml",
                                       std::filesystem::copy_options::overwrite_existing);
        auto sock = network::TcpSock::getMe();
        sock->captureSends([](std::span<const uint8_t>) {});
        sock->captureConnects([](const std::string&, int) {});
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        travelWorld();
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    static const fuzzsupport::KeptLayouts layouts{"control", "kfyzdailog", "kfyzMatching", "downloadTip", "guildDialog", "ui_alliance", "kfyzFighting"};
    layouts.restore();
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
    const auto& player = Game::mainPlayer();
    player->m_nState = data[1] & 0x40 ? creatures::enumCreature::STATE_WALK : creatures::enumCreature::STATE_STAND;
    player->m_nJob = data[1] & 7;
    player->set_m_boAutoHoot((data[1] & 0x08) != 0);
    player->m_nMapX = player->m_nMapY = 20;
    player->set_m_nNewMapX(20);
    player->set_m_nNewMapY(20);
    player->m_boLock = false;
    auto gm = gamemap::getme();
    gm->m_nMapID = kMap;
    gm->setAPathList(std::nullopt);
    gm->m_MapGameRoad = nullptr;

    const std::string prefix = kPrefixes[data[0] % std::size(kPrefixes)];
    const std::string text = prefix + std::string(reinterpret_cast<const char*>(data + 2), size - 2);
    if (guildReply(prefix)) {
        // The window with its boss page built and its red-packet page selected (its clock runs).
        player->m_nGuildID = 7;
        player->m_nGuildMaster = data[1] & 3;
        auto guild = ui::guild::guildDialog::getme();
        guild->setVisible(true);
        if (auto tab = guild->getTab(88)) {
            tab->setSelectIndex(3, false);
            tab->setSelectIndex(4, false);
        }
    }
    if (allianceReply(prefix)) {
        // The window on the tab of bits 0 and 1 of byte 1 (3: the first), its pages built, a
        // request let through so that its cool-down runs.
        auto alliance = ui::alliance::allianceDialog::getme();
        alliance->setVisible(true);
        if (auto tab = alliance->getTab(ui::alliance::allianceDialog::kTab)) {
            tab->setSelectIndex(1, false);
            tab->setSelectIndex(2, false);
            tab->setSelectIndex((data[1] & 3) % 3, false);
        }
        alliance->isCanAlliance();
    }
    // The board on screen, its frame step and banner running between the two runs.
    if (boardReply(prefix)) ui::sbk::KfyzFighting::getme()->setVisible(true);
    using ui::lua::LuaScript;
    const auto run = [&] {
        if (data[0] % std::size(kPrefixes) == kFlyRoute) {
            const auto hud = ui::control::getme();
            hud->StartautoRoad(0, text, 0);
            rt::Event tap("triggered");
            hud->onXFXClent(tap);
            hud->StopautoRoad();
        } else if (data[1] & 0x20) LuaScript::excuteScript(text, (data[1] & 0x10) != 0);
        else if (data[1] & 0x10) LuaScript::XFX_Move(text);
        else LuaScript::script(text);
        LuaScript::xfxupdate();
    };
    try {
        run();
        if (boardReply(prefix)) setup.driver.turn(400);  // the banner slides in
        run();  // again, on what the first run left
        Kelb_Main::ClientMapchangeComplete = true;
        LuaScript::Do_delayUIMsg();
    } catch (const rt::Error&) {
    }
    // Whatever the input did, the main screen answers the next reply (once a map change it began
    // is taken as done).
    if (const auto hud = ui::control::instance()) {
        Kelb_Main::ClientMapchangeComplete = true;
        LuaScript::script("opendialog`control`14+5");
        if (hud->getMapName() != "通天塔5层") std::abort();
        // The match notices as well: a team start counts, its end stops and closes the count-up.
        LuaScript::script("opendialog`control`63+0+1");
        if (!ui::sbk::kf_sbkdialog::s_bTIsMatching || !ui::sbk::KfyzMatching::instance()) std::abort();
        LuaScript::script("opendialog`control`63+1+1");
        if (ui::sbk::kf_sbkdialog::s_bTIsMatching || ui::sbk::KfyzMatching::instance()) std::abort();
    }
    // The alliance window shows the next list of guilds on its own rows, page 1.
    if (const auto alliance = ui::alliance::allianceDialog::instance()) {
        LuaScript::script("opendialog`allianceDialog`1+3+m-7-g-z-5");
        const auto& rows = alliance->m_allGuilds;
        if (rows.size() != 5 || !rows[0]->visible() || rows[1]->visible() || rows[0]->m_masterId != "7" ||
            alliance->m_curAllPage != 1 || alliance->m_maxAllPage != 1)
            std::abort();
    }

    // Nothing is kept for the next input but the main screen, which the game too keeps for the
    // whole process (building and disposing it took two thirds of an input); its route is
    // stopped.
    const auto hud = ui::control::instance();
    for (const rt::Value& d : component::K3UIManager::m_cStaticDialogHashMap()->values())
        if (auto dialog = d.instanceAs<component::K3Dialog>(); dialog && dialog != hud) dialog->Close();
    if (hud) hud->StopautoRoad();
    if (auto d = ui::LuaDialog::instance()) d->Close();
    LuaScript::toSelectServer();
    if (auto b = ui::sbk::KfyzFighting::instance()) b->Close();
    if (auto w = ui::sbk::KfyzMatching::instance()) {
        w->stop();
        w->Close();
    }
    ui::sbk::kf_sbkdialog::clear();
    player->m_nextAction.clear();
    player->set_m_boAutoHoot(false);
    player->set_m_boAutoAttack(false);
    player->m_nFindNpc = 0;
    rt::clearNavigationRecords();
    // The input's timeouts run now (the alliance window's cool-down the longest of them).
    setup.driver.turn(ui::alliance::allianceDialog::kCoolDownMs);
    Script::reset();
    fuzzsupport::endInput();
    return 0;
}
