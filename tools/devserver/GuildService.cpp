/*
 * Plays the server's side of guilds for a client under test. Builders lay out the messages byte by
 * byte, and the constructor sets one handler per request id on the game server. A handler copies
 * the options under the State's mutex, answers mostly from that copy and writes changes back to
 * the State, so they show from the next message on. Script calls and cues come in through
 * listeners on the script service and use the same State. Handled requests end as a text line in
 * State::record, which tests read through requests() or an observer.
 */
#include "devserver/GuildService.h"

#include "devserver/Creatures.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "devserver/GameConnection.h"
#include "devserver/GameServer.h"
#include "devserver/ReceivedMessage.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

void b8(Bytes& out, std::uint8_t v) { out.push_back(v); }
void le32(Bytes& out, std::uint32_t v) { appendLE32(out, v); }
void zeros(Bytes& out, std::size_t n) { out.insert(out.end(), n, 0); }
// A text of `width` bytes, gb2312, zero-padded (cut to leave a zero).
void text(Bytes& out, const std::string& utf8, std::size_t width = 48) {
    Bytes t = gbkFromUtf8(utf8);
    if (t.size() >= width) t.resize(width - 1);
    out.insert(out.end(), t.begin(), t.end());
    // The field keeps its full width whatever the text: "铁血盟" is 6 bytes in GBK, so 42 zeros
    // follow it in a field of 48.
    zeros(out, width - t.size());
}
void f64(Bytes& out, double v) {
    // The bits are copied rather than read through a cast pointer, which the aliasing rules
    // forbid; the shifts then give the lowest byte first on any host.
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) b8(out, static_cast<std::uint8_t>(bits >> (8 * i)));
}

// One record is 60 bytes: id 4, name 48, level 4, members 4.
void tableGuild(Bytes& out, const GuildEntry& g) {
    le32(out, g.id);
    text(out, g.name);
    le32(out, g.level);
    le32(out, g.members);
}

// The long guild record: a block of 2160 bytes and 306 bytes after it. Without given funds they
// follow from the level, so a level 3 guild shows 300 of 3000.
void listGuild(Bytes& out, const GuildEntry& g, const std::string& notice, std::optional<std::uint32_t> funds = {},
               std::optional<std::uint32_t> nextFunds = {}) {
    const std::size_t start = out.size();
    le32(out, g.id);
    text(out, g.name);
    le32(out, g.level);
    le32(out, funds.value_or(100 * g.level));       // dwCurExp
    le32(out, nextFunds.value_or(1000 * g.level));  // dwLevelUpExp
    zeros(out, 8 + 4 * 4);      // i64StoreExp, tower values, dwMaxPlayerCount
    text(out, notice, 512);
    f64(out, 0);                // dwMasterOnlyId
    zeros(out, 4 * 4);          // creation time, boss counts, join level
    zeros(out, 512 + 1024);     // join notice, alias names
    // Guards the layout against an edit that changes a field's width: 4+48+4+4+4, then 24, 512, 8,
    // 16 and 1536 make 2160. `start` is needed because `out` may already hold a header or earlier
    // guilds.
    if (out.size() - start != 2160) throw std::logic_error("guild data layout");
    le32(out, g.members);
    le32(out, g.members);
    le32(out, 0);
    text(out, g.name + "的帮主", 288);
    le32(out, 0);
    b8(out, 1);
    b8(out, 1);
}

// One record is 131 bytes, with the job before the sex; makeApplicants writes those two the other
// way round. The empty text still takes its 48 bytes.
void member(Bytes& out, const GuildMember& m) {
    text(out, m.name);
    b8(out, m.job);
    b8(out, m.sex);
    le32(out, m.level);
    le32(out, m.post);
    text(out, "");
    le32(out, 0);
    le32(out, m.dedication);
    le32(out, 0);
    le32(out, 0);
    b8(out, m.online ? 1 : 0);
    zeros(out, 8);
}

// Page `page` (from 1) of five of `all`, and the number of pages.
template <class T>
std::vector<T> pageOf(const std::vector<T>& all, std::uint32_t page, std::uint32_t& pages) {
    // Rounds up: 12 entries give 16 / 5 = 3 pages, the last with entries 10 and 11. `pages` is set
    // even when the page asked for does not exist.
    pages = static_cast<std::uint32_t>((all.size() + 4) / 5);
    std::vector<T> out;
    // Has to come before the subtraction below, which would wrap for page 0.
    if (page < 1 || page > pages) return out;
    const std::size_t first = static_cast<std::size_t>(page - 1) * 5;
    for (std::size_t i = first; i < all.size() && i < first + 5; ++i) out.push_back(all[i]);
    return out;
}

// The pointer leads into the given vector: it holds only while that vector lives and does not
// grow. Null when no guild has the id.
const GuildEntry* find(const std::vector<GuildEntry>& guilds, std::uint32_t id) {
    for (const auto& g : guilds) {
        if (g.id == id) return &g;
    }
    return nullptr;
}

}  // namespace

std::vector<GuildEntry> sampleGuilds() {
    return {{7, "铁血盟", 3, 12}, {8, "青云阁", 2, 8}, {9, "白鹤堂", 1, 3}};
}

