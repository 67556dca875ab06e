/*
 * Answers the client's mail, ranking and relation requests on a GameServer from lists held in
 * memory. The handlers share one State: they reach it through a weak pointer, record the raw
 * message first, read or change the lists under the mutex and send their reply once it is
 * released. The make functions lay out the replies and touch no state, and the sample functions
 * supply data to start from. The remaining methods let the caller send notices, prepare a refusal
 * or read copies of what the handlers have done.
 */
#include "devserver/SocialService.h"

#include <algorithm>

#include "devserver/ChatStripService.h"
#include "devserver/GameConnection.h"
#include "devserver/GameServer.h"
#include "devserver/ReceivedMessage.h"
#include "devserver/RequestAlerts.h"

namespace devserver {

namespace {

constexpr std::uint16_t kMailList = 0x0801;
constexpr std::uint16_t kMailOpen = 0x0803;
constexpr std::uint16_t kMailTake = 0x0807;
constexpr std::uint16_t kMailDelete = 0x0808;
constexpr std::uint16_t kRanking = 0x2016;
constexpr std::uint16_t kRelationList = 0x0A01;
constexpr std::uint16_t kRelationDelete = 0x0A0A;
constexpr std::uint16_t kRecommend = 0x0A27;
constexpr std::uint16_t kFriendAnswer = 0x0A06;
constexpr std::int8_t kEmptyBox = 15;
// Also the answer when a mail exists but has no accessory to take.
constexpr std::int8_t kNoSuchMail = 1;
// Entries on one ranking page. Together with the limit of 30 below, this gives at most four pages,
// the last with 6 entries.
constexpr int kPage = 8;
constexpr int kShown = 30;

// Appends exactly width bytes whatever the text's length, the last of them zero: at width 48 no
// more than 47 bytes of text are kept. The fixed offsets in the messages below rely on this.
void text(Bytes& b, const std::string& utf8, std::size_t width) {
    Bytes t = gbkFromUtf8(utf8);
    if (t.size() >= width) t.resize(width - 1);
    t.resize(width, 0);
    b.insert(b.end(), t.begin(), t.end());
}
void zeros(Bytes& b, std::size_t n) { b.insert(b.end(), n, 0); }
// Overwrites four bytes in place, low byte first, so b must already reach at + 4.
void le32At(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Every record is 636 bytes: the low byte of seed repeated eight times, the item's base id, then
// zeros. Only that low byte of the seed is kept.
Bytes itemRecord(std::uint32_t seed, std::uint32_t baseId) {
    Bytes b(8, static_cast<std::uint8_t>(seed));
    appendLE32(b, baseId);
    zeros(b, 636 - b.size());
    return b;
}

}  // namespace

namespace {

// All 64 bits, low byte first: 0x100010000 becomes 00 00 01 00 01 00 00 00.
void playerId(Bytes& b, std::uint64_t id) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(id >> (8 * i)));
}

}  // namespace

Bytes makeRelationList(std::int32_t type, const std::vector<ServerFriend>& entries) {
    Bytes body;
    appendLE32(body, static_cast<std::uint32_t>(type));
    appendLE32(body, static_cast<std::uint32_t>(entries.size()));
    for (const ServerFriend& f : entries) {
        // Where this entry begins. The offsets below count from here, not from the start of the
        // body.
        const std::size_t at = body.size();
        playerId(body, f.id);
        text(body, f.name, 48);
        // Fills the entry up to its 188 bytes after the 8 of the id and the 48 of the name. It has
        // to come before the writes below, which go into bytes that must already exist.
        zeros(body, 188 - 56);
        le32At(body, at + 72, f.level);
        body[at + 76] = f.sex;
        body[at + 77] = f.job;
        Bytes guild;
        text(guild, f.guild, 48);
        // The guild takes bytes 140 to 187, the end of the entry, so its width of 48 cannot grow
        // without reaching past it.
        std::copy(guild.begin(), guild.end(), body.begin() + static_cast<std::ptrdiff_t>(at + 140));
    }
    return makeMessage(0x0A02, body);
}

Bytes makeRelationDeleteResult(std::int8_t code, std::int32_t type, const std::string& name) {
    Bytes body{static_cast<std::uint8_t>(code)};
    appendLE32(body, static_cast<std::uint32_t>(type));
    text(body, name, 48);
    return makeMessage(0x0A0B, body);
}

