/*
 * Builds a shelf cell from the layout template and runs its take-back: a press asks a question,
 * and the question's handler sends the request for that offer.
 */
#include "ui/consignSales/ConsignSalesShelfCell.h"

#include <memory>

#include "StructDefines/stItem.h"
#include "component/K3Button.h"
#include "rt/Convert.h"
#include "rt/Function.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "starling/utils/Markup.h"
#include "ui/alertdialogmanager.h"
#include "ui/consignSales/MsgDef/stConsignTakeMyItem.h"
#include "ui/item/itembox.h"

namespace ui::consignSales {

using starling::utils::BdfManager;

std::shared_ptr<ConsignSalesShelfCell> ConsignSalesShelfCell::make(const std::shared_ptr<component::K3Component>& tpl) {
    auto cell = std::make_shared<ConsignSalesShelfCell>();
    cell->build(tpl, kIds);
    cell->m_cOutBtn = cell->getButton(kOutBtn);
    // A template without this button still gives a cell, just one with no take-back.
    if (cell->m_cOutBtn) cell->m_cOutBtn->addActionListener(rt::fn(cell.get(), &ConsignSalesShelfCell::onOut));
    return cell;
}

void ConsignSalesShelfCell::onOut(rt::Event&) { soldOut(); }

void ConsignSalesShelfCell::soldOut() {
    // The answer takes back the offer the question names, whatever the cell shows by then.
    const std::string index = m_iDwIndex;
    // The outer m_cItem is the item cell and the inner one its record; if either is missing, the
    // question is still asked, with an empty name.
    const auto& st = m_cItem ? m_cItem->m_cItem() : nullptr;
    using starling::utils::Markup;
    // The colour goes in as base-16 digits, so 4096 becomes 1000.
    const std::string question = Markup::format(Markup::trusted(BdfManager::globalText("consign", 8)),
                                                {rt::toStringRadix(nameColor(), 16), st ? st->name() : std::string()})
                                     .str();
    // The lambda must hold the copied index: reading m_iDwIndex on the answer could name an offer
    // from a newer page.
    alertdialogmanager::setAlertDialog(nullptr, question, BdfManager::globalText("system", 8),
                                       rt::fn(this, [index] { sendOut(index); }),
                                       BdfManager::globalText("system", 9));
}

void ConsignSalesShelfCell::sendOut(const std::string& index) {
    // Without an index nothing is sent, though the question was asked.
    if (index.empty()) return;
    auto m = std::make_shared<MsgDef::stConsignTakeMyItem>();
    m->SetValue("dwIndex", index);
    m->SetValue("btType", 1);
    m->send();
    m->Clear();
}

}  // namespace ui::consignSales
