// The guild families on the test game server (module 42, the guilds; module 43, the guild
// storage), written byte by byte in the server's own layouts, and the service that answers the
// client's guild requests and records them.
//
// Layouts (little-endian; B byte, D 32-bit, I signed 32-bit, F 8-byte float, Q 64-bit, Nn an
// n-byte zero-padded gb2312 text, N48 when n is left out):
//   guild of the table (60): dwGuildId D, szGuildName N, dwGuildLevel D, dwCurGuildPlayerCount D
//   guild's data (2160): dwID D, szName N, dwLevel D, dwCurExp D, dwLevelUpExp D, i64StoreExp Q,
//     3 tower values D, dwMaxPlayerCount D, szNotice N512, dwMasterOnlyId F, dwCreateTime D,
//     2 boss counts D, dwJoinNeedLvl D, szJoinNotice N512, szAliaNames N1024
//   guild of a list (2466): the guild's data, then members now D, online D, total level D,
//     szAllMasters N288, dwRank D, btMasterSex B, btMasterJob B
//   member (131): szName N, btJob B, btSex B, dwLevel D, dwGuildPowerLvl D, szAliaName N,
//     day contribution D, dwGuildDedication D, dwFightNum D, dwRank D, boOnline B, 8 mark bytes
//   applicant (59): szName N, btSex B, btJob B, dwLevel D, boOnline B, dwLastLoginOutTime D
//   own guild (76): dwGuildId D, dwGuildLevel D, dwPowerLeve D, szGuildName N, dwCurExp D,
//     dwLevelUpExp D, i64StoreExp Q
//   0x2A02 creation result (6): btOPType B, dwGuildId D, errorcode B
//   0x2A07 application result (1): btErrorCode B
//   0x2A13 the guilds applied to (4 + n x 2466): nCount I, guilds of a list
//   0x2A03 own guild (84): dwOnlyId F, own guild
//   0x2A05 guild list (9 + n x 2466): btType B, dwMaxPage D, nCount I, guilds of a list
//   0x2A0A one guild (2467): btType B, guild of a list
//   0x2A0C members (8 + n x 131): dwMaxPage D, nCount I, members
//   0x2A10 post change (101): szMasterName N, szName N, dwPowerLvl D, boChanged B
//   0x2A15 notice change (2): btType B, btErrorCode B
//   0x2A23 applicants (16 + n x 59): nPage I, nMaxPage I, nMaxCount I, nCount I, applicants
//   0x2A2B the guild table (5 + n x 60): btType B (0 replace, 1 add, 2 add and rename the
//     players in sight, 3 replace and rename), nCount I, guilds of the table
//   0x2A2F own member record (131): member
//   0x2A40 invitation result (52): nError I, szName N
//   0x2A41 invitation (97): btAgree B, szName N (the inviter), szGuildName N
//   0x2B02 donation (641), 0x2B07 taking (637): btError B, item (636 zero bytes)[, dwStoreId D]
//   0x2B04 storage (9 + n x 636): dwStoretype B, dwStoreId D, nCount I, items (the item
//     service's 636-byte records)
//   0x2B0B donation log (5 + n x 689): btError B, nCount D, entries: szName N, btAction B,
//     item record, dwTime D
//
// The game server must outlive every call on the service; the service itself may go first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Frames.h"
#include "devserver/ItemService.h"

