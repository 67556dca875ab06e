// The forging window's transfer, soul infusion and soul recycle tabs against the server's
// replies: a strength quote, a transfer, an infusion, a recycle and a soul amount.
//
// Input: byte 0 picks the tab (mod 3: the transfer, the infusion, the recycle tab), the rest is
// a reply (element 0 of OnScriptMsg). On the picked tab the window holds its items (a level-5
// source and an unstrengthened target, or a soul item at 11 of 12), the reply comes, the tab's
// button is pressed and the reply comes again; then the window goes to the next tab and the
// reply comes once more. Checks: only the runtime's errors come out.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "component/K3Tab.h"
#include "component/K3UIManager.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "ui/bag.h"
#include "ui/forging/forgingDialog.h"

namespace {

using ui::forging::forgingDialog;

std::shared_ptr<StructDefines::stItem> equipment(uint8_t id, int part, int maximum, int soulMaximum, int level,
                                                  int soul) {
    auto item = std::make_shared<StructDefines::stItem>();
    item->dwBaseID = 9200 + id;
    item->setI64ItemID(std::make_shared<rt::ByteArray>(std::vector<uint8_t>{id, 0, 0, 0, 0, 0, 0, 0}));
    item->ItemBase = std::make_shared<StructDefines::stItemBase>();
    item->ItemBase->job = 1;
    item->ItemBase->subtype = part;
    item->ItemBase->m_nMaxstrengcount = maximum;
    item->ItemBase->m_nInjectsoul = soulMaximum;
    item->btStrengCount = level;
    item->btSoulCount = soul;
    ui::bag::m_cAllItemMap->setItem(item);
    return item;
}

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        const std::string app = rt::FileRoots::application();
        std::filesystem::copy_file(std::string(VOMIRA_LAYOUT_DIR) + "/forging.json", app + "/assets/ui/forging.Xml",
                                   std::filesystem::copy_options::overwrite_existing);
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        source = equipment(1, 3, 12, 0, 5, 0);
        target = equipment(2, 0, 12, 0, 0, 0);
        soul = equipment(3, 3, 12, 12, 0, 11);
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::shared_ptr<StructDefines::stItem> source, target, soul;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size < 1) return 0;
    const int tab = 1 + data[0] % 3;
    const std::string reply(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        auto w = forgingDialog::getme();
        const auto tabs = w->getTab(forgingDialog::kTab);
        if (!tabs) return 0;
        tabs->setSelectIndex(tab);
        rt::Event press(starling::events::Event::TRIGGERED);
        w->m_pressGap.m_iBtnClickGap = 0;
        if (tab == 1) {
            w->setItembaseMsg(setup.target);
            w->setItembaseMsg(setup.source);
        } else {
            w->setItembaseMsg(setup.soul);
        }
        w->m_dwI64ID = (tab == 1 ? setup.target : setup.soul)->getItemId();
        w->OnScriptMsg({reply});
        if (tab == 1) w->onTransfer(press);
        if (tab == 2) w->onSoul(press);
        if (tab == 3) w->onRecycle(press);
        w->OnScriptMsg({reply});
        tabs->setSelectIndex(tab % 3 + 1);
        w->OnScriptMsg({reply});
        w->__onMove(press);
    } catch (const rt::Error&) {
        // The runtime's errors are the only ones allowed out.
    }
    return 0;
}