// The three sample guilds and ten more, with ids 20 to 29: 13 in all, which pageOf splits into
// pages of 5, 5 and 3.
std::vector<GuildEntry> sampleGuildList() {
    auto all = sampleGuilds();
    const char* const names[] = {"龙腾阁", "凤鸣轩", "虎啸堂", "狼牙营", "飞鹰门", "落霞庄", "听雨楼", "望月台", "流云宫", "碧水居"};
    std::uint32_t id = 20;
    // Braced values are evaluated left to right, so the later ones already see the raised id: the
    // first guild gets id 20, but its other numbers come from 21 and are 1 and 5.
    for (const char* n : names) all.push_back({id++, n, 1 + id % 3, 5 + id % 7});
    return all;
}

// Twelve members, three pages' worth if paged by five. The hero has to stay first: the answer to
// 0x2A2E takes the front member as the player's own record.
std::vector<GuildMember> sampleMembers(const std::string& hero) {
    return {{hero, 1, 1, 30, 3, 100, true},   {"路人", 1, 1, 20, 0, 5, false},  {"行者[1区]", 2, 0, 12, 1, 30, true},
            {"旅人", 3, 1, 25, 2, 40, true},  {"铁匠", 1, 1, 45, 1, 12, false}, {"药师", 2, 0, 33, 0, 8, true},
            {"猎户", 3, 1, 28, 0, 3, false},  {"渔夫", 1, 0, 19, 0, 1, true},   {"书生", 2, 1, 41, 1, 22, true},
            {"剑客", 1, 1, 50, 2, 60, false}, {"道长", 3, 0, 38, 0, 9, true},   {"樵夫", 1, 1, 22, 0, 2, false}};
}

// Seven people, so the applicants' window gets two pages, of 5 and 2.
std::vector<GuildMember> sampleApplicants() {
    return {{"新人甲", 1, 1, 15, 0, 0, true}, {"新人乙[2区]", 2, 0, 18, 0, 0, true}, {"新人丙", 3, 1, 21, 0, 0, false},
            {"新人丁", 1, 0, 16, 0, 0, true}, {"新人戊", 2, 1, 17, 0, 0, false},     {"新人己", 3, 0, 19, 0, 0, true},
            {"新人庚", 1, 1, 20, 0, 0, true}};
}

Bytes makeGuildTable(std::uint8_t type, const std::vector<GuildEntry>& guilds,
                     std::optional<std::int32_t> declaredCount) {
    Bytes body;
    b8(body, type);
    // A declared count replaces the real one without changing the records, so a test can send a
    // table whose count and contents disagree.
    le32(body, static_cast<std::uint32_t>(declaredCount.value_or(static_cast<std::int32_t>(guilds.size()))));
    for (const auto& g : guilds) tableGuild(body, g);
    return makeMessage(kGuildTableId, body);
}

// Here the level and post come before the name, unlike in the table record. The body is 84 bytes,
// 8 of them zeros at each end.
Bytes makeOwnGuild(const GuildEntry& guild, std::uint32_t post, std::uint32_t funds,
                   std::uint32_t nextFunds) {
    Bytes body;
    f64(body, 0);
    le32(body, guild.id);
    le32(body, guild.level);
    le32(body, post);
    text(body, guild.name);
    le32(body, funds);
    le32(body, nextFunds);
    zeros(body, 8);
    return makeMessage(0x2A03, body);
}

// `op` repeats the step of the request being answered; the guild id is 0 unless the guild was
// made.
Bytes makeCreateResult(std::uint8_t op, std::uint32_t guildId, std::uint8_t code) {
    Bytes body;
    b8(body, op);
    le32(body, guildId);
    b8(body, code);
    return makeMessage(0x2A02, body);
}

// `guilds` is one page only: `maxPage` tells the number of pages, the count after it the guilds in
// this message.
Bytes makeGuildList(std::uint32_t maxPage, const std::vector<GuildEntry>& guilds) {
    Bytes body;
    b8(body, 0);
    le32(body, maxPage);
    le32(body, static_cast<std::uint32_t>(guilds.size()));
    for (const auto& g : guilds) listGuild(body, g, "");
    return makeMessage(0x2A05, body);
}

// The braces make a body of one byte holding the code.
Bytes makeApplyResult(std::uint8_t code) { return makeMessage(0x2A07, Bytes{code}); }

// The same long records as the guild list, but with just a count before them and no page number.
Bytes makeAppliedList(const std::vector<GuildEntry>& guilds) {
    Bytes body;
    le32(body, static_cast<std::uint32_t>(guilds.size()));
    for (const auto& g : guilds) listGuild(body, g, "");
    return makeMessage(0x2A13, body);
}

// A player without a guild: id 0 matches none of the sample guilds, so the handlers find no own
// guild. The one applied name is in the full list, which the answer to 0x2A12 needs to show it.
GuildOptions guildlessOptions() {
    GuildOptions o;
    o.ownGuild = 0;
    o.post = 0;
    o.allGuilds = sampleGuildList();
    o.applied = {"凤鸣轩"};
    return o;
}

// One long guild record behind a zero byte. Funds left out fall back to the amounts listGuild
// derives from the level.
Bytes makeGuildDetails(const GuildEntry& guild, const std::string& notice, std::optional<std::uint32_t> funds,
                       std::optional<std::uint32_t> nextFunds) {
    Bytes body;
    b8(body, 0);
    listGuild(body, guild, notice, funds, nextFunds);
    return makeMessage(0x2A0A, body);
}

