/*
 * Fills a recipe cell and opens its detail. setinfo keeps the id for the tap; onDown looks up the
 * rows of that id, hands them to the window and swaps the grid for the detail panel.
 */
#include "ui/moshi/MoshiCell2.h"

#include "component/K3Label.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Function.h"
#include "rt/Log.h"
#include "starling/events/Event.h"
#include "starling/utils/K3Filter.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/moshi/Moshi.h"

namespace ui::moshi {

MoshiCell2::MoshiCell2(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    m_lab = getLabel(14);
    m_pan = getPanel(13);
    addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &MoshiCell2::onDown));
    if (m_lab) m_lab->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
}

std::shared_ptr<component::K3Component> MoshiCell2::newInstance() const { return std::make_shared<MoshiCell2>(nullptr); }

void MoshiCell2::setinfo(const std::string& id) {
    ClickID = id;
    if (!item) {
        item = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
        item->isShowOpera = false;
        item->isShowTip = false;
    }
    item->setItemIdandCount(rt::parseIntLenient(id, 10), 1, 0, 0, 0);
    if (m_lab) {
        m_lab->setHtmlText(item->showname());
        // Read after setItemIdandCount, so that the colour belongs to the new item. Without base
        // data the label keeps the colour it has.
        const auto& shown = item->m_cItem();
        if (shown && shown->ItemBase) m_lab->setTextColor(shown->ItemBase->namecolor);
    }
    if (m_pan) m_pan->addChild(item);
}

void MoshiCell2::onDown(rt::Event&) {
    rt::trace("moshi recipe", ClickID);
    const auto rows = mydb_gamecfg::mydb_moshi_get_id(ClickID);
    // With no rows the tap ends here: the grid stays visible and the recipe shown before is not
    // replaced.
    if (rows.empty()) return;
    const auto window = Moshi::getme();
    window->Composite(rows);
    if (auto detail = window->getPanel(Moshi::kDetail)) detail->setVisible(true);
    if (auto grid = window->getPanel(Moshi::kGrid)) grid->setVisible(false);
}

}  // namespace ui::moshi
