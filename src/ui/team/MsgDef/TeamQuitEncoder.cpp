/*
 * Declares the leaver's id as 8 raw bytes, so the caller supplies an array.
 */
#include "ui/team/MsgDef/TeamQuitEncoder.h"

#include "ui/team/Msg_team_Cfg.h"

namespace ui::team::MsgDef {

TeamQuitEncoder::TeamQuitEncoder() {
    AddProperty("dwOnlyid", TYPE_BYTES, 8);
    setCmd(ui::team::Msg_team_Cfg::MSG_TEAM_LEAVEGROUP);
}

}  // namespace ui::team::MsgDef