// Entries are packed at 62 bytes each (8 + 48 + 4 + 1 + 1), unlike the 188-byte entries of the
// relation list, although both come from ServerFriend.
Bytes makeRecommendations(const std::vector<ServerFriend>& players) {
    Bytes body;
    appendLE32(body, static_cast<std::uint32_t>(players.size()));
    for (const ServerFriend& p : players) {
        playerId(body, p.id);
        text(body, p.name, 48);
        appendLE32(body, p.level);
        body.push_back(p.sex);
        body.push_back(p.job);
    }
    return makeMessage(0x0A2A, body);
}

Bytes makeFriendAnswer(const std::string& name, bool agree) {
    Bytes body;
    text(body, name, 48);
    body.push_back(agree ? 1 : 0);
    return makeMessage(0x0A06, body);
}

// Five bytes of code and count, then 124 bytes for each mail, so three mails make a body of 377
// bytes. The count is that of mails, whatever the code says.
Bytes makeMailList(const std::vector<ServerMail>& mails, std::int8_t code) {
    Bytes body{static_cast<std::uint8_t>(code)};
    appendLE32(body, static_cast<std::uint32_t>(mails.size()));
    for (const ServerMail& m : mails) {
        appendLE32(body, m.id);
        text(body, m.sender, 48);
        text(body, m.title, 64);
        body.push_back(m.read);
        body.push_back(m.accessory());
        body.push_back(0);
        appendLE32(body, m.time);
        body.push_back(m.system);
    }
    return makeMessage(0x0802, body);
}

// The part before the items is 712 bytes long, and each item adds a record of 636: a mail with
// three items makes a body of 2620 bytes.
Bytes makeMailDetail(const ServerMail& m, std::int8_t code) {
    Bytes body{static_cast<std::uint8_t>(code)};
    appendLE32(body, m.id);
    zeros(body, 16);
    text(body, m.sender, 48);
    text(body, "", 48);
    appendLE32(body, m.time);
    text(body, m.title, 64);
    text(body, m.notice, 512);
    body.push_back(m.read);
    zeros(body, 1 + 4 + 2);
    body.push_back(m.system);
    zeros(body, 2);
    appendLE32(body, static_cast<std::uint32_t>(m.items.size()));
    for (std::size_t i = 0; i < m.items.size(); ++i) {
        // The seed makes the records of one mail differ: for mail 501 it starts at 8016, so its
        // three items begin with bytes of 50, 51 and 52 in hexadecimal.
        const Bytes r = itemRecord(m.id * 16 + static_cast<std::uint32_t>(i), m.items[i]);
        body.insert(body.end(), r.begin(), r.end());
    }
    return makeMessage(0x0809, body);
}

// The body is 24 bytes long for any code, and the id tells the client which mail the answer
// belongs to.
Bytes makeMailTake(std::uint32_t id, std::int8_t code) {
    Bytes body{static_cast<std::uint8_t>(code)};
    appendLE32(body, id);
    zeros(body, 2 + 1 + 4 + 8);
    appendLE32(body, 0);
    return makeMessage(0x080C, body);
}

Bytes makeNewMail(std::uint32_t count) {
    Bytes body;
    appendLE32(body, count);
    return makeMessage(0x0804, body);
}

// page counts from 1. The body is a 55-byte head, the number of entries on the page as LE32, then
// 245 bytes for each entry.
Bytes makeRankPage(std::uint32_t kind, int page, const std::vector<RankEntry>& ranking) {
    Bytes body(55, 0);
    le32At(body, 1, kind);
    // The size of the whole ranking, not of the page, held at 255 because it has one byte.
    body[5] = static_cast<std::uint8_t>(std::min<std::size_t>(ranking.size(), 255));
    body[6] = static_cast<std::uint8_t>(page);
    // Page 0 starts at the end of the ranking and so comes out empty, instead of computing a
    // negative start.
    const std::size_t from = page >= 1 ? static_cast<std::size_t>(page - 1) * kPage : ranking.size();
    // With 30 entries, page 4 covers indexes 24 to 29. Page 5 would start at 32 while to stays at
    // 30, so the count below tests to > from before subtracting; the unsigned difference would
    // wrap.
    const std::size_t to = std::min({ranking.size(), from + kPage, static_cast<std::size_t>(kShown)});
    appendLE32(body, static_cast<std::uint32_t>(to > from ? to - from : 0));
    for (std::size_t i = from; i < to; ++i) {
        const RankEntry& e = ranking[i];
        Bytes r(245, 0);
        const Bytes name = gbkFromUtf8(e.name), guild = gbkFromUtf8(e.guild);
        // The record starts zeroed and at most 47 bytes are copied, which leaves a terminating
        // zero in the name; the guild below is cut the same way.
        std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 47), r.begin());
        le32At(r, 48, static_cast<std::uint32_t>(e.level));
        r[52] = e.job;
        std::copy_n(guild.begin(), std::min<std::size_t>(guild.size(), 47), r.begin() + 61);
        // The place in the whole ranking, from 0, so the first entry of page 2 carries 8.
        le32At(r, 169, static_cast<std::uint32_t>(i));
        r[242] = e.equip2;
        r[243] = e.equip1;
        r[244] = e.wing;
        body.insert(body.end(), r.begin(), r.end());
    }
    return makeMessage(kRanking, body);
}

