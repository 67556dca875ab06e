/*
 * Turns scenario text into the settings of an auto-play service and runs that service. Parsing
 * sorts the lines: script answers, pushes and cues are kept for other services, this service's
 * lines fill an AutoPlayScript, and unclaimed lines go as one text to the world scenario parser.
 * The service then answers item use and script calls, while an optional thread lowers HP and MP at
 * a fixed period. Both work on one State, whose mutex covers the changing values; messages go out
 * after it is released.
 */
#include "devserver/AutoPlayScenario.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "devserver/Creatures.h"
#include "devserver/GameServer.h"
#include "devserver/ScenarioLine.h"
#include "devserver/NpcTalkService.h"

namespace devserver {

namespace {

// from_chars takes no white space or plus sign and stops at the first other character, so the end
// test refuses "12a" and the error test refuses values beyond int. A minus sign passes: "-5" gives
// -5. After a false result out may already hold the digits read, so it is to be used only after
// true.
bool isNumber(std::string_view s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

std::string joinValues(const VitalChange& v) {
    return "hp=" + std::to_string(v.hp) + " mp=" + std::to_string(v.mp);
}

}  // namespace

// Splits from the left for the fixed fields and from the right for the command, because the
// command may hold the separators itself. The text 7,101~20~30~"a"b",1 gives tag 7, map 101, x 20,
// y 30, command a"b and the stone flag. Map and cell stay text here and may even be empty;
// travel() turns them into numbers and refuses bad ones.
std::optional<TravelRequest> parseTravelCall(std::string_view args) {
    TravelRequest r;
    const size_t comma = args.find(',');
    // A comma at position 0 means an empty tag, which the digit test below would let through,
    // since all_of is true for no characters.
    if (comma == std::string_view::npos || comma == 0) return std::nullopt;
    r.tag = args.substr(0, comma);
    if (!std::all_of(r.tag.begin(), r.tag.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    std::string_view rest = args.substr(comma + 1);
    std::string* fields[] = {&r.map, &r.x, &r.y};
    for (std::string* f : fields) {
        const size_t tilde = rest.find('~');
        if (tilde == std::string_view::npos) return std::nullopt;
        *f = rest.substr(0, tilde);
        rest = rest.substr(tilde + 1);
    }
    // The fourth field: a quoted command that may hold anything, quotes included; it ends at the
    // last quote, after which only the stone flag may follow.
    if (rest.size() < 2 || rest.front() != '"') return std::nullopt;
    size_t close = rest.rfind('"');
    // The last quote is the opening one, so the command was not closed.
    if (close == 0) return std::nullopt;
    std::string_view tail = rest.substr(close + 1);
    if (tail == ",1") r.stone = true;
    else if (!tail.empty()) return std::nullopt;
    r.command = rest.substr(1, close - 1);
    return r;
}

bool AutoPlayScript::has(TravelFault f) const { return std::find(faults.begin(), faults.end(), f) != faults.end(); }

namespace {

// The text without white space at its ends.
std::string trimmed(std::string_view t) {
    const size_t b = t.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    return std::string(t.substr(b, t.find_last_not_of(" \t\r") + 1 - b));
}

// The first word of the text and the rest, trimmed.
std::pair<std::string, std::string> firstWord(std::string_view t) {
    const std::string all = trimmed(t);
    const size_t end = all.find_first_of(" \t");
    if (end == std::string::npos) return {all, {}};
    return {all.substr(0, end), trimmed(std::string_view(all).substr(end))};
}

// An "answer" or "push" line, read into the scenario; false for any other line.
bool scriptLine(const std::string& raw, AutoPlayScenario& out) {
    const auto [verb, tail] = firstWord(raw);
    if (verb != "answer" && verb != "push") return false;
    auto fail = [&] { throw std::invalid_argument("auto-play scenario: missing command in \"" + raw + "\""); };
    if (verb == "push") {
        if (tail.empty()) fail();
        out.pushes.push_back(tail);
        return true;
    }
    const auto [head, command] = firstWord(tail);
    if (command.empty()) fail();
    // "function(part)": only calls whose argument text holds the part.
    const size_t open = head.find('(');
    ScriptAnswer a{head, "", {command}};
    if (open != std::string::npos) {
        // The part must be non-empty and closed by the word's last character. Foo(bar) has its
        // parenthesis at 3 and 8 characters, so the part starts at 4 and is 8 - 3 - 2 = 3 long;
        // Foo() fails because 3 + 2 reaches its size of 5. As the head is one word, a part cannot
        // hold a space.
        if (head.back() != ')' || open == 0 || open + 2 >= head.size())
            throw std::invalid_argument("auto-play scenario: bad function in \"" + raw + "\"");
        a = {head.substr(0, open), head.substr(open + 1, head.size() - open - 2), {command}};
    }
    // A further line of the same function and part adds its command to that answer.
    for (ScriptAnswer& earlier : out.answers) {
        if (earlier.function != a.function || earlier.argPattern != a.argPattern) continue;
        earlier.commands.push_back(command);
        return true;
    }
    out.answers.push_back(std::move(a));
    return true;
}

}  // namespace

// Offers a line to the script reader first, then to the two skips for other services, and last to
// the key=value split. Repeated potion, team and fault lines add up, while a later death, hero or
// skill line replaces the earlier one.
AutoPlayScenario parseAutoPlayScenario(std::string_view text) {
    AutoPlayScenario out;
    std::string world;
    std::istringstream in{std::string(text)};
    for (std::string raw; std::getline(in, raw);) {
        // This has to come before the cut at # below, so that a command may hold that character.
        if (scriptLine(raw, out)) continue;
        // The quest tracker's lines (devserver/QuestTrackerService.h) are read there.
        if (raw.rfind("quest ", 0) == 0) continue;
        // The NPCs' talk lines are the NPC talk service's (devserver/NpcTalkService.h).
        if (NpcTalkScenario::isLine(raw)) continue;
        const ScenarioLine l = ScenarioLine::split("auto-play scenario", raw.substr(0, raw.find('#')));
        AutoPlayScript& a = out.autoPlay;
        auto i32 = [&](const char* k, std::int64_t fallback, bool required = false) {
            return static_cast<int>(l.num(k, fallback, required));
        };
        if (l.verb == "autoplay") {
            a.player = static_cast<std::uint32_t>(l.num("player", a.player));
            a.map = i32("map", a.map);
        } else if (l.verb == "vitals") {
            a.vitals.hp = i32("hp", a.vitals.hp);
            a.vitals.maxHp = i32("maxhp", a.vitals.maxHp);
            a.vitals.mp = i32("mp", a.vitals.mp);
            a.vitals.maxMp = i32("maxmp", a.vitals.maxMp);
        } else if (l.verb == "drain") {
            a.drainEveryMs = i32("every", 0);
            a.drainHp = i32("hp", 0);
            a.drainMp = i32("mp", 0);
            a.drainBy = static_cast<std::uint32_t>(l.num("by", 0));
        } else if (l.verb == "potion") {
            a.potions.push_back({static_cast<std::uint32_t>(l.num("id", 0, true)), i32("hp", 0), i32("mp", 0)});
        } else if (l.verb == "hunt" && l.has("npc")) {
            a.huntHook = AutoPlayScript::Hook{i32("npc", 0), i32("hook", 0)};
        } else if (l.verb == "hunt") {
            a.hunt = AutoPlayScript::Point{i32("map", 0, true), i32("x", 0, true), i32("y", 0, true)};
        } else if (l.verb == "hero") {
            out.level = i32("level", 0, true);
            continue;
        } else if (l.verb == "team") {
            const bool apply = l.has("apply");
            if (apply == l.has("invite") || !l.arg.empty()) l.fail("a team line names invite=<name> or apply=<name>");
            const std::string from = l.values.at(apply ? "apply" : "invite");
            if (from.empty()) l.fail("no player name");
            out.teamCues.push_back({apply, from});
            continue;
        } else if (l.verb == "skill") {
            const std::int32_t code = i32("refuse", 0, true);
            if (code < 0 || code > 255) l.fail("a refusal code is 0 to 255");
            out.skillRefusal = static_cast<std::uint8_t>(code);
            continue;
        } else if (l.verb == "death") {
            if (!l.arg.empty()) l.fail("unexpected \"" + l.arg + "\"");
            AutoPlayScenario::Death d;
            if (l.has("by")) {
                const auto by = l.num("by", 0);
                // Checked before the cast, which would otherwise wrap: 4294967296 would become 0.
                if (by < 0 || by > 0xffffffffLL) l.fail("bad id for by");
                d.by = static_cast<std::uint32_t>(by);
            }
            if (l.has("killer")) {
                // A field of the revive command: no separators in it.
                d.killer = l.text_("killer");
                if (d.killer->find_first_of("+`") != std::string::npos) l.fail("a killer's name holds no + or `");
            }
            const auto count = [&](const char* k) -> std::optional<int> {
                if (!l.has(k)) return std::nullopt;
                const auto v = l.num(k, 0);
                if (v < 0 || v > 1000000) l.fail(std::string(k) + " is 0 to 1000000");
                return static_cast<int>(v);
            };
            d.seconds = count("seconds");
            d.price = count("price");
            if (l.has("layout")) d.layout = i32("layout", 0);
            out.death = std::move(d);
            continue;
        } else if (l.verb == "fault") {
            static const std::map<std::string, TravelFault> names = {
                {"noanswer", TravelFault::NoAnswer},           {"offcell", TravelFault::OffCell},
                {"missingfields", TravelFault::MissingFields}, {"nanids", TravelFault::NanIds},
                {"outside", TravelFault::Outside}};
            if (!names.contains(l.arg)) l.fail("unknown fault");
            a.faults.push_back(names.at(l.arg));
        } else {
            world += raw + "\n";
            continue;
        }
        // Reached by the autoplay, vitals, drain, potion, hunt and fault lines; the other branches
        // leave with continue. One such line is enough to mark the service active, even without an
        // autoplay line.
        a.active = true;
    }
    out.world = parseWorldScenario(world);
    return out;
}

// The hook form wins over a point and ignores the faults that alter the answer. For a point the
// first matching fault decides, in the order missing fields, non-numeric id, outside cell.
// NoAnswer is not looked at here; the call handler tests it before sending.
std::optional<std::string> huntCommand(const AutoPlayScript& s) {
    if (s.huntHook)
        return "findnpc`" + std::to_string(s.huntHook->npc) + "`havehook:" + std::to_string(s.huntHook->map);
    if (!s.hunt) return std::nullopt;
    const std::string map = std::to_string(s.hunt->map);
    if (s.has(TravelFault::MissingFields)) return "findpoint`" + map;
    if (s.has(TravelFault::NanIds)) return "findpoint`abc`" + std::to_string(s.hunt->x) + "`" + std::to_string(s.hunt->y);
    if (s.has(TravelFault::Outside)) return "findpoint`" + map + "`9999`9999";
    return "findpoint`" + map + "`" + std::to_string(s.hunt->x) + "`" + std::to_string(s.hunt->y);
}

// Shared by the handlers, the drain thread and the service's own methods. The mutex covers
// stopping, vitals, at and records; script, changeMap and server are set in the constructor before
// a handler or thread can see them, and are read without it.
struct AutoPlayService::State {
    mutable std::mutex mutex;
    std::condition_variable stop;
    bool stopping = false;
    AutoPlayScript script;
    VitalChange vitals;
    AutoPlayScript::Point at;
    std::vector<std::string> records;
    std::function<void(const StageEntry&)> changeMap;
    GameServer* server = nullptr;

    // Takes the mutex, which is not recursive, so it must not be called with the lock held;
    // lower() and useItem() therefore append to records directly inside their own locked blocks.
    void record(std::string line) {
        std::lock_guard lock(mutex);
        records.push_back(std::move(line));
    }
    void sendAll(const Bytes& message) {
        for (GameConnection& c : server->connections())
            if (c.isOpen()) c.sendMessage(message);
    }
    void sendVitals(const VitalChange& v) { sendAll(makeVitals(v)); }
    // Values stop at 0, while the change fields carry the full amount: with hp=5, lowering by 8
    // gives hp 0 and changeHp -8. The new values are copied under the lock and sent after it, so
    // sending does not hold up other threads that need the state.
    void lower(int dh, int dm) {
        VitalChange v;
        {
            std::lock_guard lock(mutex);
            vitals.hp = std::max(0, vitals.hp - dh);
            vitals.mp = std::max(0, vitals.mp - dm);
            vitals.changeHp = -dh;
            vitals.changeMp = -dm;
            v = vitals;
            records.push_back("drain " + joinValues(v));
        }
        if (script.drainBy == 0) return sendVitals(v);
        // HP by a hit (the client's own-character hit path); MP still by the values message.
        sendAll(makeHit(script.player, script.drainBy, dh, v.hp, v.maxHp));
        if (dm != 0) sendVitals(v);
    }
    void travel(GameConnection& conn, const ScriptCall& call);
    void useItem(ByteView message);
};

// The checks come first; a refused call changes nothing and gets no reply, just a record. A good
// one updates the stored position, moves the player on the client and then hands the carried
// command back.
void AutoPlayService::State::travel(GameConnection& conn, const ScriptCall& call) {
    if (!call.tagOk.value_or(false)) return record("travel refused tag");
    const auto req = parseTravelCall(call.args);
    if (!req) return record("travel refused fields");
    int map = 0, x = 0, y = 0;
    if (!isNumber(req->map, map) || !isNumber(req->x, x) || !isNumber(req->y, y))
        return record("travel refused cell");
    if (script.has(TravelFault::NoAnswer)) return record("travel refused noanswer");
    if (script.has(TravelFault::OffCell)) x += kOffCellDistance;
    bool sameMap = false;
    {
        std::lock_guard lock(mutex);
        // Compared before at is overwritten, since the old map decides between a move and a new
        // stage.
        sameMap = at.map == map;
        at = {map, x, y};
    }
    // The messages carry 16-bit cells, so 70000 is sent as 65535 and -5 as 0; the stored position
    // and the record keep the unclamped number.
    const auto cellX = static_cast<std::uint16_t>(std::clamp(x, 0, 0xFFFF));
    const auto cellY = static_cast<std::uint16_t>(std::clamp(y, 0, 0xFFFF));
    if (sameMap) {
        conn.sendMessage(makeSpaceMove(script.player, cellX, cellY, 4));
    } else if (changeMap) {
        StageEntry stage;
        stage.mapId = map;
        stage.x = cellX;
        stage.y = cellY;
        stage.tmpId = static_cast<std::int32_t>(script.player);
        changeMap(stage);
    }
    record("travel map=" + std::to_string(map) + " x=" + std::to_string(x) + " y=" + std::to_string(y) +
           " command=" + req->command);
    conn.sendMessage(makeScriptCommand("xfxreturn`" + req->command));
}

void AutoPlayService::State::useItem(ByteView message) {
    const ByteView body = messageBody(message);
    if (body.size() < 8) return;
    const std::uint32_t id = readLE32(body, 0);
    const auto potion = std::find_if(script.potions.begin(), script.potions.end(),
                                     [&](const Potion& p) { return p.id == id; });
    if (potion == script.potions.end()) return record("use id=" + std::to_string(id));
    VitalChange v;
    {
        std::lock_guard lock(mutex);
        vitals.hp = std::min(vitals.maxHp, vitals.hp + potion->hp);
        vitals.mp = std::min(vitals.maxMp, vitals.mp + potion->mp);
        vitals.changeHp = potion->hp;
        vitals.changeMp = potion->mp;
        v = vitals;
        records.push_back("potion id=" + std::to_string(id) + " " + joinValues(v));
    }
    sendVitals(v);
}

AutoPlayService::AutoPlayService(GameServer& server, ScriptService& scripts, AutoPlayScript script,
                                 std::function<void(const StageEntry&)> changeMap)
    : state_(std::make_shared<State>()), server_(server), scripts_(scripts) {
    state_->script = std::move(script);
    state_->vitals = state_->script.vitals;
    state_->vitals.id = state_->script.player;
    state_->at = {state_->script.map, 0, 0};
    state_->changeMap = std::move(changeMap);
    state_->server = &server;
    // The handlers hold a weak pointer, so they do not keep the state alive and do nothing once it
    // is gone.
    std::weak_ptr<State> weak = state_;
    server.onMessage(kItemUseId, [weak](GameConnection&, const ReceivedMessage& m) {
        if (auto s = weak.lock()) s->useItem(m.message);
    });
    scripts.onCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        if (call.function == "SetGuaJiStatus") {
            s->record("guaji " + call.args);
        } else if (call.function == "youliquest_caijikaishi") {
            s->record("gather " + call.args);
        } else if (call.function == "GuaJi_ZhaoGuai") {
            s->record("zhaoguai");
            const auto answer = huntCommand(s->script);
            if (answer && !s->script.has(TravelFault::NoAnswer)) conn.sendMessage(makeScriptCommand(*answer));
        } else if (call.function == "xfxmove") {
            s->travel(conn, call);
        }
    });
    if (state_->script.drainEveryMs > 0) {
        drainer_ = std::thread([s = state_.get(), period = std::chrono::milliseconds(state_->script.drainEveryMs)] {
            for (;;) {
                {
                    std::unique_lock lock(s->mutex);
                    // Waits one period or until the destructor sets stopping, whichever comes
                    // first. The lock ends with this block, as lower() takes it again.
                    if (s->stop.wait_for(lock, period, [&] { return s->stopping; })) return;
                }
                s->lower(s->script.drainHp, s->script.drainMp);
            }
        });
    }
}

// The thread is stopped first and joined without the lock, which it needs to wake from its wait.
// It works on a plain State pointer, so it has to end before state_ is released.
AutoPlayService::~AutoPlayService() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->stop.notify_all();
    if (drainer_.joinable()) drainer_.join();
    server_.onMessage(kItemUseId, nullptr);
    scripts_.onCall(nullptr);
}

void AutoPlayService::drain(std::optional<int> hp, std::optional<int> mp) {
    state_->lower(hp.value_or(state_->script.drainHp), mp.value_or(state_->script.drainMp));
}

VitalChange AutoPlayService::vitals() const {
    std::lock_guard lock(state_->mutex);
    return state_->vitals;
}

AutoPlayScript::Point AutoPlayService::position() const {
    std::lock_guard lock(state_->mutex);
    return state_->at;
}

std::vector<std::string> AutoPlayService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

}  // namespace devserver
