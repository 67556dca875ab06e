/*
 * Makes a tappable offer cell and carries out its purchase. make builds the cell and ties its tap
 * to the handler, which decides about the selection; the cell does not select itself. buy asks the
 * player, and the answer goes to sendBuy, which works from the index alone and needs no cell.
 */
#include "ui/consignSales/ConsignSalesBuyCell.h"

#include <memory>

#include "component/K3Label.h"
#include "rt/Convert.h"
#include "rt/Function.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "starling/utils/Markup.h"
#include "ui/alertdialogmanager.h"
#include "ui/consignSales/MsgDef/stConsignBuyItem.h"

namespace ui::consignSales {

using starling::utils::BdfManager;

std::shared_ptr<ConsignSalesBuyCell> ConsignSalesBuyCell::make(const std::shared_ptr<component::K3Component>& tpl,
                                                               TouchHandler onTouch) {
    auto cell = std::make_shared<ConsignSalesBuyCell>();
    cell->build(tpl, kIds);
    cell->m_fOnTouch = std::move(onTouch);
    cell->addEventListener(starling::events::Event::TRIGGERED, rt::fn(cell.get(), &ConsignSalesBuyCell::onTouched));
    return cell;
}

void ConsignSalesBuyCell::onTouched(rt::Event&) {
    // A cell made without a handler ignores taps.
    if (m_fOnTouch) m_fOnTouch(*this);
}

void ConsignSalesBuyCell::setSelected(bool value) {
    m_bIsSelected = value;
    setBgImage(value ? "consign_selBorder1_scale3" : "consign_border1_scale3", "#20,20,216,66");
}

void ConsignSalesBuyCell::buy() {
    using starling::utils::Markup;
    // The answer acts on the offer the question names, even when a later list has refilled the
    // cell meanwhile.
    const std::string index = m_iDwIndex;
    // The order of the values must match the placeholders of the text: price, count, name colour
    // in hexadecimal, name.
    const std::string question =
        Markup::format(Markup::trusted(BdfManager::globalText("consign", 12)),
                       {m_cPriceLabel->text(), m_cCountLabel->text(), rt::toStringRadix(nameColor(), 16), m_cNameLabel->text()})
            .str();
    // The answer holds its own copy of the index, so setInfo may change m_iDwIndex while the
    // question is open.
    alertdialogmanager::setAlertDialog(nullptr, question, BdfManager::globalText("system", 8),
                                       rt::fn(this, [index] { sendBuy(index); }),
                                       BdfManager::globalText("system", 9));
}

void ConsignSalesBuyCell::sendBuy(const std::string& index) {
    // A cell that setInfo has not filled yet has an empty index, and there is nothing to buy.
    if (index.empty()) return;
    // Only the index: the server prices the purchase (gold and commission stay 0).
    auto m = std::make_shared<MsgDef::stConsignBuyItem>();
    m->SetValue("dwIndex", index);
    m->send();
    m->Clear();
}

}  // namespace ui::consignSales
