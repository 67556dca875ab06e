// Server texts to the event realms' windows (the sample world's layouts "ui_jlsd",
// "jialanshendianPanel", "ui_ymynpc" and "yanmoyu"): the sanctuary NPC window's replies, the main
// screen's count-down reply 55 ("opendialog`control`55+<rest>") and the panel's clock text; the
// realm NPC window's reply and the floor panel's replies 60 to 62.
//
// Input: byte 0 picks, by its value modulo 8, what the rest goes to: the sanctuary NPC window's
// reply, that reply after "4+", reply 55 with the panel open, reply 55 with the panel hidden, the
// realm NPC window's reply, or the main screen's reply 60, 61 or 62 ("opendialog`control`6n+");
// the rest is the text. Checks: only the runtime's errors come out; then the next texts are
// handled as ever: reply 2 writes label 8, reply 55 sets the panel's seconds and label 8, the
// realm's opening writes label 8, a whole floor and its progress show the goals and the reward
// state the button's caption.
//
// Seeds (fuzz/seeds/fuzz_sanctuary/) are readable: the byte, then the text.
#include <cstdint>
#include <memory>
#include <string>

#include "ActWindowSession.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "component/K3Label.h"
#include "component/K3UIManager.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "ui/control.h"
#include "ui/jialanshengdian/jialanshendianPanel.h"
#include "ui/jialanshengdian/jlsdDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/yanmoyu/YanmoYu.h"
#include "ui/yanmoyu/ymyNpc.h"

namespace {

using ui::jialanshengdian::jialanshendianPanel;
using ui::jialanshengdian::jlsdDialog;
using ui::yanmoyu::YanmoYu;
using ui::yanmoyu::ymyNpc;

struct Session {
    Session() {
        fuzzsupport::quietSession();
        for (const char* name : {"ui_jlsd", "jialanshendianPanel", "ui_ymynpc", "yanmoyu"}) fuzzsupport::installLayout(name);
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
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session setup;
    if (size < 1) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto npc = jlsdDialog::getme();
    npc->setVisible(true);
    const auto panel = jialanshendianPanel::getme();
    panel->setVisible(data[0] % 8 != 3);
    const auto realmNpc = ymyNpc::getme();
    realmNpc->setVisible(true);
    const auto floor = YanmoYu::getme();
    floor->setVisible(true);
    switch (data[0] % 8) {
    case 0: npc->OnScriptMsg({rest}); break;
    case 1: npc->OnScriptMsg({"4+" + rest}); break;
    case 2:
    case 3: Session::script("opendialog`control`55+" + rest); break;
    case 4: realmNpc->OnScriptMsg({rest}); break;
    default: Session::script("opendialog`control`6" + std::to_string(data[0] % 8 - 5) + "+" + rest); break;
    }
    setup.driver.turns(2, 16);

    // The next texts.
    panel->setVisible(true);
    npc->OnScriptMsg({"2+5"});
    fuzzsupport::check(npc->getLabel(8) != nullptr);
    Session::script("opendialog`control`55+90+12");
    fuzzsupport::check(panel->timerem == 90 && jlsdDialog::getme()->getLabel(8)->text() == "12");
    panel->settimeinfo(65);
    fuzzsupport::check(panel->getLabel(11)->text() == "01:05");
    realmNpc->OnScriptMsg({"1+六+20"});
    fuzzsupport::check(realmNpc->getLabel(8)->text() == "周六   20:00");
    const auto shown = YanmoYu::instance();
    fuzzsupport::check(shown != nullptr);
    Session::script("opendialog`control`60+goalA+3+10++0+0+0+5001=2+3065");
    fuzzsupport::check(shown->getLabel(7)->text() == "(3/10)" && !shown->m_cfinal && shown->getButton(14)->text() == "领取奖励");
    Session::script("opendialog`control`61+goalA+12+10+goalB+1+4+2");
    fuzzsupport::check(shown->getLabel(7)->text() == "(10/10)" && shown->getLabel(10)->text() == "(1/4)" &&
                       shown->getButton(14)->text() == "进入下层");
    // Each whole floor adds its reward cell over the earlier ones: the next input starts on a new
    // panel, as the next floor does.
    shown->Close();
    return 0;
}
