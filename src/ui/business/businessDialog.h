// The face-to-face trade window (layout "business"): the player's unbound bag items in a grid,
// five offer cells for each side, the gold and money each side offers, the lock marks, lock and
// confirm, and the amount input over a cover that catches touches. The server runs the trade:
// every offer change goes out and comes back as its echo; the window shows what the server
// reports and refuses a few requests itself (adding while locked, a sixth item, an amount above
// the wallet, confirming before both locks). It also answers another player's request through
// the main screen's trade icon.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/SingletonDialog.h"
#include "creatures/BaseCreature.h"
#include "rt/ByteArray.h"

namespace component {
class K3Label;
class K3Panel;
class K3TouchSheet;
}  // namespace component
namespace starling::display {
class Canvas;
}
namespace ui::item {
class itembox;
}

namespace ui::business {

class businessDialog : public component::SingletonDialog<businessDialog> {
public:
    // A trade is with a player in sight; a map change ends it, also while its window was
    // never shown.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    static constexpr int TYPE_NONE = 0;
    static constexpr int TYPE_GOLD = 1;
    static constexpr int TYPE_MONEY = 2;
    // Offer cells a side; rows and columns of the bag grid.
    static constexpr int kOfferCells = 5;
    static constexpr int kGridRows = 12;
    static constexpr int kGridColumns = 5;

    businessDialog();

    using Bytes = std::shared_ptr<rt::ByteArray>;
    using Item = std::shared_ptr<StructDefines::stItem>;

    void LoadokInit() override;
    // The close button: tells the server the trade is cancelled and closes the window.
    void onClose() override;
    void dispose() override;

    // ---- the bag grid ----
    void initbag();
    void Clearitem();
    // The unbound items of the bag, in the bag's order, into the grid (the first 60).
    void RefBagEquip();
    // Every bag cell of the item's id shows (or clears) its selection.
    void setItemboxSelect(const Item& item, bool selected);

    // ---- the player's offers ----
    // A bag cell was tapped: offers the item, or withdraws it when it is offered already.
    void AddbusinessItem(const Item& item);
    // Withdraws the item from the own offer cells; whether it was offered.
    bool DelbusinessItem(const Item& item);
    void sendseverItem(const Item& item);
    void sendseverdelItem(const Item& item);

    // ---- the other side's offers ----
    void AddOtherItem(const Item& item);
    void DelOtherItem(const std::string& id);

    // ---- lock and confirm ----
    void __onLock();
    void __onArgee();

    // ---- the request ----
    // The main screen's trade icon was pressed: asks the player about the remembered request.
    void onControlDeal();
    // Accepts the remembered request, and hides the trade icon.
    void setResponseTrue();
    // Refuses it, and hides the trade icon.
    void onresevemsg();

    // ---- the server's messages ----
    void processTradeRequest(const Bytes& bytes);
    void processTradeStart(const Bytes& bytes);
    void processAddItem(const Bytes& bytes);
    void processDelItem(const Bytes& bytes);
    void processTradeConfirm(const Bytes& bytes);
    void processLock(const Bytes& bytes);
    void processCancelTrade(const Bytes& bytes);
    void processTradeComplete(const Bytes& bytes);
    void processTradeError(const Bytes& bytes);
    // Label 12 names the player in sight of the temporary id (an id not in sight changes nothing).
    void setOtherName(uint32_t id, int level);

    // ---- the amount input ----
    void initCanvas();
    void onInput(rt::Event& e);
    void showInput(int type);
    void onInputCancel();
    void onInputOk();
    // Takes the typed amount into its label when the wallet holds it; true with no input open.
    bool setInputValue();
    bool isGoldEnough();
    bool isMoneyEnough();

    // Whether the server has echoed the player's last offer change.
    bool m_bReceived = true;
    int m_cCurType = TYPE_NONE;
    std::shared_ptr<component::K3TouchSheet> m_cTouchSheet;
    std::vector<std::shared_ptr<item::itembox>> m_cMyItem;
    std::vector<std::shared_ptr<item::itembox>> m_cOherItem;
    std::shared_ptr<component::K3Panel> m_cMyLock;
    std::shared_ptr<component::K3Panel> m_cOtherLock;
    std::shared_ptr<component::K3Label> m_cAddGoldLabel;
    std::shared_ptr<component::K3Label> m_cAddMoneyLabel;
    std::shared_ptr<starling::display::Canvas> m_cCoverCanvas;
    // The player who asked to trade, in sight.
    std::shared_ptr<creatures::BaseCreature> m_cOtherPlayer;

    // The bag grid's cells, row by row.
    const std::vector<std::shared_ptr<item::itembox>>& bagCells() const { return m_bagCells_; }

private:
    // Hides both lock marks and closes the window through the main screen.
    void closeWindow();
    void markEquipment(item::itembox& cell, const Item& item) const;

    std::vector<std::shared_ptr<item::itembox>> m_bagCells_;
};

}  // namespace ui::business