// The second number is the count of records: the twelve sample members make a body of 8 + 12 * 131
// = 1580 bytes.
Bytes makeMemberList(const std::vector<GuildMember>& members) {
    Bytes body;
    le32(body, 1);
    le32(body, static_cast<std::uint32_t>(members.size()));
    for (const auto& m : members) member(body, m);
    return makeMessage(0x2A0C, body);
}

// A bare member record, with no count before it.
Bytes makeSelfMember(const GuildMember& m) {
    Bytes body;
    member(body, m);
    return makeMessage(0x2A2F, body);
}

// The number of people on this page is written twice; the total over all pages is not sent. One
// person takes 59 bytes.
Bytes makeApplicants(std::int32_t page, std::int32_t maxPage, const std::vector<GuildMember>& people) {
    Bytes body;
    le32(body, static_cast<std::uint32_t>(page));
    le32(body, static_cast<std::uint32_t>(maxPage));
    le32(body, static_cast<std::uint32_t>(people.size()));
    le32(body, static_cast<std::uint32_t>(people.size()));
    for (const auto& p : people) {
        text(body, p.name);
        // Sex before job here, the reverse of the member record; swapping them would still give
        // the right length.
        b8(body, p.sex);
        b8(body, p.job);
        le32(body, p.level);
        b8(body, p.online ? 1 : 0);
        le32(body, 0);
    }
    return makeMessage(0x2A23, body);
}

// `master` is the holder of post 3 as it was before the change, `name` the member whose post is
// set.
Bytes makePowerChange(const std::string& master, const std::string& name, std::uint32_t post,
                      bool changed) {
    Bytes body;
    text(body, master);
    text(body, name);
    le32(body, post);
    b8(body, changed ? 1 : 0);
    return makeMessage(0x2A10, body);
}

Bytes makeNoticeResult(std::uint8_t code) { return makeMessage(0x2A15, Bytes{0, code}); }

// The code is followed by an empty name field of 48 zeros, so the length is the same for all
// codes.
Bytes makeInviteResult(std::int32_t code) {
    Bytes body;
    le32(body, static_cast<std::uint32_t>(code));
    text(body, "");
    return makeMessage(0x2A40, body);
}

// A zero byte, then inviter and guild in 48 bytes each.
Bytes makeInvitation(const std::string& inviter, const std::string& guild) {
    Bytes body;
    b8(body, 0);
    text(body, inviter);
    text(body, guild);
    return makeMessage(kGuildInvitationId, body);
}

// The 636 bytes between code and store id stay zero, whatever item was given.
Bytes makeDonateResult(std::uint8_t code, std::uint32_t storeId) {
    Bytes body;
    b8(body, code);
    zeros(body, 636);
    le32(body, storeId);
    return makeMessage(0x2B02, body);
}

Bytes makeTakeResult(std::uint8_t code) {
    Bytes body;
    b8(body, code);
    zeros(body, 636);
    return makeMessage(0x2B07, body);
}

// As in makeGuildTable, a declared count changes only the number sent, not the item records behind
// it.
Bytes makeStorageList(std::uint8_t storeType, std::uint32_t storeId, const std::vector<HeldItem>& items,
                      std::optional<std::int32_t> declaredCount) {
    Bytes body;
    b8(body, storeType);
    le32(body, storeId);
    le32(body, static_cast<std::uint32_t>(declaredCount.value_or(static_cast<std::int32_t>(items.size()))));
    for (const HeldItem& i : items) {
        const Bytes r = makeItemRecord(i);
        body.insert(body.end(), r.begin(), r.end());
    }
    return makeMessage(0x2B04, body);
}

Bytes makeDonateLog(std::uint8_t code, const std::vector<DonateLogEntry>& entries) {
    Bytes body;
    b8(body, code);
    le32(body, static_cast<std::uint32_t>(entries.size()));
    for (const DonateLogEntry& e : entries) {
        text(body, e.name);
        b8(body, e.action);
        HeldItem item;
        // The entry's position in the list makes the item ids differ: 0x6000, 0x6001 and so on.
        // This needs `e` to be a reference into `entries`; the address of a copy would give a
        // meaningless difference.
        item.id = 0x6000 + static_cast<std::uint32_t>(&e - entries.data());
        item.base = e.base;
        const Bytes r = makeItemRecord(item);
        body.insert(body.end(), r.begin(), r.end());
        le32(body, e.time);
    }
    return makeMessage(0x2B0B, body);
}

// Seven items with ids 0x5101 to 0x5107 and bases 10310 to 10316. Sent in two parts they split
// into 3 and 4.
std::vector<HeldItem> sampleStorage() {
    std::vector<HeldItem> out;
    for (std::int32_t k = 0; k < 7; ++k) {
        HeldItem i;
        i.id = 0x5101 + static_cast<std::uint32_t>(k);
        i.base = 10310 + k;
        i.where = 0;
        out.push_back(i);
    }
    return out;
}

