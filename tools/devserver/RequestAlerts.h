// Other players' requests that the test game server sends to a client, and the reading of the
// client's answers, with the server's own byte layouts (the client's message classes are not
// used; the team invitation 0x280A and application 0x2807 are the team service's,
// devserver/TeamService.h):
//
//   0x0A05 (server: a friend request)          szName S48 (gb2312), szVerify S48
//   0x0A06 (client: the friend answer)         szName S48, boAgree B
//   0x280B (client: the team answer)           szInvitorName S48, szMasterName S48, boAllow B
// Guild invitations (0x2A41) and their answers are the guild service's (devserver/GuildService.h:
// makeInvitation, GuildService::invite, its record of the answers).
#pragma once

#include <cstdint>
#include <string>

#include "devserver/Frames.h"

namespace devserver {

inline constexpr std::uint16_t kFriendRequestId = 0x0A05;
inline constexpr std::uint16_t kFriendAnswerId = 0x0A06;
inline constexpr std::uint16_t kTeamAnswerId = 0x280B;

Bytes makeFriendRequest(const std::string& name);

// A fixed-width gb2312 name field at offset of a message body, up to its first zero byte, as
// UTF-8 (empty when the body is too short).
std::string nameField(ByteView body, std::size_t offset, std::size_t width = 48);

}  // namespace devserver
