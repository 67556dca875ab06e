/*
 * Sets the command id and declares no fields, so the message has no body.
 */
#include "ui/team/MsgDef/TeamBuildEncoder.h"

#include "ui/team/Msg_team_Cfg.h"

namespace ui::team::MsgDef {

TeamBuildEncoder::TeamBuildEncoder() { setCmd(ui::team::Msg_team_Cfg::MSG_TEAM_CREATE); }

}  // namespace ui::team::MsgDef
