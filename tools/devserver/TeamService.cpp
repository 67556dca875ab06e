/*
 * Answers the client's team requests on the test server and builds the bytes of those answers. The
 * constructor registers a handler for each request id through one wrapper, which records the
 * message, runs the handler under the state's mutex and sends the collected replies once the lock
 * is released. Handlers work on the hero's team, whose first member counts as its captain.
 * Scripted refusals are set beforehand and used up by the next matching request. The make
 * functions keep no state and can be called on their own.
 */
#include "devserver/TeamService.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "devserver/GameConnection.h"
#include "devserver/GameServer.h"
#include "devserver/ReceivedMessage.h"

namespace devserver {

namespace {

using Id = std::array<std::uint8_t, 8>;

constexpr std::uint16_t kCreate = 0x2801;
constexpr std::uint16_t kQuit = 0x2803;
constexpr std::uint16_t kKick = 0x2805;
constexpr std::uint16_t kApply = 0x2807;
constexpr std::uint16_t kAgreeJoin = 0x2808;
constexpr std::uint16_t kInfo = 0x2809;
constexpr std::uint16_t kInvite = 0x280A;
constexpr std::uint16_t kAgreeInvite = 0x280B;
constexpr std::uint16_t kChangeCaptain = 0x2810;
constexpr std::uint16_t kReplyCaptain = 0x2811;
constexpr std::uint16_t kInviteResult = 0x2815;
constexpr std::uint16_t kType = 0x2820;
constexpr std::uint16_t kTypeResult = 0x2821;
constexpr std::uint16_t kFeatureChange = 0x023F;
constexpr std::size_t kName = 48;
constexpr std::size_t kRecord = 173;
constexpr std::size_t kAppearanceSex = 129;
constexpr std::size_t kSex = 172;

// Writes a fixed-width GBK field, padded with zeros and with a zero kept as the last byte. The
// width counts encoded bytes, not characters: with width 48 a 60-byte name is cut to 47 bytes plus
// a zero, and "hero" becomes 4 bytes and 44 zeros.
void text(Bytes& b, const std::string& utf8, std::size_t width = kName) {
    Bytes t = gbkFromUtf8(utf8);
    if (t.size() >= width) t.resize(width - 1);
    t.resize(width, 0);
    b.insert(b.end(), t.begin(), t.end());
}
void id(Bytes& b, const Id& v) { b.insert(b.end(), v.begin(), v.end()); }
// Reads such a field back up to its first zero byte, or the whole width when there is none. A body
// too short for the full field gives an empty string, so handlers need no length check of their
// own.
std::string textAt(ByteView body, std::size_t at, std::size_t width = kName) {
    if (body.size() < at + width) return {};
    const ByteView field = body.subspan(at, width);
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return utf8FromGbk(field.first(static_cast<std::size_t>(end - field.begin())));
}
Id idAt(ByteView body, std::size_t at) {
    Id v{};
    if (body.size() >= at + 8) std::copy_n(body.begin() + static_cast<std::ptrdiff_t>(at), 8, v.begin());
    return v;
}
std::uint32_t low(const Id& v) { return readLE32(ByteView(v.data(), v.size()), 0); }

// Builds one 173-byte entry: the id fills 0 to 7, the name 8 to 55, the job is at 56 and the level
// at 57 to 60. The rest stays zero apart from the two copies of the sex.
Bytes memberRecord(const TeamPlayer& p) {
    Bytes r;
    id(r, p.id);
    text(r, p.name);
    r.push_back(p.job);
    appendLE32(r, p.level);
    // The resize must come before the two indexed writes, as only 61 bytes exist until then; index
    // 172 is the record's last byte.
    r.resize(kRecord, 0);
    r[kAppearanceSex] = p.sex;
    r[kSex] = p.sex;
    return r;
}

}  // namespace

// The id travels as the eight raw bytes of a double, so a caller's 32-bit low word is converted by
// value and stays exact. With the team id and the code the body is 13 bytes.
Bytes makeTeamBuild(double onlyId, std::uint32_t teamId, std::int8_t code) {
    Bytes body(8);
    std::memcpy(body.data(), &onlyId, 8);  // little-endian machines only, as the wire
    appendLE32(body, teamId);
    body.push_back(static_cast<std::uint8_t>(code));
    return makeMessage(0x2802, body);
}

Bytes makeTeamInfo(const ServerTeam& team, std::int32_t count) {
    Bytes body;
    appendLE32(body, team.id);
    id(body, team.members.empty() ? Id{} : team.members.front().id);
    appendLE32(body, static_cast<std::uint32_t>(count));
    for (const TeamPlayer& p : team.members) {
        const Bytes r = memberRecord(p);
        body.insert(body.end(), r.begin(), r.end());
    }
    return makeMessage(kInfo, body);
}

Bytes makeTeamInfo(const ServerTeam& team) {
    return makeTeamInfo(team, static_cast<std::int32_t>(team.members.size()));
}

Bytes makeTeamQuit(const Id& leaving, const Id& captain, std::uint8_t type, std::int8_t code) {
    Bytes body;
    id(body, leaving);
    id(body, captain);
    body.push_back(type);
    body.push_back(static_cast<std::uint8_t>(code));
    return makeMessage(0x2804, body);
}

Bytes makeTeamKickout(const Id& member, std::int8_t code) {
    Bytes body;
    id(body, member);
    body.push_back(static_cast<std::uint8_t>(code));
    return makeMessage(0x2806, body);
}

Bytes makeTeamInvite(const std::string& inviter) {
    Bytes body;
    text(body, inviter);
    return makeMessage(kInvite, body);
}

Bytes makeTeamApply(const std::string& applicant, std::uint8_t job, std::uint32_t level) {
    Bytes body;
    text(body, applicant);
    body.push_back(job);
    appendLE32(body, level);
    return makeMessage(kApply, body);
}

namespace {

// An accepted application or invitation: two names, the team, allowed, the code.
Bytes agreed(std::uint16_t msgId, const std::string& name, const std::string& captain, std::uint32_t teamId,
             std::int8_t code) {
    Bytes body;
    text(body, name);
    text(body, captain);
    appendLE32(body, teamId);
    body.push_back(1);
    body.push_back(static_cast<std::uint8_t>(code));
    return makeMessage(msgId, body);
}

}  // namespace

Bytes makeTeamAgreeJoin(const std::string& applicant, const std::string& captain, std::uint32_t teamId,
                        std::int8_t code) {
    return agreed(kAgreeJoin, applicant, captain, teamId, code);
}

Bytes makeTeamAgreeInvite(const std::string& inviter, const std::string& captain, std::uint32_t teamId,
                          std::int8_t code) {
    return agreed(kAgreeInvite, inviter, captain, teamId, code);
}

Bytes makeTeamInviteResult(const std::string& player, std::int8_t code) {
    Bytes body;
    text(body, player);
    body.push_back(static_cast<std::uint8_t>(code));
    return makeMessage(kInviteResult, body);
}

Bytes makeTeamReplyCaptain(const std::string& name, const std::string& captain, std::int8_t code) {
    Bytes body;
    text(body, name);
    text(body, captain);
    body.push_back(1);
    body.push_back(static_cast<std::uint8_t>(code));
    return makeMessage(kReplyCaptain, body);
}

Bytes makeTeamType(std::uint8_t type, std::int8_t code) {
    return makeMessage(kTypeResult, Bytes{static_cast<std::uint8_t>(code), type});
}

Bytes makeGroupFeature(std::uint32_t tmpId, std::uint32_t teamId, bool captain) {
    Bytes body;
    appendLE32(body, tmpId);
    body.push_back(1);                     // a player
    // The two bits make the mask 6; the team id and the captain byte appended below are the values
    // for them, in that order.
    appendLE32(body, (1u << 1) | (1u << 2));  // dwGroupId, btGroupMaster
    appendLE32(body, 2);
    appendLE32(body, teamId);
    body.push_back(captain ? 1 : 0);
    return makeMessage(kFeatureChange, body);
}

TeamOptions TeamService::sampleOptions() {
    TeamOptions o;
    o.hero.id = {1, 2, 3, 4, 5, 6, 7, 8};
    o.hero.name = "hero";
    o.hero.job = 1;
    o.hero.level = 30;
    o.hero.sex = 1;
    o.teams.push_back({31, {{{0x31, 0x0B}, "路人", 1, 20, 1}, {{0x33, 0x0B}, "行者[1区]", 2, 12, 0}}});
    o.players.push_back({{0x41, 0x0B}, "旅人[2区]", 3, 25, 1});
    return o;
}

// What the handlers and the public methods share, guarded by the mutex. The lookups return
// pointers into this data and take no lock, so the caller must hold it for as long as it uses the
// result.
struct TeamService::State {
    mutable std::mutex mutex;
    TeamOptions options;
    ServerTeam team;  // the hero's (id 0: none)
    std::int8_t refusal = 0;
    std::int8_t inviteRefusal = 0;
    std::vector<Bytes> requests;