// Twenty-five entries one day (86400 s) apart, oldest first, with the actions cycling 0, 1, 2. Two
// stand out: entry 3 has a base outside 10310 to 10316, and entry 24 has markup in its name.
std::vector<DonateLogEntry> sampleDonateLog() {
    std::vector<DonateLogEntry> out;
    for (int k = 0; k < 25; ++k) {
        DonateLogEntry e;
        e.name = k == 24 ? "<b>坏</b>" : "捐献者" + std::to_string(k);
        e.action = static_cast<std::uint8_t>(k % 3);
        e.base = k == 3 ? 4242 : 10310 + k % 7;
        e.time = 1714000000u + static_cast<std::uint32_t>(k) * 86400u;
        out.push_back(e);
    }
    return out;
}

Bytes makeGuildFeature(std::uint32_t tmpId, std::uint32_t guild, std::uint8_t post) {
    Bytes body;
    le32(body, tmpId);
    b8(body, 1);                       // a player
    // Bits 3 and 4 give the mask 24. The two values follow in the order of their bits, the guild
    // in 4 bytes and the post in one.
    le32(body, (1u << 3) | (1u << 4));  // dwClanId, btClanMaster
    le32(body, 2);
    le32(body, guild);
    b8(body, post);
    return makeMessage(0x023F, body);
}

// Shared by the service and, through weak pointers, by its handlers and listeners. The mutex
// guards all fields. A code of 0 lets the request succeed and change the options; `hero` 0 means
// no hero is known, and then a new guild is not shown on one.
struct GuildService::State {
    mutable std::mutex mutex;
    GuildOptions options;
    std::uint8_t createCode = 0;
    std::int32_t inviteCode = 0;
    std::uint8_t applyCode = 0;
    std::uint8_t donateCode = 0;
    std::uint8_t takeCode = 0;
    std::uint32_t hero = 0;
    std::vector<std::string> requests;
    std::function<void(const std::string&)> onRecord;

    // Takes the mutex itself, so a caller must not hold it. The observer is copied and called
    // after the lock ends, which lets it call requests() or a setter.
    void record(std::string line) {
        std::function<void(const std::string&)> f;
        {
            std::lock_guard lock(mutex);
            requests.push_back(line);
            f = onRecord;
        }
        if (f) f(line);
    }
};

namespace {

std::string hexId(std::uint16_t id) {
    // "0x2A01" is six characters and a final zero, so 8 bytes are enough for any 16-bit id.
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(id));
    return buf;
}

// The text of `width` bytes at `offset` of the message, or "" when it lies outside.
std::string textAt(ByteView m, std::size_t offset, std::size_t width = 48) {
    // The whole field has to be there: a name cut off by the end of the message reads as "", not
    // as its first part.
    if (m.size() < offset + width) return "";
    std::size_t n = 0;
    while (n < width && m[offset + n] != 0) ++n;
    // Ends at the first zero, or at the full width when the field has none.
    return utf8FromGbk(m.subspan(offset, n));
}

// A byte beyond the end of the message reads 0.
std::uint8_t byteAt(ByteView m, std::size_t offset) { return m.size() > offset ? m[offset] : 0; }

}  // namespace

