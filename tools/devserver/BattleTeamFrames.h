// The byte writers of the battle-team family's server messages (module 44), written from the
// protocol's layouts (the client's message classes are not used). Texts are gb2312, 48 bytes.
//
//   0x2C02 creation result: step B, team id D, code B
//   0x2C04 a page of teams: type B, pages D, page D, nCount I, nCount teams of 198 bytes
//   0x2C07 application result, 0x2C16 withdrawal result, 0x2C18 membership change: code B
//   0x2C0A one team: type B, the team's 198 bytes, nCount I, nCount members of 116 bytes
//   0x2C0D the teams applied to: nCount I, nCount teams of 198 bytes
//   0x2C10 a page of applicants: page I, pages I, total I, nCount I, nCount applicants of 63 bytes
//   0x2C17 the captain's answer's result: code B, index B
//   0x2C1A an invitation: agree B, inviter S48, team S48
//
// A team: id D, name S48, level D, captain's id 8, created D, capacity D, aliases S48, members
// D, online D, total level D, captain S48, rank D, captain's sex B and job B, wins D, losses D,
// fight power D. A member: name S48, job B, sex B, level D, post D, alias S48, fight power D,
// rank D, online B, ready B. An applicant: name S48, sex B, job B, level D, online B, last
// logout D, fight power D.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

struct BattleTeam {
    std::uint32_t id = 0;
    std::string name;
    std::uint32_t capacity = 5;
    std::uint32_t members = 1;
    std::string captain;
    std::uint32_t wins = 0;
    std::uint32_t losses = 0;
    std::uint32_t fight = 0;
};

struct BattleTeamMember {
    std::string name;
    std::uint8_t job = 1;
    std::uint32_t level = 1;
    std::uint32_t fight = 0;
    bool online = true;
    bool ready = false;
};

struct BattleTeamApplicant {
    std::string name;
    std::uint8_t job = 1;
    std::uint32_t level = 1;
    std::uint32_t fight = 0;
};

Bytes makeBattleTeamCreated(std::int8_t step, std::uint32_t teamId, std::int8_t code);
Bytes makeBattleTeamPage(std::uint32_t pages, std::uint32_t page, const std::vector<BattleTeam>& teams,
                         std::int32_t count = -1);
// 0x2C07, 0x2C16 or 0x2C18: the code alone.
Bytes makeBattleTeamCode(std::uint16_t id, std::int8_t code);
Bytes makeBattleTeamInfo(std::int8_t type, const BattleTeam& team, const std::vector<BattleTeamMember>& members,
                         std::int32_t count = -1);
Bytes makeBattleTeamsAppliedTo(const std::vector<BattleTeam>& teams, std::int32_t count = -1);
Bytes makeBattleTeamApplicants(std::int32_t page, std::int32_t pages, const std::vector<BattleTeamApplicant>& players,
                               std::int32_t count = -1);
Bytes makeBattleTeamAnswered(std::int8_t code, std::uint8_t index);
Bytes makeBattleTeamInvitation(const std::string& inviter, const std::string& team);

}  // namespace devserver