    // Takes the lock itself; the mutex is not recursive, so this must run before the wrapper locks
    // for the handler.
    void note(const ReceivedMessage& m) {
        std::lock_guard lock(mutex);
        requests.push_back(m.message);
    }
    const ServerTeam* teamOf(std::uint32_t teamId) const {
        if (teamId != 0 && teamId == team.id) return &team;
        for (const ServerTeam& t : options.teams)
            if (t.id == teamId) return &t;
        return nullptr;
    }
    const TeamPlayer* player(const std::string& name) const {
        for (const TeamPlayer& p : options.players)
            if (p.name == name) return &p;
        return nullptr;
    }
};

TeamService::TeamService(GameServer& server, TeamOptions options) : state_(std::make_shared<State>()) {
    state_->options = std::move(options);
    // Handlers hold a weak reference, so the server's stored callbacks do not keep the state
    // alive; after the service is gone they find nothing and return.
    std::weak_ptr<State> weak = state_;
    auto on = [&server, weak](std::uint16_t msgId, auto body) {
        server.onMessage(msgId, [weak, body](GameConnection& c, const ReceivedMessage& m) {
            auto s = weak.lock();
            if (!s) return;
            // Recorded before the handler looks at the body, so a request it then ignores, such as
            // a too short 0x2809, is still listed.
            s->note(m);
            std::vector<Bytes> replies;
            {
                std::lock_guard lock(s->mutex);
                body(*s, m.body(), replies);
            }
            for (const Bytes& r : replies) c.sendMessage(r);
        });
    };
    // A refusal answers with team id 0 and leaves the team as it was. Otherwise a new team is made
    // only when there is none; a second creation resends the existing team, with the captain flag
    // taken from who stands first.
    on(kCreate, [](State& s, ByteView, std::vector<Bytes>& out) {
        const TeamPlayer& hero = s.options.hero;
        if (s.refusal != 0) {
            out.push_back(makeTeamBuild(low(hero.id), 0, s.refusal));
            s.refusal = 0;
            return;
        }
        if (s.team.id == 0) s.team = {s.options.newTeamId, {hero}};
        out.push_back(makeTeamBuild(low(hero.id), s.team.id));
        out.push_back(makeGroupFeature(s.options.heroTmpId, s.team.id, s.team.members.front().id == hero.id));
        out.push_back(makeTeamInfo(s.team));
    });
    on(kInfo, [](State& s, ByteView body, std::vector<Bytes>& out) {
        if (body.size() < 4) return;
        const std::uint32_t teamId = readLE32(body, 0);
        const ServerTeam* t = s.teamOf(teamId);
        // An unknown id is echoed with a zero captain and count 0, a 16-byte body, so the client
        // still gets an answer.
        out.push_back(makeTeamInfo(t ? *t : ServerTeam{teamId, {}}));
    });
    on(kQuit, [](State& s, ByteView body, std::vector<Bytes>& out) {
        const Id leaving = idAt(body, 0);
        auto& ms = s.team.members;
        // The erase goes before the reply so that the captain named in it is the one left at the
        // front: when the first of two leaves, the second is named. An id that matches nobody
        // removes nobody and is still answered.
        ms.erase(std::remove_if(ms.begin(), ms.end(), [&](const TeamPlayer& p) { return p.id == leaving; }), ms.end());
        const bool hero = leaving == s.options.hero.id;
        out.push_back(makeTeamQuit(leaving, ms.empty() ? Id{} : ms.front().id));
        if (hero) {
            s.team = {};
            out.push_back(makeGroupFeature(s.options.heroTmpId, 0, false));
        } else if (s.team.id != 0) {
            out.push_back(makeTeamInfo(s.team));
        }
    });
    on(kKick, [](State& s, ByteView body, std::vector<Bytes>& out) {
        const Id member = idAt(body, 0);
        auto& ms = s.team.members;
        ms.erase(std::remove_if(ms.begin(), ms.end(), [&](const TeamPlayer& p) { return p.id == member; }), ms.end());
        out.push_back(makeTeamKickout(member));
        if (s.team.id != 0) out.push_back(makeTeamInfo(s.team));
    });
    on(kInvite, [](State& s, ByteView body, std::vector<Bytes>& out) {
        const std::string name = textAt(body, 0);
        if (s.inviteRefusal != 0) {
            out.push_back(makeTeamInviteResult(name, s.inviteRefusal));
            s.inviteRefusal = 0;
            return;
        }
        out.push_back(makeTeamInviteResult(name));
        const TeamPlayer* p = s.player(name);
        // The result with code 0 is already among the replies, so an unknown name, or an
        // invitation without a team, gets that answer but adds nobody.
        if (!p || s.team.id == 0) return;
        s.team.members.push_back(*p);
        out.push_back(makeTeamAgreeInvite(s.options.hero.name, s.team.members.front().name, s.team.id));
        out.push_back(makeTeamInfo(s.team));
    });
    // An application is the captain's to answer: it is only recorded.
    on(kApply, [](State&, ByteView, std::vector<Bytes>&) {});
    on(kAgreeJoin, [](State& s, ByteView body, std::vector<Bytes>& out) {
        const std::string name = textAt(body, 0);
        if (s.team.id == 0) return;
        TeamPlayer joined;
        // A name that is not scripted still joins, with the defaults of an all-zero id, job 1 and
        // level 1; the name is set either way so the list shows it.
        if (const TeamPlayer* p = s.player(name)) joined = *p;
        joined.name = name;
        s.team.members.push_back(joined);
        out.push_back(makeTeamAgreeJoin(name, s.team.members.front().name, s.team.id));
        out.push_back(makeTeamInfo(s.team));
    });
    on(kChangeCaptain, [](State& s, ByteView body, std::vector<Bytes>& out) {
        const std::string name = textAt(body, 0);
        auto& ms = s.team.members;
        const auto it = std::find_if(ms.begin(), ms.end(), [&](const TeamPlayer& p) { return p.name == name; });
        if (it == ms.end()) {
            out.push_back(makeTeamReplyCaptain(name, name, 1));
            return;
        }
        // Moves the named member to the front and shifts those before it back by one: with A, B, C
        // and C chosen, the order becomes C, A, B. The front is what the other messages read as
        // the captain.
        std::rotate(ms.begin(), it, it + 1);
        out.push_back(makeTeamReplyCaptain(name, name));
        out.push_back(makeGroupFeature(s.options.heroTmpId, s.team.id, false));
        out.push_back(makeTeamInfo(s.team));
    });
    on(kType, [](State&, ByteView body, std::vector<Bytes>& out) {
        if (body.empty()) return;
        out.push_back(makeTeamType(body[0]));
    });
    // The answers the client sends to the server's requests are only recorded.
    on(kAgreeInvite, [](State&, ByteView, std::vector<Bytes>&) {});
    on(kReplyCaptain, [](State&, ByteView, std::vector<Bytes>&) {});
}

TeamService::~TeamService() = default;

// A second call before the next creation replaces the code, and 0 withdraws a waiting refusal.
void TeamService::refuseCreate(std::int8_t code) {
    std::lock_guard lock(state_->mutex);
    state_->refusal = code;
}

void TeamService::refuseInvite(std::int8_t code) {
    std::lock_guard lock(state_->mutex);
    state_->inviteRefusal = code;
}

void TeamService::invite(GameConnection& c, const std::string& from) { c.sendMessage(makeTeamInvite(from)); }

// The applicant's job 2 and level 33 are fixed; the team stays as it is until the client answers
// with 0x2808.
void TeamService::apply(GameConnection& c, const std::string& from) { c.sendMessage(makeTeamApply(from, 2, 33)); }

ServerTeam TeamService::heroTeam() const {
    std::lock_guard lock(state_->mutex);
    return state_->team;
}

std::vector<Bytes> TeamService::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

}  // namespace devserver