// The handlers capture the State weakly and not `this`. The game server keeps one handler per id,
// so these replace handlers set before for the same ids. The reference to the server is kept for
// the destructor and the broadcasts, so the server has to outlive the service.
GuildService::GuildService(GameServer& game, GuildOptions options)
    : state_(std::make_shared<State>()), game_(game) {
    state_->options = std::move(options);
    // The ids to register here and to remove in the destructor; a new case in the switch is not
    // reached until its id is added.
    ids_ = {0x2A01, 0x2A03, 0x2A04, 0x2A06, 0x2A08, 0x2A09, 0x2A0B, 0x2A0F, 0x2A11, 0x2A12, 0x2A14,
            0x2A16, 0x2A22, 0x2A2E, 0x2A40, 0x2A41, 0x2B01, 0x2B03, 0x2B05, 0x2B0A};
    std::weak_ptr<State> weak = state_;
    for (const std::uint16_t id : ids_) {
        game.onMessage(id, [weak, id](GameConnection& c, const ReceivedMessage& r) {
            auto s = weak.lock();
            if (!s) return;
            const ByteView m = r.message;
            std::string line = hexId(id);
            GuildOptions o;
            std::uint8_t createCode;
            std::int32_t inviteCode;
            std::uint8_t applyCode;
            std::uint8_t donateCode;
            std::uint8_t takeCode;
            std::uint32_t hero;
            {
                std::lock_guard lock(s->mutex);
                // A snapshot: answers are built and sent without holding the lock. It does not see
                // changes a case makes below, so a case that has to show its own change reads the
                // State again.
                o = s->options;
                createCode = s->createCode;
                inviteCode = s->inviteCode;
                applyCode = s->applyCode;
                donateCode = s->donateCode;
                takeCode = s->takeCode;
                hero = s->hero;
            }
            // The full guild list when there is one, else the short list. A reference into the
            // snapshot, like `own` below.
            const auto& listed = o.allGuilds.empty() ? o.guilds : o.allGuilds;
            // Stands for an absent guild, so the answer keeps its layout with zeros in it.
            const GuildEntry none{0, "", 0, 0};
            const GuildEntry* own = find(o.guilds, o.ownGuild);
            switch (id) {
                case 0x2A01: {
                    const std::uint8_t step = byteAt(m, 8);
                    const std::string name = textAt(m, 9);
                    line += " step " + std::to_string(step) + " name " + name;
                    const bool taken = std::any_of(listed.begin(), listed.end(),
                                                   [&](const GuildEntry& g) { return g.name == name; });
                    // A code set by the test wins. Otherwise step 3 with the name of a listed
                    // guild answers 5, and anything else 0.
                    const std::uint8_t code = step == 3 && taken && createCode == 0 ? 5 : createCode;
                    // Only step 0 founds the guild; the other steps are answered and recorded
                    // without a change.
                    const bool made = step == 0 && code == 0;
                    c.sendMessage(makeCreateResult(step, made ? 10 : 0, code));
                    if (!made) break;
                    {
                        std::lock_guard lock(s->mutex);
                        s->options.guilds.push_back({10, name, 1, 1});
                        s->options.ownGuild = 10;
                        // Post 3 is the master's, as in the handling of 0x2A0F.
                        s->options.post = 3;
                    }
                    // Shows the new guild on the hero, which needs the id given by setHero or
                    // answerCues.
                    if (hero != 0) c.sendMessage(makeGuildFeature(hero, 10, 3));
                    break;
                }
                case 0x2A03:
                    // Without an own guild all the fields are zero. With one, funds not set in the
                    // options follow the level, the same way as in listGuild, so both windows
                    // agree.
                    c.sendMessage(makeOwnGuild(own ? *own : none, own ? o.post : 0,
                                               own ? o.funds.value_or(100 * own->level) : 0,
                                               own ? o.nextFunds.value_or(1000 * own->level) : 0));
                    break;
                case 0x2A04: {
                    // The page is the four bytes at 9, so 13 bytes are needed. A shorter message
                    // asks for page 0, which gets an empty list but still the right number of
                    // pages.
                    const std::uint32_t page = m.size() >= 13 ? readLE32(m, 9) : 0;
                    line += " page " + std::to_string(page);
                    std::uint32_t pages = 0;
                    const auto shown = pageOf(o.allGuilds.empty() ? o.guilds : o.allGuilds, page, pages);
                    c.sendMessage(makeGuildList(pages, shown));
                    break;
                }
                case 0x2A06:
                case 0x2A11: {
                    // The applicant first in an application, the guild first in a withdrawal.
                    const std::string guild = id == 0x2A06 ? textAt(m, 63) : textAt(m, 56);
                    const std::string name = textAt(m, 8);
                    line += " " + guild + " by " + name;
                    if (id == 0x2A06) c.sendMessage(makeApplyResult(applyCode));
                    // Held to the end of this case's block, so it is released before record()
                    // takes the same mutex after the switch.
                    std::lock_guard lock(s->mutex);
                    auto& a = s->options.applied;
                    // Keeps a guild from being listed twice when the player applies again.
                    const bool there = std::find(a.begin(), a.end(), guild) != a.end();
                    if (id == 0x2A11) a.erase(std::remove(a.begin(), a.end(), guild), a.end());
                    // Only an accepted application is remembered; a refusal code leaves the list
                    // as it was. A withdrawal gets no answer.
                    if (id == 0x2A06 && applyCode == 0 && !there) a.push_back(guild);
                    break;
                }
                case 0x2A12: {
                    std::vector<GuildEntry> applied;
                    // Goes through the guilds and not the names, so the answer has the order of
                    // the guild list, and an applied name that is not listed is left out.
                    for (const auto& g : listed)
                        if (std::find(o.applied.begin(), o.applied.end(), g.name) != o.applied.end()) applied.push_back(g);
                    c.sendMessage(makeAppliedList(applied));
                    break;
                }
                case 0x2A08: {
                    const std::string name = textAt(m, 8);
                    // The decision at offset 156 is only recorded: the applicant leaves the list
                    // whether allowed or not, is not added to the members, and no answer is sent.
                    line += " " + name + " allow " + std::to_string(byteAt(m, 8 + 148));
                    std::lock_guard lock(s->mutex);
                    auto& a = s->options.applicants;
                    a.erase(std::remove_if(a.begin(), a.end(), [&](const GuildMember& p) { return p.name == name; }), a.end());
                    break;
                }
                case 0x2A09: {
                    const std::uint32_t want = m.size() >= 13 ? readLE32(m, 9) : 0;
                    line += " guild " + std::to_string(want);
                    const GuildEntry* g = find(o.guilds, want);
                    // Comparing pointers works because both come from the same vector. Only the
                    // own guild shows the notice and the set funds; an unknown id gets the zero
                    // entry.
                    if (g && g == own) {
                        c.sendMessage(makeGuildDetails(*g, o.notice, o.funds, o.nextFunds));
                    } else {
                        c.sendMessage(makeGuildDetails(g ? *g : none, ""));
                    }
                    break;
                }
                case 0x2A0B:
                    c.sendMessage(makeMemberList(o.members));
                    break;
                case 0x2A0F: {
                    const std::string name = textAt(m, 8);
                    const std::uint32_t post = m.size() >= 60 ? readLE32(m, 56) : 0;
                    line += " " + name + " post " + std::to_string(post);
                    std::string master;
                    {
                        std::lock_guard lock(s->mutex);
                        for (auto& member : s->options.members) {
                            // Has to read the name before the line below takes the post away. With
                            // A at post 3 and a request to give B post 3, master becomes "A", A
                            // drops to 0, and the second loop sets B to 3.
                            if (member.post == 3 && master.empty()) master = member.name;
                            // Handing the guild over: the master before becomes a member.
                            if (post == 3 && member.post == 3) member.post = 0;
                        }
                        // A pass of its own after the demotion: setting the post in the loop above
                        // could demote the new master again.
                        for (auto& member : s->options.members)
                            if (member.name == name) member.post = post;
                    }
                    c.sendMessage(makePowerChange(master, name, post, true));
                    break;
                }
                case 0x2A14:
                    // The text is recorded and accepted with code 0; the notice in the options
                    // stays as configured.
                    line += " notice " + textAt(m, 13, 512);
                    c.sendMessage(makeNoticeResult(0));
                    break;
                case 0x2A16: {
                    const std::uint8_t type = byteAt(m, 8);
                    line += " type " + std::to_string(type);
                    // Other types are recorded without an answer; the break leaves only the
                    // switch, so record() still runs.
                    if (type != 1) break;
                    const std::string name = textAt(m, 9);
                    line += " " + name;
                    std::vector<GuildMember> left;
                    {
                        std::lock_guard lock(s->mutex);
                        auto& ms = s->options.members;
                        ms.erase(std::remove_if(ms.begin(), ms.end(), [&](const GuildMember& p) { return p.name == name; }), ms.end());
                        // Copied after the removal, since the snapshot `o` would still list the
                        // member who left.
                        left = ms;
                    }
                    c.sendMessage(makeMemberList(left));
                    break;
                }
                case 0x2A22: {
                    const auto page = static_cast<std::int32_t>(m.size() >= 12 ? readLE32(m, 8) : 0);
                    line += " page " + std::to_string(page);
                    std::uint32_t pages = 0;
                    // A negative page becomes 0 and gives no people, while the answer repeats the
                    // page as it was sent. With the seven sample applicants, page 2 gives two
                    // people and 2 pages.
                    const auto shown = pageOf(o.applicants, static_cast<std::uint32_t>(std::max(page, 0)), pages);
                    c.sendMessage(makeApplicants(page, static_cast<std::int32_t>(pages), shown));
                    break;
                }
                case 0x2A2E: {
                    GuildMember me = o.members.empty() ? GuildMember{} : o.members.front();
                    // The post comes from the options and not the member list, so a change through
                    // setOwnGuild shows here as well.
                    me.post = o.post;
                    c.sendMessage(makeSelfMember(me));
                    break;
                }
                case 0x2A40:
                    line += " invite " + textAt(m, 12);
                    c.sendMessage(makeInviteResult(inviteCode));
                    break;
                case 0x2A41:
                    // The reply to an invitation, with the same layout makeInvitation sends: a
                    // byte, then two names of 48 bytes. It is only recorded.
                    line += " agree " + std::to_string(byteAt(m, 8)) + " " + textAt(m, 9) + " " + textAt(m, 57);
                    break;
                case 0x2B01: {
                    const std::uint32_t low = m.size() >= 12 ? readLE32(m, 8) : 0;
                    const std::uint32_t store = m.size() >= 20 ? readLE32(m, 16) : 0;
                    line += " give " + std::to_string(low) + " store " + std::to_string(store);
                    if (donateCode == 0) {
                        HeldItem given;
                        given.id = low;
                        // The request names the item by id only, so a donated item is stored with
                        // this fixed base.
                        given.base = 10301;
                        given.where = 0;
                        std::lock_guard lock(s->mutex);
                        s->options.storage.push_back(given);
                    }
                    c.sendMessage(makeDonateResult(donateCode, store));
                    break;
                }
                case 0x2B03: {
                    line += " store " + std::to_string(m.size() >= 12 ? readLE32(m, 8) : 0);
                    if (o.storageInTwoParts && o.storage.size() > 1) {
                        // Rounds down: seven items go as 3 in a message of type 0 and 4 in one of
                        // type 2. A single item cannot be split and goes whole as type 3, like the
                        // normal answer.
                        const auto half = o.storage.begin() + static_cast<long>(o.storage.size() / 2);
                        c.sendMessage(makeStorageList(0, 0, std::vector<HeldItem>(o.storage.begin(), half)));
                        c.sendMessage(makeStorageList(2, 0, std::vector<HeldItem>(half, o.storage.end())));
                    } else {
                        c.sendMessage(makeStorageList(3, 0, o.storage));
                    }
                    break;
                }
                case 0x2B05: {
                    const std::uint32_t low = m.size() >= 12 ? readLE32(m, 8) : 0;
                    line += " take " + std::to_string(low);
                    if (takeCode == 0) {
                        std::lock_guard lock(s->mutex);
                        auto& st = s->options.storage;
                        // An id that is not in the storage removes nothing and gets the same
                        // answer.
                        st.erase(std::remove_if(st.begin(), st.end(), [low](const HeldItem& i) { return i.id == low; }),
                                 st.end());
                    }
                    c.sendMessage(makeTakeResult(takeCode));
                    break;
                }
                case 0x2B0A:
                    c.sendMessage(makeDonateLog(0, o.donateLog));
                    break;
                default:
                    break;
            }
            // Comes after the switch, so a request shows up in requests() once its answers have
            // been handed to the connection.
            s->record(std::move(line));
        });
    }
}

