// Windows the message targets make once and keep between inputs (building a window from its
// layout and disposing it took most of an input's time), each put back at an input's start as a
// new one opens. A message that closes a window still does; the next input makes it again.
#pragma once

#include <memory>

#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/friend/newfriendsDialog.h"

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

}  // namespace fuzzsupport
