/*
 * Declares three DWORD fields in wire order, then fills them from the array given, if any.
 */
#include "ui/skill/MsgDef/AvatarMagicCold.h"

namespace ui::skill::MsgDef {

AvatarMagicCold::AvatarMagicCold(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwMagicId", TYPE_DWORD);
    AddProperty("dwPublicTick", TYPE_DWORD);
    AddProperty("dwSelfTick", TYPE_DWORD);
    read(data);
}

}  // namespace ui::skill::MsgDef
