/*
 * Sends team invitations, creating a team first when the player has none. In that case
 * invitePlayer stores the name and asks for a team, and CreateHandle sends the invitation later.
 */
#include "ui/team/TeamStaticOp.h"

#include <memory>

#include "Game.h"
#include "component/SessionScope.h"
#include "ui/team/MsgDef/TeamBuildEncoder.h"
#include "ui/team/MsgDef/TeamInviteEnDecoder.h"

namespace ui::team {

void TeamStaticOp::Createteam() {
    MsgDef::TeamBuildEncoder build;
    build.send();
    build.Clear();
}

namespace {

void sendInvite(const std::string& name) {
    MsgDef::TeamInviteEnDecoder invite;
    invite.SetValue("szName", name);
    invite.send();
    invite.Clear();
}

}  // namespace

void TeamStaticOp::CreateHandle() {
    if (_waitingLst.empty()) return;
    sendInvite(_waitingLst);
    _waitingLst.clear();
}

// Group id 0 means no team. There is one waiting place, so a later name replaces the one stored
// before it.
void TeamStaticOp::invitePlayer(const std::string& name) {
    if (Game::mainPlayer()->m_nGroupID != 0) {
        sendInvite(name);
    } else if (!name.empty()) {
        _waitingLst = name;
        Createteam();
    }
}

namespace {

// The player waiting for the role's team is no one's once the role has gone.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::team::TeamStaticOp", [] {
        TeamStaticOp::_waitingLst.clear();
    });

}  // namespace

}  // namespace ui::team
