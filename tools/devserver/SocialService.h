// The mailbox and the rankings on the test game server, with the byte writers of their messages
// (written here once, for the service and for tests; the client's message classes are not used).
//
//   0x0801 (client: list)      -> 0x0802: code B, nCount LE32, nCount rows of 124 bytes (id D,
//                                 sender S48, title S64, read B, attachments B, paid B, time D,
//                                 system B); code 15 and no row for an empty box
//   0x0803 (client: open, id D) -> 0x0809: code B, then the 711-byte detail (id D, sender and
//                                 receiver ids 2 × 8, names S48 × 2, time D, title S64, body
//                                 S512, read B, gold type B, gold D, received W, system B, paid
//                                 B, returned B, nCount LE32) and nCount item records of 636
//                                 bytes (item id 8, base id LE32 at 8, the rest 0)
//   0x0807 (client: take, id D, item id 8) -> 0x080C: code B, id D, received W, gold type B,
//                                 gold D, item id 8, nCount LE32 (0): code 0 marks the mail
//                                 read and without attachments; a scripted refusal answers its
//                                 code and changes nothing
//   0x0808 (client: delete, all B, ten ids D) -> a new list (0x0802) without the deleted mail;
//                                 "all" removes every read mail without attachments
//   0x0804 (server: new mail, count D) on cue
//   0x2016 (client: kind D at 9, page B at 13) -> 0x2016: code B, kind D, the ranking's number
//                                 of entries B, the page B, name S48, nCount D, then the page's
//                                 entries of 245 bytes (name S48 at 0, level D at 48, job B at
//                                 52, guild S48 at 61, place D at 169, divine levels B at 242
//                                 (second), 243 (first) and 244 (wing))
//
//   0x0A01 (client: list type I)   -> 0x0A02: the hero's list of that type (0 friends, 1 the
//                                 blacklist, 2 enemies)
//   0x0A03 (client: type I, name S48) -> 0x0A04: code 0, type, name; the name is on the next
//                                 list of that type
//   0x0A0A (client: type I, id double, name S48) -> 0x0A0B: code 0, type, name; the entry of
//                                 that name leaves the list (code 1 for a name not on it)
//   0x0A27 (client: recommendations) -> 0x0A2A: seven recommended players
//   0x0A06 (client: answer to a request, name S48, agree B) -> the same answer relayed to the
//                                 asker (here the one client)
//   0x0A05 (server: a friend request) on cue (askFriend)
//   0x2C01 to 0x2C1B (client: the battle-team requests) are recorded; their answers' writers are
//                                 in devserver/BattleTeamFrames.h
//
// Thread safety: requests are answered on the game server's thread; the other members may be
// called from any thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

class GameConnection;
class GameServer;

struct ServerMail {
    std::uint32_t id = 0;
    std::string sender;
    std::string title;
    std::string notice;
    bool read = false;
    bool system = false;
    std::uint32_t time = 0;
    // The base ids of the attachments (a base id the client's tables lack shows no cell).
    std::vector<std::uint32_t> items;
    bool accessory() const { return !items.empty(); }
};

struct RankEntry {
    std::string name;
    std::int32_t level = 1;
    std::uint8_t job = 1;
    std::string guild;
    std::uint8_t equip1 = 0;
    std::uint8_t equip2 = 0;
    std::uint8_t wing = 0;
};

// One entry of a relation list (the friends window's rows) or a recommended player.
struct ServerFriend {
    std::uint64_t id = 0;
    std::string name;
    std::uint32_t level = 1;
    std::uint8_t sex = 1;
    std::uint8_t job = 1;
    std::string guild;
};

// ---- the messages ----
// The relation family (module 10), written from the protocol's layouts:
//   0x0A02 list: type I, nCount D, then nCount entries of 188 bytes (id 8 low word first at 0,
//          name S48 at 8, level D at 72, sex B at 76, job B at 77, guild S48 at 140)
//   0x0A0B removal result: code B, type I, name S48
//   0x0A2A recommendations: nCount D, then nCount players of 62 bytes (id 8, name S48, level D,
//          sex B, job B)
//   0x0A06 the answer to a friend request: name S48, agree B
// (the friend request 0x0A05 is makeFriendRequest of devserver/RequestAlerts.h)
Bytes makeRelationList(std::int32_t type, const std::vector<ServerFriend>& entries);
Bytes makeRelationDeleteResult(std::int8_t code, std::int32_t type, const std::string& name);
Bytes makeRecommendations(const std::vector<ServerFriend>& players);
Bytes makeFriendAnswer(const std::string& name, bool agree);
Bytes makeMailList(const std::vector<ServerMail>& mails, std::int8_t code = 0);
Bytes makeMailDetail(const ServerMail& mail, std::int8_t code = 0);
Bytes makeMailTake(std::uint32_t id, std::int8_t code = 0);
Bytes makeNewMail(std::uint32_t count);
// Page `page` (from 1) of a ranking of the kind: the entries from (page - 1) × 8, at most 8,
// with their places; `holds` is the ranking's number of entries (at most 255 on the wire).
Bytes makeRankPage(std::uint32_t kind, int page, const std::vector<RankEntry>& ranking);

class SocialService {
public:
    // The sample mailbox: three mails, two unread; the first a system mail with three
    // attachments (the second's base id is in no item table) whose text carries the operators'
    // markup, the second a player's mail whose text holds an "&" (the client shows a player's
    // text as typed), the third read.
    static std::vector<ServerMail> sampleMailbox();
    // The sample rankings: 30 entries of kind 0 ("p<i>[1区]", a guild for every other place),
    // 5 of kind 7, none of kind 8, and 3 of kind 23 with divine-equipment levels.
    static std::map<std::uint32_t, std::vector<RankEntry>> sampleRankings();

    // The hero's relation lists: 11 friends (the first with a server tag, every other one
    // without a guild), no enemies, two blacklisted players.
    static std::map<std::int32_t, std::vector<ServerFriend>> sampleRelations();
    // Seven recommended players, of every job and both sexes.
    static std::vector<ServerFriend> sampleRecommendations();

    // Installs the handlers on the server (the server must outlive the service).
    SocialService(GameServer& server, std::vector<ServerMail> mailbox = sampleMailbox(),
                  std::map<std::uint32_t, std::vector<RankEntry>> rankings = sampleRankings());
    ~SocialService();
    SocialService(const SocialService&) = delete;
    SocialService& operator=(const SocialService&) = delete;

    // The next take request of that mail is refused with the code.
    void refuseTake(std::uint32_t id, std::int8_t code);
    // Announces new mail on the connection.
    static void announce(GameConnection& c, std::uint32_t count);
    // The mailbox now.
    std::vector<ServerMail> mailbox() const;
    // The mail, ranking, relation and battle-team requests received so far (modules 8, 32, 10
    // and 44), in order.
    std::vector<Bytes> requests() const;
    // The relation list of the type now.
    std::vector<ServerFriend> relations(std::int32_t type) const;
    // A friend request of the player with the name, on the connection.
    static void askFriend(GameConnection& c, const std::string& name);

private:
    struct State;
    void installRelations(GameServer& server);
    std::shared_ptr<State> state_;
};

}  // namespace devserver
