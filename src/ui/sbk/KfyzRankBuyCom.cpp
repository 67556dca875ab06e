/*
 * Fills one rank-goods row from a comma-separated entry and starts its purchase. The base class
 * finds the controls through kIds and holds the key and the buying; this class adds the label
 * style, the item's name colour and the lock, script and route of its own tab.
 */
#include "ui/sbk/KfyzRankBuyCom.h"

#include "StructDefines/stItem.h"
#include "component/K3Label.h"
#include "rt/Convert.h"
#include "starling/utils/K3Filter.h"
#include "ui/item/itembox.h"
#include "ui/sbk/kf_sbkdialog.h"

namespace ui::sbk {

KfyzRankBuyCom::KfyzRankBuyCom(const std::shared_ptr<component::K3Component>& panel) : KfyzGoodsCom(panel, kIds) {
    const component::K3Label::FilterList outline{starling::utils::K3Filter::nameNativeFilter()};
    // The base constructor has already set these labels; one missing from the template is null and
    // is skipped.
    for (const auto& l : {m_cName, m_cMoney}) {
        if (!l) continue;
        l->setHVAlign("left");
        l->setNativeFilter(outline);
    }
}

std::shared_ptr<component::K3Component> KfyzRankBuyCom::newInstance() const { return std::make_shared<KfyzRankBuyCom>(nullptr); }

void KfyzRankBuyCom::setInfo(const std::string& info) {
    const auto f = fields(info);
    if (f.empty()) return;
    m_key = f[0];
    // For "5,1200,30" the key is "5", the item 1200 and the price "30". Without a second field the
    // item is 0, and without a third the price is blank.
    m_cItem->setBaseItiemMsg(f.size() > 1 ? rt::parseIntLenient(f[1], 10) : 0);
    const auto& st = m_cItem->getStitem();
    // An item without a base row shows an empty name in the label's own colour.
    if (m_cName) {
        if (st && st->ItemBase) {
            m_cName->setText(st->name());
            m_cName->setTextColor(st->ItemBase->namecolor);
        } else {
            m_cName->setText("");
        }
    }
    if (m_cMoney) m_cMoney->setText(f.size() > 2 ? f[2] : std::string());
}

void KfyzRankBuyCom::onBuy(rt::Event&) {
    buy(kf_sbkdialog::s_bRCanBuy, "shuxingxitong_minabandakai", std::string(kf_sbkdialog::kRoute) + "`12,12");
}

}  // namespace ui::sbk
