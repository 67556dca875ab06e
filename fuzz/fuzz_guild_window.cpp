// Server replies, guild data and typed notices through the guild window and its notice editor,
// built from the sample world's layouts.
//
// Input: byte 0 picks the case (mod 3), the rest is its text:
//   0  a reply to the window (the first field of OnScriptMsg, pieces split at "&"); an alert it
//      raises is confirmed
//   1  the guild's benefit entries (text "guild" 1) and its notice, split at the first zero
//      byte: a new window, then the guild's data at the level of the text's first byte
//   2  a notice typed into the editor and confirmed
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
#include "component/K3Edit.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Error.h"
#include "rt/Event.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/guild/GuildEditDialog.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/myguildTemData.h"

namespace {

using ui::guild::GuildEditDialog;
using ui::guild::guildDialog;

// The window's texts, the benefit entries as given, in the text table's record form.
void installTexts(const std::string& benefits) {
    starling::utils::BdfManager::resetGlobalString();
    const std::string table = "@node type=guild id=0 str=a#b#c#d\r\n@node type=guild id=1 str=" + benefits +
                              "\r\n@node type=guild id=7 str=leave\r\n@node type=guildlvlplayers id=1 str=20\r\n";
    const auto gbk = rt::encodeText(table, "gb2312");
    starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(gbk));
    starling::utils::BdfManager::setGlobalString("string");
}

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        fuzzsupport::installLayout("guildDialog");
        fuzzsupport::installLayout("guildEditDialog");
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        Game::mainPlayer()->m_nGuildID = 7;
        Game::mainPlayer()->m_nGuildMaster = 3;
        installTexts("1`a#b#c+2`d#e#f");
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size < 1) return 0;
    const int mode = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (mode == 0) {
            auto w = guildDialog::getme();
            w->OnMsgBefore({"opendialog", "guildDialog", text});
            if (ui::alertdialogmanager::current()) ui::alertdialogmanager::pressButton(1);
        } else if (mode == 1) {
            const size_t cut = text.find('\0');
            installTexts(text.substr(0, cut));
            if (auto old = guildDialog::instance()) old->Close();
            auto w = guildDialog::getme();
            auto g = std::make_shared<ui::guild::StructDef::stSingleGuildinfo>();
            g->SetValue("dwID", 7);
            g->SetValue("dwLevel", text.empty() ? 0 : static_cast<uint8_t>(text[0]));
            g->SetValue("dwCurExp", static_cast<int>(size) * 97);
            g->SetValue("dwLevelUpExp", static_cast<int>(size % 5) * 1000);
            g->SetValue("szNotice", cut == std::string::npos ? "" : text.substr(cut + 1));
            w->setsingleGuildInfo(g);
        } else {
            auto e = GuildEditDialog::getme();
            if (e->m_cEdit) e->m_cEdit->setText(text);
            rt::Event ok(starling::events::Event::TRIGGERED);
            e->onOk(ok);
        }
    } catch (const rt::Error&) {
        // The runtime's errors are the only ones allowed out.
    }
    ui::guild::myguildTemData::myguildNotice.clear();
    return 0;
}
