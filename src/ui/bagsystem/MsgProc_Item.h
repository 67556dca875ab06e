// The handler of the item family (module 3): the server's lists and changes of the player's
// containers (bag, warehouse, worn equipment), the answers to moves, splits, uses and discards,
// and another player's equipment. Its messages are listed in network::MessageTables::item().
// A discard the server refuses (code 33) asks the player to destroy the item instead; the item
// waits in tmp_i64id for the confirmation.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

namespace ui::bagsystem {

class MsgProc_Item {
public:
    // Runs the reaction of the id's row in the item family's table; other ids are ignored. Keeps
    // no reference to pbuf. A malformed list throws RangeError 2006 before anything changes.
    static void porcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);

    // The confirmation of the destroy question: sends the destruction of the item kept in
    // tmp_i64id, once, and forgets it.
    static void ondestroyItem();
    // The item that waits for the destroy confirmation, or none.
    static inline std::shared_ptr<rt::ByteArray> tmp_i64id;

    // ---- the reactions of the table's rows ----
    static void onItemDelete(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onItemUpdate(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onItemList(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onMoveAnswer(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onCountChanged(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onSplitAnswer(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onOtherPlayerInfo(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onUseAnswer(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onDiscardAnswer(const std::shared_ptr<rt::ByteArray>& pbuf);
};

}  // namespace ui::bagsystem
