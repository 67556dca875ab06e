#include "ui/active/YunMysteryShopCell.h"

#include "StructDefines/stItem.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Convert.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"

namespace ui::active {

YunMysteryShopCell::YunMysteryShopCell(const std::shared_ptr<component::K3Component>& panel) {
    if (panel) clone(panel);
}

void YunMysteryShopCell::setComTbl(const ComTbl& tbl) {
    const auto& glow = starling::utils::K3Filter::nameNativeFilterArr();
    m_cNameLabel = getLabel(tbl.name);
    if (m_cNameLabel) m_cNameLabel->setNativeFilter(glow);
    m_cItemPanel = getPanel(tbl.item);
    if (!m_cItem) {
        m_cItem = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
        m_cItem->isShowOpera = false;
    }
    if (m_cItemPanel) m_cItemPanel->addChild(m_cItem);
    m_cMoneyLabel = getLabel(tbl.money);
    if (m_cMoneyLabel) {
        m_cMoneyLabel->setHVAlign("left");
        m_cMoneyLabel->setAutoSize("horizontal");
        m_cMoneyLabel->setNativeFilter(glow);
    }
    m_cBuyBtn = getButton(tbl.buyBtn);
    if (m_cBuyBtn) m_cBuyBtn->addActionListener(rt::fn(this, &YunMysteryShopCell::onBuy));
    m_tbl = tbl;
}

void YunMysteryShopCell::setInfo(const ShopGood& data, const rt::Function& buyHandler) {
    m_serData = data;
    m_fBuyHandler = buyHandler;
    if (m_cItem) m_cItem->setItemIdandCount(data.id, data.count, 0, 0, data.binding);
    if (m_cMoneyLabel) m_cMoneyLabel->setText(data.consume);
    if (m_cNameLabel) {
        const auto& item = m_cItem ? m_cItem->getStitem() : nullptr;
        m_cNameLabel->setText(item && item->ItemBase ? item->ItemBase->name : std::string());
    }
}

void YunMysteryShopCell::setState(int state) {
    if (!m_cBuyBtn) return;
    const bool can = state == STATE_CAN;
    // A button showing the image already keeps its textures.
    const char* image = can ? m_tbl.can : m_tbl.cant;
    if (m_cBuyBtn->m_BgName != image) m_cBuyBtn->setBgImage(image, "1", false);
    m_cBuyBtn->setTouchable(can);
    m_cBuyBtn->setTextColor(can ? COLOR_ENABLE : COLOR_UNENABLE);
    m_cBuyBtn->setText(starling::utils::BdfManager::globalText("btnText", can ? 2 : 3));
}

int YunMysteryShopCell::getKey() const { return rt::toInt32(rt::stringToNumber(m_serData.key)); }

void YunMysteryShopCell::onBuy(rt::Event&) {
    if (m_fBuyHandler) m_fBuyHandler(rt::Value(sharedAs<YunMysteryShopCell>()));
}

void YunMysteryShopCell::dispose() {
    if (isDisposed()) return;
    if (m_cItem) {
        m_cItem->dispose();
        m_cItem = nullptr;
    }
    m_fBuyHandler = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