GuildService::~GuildService() {
    // An empty function removes the handler, so requests sent afterwards are only recorded by the
    // game server. A handler still running holds the State by its own shared pointer.
    for (const std::uint16_t id : ids_) game_.onMessage(id, nullptr);
}

// Sends the table to the connection that logged in only, from a copy, so that the lock is not held
// while sending.
void GuildService::afterGameLogin(GameConnection& c) {
    std::vector<GuildEntry> guilds;
    {
        std::lock_guard lock(state_->mutex);
        guilds = state_->options.guilds;
    }
    c.sendMessage(makeGuildTable(3, guilds));
}

// Builds the message once and sends it on all connections the server lists. The options do not
// change, so later answers still use the guilds they had.
void GuildService::sendTable(std::uint8_t type, const std::vector<GuildEntry>& guilds) {
    const Bytes m = makeGuildTable(type, guilds);
    for (auto& c : game_.connections()) c.sendMessage(m);
}

// Goes to all listed connections and is not recorded; the client's reply comes back as 0x2A41.
void GuildService::invite(const std::string& inviter, const std::string& guild) {
    const Bytes m = makeInvitation(inviter, guild);
    for (auto& c : game_.connections()) c.sendMessage(m);
}

// A code other than 0 answers all steps, hides the check for a taken name and keeps the guild from
// being founded.
void GuildService::setCreateResult(std::uint8_t code) {
    std::lock_guard lock(state_->mutex);
    state_->createCode = code;
}

