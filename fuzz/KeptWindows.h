// Windows the message targets make once and keep between inputs (building a window from its
// layout and disposing it took most of an input's time), each put back at an input's start as a
// new one opens. A message that closes a window still does; the next input makes it again.
#pragma once

#include <memory>

#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "ui/business/businessDialog.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/item/itembox.h"

namespace fuzzsupport {

// The friends window shown as a new one opens: the normal kind, the friends page, its first
// page of an empty list and no row selected.
inline std::shared_ptr<ui::friend_::newfriendsDialog> reopenedFriends() {
    using ui::friend_::newfriendsDialog;
    auto d = newfriendsDialog::getme();
    d->hideBtns();
    d->setType(newfriendsDialog::TYPE_NORMAL);
    d->curshowtype = 0;
    d->m_curPage = d->m_maxPage = 1;
    d->Rec_Lst({});
    d->setVisible(true);
    return d;
}

// The market as a new one is before its first answer: no offers shown or selected, the first
// pages, no search under way and no shelf answer held.
inline std::shared_ptr<ui::consignSales::ConsignSalesDialog> reopenedMarket() {
    auto d = ui::consignSales::ConsignSalesDialog::getme();
    d->hideBuyCells();
    d->m_iBuyPage = d->m_iShelfPage = 1;
    d->m_bSearching = false;
    d->mSavedMsg.reset();
    return d;
}

// The trade window, when one is open, as a new one is before its trade starts: no offer on either
// side and no bag cell marked offered, both locks off, the amounts and the partner's name as the
// layout has them, no amount input open, no request remembered and no offer waiting for its echo.
// None when no window is open: the trade's start makes one.
inline std::shared_ptr<ui::business::businessDialog> reopenedTrade() {
    using ui::business::businessDialog;
    auto d = businessDialog::instance();
    if (!d || d->closed()) return nullptr;
    for (const auto* side : {&d->m_cMyItem, &d->m_cOherItem}) {
        for (const auto& cell : *side) {
            cell->ClearImage();
            cell->setitem(nullptr);
            cell->setStronger(false);
            cell->setableDress(false);
        }
    }
    for (const auto& cell : d->bagCells()) cell->clearSelectImage();
    for (const auto& lock : {d->m_cMyLock, d->m_cOtherLock})
        if (lock) lock->setVisible(false);
    for (const auto& label : {d->m_cAddGoldLabel, d->m_cAddMoneyLabel, d->getLabel(34), d->getLabel(35)})
        if (label) label->setText("0");
    if (const auto name = d->getLabel(12)) name->setText("");
    d->showInput(businessDialog::TYPE_NONE);
    d->m_cOtherPlayer.reset();
    d->m_bReceived = true;
    d->setVisible(true);
    return d;
}

}  // namespace fuzzsupport
