// The NPC windows' outside texts: the activity exchange window's server replies and the
// teleporter's destination text (both windows from the sample world's layouts). The input is a
// run of steps, each a kind byte, a length byte and that many bytes. Kind 0 hands the bytes to the
// exchange window as a reply; kind 1 makes them the teleporter's destination text, rebuilds the
// grid and taps its first destination (which may close the window). Checks: only the runtime's
// errors come out; after every input a well-formed reply fills the exchange view and a
// well-formed destination text gives its grid.
//
// Seeds (fuzz/seeds/fuzz_npc_windows/) were made with python3, step(k, b) = bytes([k, len(b)]) + b:
//   reply2:  step(0, b"2+12+3+5+0+7+8+4+1")
//   reply1:  step(0, b"1+0+999+1") + step(0, b"9+1")
//   grid:    step(1, "王城,findpoint`1000`57`35##集市,findnpc`1001`0`0`".encode())
//   odd:     step(1, b",x#a#b,findpoint#c,sendluapack`f") + step(0, b"+++")
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "Game.h"
#include "FuzzSteps.h"
#include "MessageFuzz.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "questMsg/transfermanDialog.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Error.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/character/lymg_npcDialog.h"
#include "ui/control.h"

namespace {

using fuzzsupport::check;
using questMsg::transfermanDialog;
using ui::character::lymg_npcDialog;

void destinations(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }),
               text.end());
    starling::utils::BdfManager::resetGlobalString();
    const auto gbk = rt::encodeText("@node type=transferman id=0 str=" + text + "\r\n", "gb2312");
    starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(gbk));
    starling::utils::BdfManager::setGlobalString("string");
}

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        const std::string table = "id,name,type,job,sex\r\n3,药,1,0,0\r\n5,刀,2,1,0\r\n";
        starling::utils::AssetManager::getme()->addByteArray(
            "mydb_item_base_tbl", std::make_shared<rt::ByteArray>(rt::encodeText(table, "gb2312")));
        mydb_gamecfg::Init_mydb_cfg();
        fuzzsupport::installLayout("transferm");
        fuzzsupport::installLayout("ui_lymg_npc");
        Game::mainPlayer()->set_m_nLevel(30);
    }
};

void step(int kind, const uint8_t* b, size_t n) {
    const std::string text(reinterpret_cast<const char*>(b), n);
    try {
        if (kind == 0) {
            lymg_npcDialog::getme()->OnScriptMsg({text});
            return;
        }
        destinations(text);
        const auto t = transfermanDialog::getme();
        auto& grid = *t->m_cBtnGropPanel;
        while (grid.numChildren() > 0) grid.removeChildAt(0, true);
        t->initAllBtns();
        if (const auto first = std::dynamic_pointer_cast<component::K3Button>(grid.numChildren() ? grid.getChildAt(0) : nullptr))
            first->onClick();
    } catch (const rt::Error&) {
        // The runtime's errors (an unreadable text, a travel command without its field) end the
        // step only.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    fuzzsupport::forEachStep(data, size, 2, step);
    // The next reply and the next destination text are handled.
    const auto d = lymg_npcDialog::getme();
    d->OnScriptMsg({"2+1+3+4+0+5+6+5+1"});
    check(d->getPanel(2)->visible() && d->getLabel(23)->text() == "药x4" && d->getLabel(25)->text() == "刀x1");
    destinations("甲,sendluapack`a#乙,sendluapack`b");
    auto t = transfermanDialog::getme();
    while (t->m_cBtnGropPanel->numChildren() > 0) t->m_cBtnGropPanel->removeChildAt(0, true);
    t->initAllBtns();
    check(t->m_cBtnGropPanel->numChildren() == 2 && t->m_cBtnGropPanel->getChildAt(1)->x() == 257);
    // Both windows are kept for the next input, unless left sliding out (a show does not stop that).
    for (const auto& w : std::initializer_list<std::shared_ptr<component::K3Dialog>>{t, d})
        if (w->isclosing) w->Close();
    return 0;
}
