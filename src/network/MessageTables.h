// The message tables of the families the client receives, one per family (network::MessageTable).
// Each family's handler dispatches through its table; tools and tests walk all().
//
// A family whose handler is not built yet may still list its messages: its handler notes every
// message it gets in network::UnhandledMessages, whatever the table says.
#pragma once

#include <vector>

#include "network/MessageTable.h"

namespace network {

class MessageTables {
public:
    MessageTables() = delete;

    // The login family (module 1) and the heartbeat (0xFFFE): MsgProc.
    static const MessageTable& login();
    // The creature family (module 2): MsgProc_Cret.
    static const MessageTable& cret();
    // The item family (module 3): ui::bagsystem::MsgProc_Item.
    static const MessageTable& item();
    // The trade (module 4, first): ui::business::tradeMsg.
    static const MessageTable& trade();
    // The mall (module 4, after the trade): ui::mall::MsgProc_Mall.
    static const MessageTable& mall();
    // The mail family (module 8): ui::mail::mailDialog.
    static const MessageTable& mail();
    // The quest family (module 9): MsgProc_Mission.
    static const MessageTable& quest();
    // The relation family (module 10): MsgProc_Relation.
    static const MessageTable& relation();
    // The consignment market (module 31): MsgProc_Consignment.
    static const MessageTable& market();
    // The rankings (module 32): ui::rank::rankCenterDialog.
    static const MessageTable& top();
    // The team family (module 40): MsgProc_Group.
    static const MessageTable& team();
    // The guild family (module 42): MsgProc_Guild.
    static const MessageTable& guild();
    // The guild storage family (module 43): MsgProc_GuildBag.
    static const MessageTable& guildBag();
    // The cross-server battle team family (module 44): ui::sbk::MsgProc_battleTeam.
    static const MessageTable& battleTeam();

    // Every table above, in this order.
    static const std::vector<const MessageTable*>& all();
};

}  // namespace network
