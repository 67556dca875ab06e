// The trade window. Only what the trade handler calls is here so far: the answers of the server
// to the trade's steps, the request of another player (accepted, refused, or refused at once when
// the player refuses trades), and what the window would show kept as data (the parties, the
// offers of the other side, the lock marks); its grids, labels and inputs join with commerce.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/SingletonDialog.h"
#include "creatures/BaseCreature.h"
#include "rt/ByteArray.h"

namespace ui::business {

class businessDialog : public component::SingletonDialog<businessDialog> {
public:
    businessDialog() : SingletonDialog("businessDialog") {}

    using Bytes = std::shared_ptr<rt::ByteArray>;
    // ---- the server's answers, each built from the message's bytes ----
    void processTradeRequest(const Bytes& bytes);
    void processTradeStart(const Bytes& bytes);
    void processAddItem(const Bytes& bytes);
    void processDelItem(const Bytes& bytes);
    void processTradeConfirm(const Bytes& bytes);
    void processLock(const Bytes& bytes);
    void processCancelTrade(const Bytes& bytes);
    void processTradeComplete(const Bytes& bytes);
    void processTradeError(const Bytes& bytes);

    // Accepts (true) or refuses the remembered request, and hides the trade icon.
    void setResponseTrue();
    // The main screen's trade icon was pressed (the answer to the request joins with the trade
    // window's layout; counted until then).
    void onControlDeal() { ++m_nControlDeals; }
    int m_nControlDeals = 0;
    void onresevemsg();
    // The close button's action: tells the server and closes the window (the dialog base's
    // onClose is the hook of every closing, so the action has a name of its own).
    void onCloseBtn();

    // The player who asked to trade, in sight.
    std::shared_ptr<creatures::BaseCreature> m_cOtherPlayer;
    // The other party of the running trade (its temporary id) and what it offers.
    int m_nOtherId = 0;
    std::vector<std::shared_ptr<StructDefines::stItem>> m_cOherItem;
    int m_nOtherGold = 0;
    int m_nOtherMoney = 0;
    bool m_boMyLock = false;
    bool m_boOtherLock = false;
    // Whether the server answered the player's last offer.
    bool m_bReceived = true;

    // An item cell offers its item in the trade (the offer joins with the trade window's grid;
    // the items offered are kept until then, newest last).
    void AddbusinessItem(const std::shared_ptr<StructDefines::stItem>& item) {
        if (item) m_cOfferedItems.push_back(item);
    }
    std::vector<std::shared_ptr<StructDefines::stItem>> m_cOfferedItems;
};

}  // namespace ui::business