namespace devserver {

class GameConnection;
class GameServer;
class ScriptService;

inline constexpr std::uint16_t kGuildTableId = 0x2A2B;
inline constexpr std::uint16_t kGuildInvitationId = 0x2A41;

struct GuildEntry {
    std::uint32_t id = 0;
    std::string name;
    std::uint32_t level = 1;
    std::uint32_t members = 1;
};

// The sample guilds: "铁血盟" (id 7, level 3), "青云阁" (8, level 2) and "白鹤堂" (9, level 1).
std::vector<GuildEntry> sampleGuilds();
// The server's list of all guilds: the sample guilds and ten more, 13 in all.
std::vector<GuildEntry> sampleGuildList();

struct GuildMember {
    std::string name;
    std::uint8_t job = 1;
    std::uint8_t sex = 1;
    std::uint32_t level = 1;
    std::uint32_t post = 0;
    std::uint32_t dedication = 0;
    bool online = true;
};

// nCount as sent defaults to the number of records.
Bytes makeGuildTable(std::uint8_t type, const std::vector<GuildEntry>& guilds,
                     std::optional<std::int32_t> declaredCount = {});
Bytes makeOwnGuild(const GuildEntry& guild, std::uint32_t post, std::uint32_t funds,
                   std::uint32_t nextFunds);
Bytes makeCreateResult(std::uint8_t op, std::uint32_t guildId, std::uint8_t code);
Bytes makeGuildList(std::uint32_t maxPage, const std::vector<GuildEntry>& guilds);
Bytes makeApplyResult(std::uint8_t code);
Bytes makeAppliedList(const std::vector<GuildEntry>& guilds);
Bytes makeGuildDetails(const GuildEntry& guild, const std::string& notice, std::optional<std::uint32_t> funds = {},
                       std::optional<std::uint32_t> nextFunds = {});
Bytes makeMemberList(const std::vector<GuildMember>& members);
Bytes makeSelfMember(const GuildMember& member);
Bytes makeApplicants(std::int32_t page, std::int32_t maxPage, const std::vector<GuildMember>& people);
Bytes makePowerChange(const std::string& master, const std::string& name, std::uint32_t post,
                      bool changed);
Bytes makeNoticeResult(std::uint8_t code);
Bytes makeInviteResult(std::int32_t code);
Bytes makeInvitation(const std::string& inviter, const std::string& guild);
// The storage's answers: a donation and a taking with an empty item record, an empty storage,
// an empty log.
Bytes makeDonateResult(std::uint8_t code, std::uint32_t storeId);
Bytes makeTakeResult(std::uint8_t code);
// A storage listing's part (store type 0 first, 1 further, 2 last, 3 the only part) with the
// items; nCount as sent defaults to their number.
Bytes makeStorageList(std::uint8_t storeType, std::uint32_t storeId, const std::vector<HeldItem>& items = {},
                      std::optional<std::int32_t> declaredCount = {});
struct DonateLogEntry {
    std::string name;
    std::uint8_t action = 0;
    std::int32_t base = 0;
    std::uint32_t time = 0;
};
Bytes makeDonateLog(std::uint8_t code, const std::vector<DonateLogEntry>& entries = {});
// The sample storage: seven items (ids 0x5101 on) of bases 10310 to 10316, of the three jobs,
// priced 50 to 2000 guild points.
std::vector<HeldItem> sampleStorage();
// The sample log: 25 entries of the actions 0 to 2 by "捐献者<n>", the fourth of an item the
// tables lack (base 4242), the last by a name with markup ("<b>坏</b>").
std::vector<DonateLogEntry> sampleDonateLog();
// The player's guild and post as its feature changes them (0x023F, dwClanId and btClanMaster):
// dwTmpId D, btCretType B (1), mask D, nCount D (2), dwClanId D, btClanMaster B.
Bytes makeGuildFeature(std::uint32_t tmpId, std::uint32_t guild, std::uint8_t post);

// The player's guild as the service answers it.
struct GuildOptions {
    std::vector<GuildEntry> guilds = sampleGuilds();
    // The player's own guild (an id of `guilds`, 0 for none) and post.
    std::uint32_t ownGuild = 7;
    std::uint32_t post = 2;
    std::string notice = "欢迎加入";
    // The own guild's funds and level-up funds, when not 100 and 1000 times its level.
    std::optional<std::uint32_t> funds;
    std::optional<std::uint32_t> nextFunds;
    // The answer to the guild window's leave check ("IsCanLevelGuild"): 1 may leave, 0 not.
    bool canLeave = true;
    // The answer to its expel check (the same call on route "guildDialog`11").
    bool canExpel = true;
    // The players asking to join the own guild, five to a page (0x2A23).
    std::vector<GuildMember> applicants;
    // The guilds of the list of all guilds, five to a page (0x2A05); none: `guilds`.
    std::vector<GuildEntry> allGuilds;
    std::vector<GuildMember> members = {{"hero", 1, 1, 30, 2, 100, true}, {"路人", 1, 1, 20, 0, 5, false}};
    // The guilds (names of allGuilds or guilds) the player has applied to (0x2A13).
    std::vector<std::string> applied;
    // The guild storage (0x2B04): in one part (store type 3), or in two (0, then 2).
    std::vector<HeldItem> storage = sampleStorage();
    bool storageInTwoParts = false;
    std::vector<DonateLogEntry> donateLog = sampleDonateLog();
    // The bonfire's double drink: 2 once used (the drink on route "guildDialog`6,2" uses it).
    std::uint32_t fireState = 0;
    // The server's time for the red-packet status, in seconds since 1970; none: the system
    // clock.
    std::optional<std::int64_t> clockSeconds;
};

// The options of a player without a guild: the thirteen guilds of sampleGuildList over three
// pages, an application to "凤鸣轩" (page 1).
GuildOptions guildlessOptions();

// The sample guild's twelve members, the player (`hero`, master) first: online and offline,
// posts 0 to 3, one with a server tag ("行者[1区]").
std::vector<GuildMember> sampleMembers(const std::string& hero);
// Seven players asking to join.
std::vector<GuildMember> sampleApplicants();

// Answers the client's guild and storage requests and records every message of modules 42 and
// 43 the client sends, one line each ("0xIIII" and what it asked, see requests()):
//   0x2A01 the creation steps: 0x2A02 with the step and the code set by setCreateResult (0);
//   the name check refuses a name of a listed guild (code 5); a creation (step 0, code 0)
//   makes the player's guild (id 10, post 3) and, once setHero named the player, sends its
//   feature change (makeGuildFeature)
//   0x2A06 application: 0x2A07 with the code set by setApplyResult (0 adds the guild to the
//   applications), "0x2A06 <guild> by <name>";  0x2A11 withdrawal: the application dropped,
//   no answer, "0x2A11 <guild> by <name>";  0x2A12: 0x2A13 (the applications)
//   0x2A03 own guild: 0x2A03;  0x2A04 list page: 0x2A05 (that page of five of allGuilds,
//   "0x2A04 page <n>")
//   0x2A09 one guild: 0x2A0A;  0x2A0B members: 0x2A0C;  0x2A0F post: 0x2A10 (changed; post 3
//   hands the guild over, the master before becoming a member), "0x2A0F <name> post <n>"
//   0x2A08 answer to a request: recorded ("0x2A08 <name> allow <0|1>"), the request gone
//   0x2A16 type 1 (expel): the member gone, the new 0x2A0C
//   0x2A14 notice: 0x2A15 (code 0);  0x2A16 leave or expel: recorded ("0x2A16 type 0",
//   "0x2A16 type 1 <name>");  0x2A22 applicants: 0x2A23 (that page of five of
//   the applicants, "0x2A22 page <n>");  0x2A2E: 0x2A2F
//   0x2A40 invitation: 0x2A40 with the code set by setInviteResult (0 to 3)
//   0x2B01 donation: 0x2B02 with the code set by setDonateResult (0; 0 adds the item, base
//   10301, to the storage), "0x2B01 give <low id> store <n>";  0x2B03: the storage (0x2B04,
//   one part or two), "0x2B03 store <n>";  0x2B05 taking: 0x2B07 with the code set by
//   setTakeResult (0; 0 takes the item out of the storage), "0x2B05 take <low id>";  0x2B0A:
//   0x2B0B (the log)
// afterGameLogin sends the guild table (type 3) on the connection; sendTable, invite send on
// every open connection.
class GuildService {
public:
    explicit GuildService(GameServer& game, GuildOptions options = {});
    ~GuildService();
    GuildService(const GuildService&) = delete;
    GuildService& operator=(const GuildService&) = delete;

