/*
 * Fills one shop row from a catalogue record and turns a press of its button into a script
 * request. setInfo stores the record in data, and onBuyItem later reads the item id and cost type
 * from there, not from what the labels show. The cost type picks both the picture and the request
 * text.
 */
#include "ui/bossChallenge/bossChallengeBuyitemcell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "mydb_gamecfg.h"
#include "starling/utils/K3Filter.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace ui::bossChallenge {

namespace {

constexpr int kItemPanel = 99;
constexpr int kCurrencyPanel = 100;
constexpr int kNameLabel = 101;
constexpr int kBuyBtn = 102;
constexpr int kPriceLabel = 103;

}  // namespace

bossChallengeBuyitemcell::bossChallengeBuyitemcell(const std::shared_ptr<component::K3Component>& tpl) {
    clone(tpl);
    for (const int id : {kNameLabel, kPriceLabel}) {
        if (auto l = getLabel(id)) {
            l->setHVAlign("left");
            l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
        }
    }
}

std::string bossChallengeBuyitemcell::currencyImage(int costType) {
    switch (costType) {
        case 0: return "boss_pic_texj";
        case 1: return "boss_pic_texxx";
        case 2: return "boss_pic_texk";
        case 3: return "boss_pic_texyy";
        default: return {};
    }
}

// The added digit is the cost type less one: item 18 with cost type 2 gives "goumai_sys,181", and
// item 27 with cost type 3 gives "goumai_sys,272".
std::string bossChallengeBuyitemcell::buyFunction(int itemId, int costType) {
    // The cost digit follows the item id directly, as the server reads it.
    if (costType == 2) return "goumai_sys," + std::to_string(itemId) + "1";
    if (costType == 3) return "goumai_sys," + std::to_string(itemId) + "2";
    return {};
}

void bossChallengeBuyitemcell::setInfo(const rt::Value& record) {
    data = record;
    const int id = record.get("dwItemid").toInt();
    if (const auto base = mydb_gamecfg::mydb_item_base_map_get(id)) {
        if (auto name = getLabel(kNameLabel)) {
            name->setText(base->name);
            name->setTextColor(base->namecolor);
        }
    }
    const std::string image = currencyImage(record.get("btCostType").toInt());
    const auto currency = getPanel(kCurrencyPanel);
    if (currency && !image.empty()) currency->setBgImage(image, "1", false);
    if (auto price = getLabel(kPriceLabel)) price->setText(record.get("dwPrices").toString());
    auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
    cell->isShowOpera = false;
    cell->setItemIdandCount(id, 1, 0, 0, 0);
    // The row may be filled again, so the former item cell is taken out and disposed before the
    // new one replaces it.
    if (m_cItem) {
        m_cItem->removeFromParent();
        m_cItem->dispose();
    }
    m_cItem = cell;
    if (auto holder = getPanel(kItemPanel)) holder->addChild(cell);
    if (auto buy = getButton(kBuyBtn)) buy->addActionListener(rt::fn(this, &bossChallengeBuyitemcell::onBuyItem));
}

void bossChallengeBuyitemcell::onBuyItem(rt::Event&) {
    if (!data.isObject()) return;
    const std::string function = buyFunction(data.get("dwItemid").toInt(), data.get("btCostType").toInt());
    // Cost types 0 and 1 have a picture but no request text, so pressing buy on such a row sends
    // nothing.
    if (function.empty()) return;
    lua::LuaScript::sendLuaPack(function, "", 1, false, false);
}

void bossChallengeBuyitemcell::dispose() {
    if (isDisposed()) return;
    K3Panel::dispose();
    // Disposed through the row's own reference, since the cell is no child when the holder panel
    // was missing.
    if (m_cItem) m_cItem->dispose();
    m_cItem.reset();
}

}  // namespace ui::bossChallenge
