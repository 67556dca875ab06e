/*
 * Declares a skill id and two flags, reads them, then sets the command number for sending.
 */
#include "ui/skill/MsgDef/stSkillSetCmd.h"

namespace ui::skill::MsgDef {

stSkillSetCmd::stSkillSetCmd(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwMagicId", TYPE_DWORD);
    AddProperty("boLocked", TYPE_BOOL);
    AddProperty("boContinuousCasting", TYPE_BOOL);
    read(data);
    setCmd(value);
}

}  // namespace ui::skill::MsgDef
