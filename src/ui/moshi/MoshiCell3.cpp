/*
 * Fills a material cell from three texts: the item id, the owned count and the needed count.
 */
#include "ui/moshi/MoshiCell3.h"

#include "component/K3Label.h"
#include "rt/Convert.h"
#include "starling/utils/K3Filter.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"

namespace ui::moshi {

MoshiCell3::MoshiCell3(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    m_lab = getLabel(22);
    m_pan = getPanel(56);
    if (m_lab) m_lab->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
}

std::shared_ptr<component::K3Component> MoshiCell3::newInstance() const { return std::make_shared<MoshiCell3>(nullptr); }

void MoshiCell3::setInfo(const std::string& id, const std::string& value, const std::string& max) {
    icon = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
    icon->isShowOpera = false;
    icon->setItemIdandCount(rt::parseIntLenient(id, 10), 1, 0, 0, 0);
    // The count is passed as text: value 3 and max 5 give "3/5", and label 22 shows because 3 < 5.
    // At "5/5" the label is hidden, since equal counts are enough.
    icon->changeCount2(value + "/" + max);
    if (m_lab) m_lab->setVisible(rt::parseIntLenient(value, 10) < rt::parseIntLenient(max, 10));
    if (m_pan) m_pan->addChild(icon);
}

}  // namespace ui::moshi
