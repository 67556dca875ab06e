// Server lists through the guild window's members, join-request and guild-list pages, built
// from the sample world's layout with their rows, and the member menu open.
//
// Input: byte 0 picks the message (mod 4), the rest is its body:
//   0  the member list (0x2A0C)        1  a page of join requests (0x2A23)
//   2  a page of the list of guilds (0x2A05)
//   3  a post change (0x2A10), then the expel check's reply "11&<the rest as text>"
// After each message the pages are turned both ways and a well-formed member list follows,
// which must show its member.
// Checks: only the runtime's errors come out, and nothing is sent but through the captured
// socket.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "MsgProc_Guild.h"
#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/guildMembercell.h"

namespace {

using ui::guild::guildDialog;

void tap(const std::shared_ptr<component::K3Component>& c) {
    if (c) c->dispatchEventWith(starling::events::Event::TRIGGERED, true);
}

// A member list of one online member "甲" of post 1.
std::vector<uint8_t> oneMember() {
    std::vector<uint8_t> b(8 + 131, 0);
    b[0] = 1;  // dwMaxPage
    b[4] = 1;  // nCount
    const auto name = rt::encodeText("甲", "gb2312");
    for (size_t i = 0; i < name.size(); ++i) b[8 + i] = name[i];
    b[8 + 48] = 1;       // btJob
    b[8 + 54] = 1;       // dwGuildPowerLvl
    b[8 + 122] = 1;      // boOnline
    return b;
}

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        fuzzsupport::installLayout("guildDialog");
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        Game::mainPlayer()->m_nGuildID = 7;
        Game::mainPlayer()->m_nGuildMaster = 3;
        Game::mainPlayer()->set_m_szName("勇者");
        auto assets = starling::utils::AssetManager::getme();
        for (const char* atlas : {"ui_guild"})
            assets->addTextureAtlas(atlas, std::make_shared<starling::textures::TextureAtlas>(
                                               starling::textures::Texture::fromColor(4, 4, 0)));
        const auto table = rt::encodeText("@node type=guild id=0 str=a#b#c#d\r\n", "gb2312");
        assets->addByteArray("string", std::make_shared<rt::ByteArray>(table));
        starling::utils::BdfManager::setGlobalString("string");
    }
    // The window with its three lists' pages built, the member list of one shown and its menu
    // open.
    std::shared_ptr<guildDialog> window() {
        auto w = guildDialog::instance();
        if (w && w->cells(guildDialog::TYPE_JOIN) && w->cells(guildDialog::TYPE_GUILD)) return w;
        w = guildDialog::getme();
        w->setVisible(true);
        const auto tab = w->getTab(88);
        if (!tab) return w;
        tab->setSelectIndex(5);
        tab->setSelectIndex(1);
        tap(w->getButton(253));
        return w;
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size < 1) return 0;
    static const int kIds[] = {0x2A0C, 0x2A23, 0x2A05, 0x2A10};
    const int mode = data[0] % 4;
    try {
        const auto w = setup.window();
        const auto one = oneMember();
        MsgProc_Guild::ProcessMsg(0x2A0C, fuzzsupport::message(0x2A0C, one.data(), one.size()));
        if (const auto rows = w->cells(guildDialog::TYPE_MEMBER); rows && !rows->empty()) tap((*rows)[0]);
        MsgProc_Guild::ProcessMsg(kIds[mode], fuzzsupport::message(kIds[mode], data + 1, size - 1));
        if (mode == 3) {
            w->OnMsgBefore({"opendialog", "guildDialog", "11&" + std::string(reinterpret_cast<const char*>(data + 1), size - 1)});
            if (ui::alertdialogmanager::current()) ui::alertdialogmanager::pressButton(1);
        }
        for (int id : {328, 327, 332, 331, 323, 322}) tap(w->getButton(id));
        MsgProc_Guild::ProcessMsg(0x2A0C, fuzzsupport::message(0x2A0C, one.data(), one.size()));
        // The three lists' rows are there (the window was built from the layout).
        fuzzsupport::check(w->cells(guildDialog::TYPE_JOIN) && w->cells(guildDialog::TYPE_GUILD));
        if (const auto rows = w->cells(guildDialog::TYPE_MEMBER); rows && !rows->empty()) {
            const auto first = std::static_pointer_cast<ui::guild::guildMembercell>((*rows)[0]);
            fuzzsupport::check(first->mbName == "甲" && first->visible());
        }
    } catch (const rt::Error&) {
        // The runtime's errors are the only ones allowed out.
    }
    return 0;
}
