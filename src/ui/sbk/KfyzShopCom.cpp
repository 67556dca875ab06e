/*
 * Fills one honour-shop cell from a goods entry and passes its purchase to the base class. setInfo
 * sets the item holder first and then reads the name back from the item it holds, so the order of
 * those steps matters. Lock, script and route are what set its purchase apart from that of the
 * rank goods.
 */
#include "ui/sbk/KfyzShopCom.h"

#include "StructDefines/stItem.h"
#include "component/K3Label.h"
#include "rt/Convert.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "ui/item/itembox.h"
#include "ui/sbk/kf_sbkdialog.h"

namespace ui::sbk {

namespace {
// A field beyond the end counts as 0, so shorter entries can be read without a length check at
// each call.
int number(const std::vector<std::string>& f, size_t i) { return i < f.size() ? starling::utils::ReplyFields::read32(f[i], starling::utils::ReplyFields::Rule::Leading) : 0; }
}  // namespace

KfyzShopCom::KfyzShopCom(const std::shared_ptr<component::K3Component>& panel) : KfyzGoodsCom(panel, kIds) {
    const component::K3Label::FilterList outline{starling::utils::K3Filter::nameNativeFilter()};
    if (m_cName) m_cName->setNativeFilter(outline);
    if (m_cMoney) {
        m_cMoney->setAutoSize("horizontal");
        m_cMoney->setHVAlign("left");
        m_cMoney->setNativeFilter(outline);
    }
}

std::shared_ptr<component::K3Component> KfyzShopCom::newInstance() const { return std::make_shared<KfyzShopCom>(nullptr); }

void KfyzShopCom::setInfo(const std::string& info) {
    const auto f = fields(info);
    if (f.empty()) return;
    m_key = f[0];
    // The count is fixed at 1. An entry such as "7,1500,20" has no fourth field and passes 0 as
    // the last argument.
    m_cItem->setItemIdandCount(number(f, 1), 1, 0, 0, number(f, 3));
    const auto& st = m_cItem->getStitem();
    if (m_cName) m_cName->setText(st ? st->name() : std::string());
    // The price stays text as received; it is not parsed here.
    if (m_cMoney) m_cMoney->setText(f.size() > 2 ? f[2] : std::string());
}

void KfyzShopCom::onBuy(rt::Event&) {
    buy(kf_sbkdialog::s_bShCanBuy, "KuaFu_PlaysRongYu", std::string(kf_sbkdialog::kRoute) + "`4");
}

}  // namespace ui::sbk