// Sent back as it is for 0x2A40; nothing else depends on it.
void GuildService::setInviteResult(std::int32_t code) {
    std::lock_guard lock(state_->mutex);
    state_->inviteCode = code;
}

void GuildService::setApplyResult(std::uint8_t code) {
    std::lock_guard lock(state_->mutex);
    state_->applyCode = code;
}

// With a code other than 0 the donated item is not put into the storage.
void GuildService::setDonateResult(std::uint8_t code) {
    std::lock_guard lock(state_->mutex);
    state_->donateCode = code;
}

// With a code other than 0 the item stays in the storage.
void GuildService::setTakeResult(std::uint8_t code) {
    std::lock_guard lock(state_->mutex);
    state_->takeCode = code;
}

// Replaces the observer before it; an empty function turns it off. It runs on the thread that
// makes the record, without the lock held.
void GuildService::onRecord(std::function<void(const std::string&)> f) {
    std::lock_guard lock(state_->mutex);
    state_->onRecord = std::move(f);
}

// Fixes the time the red packet answer counts from, which makes its text repeatable; until then
// the system clock is used.
void GuildService::setClockSeconds(std::int64_t seconds) {
    std::lock_guard lock(state_->mutex);
    state_->options.clockSeconds = seconds;
}

void GuildService::setStorageInTwoParts(bool two) {
    std::lock_guard lock(state_->mutex);
    state_->options.storageInTwoParts = two;
}

void GuildService::setHero(std::uint32_t hero) {
    std::lock_guard lock(state_->mutex);
    state_->hero = hero;
}

// Adds a listener for the guild windows' script calls. All the calls named in its list are
// recorded, but only some get an answer: donating, entering the territory, levelling up, praying,
// taking a packet and summoning the boss are just recorded.
void GuildService::answerScripts(ScriptService& scripts) {
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        static const char* const kCalls[] = {"IsCanLevelGuild",        "HangHuiJuanXIan",   "hanghuizhudi_enter",
                                             "HanghuiShengji,1",       "hanghuihongbao_dakai", "hanghui_drinkwine",
                                             "huanghuiboss_mianbandakai", "HangHuiGuanLi_QiFu", "hongbao_lingqu",
                                             "hanghuiboss_zhaohuan"};
        bool ours = false;
        // The whole function name has to match, including a ",1" that belongs to it. Other calls
        // are left alone and not recorded.
        for (const char* f : kCalls) ours = ours || call.function == f;
        if (!ours) return;
        bool canLeave;
        bool canExpel;
        std::uint32_t fireState;
        std::optional<std::int64_t> clock;
        {
            std::lock_guard lock(s->mutex);
            canLeave = s->options.canLeave;
            canExpel = s->options.canExpel;
            fireState = s->options.fireState;
            clock = s->options.clockSeconds;
        }
        // Recorded before any answer goes out, the other way round from the message handlers, and
        // outside the lock because record() takes it.
        s->record("call " + call.text);
        if (call.function == "IsCanLevelGuild" && call.routeDialog == "guildDialog" && call.routeNumber == "10")
            conn.sendMessage(makeScriptCommand(std::string("opendialog`guildDialog`10&") + (canLeave ? "1" : "0")));
        if (call.function == "IsCanLevelGuild" && call.routeDialog == "guildDialog" && call.routeNumber == "11")
            conn.sendMessage(makeScriptCommand(std::string("opendialog`guildDialog`11&") + (canExpel ? "1" : "0")));
        const bool window = call.routeDialog == "guildDialog";
        if (call.function == "hanghuihongbao_dakai" && window && call.routeNumber == "1") {
            // Two packets open (x's first and y), one owned: the newest open one 1000 s old.
            const std::int64_t now = clock.value_or(std::chrono::duration_cast<std::chrono::seconds>(
                                                         std::chrono::system_clock::now().time_since_epoch())
                                                         .count());
            // With the clock set to 10000 the three times are 9000, 8000 and 7000.
            const std::string t = std::to_string(now - 1000);
            conn.sendMessage(makeScriptCommand("opendialog`guildDialog`1&a=1&x=" + t + "+1|" +
                                               std::to_string(now - 2000) + "+:y=" + std::to_string(now - 3000)));
        }
        if (call.function == "huanghuiboss_mianbandakai")
            conn.sendMessage(makeScriptCommand("opendialog`guildDialog`8&0&0&1&0"));
        if (call.function == "hanghui_drinkwine" && window && call.text.find("guildDialog`5,0") != std::string::npos)
            conn.sendMessage(makeScriptCommand("opendialog`guildDialog`5&1&" + std::to_string(fireState)));
        if (call.function == "hanghui_drinkwine" && window && call.text.find("guildDialog`6,2") != std::string::npos) {
            {
                std::lock_guard lock(s->mutex);
                // Remembered, so the next "guildDialog`5,0" call answers "5&1&2".
                s->options.fireState = 2;
            }
            conn.sendMessage(makeScriptCommand("opendialog`guildDialog`6"));
        }
    });
}

