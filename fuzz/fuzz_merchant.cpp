// Server answers to the festival merchant's window (layout "merchant" of the sample world, two
// ornaments of a small item table in the bag) through the bridge's dispatcher
// ("opendialog`YunMerchantDialog`<answer>").
//
// Input: byte 0 picks the answer number put before the text by its value modulo 4 (the records 0,
// the price and possible results 1, the result 2, or none) and what happens before it by its value
// / 4 modulo 4: nothing, the first cell touched (its selection sent), the first cell touched and
// then a bag change (a third ornament added to the bag, the touched one taken out), or the window
// closed (the answer meets no window). The rest is the answer's text after its "+".
// Checks: only the runtime's errors come out; the records stay within the cap; the recast slot
// holds nothing or an item of the bag; then the next answers are handled as ever in the window as opened
// (the grid of the two ornaments, a touch, its answer filling the slot and the price, the
// recast's result shown and its own record added).
//
// Seeds (fuzz/seeds/fuzz_merchant/) are readable: the byte, then the text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ActWindowSession.h"
#include "StructDefines/stItem.h"
#include "WindowSchedule.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "mydb_gamecfg.h"
#include "rt/Text.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/active/YunMerchantDialog.h"
#include "ui/bag.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::active::YunMerchantDialog;

std::shared_ptr<StructDefines::stItem> ornament(uint32_t n, int base) {
    std::vector<uint8_t> b(StructDefines::stItem::kSize, 0);
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(n >> (8 * i));
    b[8] = static_cast<uint8_t>(base);
    b[9] = static_cast<uint8_t>(base >> 8);
    b[12] = static_cast<uint8_t>(ui::item::itemboxContainerPanel::TYPE_BAG);
    b[36] = 1;
    return std::make_shared<StructDefines::stItem>(std::make_shared<rt::ByteArray>(std::move(b)));
}

struct Session {
    Session() {
        fuzzsupport::quietSession();
        fuzzsupport::installLayout("merchant");
        const std::string table =
            "id,name,type,subtype,quality,revielvl,namecolor\r\n10650,龙纹项链,2,30,3,1,255\r\n10651,凤鸣戒指,2,30,4,1,65280\r\n"
            "10655,天罡项链,2,30,5,2,16750848\r\n";
        starling::utils::AssetManager::getme()->addByteArray("mydb_item_base_tbl",
                                                             std::make_shared<rt::ByteArray>(rt::encodeText(table, "gb2312")));
        mydb_gamecfg::Init_mydb_cfg();
        const std::string texts =
            "@node type=merchant id=0 str=30\r\n@node type=merchant id=1 str=无饰品\r\n@node type=merchant id=2 str=金币不足\r\n"
            "@node type=merchant id=3 str=40,41,42,43\r\n@node type=merchant id=4 str=<b>%s</b> 得 <font color='#%s'>%s</font>\r\n";
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::AssetManager::getme()->addByteArray("string",
                                                             std::make_shared<rt::ByteArray>(rt::encodeText(texts, "gb2312")));
        starling::utils::BdfManager::setGlobalString("string");
        layers = fuzzsupport::startGameOnLayers();
    }
    static void reply(const std::string& text) { fuzzsupport::replyTo("YunMerchantDialog", text); }
    // The window as opened: kept from the input before when it is still open (its records, slot,
    // result and description put back as a new window has them, the grid refreshed from the bag),
    // else made and laid out.
    std::shared_ptr<YunMerchantDialog> opened() {
        ui::bag::m_cAllItemMap->clearItems();
        ui::bag::addItem(ornament(1, 10650));
        ui::bag::addItem(ornament(2, 10651));
        if (auto d = YunMerchantDialog::instance(); d && !d->isDisposed() && !d->isclosing) {
            d->hideGot();
            d->resetRecastItem();
            d->m_sTempId.reset();
            d->m_recast.end();
            d->getComponent(YunMerchantDialog::kDesPanel)->setVisible(false);
            d->refreshBag();
            reply("0");
            fuzzsupport::check(d->getListBox(YunMerchantDialog::kRecordList)->comCount() == 0 && !d->gotShown());
            return d;
        }
        auto d = YunMerchantDialog::getme();
        d->setVisible(true);
        driver.runUntil([&] { return !d->m_items.empty(); }, 50);
        fuzzsupport::check(!d->m_items.empty());
        return d;
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

const char* const kAnswers[] = {"0+", "1+", "2+", ""};

int slotBase(const YunMerchantDialog& d) {
    const auto& s = d.m_cCurItem ? d.m_cCurItem->getStitem() : nullptr;
    return s && s->ItemBase ? s->ItemBase->id : 0;
}

void checkWindow(const YunMerchantDialog& d) {
    if (const auto list = d.getListBox(YunMerchantDialog::kRecordList))
        fuzzsupport::check(list->comCount() <= static_cast<int>(YunMerchantDialog::kMaxRecords) + 1);
    const int base = slotBase(d);
    fuzzsupport::check(base == 0 || base == 10650 || base == 10651 || base == 10655);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session setup;
    if (size < 1) return 0;
    const std::string text = fuzzsupport::answerOf(kAnswers, data, size);
    const int before = (data[0] / 4) % 4;
    auto d = setup.opened();
    if (before == 1 || before == 2) d->m_items[0]->callclick();
    if (before == 2) {
        ui::bag::addItem(ornament(3, 10655));
        ui::bag::delItem(ui::bag::getstItem(ornament(1, 10650)->getItemId()));
    }
    if (before == 3) d->Close();
    setup.reply(text);
    if (!d->isDisposed()) checkWindow(*d);
    setup.driver.turns(2, 16);

    // The next answers, in the window as opened.
    d = setup.opened();
    fuzzsupport::check(d->m_items[0]->hasItem() && d->m_items[1]->hasItem() && !d->m_items[2]->hasItem());
    d->m_items[1]->callclick();
    setup.reply("1+0+10655=1=0");
    fuzzsupport::check(slotBase(*d) == 10651 && d->getLabel(YunMerchantDialog::kPrice)->text() == "0");
    d->getButton(YunMerchantDialog::kRecastBtn)->onClick();
    setup.reply("2+10655=1=0");
    fuzzsupport::check(d->gotShown() && d->getListBox(YunMerchantDialog::kRecordList)->comCount() == 1);
    checkWindow(*d);
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    return 0;
}
