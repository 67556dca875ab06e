/*
 * Decodes the server's guild list: a five-byte head, then the counted records.
 */
#include "ui/guild/MsgDef/stGlobalGuildGameSvrGetGuildRet.h"

#include "network/CountedTail.h"

namespace ui::guild::MsgDef {

stGlobalGuildGameSvrGetGuildRet::stGlobalGuildGameSvrGetGuildRet(
    const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("btType", TYPE_BYTE);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stGlobalGuildGameSvrGetGuildRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    // Three guilds, for example, take 5 + 3 * 60 = 185 bytes.
    return network::CountedTail::readWithSignedCount<StructDef::stGSALLGuild>(
        *this, data, "nCount", guilds);
}

void stGlobalGuildGameSvrGetGuildRet::Clear() {
    Struct::Clear();
    // Clears the records themselves too, so pointers kept elsewhere see them emptied.
    network::CountedTail::clearRecords(guilds);
}

}  // namespace ui::guild::MsgDef