std::vector<ServerMail> SocialService::sampleMailbox() {
    return {
        {501, "系统", "活动奖励", "<font color='#ffcc00'>恭喜</font>获得活动奖励", false, true, 1699999980, {5, 99999, 12}},
        {502, "张三", "你好", "一起组队吗 & 打首领？", false, false, 1700000000, {}},
        {503, "李四", "组队", "明天见", true, false, 1700000100, {}},
    };
}

std::map<std::uint32_t, std::vector<RankEntry>> SocialService::sampleRankings() {
    std::map<std::uint32_t, std::vector<RankEntry>> r;
    for (int i = 0; i < 30; ++i) {
        // Levels fall from 80 to 51 and every odd entry has a guild. Thirty entries fill three
        // pages and leave 6 for the fourth.
        r[0].push_back({"p" + std::to_string(i) + "[1区]", 80 - i, static_cast<std::uint8_t>(1 + i % 3),
                        i % 2 ? "天下第" + std::to_string(i) : ""});
    }
    for (int i = 0; i < 5; ++i) r[7].push_back({"w" + std::to_string(i), 60 - i, 1, "战盟"});
    // The bare subscript creates kind 8 with no entries.
    r[8];
    r[23] = {{"a", 50, 1, "", 2, 3}, {"b", 49, 2, "", 0, 3}, {"c", 48, 3, "", 0, 0}};
    return r;
}

std::map<std::int32_t, std::vector<ServerFriend>> SocialService::sampleRelations() {
    std::map<std::int32_t, std::vector<ServerFriend>> lists;
    const char* names[] = {"[2区]青山", "白云", "流水", "明月", "清风", "孤鸿", "落霞", "秋水", "长天", "飞雪", "寒梅"};
    for (int i = 0; i < 11; ++i) {
        ServerFriend f;
        // The id is above 32 bits, so both halves of the 8-byte field are in use. The loop's 11
        // must match the number of names.
        f.id = 0x0000000100000000ULL + 0x10000u + static_cast<std::uint64_t>(i);
        f.name = names[i];
        f.level = 20 + static_cast<std::uint32_t>(i) * 3;
        f.job = static_cast<std::uint8_t>(1 + i % 3);
        f.sex = static_cast<std::uint8_t>(1 + i % 2);
        f.guild = i % 2 == 0 ? "铁血盟" : "";
        lists[0].push_back(f);
    }
    lists[1] = {ServerFriend{0x20001, "黑客甲", 40, 1, 1, ""}, ServerFriend{0x20002, "黑客乙", 45, 2, 3, "暗影"}};
    // Type 2 exists but is empty.
    lists[2] = {};
    return lists;
}

std::vector<ServerFriend> SocialService::sampleRecommendations() {
    std::vector<ServerFriend> out;
    const char* names[] = {"[3区]路人甲", "路人乙", "路人丙", "路人丁", "路人戊", "路人己", "路人庚"};
    for (int i = 0; i < 7; ++i) {
        ServerFriend p;
        p.id = 0x30000u + static_cast<std::uint64_t>(i);
        p.name = names[i];
        p.level = 15 + static_cast<std::uint32_t>(i);
        p.job = static_cast<std::uint8_t>(1 + i % 3);
        // Changes every three entries while job changes with each one, so the first six players
        // cover all six pairs of job and sex.
        p.sex = static_cast<std::uint8_t>(1 + (i / 3) % 2);
        out.push_back(p);
    }
    return out;
}

struct SocialService::State {
    // Guards every member below. It is not recursive, so note() and list(), which lock it
    // themselves, must be called without it.
    mutable std::mutex mutex;
    std::map<std::int32_t, std::vector<ServerFriend>> relations = sampleRelations();
    // Counts up for entries the client adds, starting apart from the sample ids at 0x20001,
    // 0x30000 and 0x100010000.
    std::uint64_t nextId = 0x40000;
    std::vector<ServerMail> mailbox;
    std::map<std::uint32_t, std::vector<RankEntry>> rankings;
    // Mail id to the code its next take request is answered with. An entry serves once and is then
    // removed.
    std::map<std::uint32_t, std::int8_t> refusals;
    std::vector<Bytes> requests;

