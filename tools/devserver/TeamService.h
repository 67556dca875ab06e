// The team family (module 40) on the test game server, with the byte writers of its messages
// (written here once, for the service and for tests; the client's message classes are not used).
// One hero (the connected player) and scripted teams and players around it.
//
//   0x2801 (client: create)     -> 0x2802: id F64 (the hero's low id word), team id D, code B
//                                  (0, or the scripted refusal), then on success the hero's
//                                  feature change 0x023F (team id, captain) and the team (0x2809)
//   0x2809 (client: team id D)  -> 0x2809: team id D, captain id 8, count LE32, count member
//                                  records of 173 bytes (id 8 at 0, name S48 at 8, job B at 56,
//                                  level D at 57, the appearance's sex B at 129, sex B at 172);
//                                  no member for a team the server does not know
//   0x2803 (client: leaving id 8) -> 0x2804: leaving id 8, captain id 8, type B, code B; the
//                                  hero's leaving ends its team (feature change to team 0)
//   0x2805 (client: member id 8) -> 0x2806: member id 8, code B, and the team again
//   0x280A (client: name S48)   -> 0x2815: name S48, code B; a scripted player accepts at once:
//                                  0x280B (inviter S48, captain S48, team D, allow B, code B)
//                                  and the team again
//   0x2807 (client: captain S48, job B, level D) -> recorded (relayed to that captain)
//   0x2808 (client: applicant S48, ...) -> 0x2808 (applicant, captain, team, allow 1, code 0)
//                                  and the team with the applicant
//   0x2810 (client: name S48)   -> 0x2811: name S48, new captain S48, allow B, code B
//   0x2820 (client: type B)     -> 0x2821: code B, type B
//   0x280A and 0x2807 from a scripted player on cue (invite, apply).
//
// Thread safety: requests are answered on the game server's thread; the other members may be
// called from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

class GameConnection;
class GameServer;

struct TeamPlayer {
    std::array<std::uint8_t, 8> id{};
    std::string name;
    std::uint8_t job = 1;
    std::uint32_t level = 1;
    std::uint8_t sex = 0;
};

struct ServerTeam {
    std::uint32_t id = 0;
    // The captain first.
    std::vector<TeamPlayer> members;
};

struct TeamOptions {
    TeamPlayer hero;
    // The hero's temporary id on the map (its feature changes carry it).
    std::uint32_t heroTmpId = 0;
    // The id the hero's new team gets.
    std::uint32_t newTeamId = 900;
    // Teams of players in sight.
    std::vector<ServerTeam> teams;
    // Players without a team who accept an invitation at once.
    std::vector<TeamPlayer> players;
};

// ---- the messages ----
Bytes makeTeamBuild(double onlyId, std::uint32_t teamId, std::int8_t code = 0);
Bytes makeTeamInfo(const ServerTeam& team);
// A team's list with the given count, whatever the members are (for malformed lists).
Bytes makeTeamInfo(const ServerTeam& team, std::int32_t count);
Bytes makeTeamQuit(const std::array<std::uint8_t, 8>& leaving, const std::array<std::uint8_t, 8>& captain,
                   std::uint8_t type = 0, std::int8_t code = 0);
Bytes makeTeamKickout(const std::array<std::uint8_t, 8>& member, std::int8_t code = 0);
Bytes makeTeamInvite(const std::string& inviter);
Bytes makeTeamApply(const std::string& applicant, std::uint8_t job = 0, std::uint32_t level = 0);
Bytes makeTeamAgreeJoin(const std::string& applicant, const std::string& captain, std::uint32_t teamId,
                        std::int8_t code = 0);
Bytes makeTeamAgreeInvite(const std::string& inviter, const std::string& captain, std::uint32_t teamId,
                          std::int8_t code = 0);
Bytes makeTeamInviteResult(const std::string& player, std::int8_t code = 0);
Bytes makeTeamReplyCaptain(const std::string& name, const std::string& captain, std::int8_t code = 0);
Bytes makeTeamType(std::uint8_t type, std::int8_t code = 0);
// The creature's team and captain flag changed (0x023F with dwGroupId and btGroupMaster).
Bytes makeGroupFeature(std::uint32_t tmpId, std::uint32_t teamId, bool captain);

class TeamService {
public:
    // The sample world's: the hero "tester" (id 1..8), the team 31 of the scenario's players
    // "路人" (captain) and "行者", and "旅人[2区]", who accepts invitations.
    static TeamOptions sampleOptions();

    TeamService(GameServer& server, TeamOptions options = sampleOptions());
    ~TeamService();
    TeamService(const TeamService&) = delete;
    TeamService& operator=(const TeamService&) = delete;

    // The next creation is refused with the code.
    void refuseCreate(std::int8_t code);
    // The next invitation is answered with the code and accepted by nobody.
    void refuseInvite(std::int8_t code);
    // A scripted player invites the hero / applies to the hero's team.
    static void invite(GameConnection& c, const std::string& from);
    static void apply(GameConnection& c, const std::string& from);
    // The hero's team now (id 0: none).
    ServerTeam heroTeam() const;
    // The team requests received so far (module 40), in order.
    std::vector<Bytes> requests() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
