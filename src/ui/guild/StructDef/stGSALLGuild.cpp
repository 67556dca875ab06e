#include "ui/guild/StructDef/stGSALLGuild.h"

namespace ui::guild::StructDef {

stGSALLGuild::stGSALLGuild(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwGuildId", TYPE_DWORD);
    AddProperty("szGuildName", TYPE_STRING, 48);
    AddProperty("dwGuildLevel", TYPE_DWORD);
    AddProperty("dwCurGuildPlayerCount", TYPE_DWORD);
    if (data) read(data);
}

}  // namespace ui::guild::StructDef