    // Handlers call this before checking the length, so requests too short to be answered are kept
    // as well, in order of arrival.
    void note(const ReceivedMessage& m) {
        std::lock_guard lock(mutex);
        requests.push_back(m.message);
    }
    void list(GameConnection& c) {
        Bytes reply;
        {
            std::lock_guard lock(mutex);
            // An empty mailbox is told by its own code, 15, beside a count of zero.
            reply = mailbox.empty() ? makeMailList({}, kEmptyBox) : makeMailList(mailbox);
        }
        c.sendMessage(reply);
    }
    // The caller must hold the mutex for as long as it uses the pointer, which goes stale when the
    // mailbox vector changes. Null if no mail has the id.
    ServerMail* find(std::uint32_t id) {
        for (ServerMail& m : mailbox)
            if (m.id == id) return &m;
        return nullptr;
    }
};

SocialService::SocialService(GameServer& server, std::vector<ServerMail> mailbox,
                             std::map<std::uint32_t, std::vector<RankEntry>> rankings)
    : state_(std::make_shared<State>()) {
    state_->mailbox = std::move(mailbox);
    state_->rankings = std::move(rankings);
    // The handlers hold the state weakly, so it ends with the service; a handler that runs later
    // finds nothing to lock and ignores the message. One already running keeps the state alive
    // through its own shared pointer.
    std::weak_ptr<State> weak = state_;
    server.onMessage(kMailList, [weak](GameConnection& c, const ReceivedMessage& m) {
        if (auto s = weak.lock()) {
            s->note(m);
            s->list(c);
        }
    });
    server.onMessage(kMailOpen, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s) return;
        s->note(m);
        if (m.body().size() < 4) return;
        Bytes reply;
        {
            std::lock_guard lock(s->mutex);
            ServerMail* mail = s->find(readLE32(m.body(), 0));
            if (mail) {
                // Set before the reply is built, so the detail already shows the mail as read.
                mail->read = true;
                reply = makeMailDetail(*mail);
            } else {
                // An unknown id still gets a complete message, made from a default mail, with the
                // code saying why.
                reply = makeMailDetail(ServerMail{}, kNoSuchMail);
            }
        }
        c.sendMessage(reply);
    });
    server.onMessage(kMailTake, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s) return;
        s->note(m);
        if (m.body().size() < 4) return;
        const std::uint32_t id = readLE32(m.body(), 0);
        std::int8_t code = 0;
        {
            std::lock_guard lock(s->mutex);
            // A prepared refusal goes before the mailbox lookup and leaves the mail untouched.
            // After refuseTake(501, 7) the first take of mail 501 is answered 7 and its items
            // stay; the next take is handled normally.
            if (auto it = s->refusals.find(id); it != s->refusals.end()) {
                code = it->second;
                s->refusals.erase(it);
            } else if (ServerMail* mail = s->find(id); mail && mail->accessory()) {
                mail->items.clear();
                mail->read = true;
            } else {
                code = kNoSuchMail;
            }
        }
        c.sendMessage(makeMailTake(id, code));
    });
    server.onMessage(kMailDelete, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s) return;
        s->note(m);
        if (m.body().size() < 5) return;
        const bool all = m.body()[0] != 0;
        const std::uint32_t id = readLE32(m.body(), 1);
        {
            std::lock_guard lock(s->mutex);
            auto& box = s->mailbox;
            box.erase(std::remove_if(box.begin(), box.end(),
                                     [&](const ServerMail& x) {
                                         // A mail with an accessory stays in either case. Deleting
                                         // all also spares the unread ones, while deleting by id
                                         // does not ask whether the mail was read.
                                         return all ? x.read && !x.accessory() : x.id == id && !x.accessory();
                                     }),
                      box.end());
        }
        // The answer is the mailbox as it now stands, even if nothing was removed. It comes after
        // the block because list() locks the mutex itself.
        s->list(c);
    });
    server.onMessage(kRanking, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s) return;
        s->note(m);
        if (m.body().size() < 6) return;
        // The kind starts at byte 1 and the page is byte 5; byte 0 is not read.
        const std::uint32_t kind = readLE32(m.body(), 1);
        const int page = m.body()[5];
        Bytes reply;
        {
            std::lock_guard lock(s->mutex);
            const auto it = s->rankings.find(kind);
            // A kind without a ranking is answered with a page of no entries rather than with
            // silence.
            reply = makeRankPage(kind, page, it == s->rankings.end() ? std::vector<RankEntry>{} : it->second);
        }
        c.sendMessage(reply);
    });
    // Takes its weak pointer from state_, which must therefore be set by now.
    installRelations(server);
}

