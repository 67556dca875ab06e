/*
 * Builds the bodies of the battle-team messages as plain byte sequences and hands each to
 * makeMessage with its id. The functions share no state, so the order of the append calls is the
 * wire layout, and moving one shifts every field after it. Texts go through one fixed-width writer
 * and teams through one record writer, which the page, single-team and applied-to messages share.
 * Fields the structs don't hold are written as constants.
 */
#include "devserver/BattleTeamFrames.h"

namespace devserver {

namespace {

// A count of -1 is the number of records; any other is written as it is (a list that runs past
// its bytes, or a negative count).
std::uint32_t countOf(std::int32_t count, std::size_t n) {
    // With three records, -1 writes 3 and 5 writes 5, though three records still follow; -2 goes
    // out as 0xFFFFFFFE.
    return static_cast<std::uint32_t>(count == -1 ? static_cast<std::int32_t>(n) : count);
}

// Cutting at 47 before padding to 48 leaves at least one zero byte at the end: 50 converted bytes
// become 47 and one zero, 4 become 4 and 44 zeros.
void text(Bytes& b, const std::string& utf8) {
    Bytes t = gbkFromUtf8(utf8);
    if (t.size() >= 48) t.resize(47);
    t.resize(48, 0);
    b.insert(b.end(), t.begin(), t.end());
}

// Must add up to 198 bytes whatever the texts hold, as records follow each other with no
// separator.
void team(Bytes& b, const BattleTeam& t) {
    appendLE32(b, t.id);
    text(b, t.name);
    appendLE32(b, 1);            // level
    b.insert(b.end(), 8, 0);     // captain's id
    appendLE32(b, 0);            // created
    appendLE32(b, t.capacity);
    text(b, "");                 // aliases
    appendLE32(b, t.members);
    // The struct has no online count, so the whole team is shown as online.
    appendLE32(b, t.members);    // online
    appendLE32(b, 0);            // total level
    text(b, t.captain);
    appendLE32(b, 0);            // rank
    b.push_back(1);              // captain's sex
    b.push_back(1);              // captain's job
    appendLE32(b, t.wins);
    appendLE32(b, t.losses);
    appendLE32(b, t.fight);
}

}  // namespace

Bytes makeBattleTeamCreated(std::int8_t step, std::uint32_t teamId, std::int8_t code) {
    Bytes body{static_cast<std::uint8_t>(step)};
    appendLE32(body, teamId);
    body.push_back(static_cast<std::uint8_t>(code));
    return makeMessage(0x2C02, body);
}

Bytes makeBattleTeamPage(std::uint32_t pages, std::uint32_t page, const std::vector<BattleTeam>& teams,
                         std::int32_t count) {
    // The braces make this one byte of value 0, the type, not an empty body. Two teams give 13 + 2
    // * 198 = 409 bytes.
    Bytes body{0};
    appendLE32(body, pages);
    appendLE32(body, page);
    appendLE32(body, countOf(count, teams.size()));
    for (const auto& t : teams) team(body, t);
    return makeMessage(0x2C04, body);
}

Bytes makeBattleTeamCode(std::uint16_t id, std::int8_t code) {
    return makeMessage(id, Bytes{static_cast<std::uint8_t>(code)});
}

Bytes makeBattleTeamInfo(std::int8_t type, const BattleTeam& t, const std::vector<BattleTeamMember>& members,
                         std::int32_t count) {
    Bytes body{static_cast<std::uint8_t>(type)};
    team(body, t);
    appendLE32(body, countOf(count, members.size()));
    for (const auto& m : members) {
        text(body, m.name);
        // Job comes before sex here; the applicant record has them the other way round.
        body.push_back(m.job);
        body.push_back(1);        // sex
        appendLE32(body, m.level);
        appendLE32(body, 0);      // post
        text(body, "");           // alias
        appendLE32(body, m.fight);
        appendLE32(body, 0);      // rank
        body.push_back(m.online ? 1 : 0);
        body.push_back(m.ready ? 1 : 0);
    }
    return makeMessage(0x2C0A, body);
}

Bytes makeBattleTeamsAppliedTo(const std::vector<BattleTeam>& teams, std::int32_t count) {
    Bytes body;
    appendLE32(body, countOf(count, teams.size()));
    for (const auto& t : teams) team(body, t);
    return makeMessage(0x2C0D, body);
}

Bytes makeBattleTeamApplicants(std::int32_t page, std::int32_t pages, const std::vector<BattleTeamApplicant>& players,
                               std::int32_t count) {
    Bytes body;
    // Page goes before pages, the reverse of the 0x2C04 body.
    appendLE32(body, static_cast<std::uint32_t>(page));
    appendLE32(body, static_cast<std::uint32_t>(pages));
    // The total follows the real list even when count overrides the next field.
    appendLE32(body, static_cast<std::uint32_t>(players.size()));
    appendLE32(body, countOf(count, players.size()));
    for (const auto& p : players) {
        text(body, p.name);
        body.push_back(1);        // sex
        body.push_back(p.job);
        appendLE32(body, p.level);
        body.push_back(1);        // online
        appendLE32(body, 0);      // last logout
        appendLE32(body, p.fight);
    }
    return makeMessage(0x2C10, body);
}

Bytes makeBattleTeamAnswered(std::int8_t code, std::uint8_t index) {
    return makeMessage(0x2C17, Bytes{static_cast<std::uint8_t>(code), index});
}

Bytes makeBattleTeamInvitation(const std::string& inviter, const std::string& teamName) {
    // One zero byte, the agree field, then two 48-byte texts: 97 bytes.
    Bytes body{0};
    text(body, inviter);
    text(body, teamName);
    return makeMessage(0x2C1A, body);
}

}  // namespace devserver
