// Server texts through the item cell and the item detail panel (built from the sample world's
// layout): item descriptions as XML ("<i><id>..</id><co>..</co></i>") and as the index form
// ("<i idx=.. co=..>"), and the panel's server replies ("1+<level>"), each on a fresh cell or
// the one panel showing a piece of equipment that asked for its body-training line.
//
// Input: byte 0 picks the case (mod 3), the rest is its text:
//   0  setNonpareilByXml on a cell, then a well-formed description, which must show
//   1  setNonpareilByIdx on a cell
//   2  element 0 of the panel's OnScriptMsg
// Checks: only the runtime's errors come out, and the next text is handled.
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
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "StructDefines/stItemEffect.h"
#include "component/K3UIManager.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/item/itemshowpanel.h"

namespace {

using ui::item::itembox;
using ui::item::itemshowpanel;

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        const std::string app = rt::FileRoots::application();
        std::filesystem::copy_file(std::string(VOMIRA_LAYOUT_DIR) + "/itemshowpanel.json",
                                   app + "/assets/ui/itemshowpanel.Xml",
                                   std::filesystem::copy_options::overwrite_existing);
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

// A weapon with an effect record, shown from the worn equipment with its training line asked.
void showEquipment() {
    auto item = std::make_shared<StructDefines::stItem>();
    item->setI64ItemID(std::make_shared<rt::ByteArray>(std::vector<uint8_t>{7, 0, 0, 0, 0, 0, 0, 0}));
    item->dwBaseID = 7001;
    item->ItemBase = std::make_shared<StructDefines::stItemBase>();
    item->ItemBase->sontype = StructDefines::stItem::ITEM_TYPE_EQUIP;
    item->ItemBase->subtype = 3;
    item->ItemEffectBase = std::make_shared<StructDefines::stItemEffect>();
    item->ItemEffectBase->maxdc = 10;
    itemshowpanel::getme()->showitempanel(item, ui::item::itemboxContainerPanel::TYPE_EQUIP, nullptr, 0, std::nullopt,
                                          true, -1, false, 0, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size < 1) return 0;
    const int mode = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (mode == 0) {
            auto cell = std::make_shared<itembox>(ui::item::itemboxContainerPanel::TYPE_BAG);
            cell->setNonpareilByXml(text);
            cell->setNonpareilByXml("<i><id>7002</id><co>3</co></i>");
            if (cell->m_cItem()->dwBaseID != 7002 || cell->getCount() != 3) std::abort();
            cell->dispose();
        } else if (mode == 1) {
            auto cell = std::make_shared<itembox>(ui::item::itemboxContainerPanel::TYPE_BAG);
            cell->setNonpareilByIdx(text);
            cell->dispose();
        } else {
            showEquipment();
            itemshowpanel::getme()->OnScriptMsg({text});
            itemshowpanel::getme()->OnScriptMsg({"1+0"});
        }
    } catch (const rt::Error&) {
        // The runtime's errors are the only ones allowed out.
    }
    return 0;
}
