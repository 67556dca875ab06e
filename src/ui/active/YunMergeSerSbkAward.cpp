#include "ui/active/YunMergeSerSbkAward.h"

#include <string>

#include "StructDefines/stItem.h"
#include "component/K3Label.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"

namespace ui::active {

YunMergeSerSbkAward::YunMergeSerSbkAward(const std::shared_ptr<component::K3Component>& panel) {
    if (panel) clone(panel);
    m_cNameLabel = getLabel(kName);
    m_cItem = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
    m_cItem->isShowOpera = false;
    addChild(m_cItem);
}

void YunMergeSerSbkAward::setInfo(int id, int count, int binding) {
    if (!m_cItem) return;
    m_cItem->setItemIdandCount(id, count, 0, 0, binding);
    if (!m_cNameLabel) return;
    const auto& item = m_cItem->getStitem();
    const std::string name = item && item->ItemBase ? item->ItemBase->name : std::string();
    m_cNameLabel->setText(name + "*" + std::to_string(count));
}

void YunMergeSerSbkAward::dispose() {
    if (isDisposed()) return;
    if (m_cItem) {
        m_cItem->dispose();
        m_cItem = nullptr;
    }
    K3Panel::dispose();
}

}  // namespace ui::active