    void afterGameLogin(GameConnection& c);
    void sendTable(std::uint8_t type, const std::vector<GuildEntry>& guilds);
    void invite(const std::string& inviter, const std::string& guild);
    void setCreateResult(std::uint8_t code);
    void setInviteResult(std::int32_t code);
    void setApplyResult(std::uint8_t code);
    void setDonateResult(std::uint8_t code);
    void setTakeResult(std::uint8_t code);
    void setStorageInTwoParts(bool two);
    void setClockSeconds(std::int64_t seconds);
    // The player's temporary id, for the feature change after a creation.
    void setHero(std::uint32_t hero);
    // The guild window's server script calls: each recorded ("call HangHuiJuanXIan(120000)"),
    // the leave check answered on its route ("opendialog`guildDialog`10&1" or "&0"); the
    // red-packet status on "guildDialog`1" ("1&a=1&x=<t>+1|<t - 1000>+:y=<t - 2000>", t being
    // 1000 s before now: two open packets, one owned); the boss panel ("8&0&0&1&0": one summon,
    // no boss); the bonfire's state on "guildDialog`5,0" ("5&1&<fireState>"), and the double
    // drink on "guildDialog`6,2" ("6", the state then 2). "HangHuiGuanLi_QiFu",
    // "hongbao_lingqu" and "hanghuiboss_zhaohuan" are recorded only.
    void answerScripts(ScriptService& scripts);
    void setCanLeave(bool can);
    void setCanExpel(bool can);
    // Asks every open connection's player to enter the territory: the tip window by its class
    // name ("luaopendialog_plus`GuildFireTipDialog").
    static void offerTerritory(ScriptService& scripts);
    // The dev calls that stand for the server's own doings, each recorded ("cue join 7 post 3"):
    //   "guildservice_join(<guild>,<post>)"  the hero (temporary id `hero`) is put into the
    //                                 guild with the post (guild 0: out of any guild), the
    //                                 service answering for it from then on, and its feature
    //                                 change sent (makeGuildFeature)
    //   "guildservice_icon(<guild>)"  the hero's whole feature block replaced (0x0228, makeIcon):
    //                                 a player of that guild, recorded "cue icon <guild>"
    //   "guildservice_tip()"          the territory tip (as offerTerritory)
    //   "guildservice_invite()"       an invitation into "铁血盟" from a name carrying markup
    //                                 ("[12区]<font size='99'>X"), recorded "cue invite"
    void answerCues(ScriptService& scripts, std::uint32_t hero);
    // Puts the player into a guild with a post (guild 0: none) as the service answers it.
    void setOwnGuild(std::uint32_t guild, std::uint32_t post);
    // The client's messages of modules 42 and 43, oldest first: "0x2A03", "0x2A41 agree 1 甲
    // 铁血盟", "0x2A40 invite 乙", "0x2A01 step 3 name 新盟", "0x2A14 notice <text>".
    std::vector<std::string> requests() const;
    // Called with each such line as it is recorded (on the server's thread).
    void onRecord(std::function<void(const std::string&)> f);

private:
    struct State;
    std::shared_ptr<State> state_;
    GameServer& game_;
    std::vector<std::uint16_t> ids_;
};

}  // namespace devserver