void GuildService::setCanExpel(bool can) {
    std::lock_guard lock(state_->mutex);
    state_->options.canExpel = can;
}

void GuildService::setCanLeave(bool can) {
    std::lock_guard lock(state_->mutex);
    state_->options.canLeave = can;
}

namespace {

// The tip window by its class name: created when there is none (a plain "opendialog" reaches
// only a window that is already there).
constexpr const char* kTerritoryTip = "luaopendialog_plus`GuildFireTipDialog";

}  // namespace

// Pushes the same command that the "guildservice_tip" cue answers with, but without waiting for a
// call.
void GuildService::offerTerritory(ScriptService& scripts) { scripts.push({kTerritoryTip}); }

// Lets a test script trigger guild events by calling functions named "guildservice_...". The hero
// is also stored in the State, for a guild founded later through 0x2A01. The listener keeps its
// own copy of the id, so a later setHero does not change the cues.
void GuildService::answerCues(ScriptService& scripts, std::uint32_t hero) {
    std::weak_ptr<State> weak = state_;
    setHero(hero);
    scripts.alsoOnCall([weak, hero](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        if (call.function == "guildservice_tip") {
            s->record("cue tip");
            conn.sendMessage(makeScriptCommand(kTerritoryTip));
            return;
        }
        if (call.function == "guildservice_invite") {
            s->record("cue invite");
            // The inviter's name has a bracketed prefix and an unclosed font tag, which go into
            // the message unchanged.
            conn.sendMessage(makeInvitation("[12区]<font size='99'>X", "铁血盟"));
            return;
        }
        // A missing or malformed number reads 0.
        const auto number = [](const std::string& t) -> std::uint32_t {
            std::uint32_t v = 0;
            for (const char ch : t) {
                // Tested before the digit is added: v is at most 100000000 here, so the result is
                // at most 1000000009 and fits 32 bits. An empty text skips the loop and gives 0.
                if (ch < '0' || ch > '9' || v > 100000000) return 0;
                v = v * 10 + static_cast<std::uint32_t>(ch - '0');
            }
            return v;
        };
        if (call.function == "guildservice_icon") {
            // "<guild>": the hero's whole feature block, a player of that guild.
            CreatureAppear look;
            look.id = hero;
            // The same value makeGuildFeature writes for a player. This cue only sends the look;
            // the own guild in the options stays.
            look.type = 1;
            look.guild = number(call.args);
            s->record("cue icon " + std::to_string(look.guild));
            conn.sendMessage(makeIcon(look));
            return;
        }
        if (call.function != "guildservice_join") return;
        // "<guild>,<post>".
        const auto comma = call.args.find(',');
        // Without a comma substr takes the whole text: "7,3" is guild 7 with post 3, "7" is guild
        // 7 with post 0.
        const std::uint32_t guild = number(call.args.substr(0, comma));
        const std::uint32_t post = comma == std::string::npos ? 0 : number(call.args.substr(comma + 1));
        {
            std::lock_guard lock(s->mutex);
            // Stored before the message goes out, so a client that asks with 0x2A03 on seeing it
            // gets the new guild.
            s->options.ownGuild = guild;
            s->options.post = post;
        }
        s->record("cue join " + std::to_string(guild) + " post " + std::to_string(post));
        // The feature message has one byte for the post, so only the low byte is sent; the options
        // keep the whole number.
        conn.sendMessage(makeGuildFeature(hero, guild, static_cast<std::uint8_t>(post & 0xFF)));
    });
}

// Changes the options without telling the client. An id that is not among the guilds, such as 0,
// makes the player guildless in the answers.
void GuildService::setOwnGuild(std::uint32_t guild, std::uint32_t post) {
    std::lock_guard lock(state_->mutex);
    state_->options.ownGuild = guild;
    state_->options.post = post;
}

// A copy, so the caller can go through it while new requests are recorded.
std::vector<std::string> GuildService::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

}  // namespace devserver
