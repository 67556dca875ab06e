#include "ui/seafantasy/Canghaishow.h"

#include "component/K3Label.h"
#include "mydb_gamecfg.h"
#include "rt/Text.h"
#include "starling/utils/ReplyFields.h"
#include "ui/item/itembox.h"
#include "ui/seafantasy/SeaRows.h"

namespace ui::seafantasy {

namespace {

constexpr int kStrip = 41;
constexpr int kBackground = 43;
constexpr int kLabel = 28;
// The item cell's own size: cells are scaled from it to ITEM_WIDTH.
constexpr double kCellSize = 83;

}  // namespace

Canghaishow::Canghaishow(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    m_cPanle = getPanel(kStrip);
    if (const auto bg = getPanel(kBackground)) {
        bg->setBgImage("sea_colorBg2_scale9", "#20,20,60,60", false);
        m_cLable = bg->getLabel(kLabel);
    }
    setUpRowLabel(m_cLable);
    // Siblings of a template come in the order of their ids, which puts the background over
    // the award strip: the strip goes on top so its cells show.
    if (m_cPanle && m_cPanle->parent() == this) setChildIndex(m_cPanle, numChildren() - 1);
}

void Canghaishow::setInfo(const std::string& id) {
    if (m_cPanle) m_cPanle->removeChildren(0, -1, true);
    const rt::Value row = mydb_gamecfg::mydb_canghai_get(id);
    if (!row.isObject()) {
        if (m_cLable) m_cLable->setHtmlText("");
        return;
    }
    if (m_cLable) m_cLable->setHtmlText(column(row, "name") + "<font size='20'>" + column(row, "enter") + "</font>");
    if (!m_cPanle) return;
    int i = 0;
    for (const std::string& part : rt::split(column(row, "awardsID"), "+")) {
        auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
        cell->isShowOpera = false;
        cell->setItemIdandCount(starling::utils::ReplyFields::read32(part, starling::utils::ReplyFields::Rule::Leading), 0, 0, 0, 0);
        cell->setScaleX(ITEM_WIDTH / kCellSize);
        cell->setScaleY(ITEM_HEIGHT / kCellSize);
        cell->setX(i * (ITEM_WIDTH + ITEM_GAP));
        cell->setY(0);
        m_cPanle->addChild(cell);
        ++i;
    }
}

void Canghaishow::dispose() {
    if (isDisposed()) return;
    if (m_cPanle) m_cPanle->removeChildren(0, -1, true);
    K3Panel::dispose();
}

}  // namespace ui::seafantasy
