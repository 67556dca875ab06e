/*
 * Lays out the answer code, a nested short-cut record and the old row and column, then reads and
 * sets the command number.
 */
#include "ui/skill/MsgDef/AvatarSetSkillShortCutsEnDeCoder.h"

namespace ui::skill::MsgDef {

AvatarSetSkillShortCutsEnDeCoder::AvatarSetSkillShortCutsEnDeCoder(
    const std::shared_ptr<rt::ByteArray>& data)
    : shortcuts(std::make_shared<StructDefines::stShortCuts>()) {
    AddProperty("ErrorCode", TYPE_BYTE);
    AddProperty("shortcuts", TYPE_BYTES, shortcuts->size(), shortcuts);
    AddProperty("oldrow", TYPE_BYTE);
    AddProperty("oldcol", TYPE_BYTE);
    read(data);
    setCmd(value);
}

void AvatarSetSkillShortCutsEnDeCoder::Clear() {
    Struct::Clear();
    // From here shortcuts is null until someone assigns a new record.
    shortcuts.reset();
}

}  // namespace ui::skill::MsgDef
