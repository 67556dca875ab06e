#include "ui/active/YunMergeSerShopCell.h"

#include "StructDefines/stItem.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

YunMergeSerShopCell::YunMergeSerShopCell(const std::shared_ptr<component::K3Component>& panel) {
    if (panel) clone(panel);
    m_cItem = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
    m_cItem->isShowOpera = false;
    if (const auto p = getPanel(kItemPanel)) p->addChild(m_cItem);
    m_cNameLabel = getLabel(kName);
    if (m_cNameLabel) m_cNameLabel->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    m_cConsumeLabel = getLabel(kConsume);
    if (m_cConsumeLabel) m_cConsumeLabel->setHVAlign("left");
    m_cBuyBtn = getButton(kBuyBtn);
    if (m_cBuyBtn) m_cBuyBtn->addActionListener(rt::fn(this, &YunMergeSerShopCell::onBuy));
}

void YunMergeSerShopCell::setInfo(const ShopGood& data) {
    m_serData = data;
    if (m_cItem) m_cItem->setItemIdandCount(data.id, data.count, 0, 0, data.binding);
    if (m_cConsumeLabel) m_cConsumeLabel->setText(data.consume);
    if (m_cNameLabel) {
        const auto& item = m_cItem ? m_cItem->getStitem() : nullptr;
        m_cNameLabel->setText(item && item->ItemBase ? item->ItemBase->name : std::string());
    }
}

void YunMergeSerShopCell::setState(int state) {
    if (!m_cBuyBtn) return;
    const bool can = state == STATE_CAN;
    const char* image = can ? CAN_IMAGE : CANT_IMAGE;
    if (m_cBuyBtn->m_BgName != image) m_cBuyBtn->setBgImage(image, "1", false);
    m_cBuyBtn->setTouchable(can);
    m_cBuyBtn->setTextColor(can ? COLOR_ENABLE : COLOR_UNENABLE);
    m_cBuyBtn->setText(starling::utils::BdfManager::globalText("btnText", can ? 2 : 3));
}

void YunMergeSerShopCell::onBuy(rt::Event&) {
    if (isDisposed()) return;
    lua::LuaScript::sendLuaPack("hefuhuodong_shengmishangdian", "YunMergeSerDialog`4," + m_serData.key, 1, false, false);
    lua::LuaScript::sendLuaPack("hefuqingdian_kelingqujiangli", "YunMergeSerDialog`99", 1, false, false);
}

void YunMergeSerShopCell::dispose() {
    if (isDisposed()) return;
    if (m_cItem) {
        m_cItem->dispose();
        m_cItem = nullptr;
    }
    K3Panel::dispose();
}

}  // namespace ui::active
