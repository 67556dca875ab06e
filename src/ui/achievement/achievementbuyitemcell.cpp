/*
 * Shows one item for sale and, on buy, sends the script function that belongs to its item id and
 * cost kind. setInfo keeps the catalogue entry in data, which the buy button reads later, so a
 * press before setInfo does nothing. The row owns its item cell and replaces it when it is filled
 * again.
 */
#include "ui/achievement/achievementbuyitemcell.h"

#include "StructDefines/stItemBase.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "mydb_gamecfg.h"
#include "starling/utils/K3Filter.h"
#include "ui/bossChallenge/bossChallengeBuyitemcell.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace ui::achievement {

namespace {

constexpr int kItemPanel = 81;
constexpr int kName = 82;
constexpr int kPrice = 85;
constexpr int kBuyBtn = 86;
constexpr int kGot = 129;
// The currency pictures of cost kinds 1 to 4.
constexpr int kCurrency[] = {83, 98, 84, 99};

}  // namespace

void achievementbuyitemcell::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    const auto& glow = starling::utils::K3Filter::nameNativeFilterArr();
    for (int id : {kName, kPrice})
        if (auto l = getLabel(id)) {
            l->setNativeFilter(glow);
            l->setAutoSize("horizontal");
            l->setHVAlign("left");
        }
    if (auto l = getLabel(kGot)) l->setVisible(false);
    // All currency pictures start hidden because setInfo only ever shows one and hides none.
    for (int id : kCurrency)
        if (auto p = getPanel(id)) p->setVisible(false);
    if (auto b = getButton(kBuyBtn)) b->addActionListener(rt::fn(this, &achievementbuyitemcell::onBuyItem));
}

void achievementbuyitemcell::setInfo(const rt::Value& obj) {
    data = obj;
    const int id = obj.get("dwItemid").toInt();
    // An id missing from the item table leaves the template's name and colour, while price and
    // cell are still filled.
    if (const auto base = mydb_gamecfg::mydb_item_base_map_get(id))
        if (auto name = getLabel(kName)) {
            name->setText(base->showname());
            name->setTextColor(base->namecolor);
        }
    const int kind = obj.get("btCostType").toInt();
    // Kinds count from 1 and the array from 0: kind 3 reads kCurrency[2], which is panel 84. The
    // range check keeps other kinds from indexing outside the array.
    if (kind >= 1 && kind <= 4)
        if (auto p = getPanel(kCurrency[kind - 1])) p->setVisible(true);
    if (auto price = getLabel(kPrice)) price->setText(obj.get("dwPrices").toString());
    if (m_cItem) {
        m_cItem->removeFromParent();
        m_cItem->dispose();
    }
    m_cItem = std::make_shared<item::itembox>(item::itembox::kDefaultType);
    m_cItem->isShowTip = true;
    m_cItem->setItemIdandCount(id, 1, 0, 0, 0);
    if (auto holder = getPanel(kItemPanel)) holder->addChild(m_cItem);
}

void achievementbuyitemcell::onBuyItem(rt::Event&) {
    if (!data.isObject()) return;
    const std::string function =
        bossChallenge::bossChallengeBuyitemcell::buyFunction(data.get("dwItemid").toInt(), data.get("btCostType").toInt());
    // An empty name means there is no purchase function for this pair of item and cost kind, so
    // nothing is sent.
    if (function.empty()) return;
    lua::LuaScript::sendLuaPack(function, "", 1, false, false);
}

void achievementbuyitemcell::dispose() {
    if (isDisposed()) return;
    K3Panel::dispose();
    // The cell is disposed through the row's own reference, which is then released.
    if (m_cItem) m_cItem->dispose();
    m_cItem.reset();
}

}  // namespace ui::achievement