SocialService::~SocialService() = default;

void SocialService::installRelations(GameServer& server) {
    std::weak_ptr<State> weak = state_;
    server.onMessage(kRelationList, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s) return;
        s->note(m);
        if (m.body().size() < 4) return;
        const auto type = static_cast<std::int32_t>(readLE32(m.body(), 0));
        Bytes reply;
        {
            std::lock_guard lock(s->mutex);
            // The subscript adds an empty list for a type not seen before, so any type gets an
            // answer.
            reply = makeRelationList(type, s->relations[type]);
        }
        c.sendMessage(reply);
    });
    server.onMessage(kRelationAddId, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s) return;
        s->note(m);
        if (m.body().size() < 4) return;
        const auto type = static_cast<std::int32_t>(readLE32(m.body(), 0));
        const std::string name = nameField(m.body(), 4);
        {
            std::lock_guard lock(s->mutex);
            auto& list = s->relations[type];
            // An empty name or one already in the list adds nothing, yet the answer below carries
            // 0 in those cases too. A new entry starts at level 1.
            if (!name.empty() && std::none_of(list.begin(), list.end(), [&](const ServerFriend& f) { return f.name == name; }))
                list.push_back(ServerFriend{s->nextId++, name, 1, 1, 1, ""});
        }
        c.sendMessage(makeRelationAddResult(name, 0, static_cast<std::uint32_t>(type)));
    });
    server.onMessage(kRelationDelete, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s) return;
        s->note(m);
        if (m.body().size() < 12) return;
        const auto type = static_cast<std::int32_t>(readLE32(m.body(), 0));
        // The entry is found by name, at byte 12; bytes 4 to 11 of the request are not read.
        const std::string name = nameField(m.body(), 12);
        // Stays 1 unless an entry with the name is found and erased.
        std::int8_t code = 1;
        {
            std::lock_guard lock(s->mutex);
            auto& list = s->relations[type];
            const auto it = std::find_if(list.begin(), list.end(), [&](const ServerFriend& f) { return f.name == name; });
            if (it != list.end()) {
                list.erase(it);
                code = 0;
            }
        }
        c.sendMessage(makeRelationDeleteResult(code, type, name));
    });
    server.onMessage(kRecommend, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s) return;
        s->note(m);
        // Built anew for each request from fixed data, so no lock is needed and the answer does
        // not depend on the relation lists.
        c.sendMessage(makeRecommendations(sampleRecommendations()));
    });
    // The battle-team requests of the client, recorded.
    for (std::uint16_t id : {0x2C01, 0x2C03, 0x2C06, 0x2C08, 0x2C09, 0x2C0B, 0x2C0C, 0x2C0E, 0x2C0F, 0x2C19, 0x2C1A,
                             0x2C1B}) {
        // These requests get no reply; they can be seen only through requests().
        server.onMessage(id, [weak](GameConnection&, const ReceivedMessage& m) {
            if (auto s = weak.lock()) s->note(m);
        });
    }
    server.onMessage(kFriendAnswer, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s) return;
        s->note(m);
        // 48 bytes of name and one flag, the same layout the reply has. The answer goes back to
        // the sender with any non-zero flag turned into 1, and the relation lists stay as they
        // are.
        if (m.body().size() < 49) return;
        c.sendMessage(makeFriendAnswer(nameField(m.body(), 0), m.body()[48] != 0));
    });
}

// Returns a copy made under the lock, so the caller can read it while handlers run. Unlike the
// list request, it adds no entry for an unknown type.
std::vector<ServerFriend> SocialService::relations(std::int32_t type) const {
    std::lock_guard lock(state_->mutex);
    const auto it = state_->relations.find(type);
    return it == state_->relations.end() ? std::vector<ServerFriend>{} : it->second;
}

void SocialService::askFriend(GameConnection& c, const std::string& name) { c.sendMessage(makeFriendRequest(name)); }

// Calling it again for the same id before a take replaces the code.
void SocialService::refuseTake(std::uint32_t id, std::int8_t code) {
    std::lock_guard lock(state_->mutex);
    state_->refusals[id] = code;
}

// Only sends the notice: count is the caller's number, and the mailbox is neither read nor
// changed.
void SocialService::announce(GameConnection& c, std::uint32_t count) { c.sendMessage(makeNewMail(count)); }

std::vector<ServerMail> SocialService::mailbox() const {
    std::lock_guard lock(state_->mutex);
    return state_->mailbox;
}

std::vector<Bytes> SocialService::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

}  // namespace devserver
