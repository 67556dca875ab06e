#include "ui/team/TeamStaticOp.h"

#include <memory>

#include "ui/team/MsgDef/TeamBuildEncoder.h"
#include "ui/team/MsgDef/TeamInviteEnDecoder.h"

namespace ui::team {

void TeamStaticOp::Createteam() {
    auto build = std::make_shared<MsgDef::TeamBuildEncoder>();
    build->send();
    build->Clear();
}

void TeamStaticOp::CreateHandle() {
    if (_waitingLst.empty()) return;
    auto invite = std::make_shared<MsgDef::TeamInviteEnDecoder>();
    invite->SetValue("szName", _waitingLst);
    invite->send();
    invite->Clear();
    _waitingLst.clear();
}

}  // namespace ui::team
