#include "MsgProc_GuildBag.h"
#include "network/MessageTables.h"
#include "ui/guild/MsgDef/stBeginDonateEquip.h"
#include "ui/guild/MsgDef/stBeginDonateEquipRet.h"
#include "ui/guild/MsgDef/stGuildDonateItemLog.h"
#include "ui/guild/MsgDef/stGuildDonateItemLogRet.h"
#include "ui/guild/MsgDef/stSucessGetGuildPackageItem.h"
#include "ui/guild/MsgDef/stViewGuildPackage.h"
#include "ui/guild/MsgDef/stViewGuildPackageRet.h"
#include "ui/guild/MsgDef/stWantGetGuildPackageItem.h"

namespace network {

// The handler's order of tests; the client's own requests follow without reactions.
const MessageTable& MessageTables::guildBag() {
    using namespace ui::guild::MsgDef;
    using H = MsgProc_GuildBag;
    using T = MessageTable;
    static const MessageTable table(
        "MsgProc_GuildBag",
        {
            T::row<stBeginDonateEquipRet>(&H::onBeginDonateEquipRet),
            T::row<stGuildDonateItemLogRet>(&H::onGuildDonateItemLogRet),
            T::row<stSucessGetGuildPackageItem>(&H::onSucessGetGuildPackageItem),
            T::row<stViewGuildPackageRet>(&H::onViewGuildPackageRet),
            T::row<stBeginDonateEquip>(0x2B01, nullptr),
            T::row<stViewGuildPackage>(0x2B03, nullptr),
            T::row<stWantGetGuildPackageItem>(0x2B05, nullptr),
            T::row<stGuildDonateItemLog>(0x2B0A, nullptr),
        });
    return table;
}

}  // namespace network
