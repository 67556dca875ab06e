/*
 * Shows one market offer in a panel copied from a template. build must run before setInfo, which
 * writes into the item box and labels found there without checking them. setInfo can run again for
 * each new offer, and it keeps the index and the name colour for the code that acts on the cell.
 */
#include "ui/consignSales/ConsignOfferCell.h"

#include <cstdint>

#include "StructDefines/stItem.h"
#include "component/K3Label.h"
#include "rt/Error.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/consignSales/StructDef/stConsignItem.h"
#include "ui/item/itembox.h"

namespace ui::consignSales {

using starling::utils::BdfManager;

ConsignOfferCell::ConsignOfferCell()
    : m_sDay(BdfManager::globalText("system", 252)),
      m_sHour(BdfManager::globalText("system", 253)),
      m_sMinute(BdfManager::globalText("system", 254)) {}

void ConsignOfferCell::build(const std::shared_ptr<component::K3Component>& tpl, const Ids& ids) {
    if (!tpl) rt::throwNullReference();
    clone(tpl);
    const auto holder = getPanel(ids.item);
    m_cNameLabel = getLabel(ids.name);
    m_cCountLabel = getLabel(ids.count);
    m_cPriceLabel = getLabel(ids.price);
    m_cTimeLabel = getLabel(ids.time);
    // Stops at once when the template lacks a child, so setInfo can rely on all four labels and
    // the item box.
    if (!holder || !m_cNameLabel || !m_cCountLabel || !m_cPriceLabel || !m_cTimeLabel)
        throw rt::Error("layout \"consignSales\": an offer cell's template lacks a child");
    m_cItem = std::make_shared<item::itembox>(item::itembox::kDefaultType);
    m_cItem->isShowOpera = false;
    holder->addChild(m_cItem);
    m_cNameLabel->setHAlign("left");
    m_cNameLabel->setAutoSize("horizontal");
    for (const auto& l : {m_cNameLabel, m_cCountLabel, m_cPriceLabel, m_cTimeLabel})
        l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
}

void ConsignOfferCell::setInfo(StructDef::stConsignItem& r) {
    m_iDwIndex = std::to_string(r.GetValue("dwIndex").toUint());
    const auto& st = r.st;
    // Reset first, so an offer without an item base does not keep the colour of the one before.
    nameColor_ = 0;
    if (st) {
        m_cItem->setitem(st);
        if (st->ItemBase) {
            m_cNameLabel->setText(st->ItemBase->name);
            m_cNameLabel->setTextColor(st->ItemBase->namecolor);
            nameColor_ = st->ItemBase->namecolor;
        } else {
            m_cNameLabel->setText("");
        }
        m_cCountLabel->setText(std::to_string(st->count()));
    }
    // Widened to 64 bits before the addition, since the sum of two 32-bit amounts may not fit in
    // 32 bits.
    const uint64_t price = uint64_t{r.GetValue("dwConsignPrice").toUint()} + r.GetValue("dwCommission").toUint();
    m_cPriceLabel->setText(std::to_string(price));
    m_cTimeLabel->setText(formatTime(r.GetValue("tLeftTime").toUint()));
}

// Fractions are cut, not rounded. 90000 seconds give 1 day, 3600 left over for 1 hour, and 0
// minutes, all three written; 300 seconds give just 5 minutes, and 45 seconds nothing.
std::string ConsignOfferCell::formatTime(double t) const {
    const auto whole = [](double v) { return static_cast<int64_t>(v); };
    const int64_t d = whole(t / 86400);
    const int64_t h = whole(static_cast<double>(whole(t) % 86400) / 3600);
    const int64_t m = whole(static_cast<double>(whole(t) % 3600) / 60);
    std::string out;
    if (d != 0) out += std::to_string(d) + m_sDay;
    if (d != 0 || h != 0) out += std::to_string(h) + m_sHour;
    if (d != 0 || h != 0 || m != 0) out += std::to_string(m) + m_sMinute;
    return out;
}

void ConsignOfferCell::dispose() {
    if (isDisposed()) return;
    if (m_cItem) m_cItem->dispose();
    K3Panel::dispose();
}

}  // namespace ui::consignSales
