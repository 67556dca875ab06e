/*
 * Binds a short-cut record as a nested field after the answer code, and sets the command number
 * once any array is read.
 */
#include "ui/skill/MsgDef/AvatarDelSkillShortCutsEnDeCoder.h"

namespace ui::skill::MsgDef {

AvatarDelSkillShortCutsEnDeCoder::AvatarDelSkillShortCutsEnDeCoder(
    const std::shared_ptr<rt::ByteArray>& data)
    : shortcuts(std::make_shared<StructDefines::stShortCuts>()) {
    AddProperty("ErrorCode", TYPE_BYTE);
    // The record supplies its own size, so it must exist before this line.
    AddProperty("shortcuts", TYPE_BYTES, shortcuts->size(), shortcuts);
    read(data);
    setCmd(value);
}

void AvatarDelSkillShortCutsEnDeCoder::Clear() {
    Struct::Clear();
    shortcuts.reset();
}

}  // namespace ui::skill::MsgDef
