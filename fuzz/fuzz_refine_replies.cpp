// The refining window against the server's replies (element 0 of OnScriptMsg): any reply text,
// in one of six window states picked by byte 0 (mod 6): nothing picked; a refinable ring picked
// and answered; smart mode with a locked line and the automatic re-roll running; the transfer
// page shown; the decompose page with two slots filled; the transfer page with a source and a
// target chosen. Byte 0 / 6 (mod 4) puts "2+", "6+" or "7+" (the pages' replies) or nothing before
// the text. The reply comes, the decomposition result is shown through the animation's end
// handler, the pages' and the refine page's buttons are pressed, the reply comes again and the
// window goes back to its refine page. Checks: only the runtime's errors come out.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "StructDefines/cNpProperty.h"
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
#include "ui/XilianDialog.h"
#include "ui/xilian/XilianprotView.h"
#include "ui/xilian/xilianviewcell.h"

namespace {

using ui::XilianDialog;

std::shared_ptr<StructDefines::stItem> ring() {
    auto item = std::make_shared<StructDefines::stItem>();
    item->dwBaseID = 9770;
    item->setI64ItemID(std::make_shared<rt::ByteArray>(std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));
    item->ItemBase = std::make_shared<StructDefines::stItemBase>();
    item->ItemBase->subtype = 6;
    item->ItemBase->quality = 2;
    item->XL_Nonpareils.push_back(std::make_shared<StructDefines::cNpProperty>(3, 3, 120));
    return item;
}

std::shared_ptr<StructDefines::stItem> equipment(uint8_t id, int subtype, int wearlvl) {
    auto item = std::make_shared<StructDefines::stItem>();
    item->dwBaseID = 10052;
    item->setI64ItemID(std::make_shared<rt::ByteArray>(std::vector<uint8_t>{id, 0, 0, 0, 0, 0, 0, 0}));
    item->ItemBase = std::make_shared<StructDefines::stItemBase>();
    item->ItemBase->type = 2;
    item->ItemBase->subtype = subtype;
    item->ItemBase->quality = 2;
    item->ItemBase->wearlvl = wearlvl;
    item->ItemBase->job = 0;
    return item;
}

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        const std::string app = rt::FileRoots::application();
        std::filesystem::copy_file(std::string(VOMIRA_LAYOUT_DIR) + "/xilian.json", app + "/assets/ui/xilian.Xml",
                                   std::filesystem::copy_options::overwrite_existing);
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        item = ring();
        shoes = {equipment(2, 8, 90), equipment(3, 8, 100)};
        target = equipment(4, 7, 0);
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::shared_ptr<StructDefines::stItem> item;
    std::vector<std::shared_ptr<StructDefines::stItem>> shoes;
    std::shared_ptr<StructDefines::stItem> target;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size < 1) return 0;
    const int state = data[0] % 6;
    static const char* const kPrefixes[] = {"", "2+", "6+", "7+"};
    const std::string reply =
        kPrefixes[(data[0] / 6) % 4] + std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    // The window is built outside the guard: a window that cannot be built is a fault of the set-up.
    auto w = XilianDialog::getme();
    const auto tabs = w->getTab(XilianDialog::kTab);
    if (!tabs || !w->propsViewLeft) std::abort();
    try {
        tabs->setSelectIndex(0);
        rt::Event press(starling::events::Event::TRIGGERED);
        w->xlIn = false;
        w->ZNhuangzhuangBei = false;
        if (state >= 1) {
            w->setItemBaseMsg(setup.item);
            w->OnScriptMsg({"3+1_0+3=120-4=80-17=5+"});
        }
        if (state == 2) {
            w->onSmart(press);
            if (!w->propsViewLeft->showViewLst.empty()) w->propsViewLeft->showViewLst[0]->setCheck(true);
            w->onAutoToggle(press);
        }
        if (state == 3) tabs->setSelectIndex(2);
        if (state == 4) {
            tabs->setSelectIndex(1);
            for (const auto& s : setup.shoes) w->setItemBaseMsg(s);
        }
        if (state == 5) {
            tabs->setSelectIndex(2);
            setup.item->ItemBase->job = 0;
            w->setItemBaseMsg(setup.item);
            w->setItemBaseMsg(setup.target);
        }
        w->OnScriptMsg({reply});
        w->showDecomposeResult();
        w->onDecompose(press);
        w->onTransfer(press);
        w->onReroll(press);
        w->onSave(press);
        w->onSmart(press);
        w->onMaxValues(press);
        w->OnScriptMsg({reply});
        w->OnScriptMsg({});
        w->startAni(static_cast<int>(size % 5));
        w->onLeaveSmart(press);
        tabs->setSelectIndex(0);
    } catch (const rt::Error&) {
        // The runtime's errors are the only ones allowed out.
    }
    return 0;
}
