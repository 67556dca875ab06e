// Server texts to the activity maps' windows (the sample world's layouts "actRankInfo",
// "ui_zhengfengDialog", "ui_duobaoDialog" and "ui_yuanbaojianianhuaDialog") through the bridge:
// the rank window's "guildwar`<text>", the main screen's replies 20 and 201
// ("opendialog`control`<reply>") and the carnival's own reply ("opendialog`active_jianianhuainfo`").
//
// Input: byte 0 picks, by its value modulo 8, what goes before the rest: "guildwar`15+",
// "guildwar`16+", "guildwar`", "opendialog`control`20+", "opendialog`control`201+", the carnival's
// "1+", its route with no prefix, or a rank text followed by ":" rows; byte 0 of 0x80 or more hides
// the side panels first (the replies then meet hidden panels). The rest is the text.
// Checks: only the runtime's errors come out; the rank list holds no more rows than the text has
// fields; then the next texts are handled as ever: a new rank window's first kind-0 update shows
// its two rows, a kind-1 update its own values, reply 20 the contest's count, reply 201 the
// treasure style, and the carnival's reply its seconds.
//
// Seeds (fuzz/seeds/fuzz_activity_maps/) are readable: the byte, then the text.
#include <cstdint>
#include <memory>
#include <string>

#include "ActWindowSession.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "ui/active/ActRankInfoDialog.h"
#include "ui/active/active_duobaoinfo.h"
#include "ui/active/active_jianianhuainfo.h"
#include "ui/active/active_zhengfenginfo.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::active::active_duobaoinfo;
using ui::active::active_jianianhuainfo;
using ui::active::active_zhengfenginfo;
using ui::active::ActRankInfoDialog;

struct Session {
    Session() {
        fuzzsupport::quietSession();
        for (const char* name : {"actRankInfo", "ui_duobaoDialog", "ui_zhengfengDialog", "ui_yuanbaojianianhuaDialog"})
            fuzzsupport::installLayout(name);
        // An empty atlas in memory: the windows show at once.
        starling::utils::AssetManager::getme()->addTextureAtlas(
            "ui_active", std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(4, 4, 0)));
        layers = fuzzsupport::startGameOnLayers();
    }
    static void script(const std::string& text) {
        try {
            ui::lua::LuaScript::script(text);
        } catch (const rt::Error&) {
            // The runtime's own errors are the dispatcher's answer to a malformed command.
        }
    }
    template <class D>
    static std::shared_ptr<D> shown() {
        auto d = D::getme();
        d->setVisible(true);
        fuzzsupport::check(d->visible());
        return d;
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

const char* const kPrefixes[] = {"guildwar`15+",           "guildwar`16+", "guildwar`", "opendialog`control`20+",
                                 "opendialog`control`201+", "opendialog`active_jianianhuainfo`1+",
                                 "opendialog`active_jianianhuainfo`", "guildwar`15+h:"};

size_t fields(const std::string& text) {
    size_t n = 1;
    for (char c : text) n += c == ':' || c == '+' || c == '`';
    return n;
}

int rows() { return ActRankInfoDialog::getme()->getListBox(15)->comCount(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session setup;
    if (size < 1) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string text = kPrefixes[data[0] % std::size(kPrefixes)] + rest;
    const auto contest = Session::shown<active_zhengfenginfo>();
    const auto treasure = Session::shown<active_duobaoinfo>();
    const auto carnival = Session::shown<active_jianianhuainfo>();
    if (data[0] >= 0x80) {
        contest->setVisible(false);
        treasure->setVisible(false);
    }
    Session::script(text);
    if (auto rank = ActRankInfoDialog::instance()) fuzzsupport::check(rows() <= int(fields(text)));
    setup.driver.turns(2, 16);

    // The next texts, in a new rank window and the side panels kept (made anew only when one was
    // left sliding out: a show does not stop that).
    if (const auto d = ActRankInfoDialog::instance()) d->Close();
    for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{
             active_zhengfenginfo::instance(), active_duobaoinfo::instance(), active_jianianhuainfo::instance()})
        if (d && d->isclosing) d->Close();
    Session::script("guildwar`15+h:A+1:B+2");
    fuzzsupport::check(rows() == 2 && ActRankInfoDialog::getme()->m_iType == ActRankInfoDialog::TYPE_YZBQ);
    Session::script("guildwar`16+3+4+C,5");
    fuzzsupport::check(rows() == 1 && ActRankInfoDialog::getme()->getLabel(12)->text() == "3");
    const auto c = Session::shown<active_zhengfenginfo>();
    Session::script("opendialog`control`20+125+9+2");
    fuzzsupport::check(c->timerem == 125 && c->getLabel(24)->text() == "9");
    const auto t = Session::shown<active_duobaoinfo>();
    Session::script("opendialog`control`201+2");
    fuzzsupport::check(t->getPanel(15)->getImageURL() == "tarinfo_type2_str");
    const auto k = Session::shown<active_jianianhuainfo>();
    Session::script("opendialog`active_jianianhuainfo`1+90");
    fuzzsupport::check(k->m_residueTime == 5400);
    if (const auto d = ActRankInfoDialog::instance()) d->Close();
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    return 0;
}
