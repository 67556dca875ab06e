/*
 * Declares the id as 8 raw bytes, so the caller supplies a byte array.
 */
#include "ui/team/MsgDef/TeamJoinEncoder.h"

#include "ui/team/Msg_team_Cfg.h"

namespace ui::team::MsgDef {

TeamJoinEncoder::TeamJoinEncoder() {
    AddProperty("dwOnlyid", TYPE_BYTES, 8);
    setCmd(ui::team::Msg_team_Cfg::MSG_TEAM_BELEAVE);
}

}  // namespace ui::team::MsgDef
