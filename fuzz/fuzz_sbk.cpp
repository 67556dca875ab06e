// The castle siege window's server replies (the window from the sample world's layout
// "ui_sbkdailog" and the kit's texts of its rewards): the input's bytes, split at byte 0x01, are
// replies through the bridge ("opendialog`sbkdialog`<reply>"), with the reward page selected
// before the second. Checks: only the runtime's errors come out; the reward page holds the cells
// of the text's lists alone; then a holder reply shows its name and a reply without one the
// empty sign.
//
// Seeds (fuzz/seeds/fuzz_sbk/) are readable texts: the replies joined by byte 0x01.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ActWindowSession.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3UIManager.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "rt/Text.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/sbk/sbkdialog.h"

namespace {

using fuzzsupport::check;
using ui::sbk::sbkdialog;

constexpr const char* kRewards = "10450=1+10451=2+10452=3+10453=1+10454=5#10455=1+10456=2#10457=1";

struct Session {
    Session() {
        fuzzsupport::quietSession();
        fuzzsupport::installLayout("ui_sbkdailog");
        starling::utils::BdfManager::resetGlobalString();
        const std::string texts = std::string("@node type=sbkreward id=0 str=") + kRewards +
                                  "\r\n@node type=system id=182 str=无\r\n@node type=sbk id=0 str=攻城\r\n";
        starling::utils::AssetManager::getme()->addByteArray("string",
                                                            std::make_shared<rt::ByteArray>(rt::encodeText(texts, "gb2312")));
        starling::utils::BdfManager::setGlobalString("string");
        layers = fuzzsupport::startGameOnLayers();
    }
    // The window as opened: kept from the input before (its first page selected again), or made.
    std::shared_ptr<sbkdialog> window() {
        if (const auto kept = sbkdialog::instance(); kept && !kept->isDisposed() && !kept->isclosing) {
            kept->getTab(sbkdialog::kTab)->setSelectIndex(0);
            return kept;
        }
        auto d = sbkdialog::getme();
        d->setVisible(true);
        driver.runUntil([&] { return d->nComplete; }, 50);
        check(d->getTab(sbkdialog::kTab) != nullptr);
        return d;
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

void reply(const std::string& text) {
    try {
        ui::lua::LuaScript::script("opendialog`sbkdialog`" + text);
    } catch (const rt::Error&) {
        // The runtime's own errors are the dispatcher's answer to a malformed command.
    }
}

int cells(const sbkdialog& d) {
    int n = 0;
    for (int id : sbkdialog::kListPanels)
        if (const auto p = d.getPanel(id))
            for (int i = 0; i < p->numChildren(); ++i) n += std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i)) != nullptr;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session setup;
    const std::vector<std::string> replies = rt::split(std::string(reinterpret_cast<const char*>(data), size), "\x01");
    auto d = setup.window();
    for (size_t i = 0; i < replies.size() && i < 16; ++i) {
        if (i == 1) d->getTab(sbkdialog::kTab)->setSelectIndex(1);
        reply(replies[i]);
    }
    d->getTab(sbkdialog::kTab)->setSelectIndex(1);
    check(cells(*d) == 8);

    // The next replies, as ever.
    reply("1+沙城帮");
    check(d->getLabel(sbkdialog::kGuildName)->text() == "沙城帮" && d->getPanel(sbkdialog::kHolderSign)->getImageURL() == "sbk_guildBg");
    reply("1+无");
    check(d->getLabel(sbkdialog::kGuildName)->text().empty() && d->getPanel(sbkdialog::kHolderSign)->getImageURL() == "sbk_word2");
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    return 0;
}
