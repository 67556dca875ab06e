/*
 * Runs the growth systems behind script calls. parseGrowth turns the source text into a
 * GrowthSource, and the constructor moves it into a State shared with one listener on the script
 * service. That listener matches a call against body training, purchase, hero summon and furnace,
 * in that order. The helpers change the State and collect messages while the mutex is held, and
 * the listener sends them after releasing it. The accessors hand out copies under the same mutex,
 * so a test thread can read while the server thread answers.
 */
#include "devserver/GrowthService.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "devserver/GameConnection.h"
#include "devserver/ItemService.h"
#include "devserver/PlayerValues.h"
#include "devserver/SessionMessages.h"
#include "devserver/ScenarioLine.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr const char* kDialog = "godfurnaceDialog";
constexpr int kSystems = 4;

// The system s of the argument text "godfurnaceDialog`s,s" (s 1 to 4), else 0.
int systemOf(const ScriptCall& call) {
    const std::string head = std::string(kDialog) + "`";
    if (call.args.size() != head.size() + 3 || call.args.compare(0, head.size(), head) != 0) return 0;
    // The length check above keeps these indexes inside the text. "godfurnaceDialog`3,3" gives 3,
    // while "`3,4" and "`5,5" give 0.
    const char s = call.args[head.size()];
    if (call.args[head.size() + 1] != ',' || call.args[head.size() + 2] != s) return 0;
    return s >= '1' && s < '1' + kSystems ? s - '0' : 0;
}

}  // namespace

GrowthSource parseGrowth(std::string_view text) {
    GrowthSource out;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const ScenarioLine l = ScenarioLine::split("growth", line);
        auto num = [&](const char* key, int fallback, bool required = false) {
            // Checked as 64 bits before the cast, so 3000000000 fails the line instead of turning
            // into a negative int.
            const std::int64_t v = l.num(key, fallback, required);
            if (v < -2147483648LL || v > 2147483647LL) l.fail(std::string("out of range: ") + key);
            return static_cast<int>(v);
        };
        if (l.verb == "heroes") {
            out.heroes.text = l.text_("text");
            out.heroes.timeP = num("timeP", 0);
            out.heroes.out = num("out", 0);
            out.heroes.price = num("price", 0);
            out.heroes.coins = num("coins", 0);
            continue;
        }
        if (l.verb == "hero") {
            int id = 0;
            const auto [end, ec] = std::from_chars(l.arg.data(), l.arg.data() + l.arg.size(), id);
            // The whole argument has to be a number: from_chars stops at the first other
            // character, so "60011x" ends short of the text's end and is refused.
            if (l.arg.empty() || ec != std::errc() || end != l.arg.data() + l.arg.size() || id <= 0)
                l.fail("a hero is its id");
            // Appended in source order, which heroReply keeps. A hero listed twice stays twice,
            // and HeroSummon::state finds the first.
            out.heroes.states.emplace_back(id, num("state", 0, true));
            continue;
        }
        if (l.verb == "furnacewallet") {
            // Raised to 0 before the cast: -5 would otherwise become 4294967291 coins.
            out.shop.coins = static_cast<std::uint32_t>(std::max(0, num("coins", 0)));
            out.shop.bindCoins = static_cast<std::uint32_t>(std::max(0, num("bindcoins", 0)));
            continue;
        }
        if (l.verb == "furnaceprice") {
            int id = 0;
            const auto [end, ec] = std::from_chars(l.arg.data(), l.arg.data() + l.arg.size(), id);
            if (l.arg.empty() || ec != std::errc() || end != l.arg.data() + l.arg.size() || id < 53 || id > 57)
                l.fail("a furnace material is 53 to 57");
            out.shop.prices[id] = static_cast<std::uint32_t>(std::max(0, num("price", 0, true)));
            continue;
        }
        // Body training takes its own lines first; what is left has to be a furnace line, or the
        // word is refused.
        if (bodyLine(l, out.body)) continue;
        if (l.verb != "furnace") l.fail("unknown word \"" + l.verb + "\"");
        // One character only: "12" gives 0 and a letter gives a number above 4, so the range check
        // refuses both.
        const int system = l.arg.size() == 1 ? l.arg[0] - '0' : 0;
        if (system < 1 || system > kSystems) l.fail("a furnace system is 1 to 4");
        FurnaceSystem s;
        s.steps = num("steps", 0);
        s.current = num("current", 0, true);
        s.next = num("next", 0, true);
        s.need = num("need", 0, true);
        s.owned = num("owned", 0);
        s.need2 = num("need2", 0);
        s.owned2 = num("owned2", 0);
        s.count = num("count", 20);
        s.last = num("last", 20);
        // A later line for the same system replaces the earlier one whole.
        out.furnace[system] = s;
    }
    return out;
}

// Gives 0 for a hero that is not in the table too, so an unknown id does not pass the tests for
// state 1.
int HeroSummon::state(int hero) const {
    for (const auto& [id, st] : states)
        if (id == hero) return st;
    return 0;
}

// Held by the service through a shared_ptr and by the listener through a weak_ptr, which lets the
// service go first. The mutex guards all fields. `items` is borrowed, so the item service has to
// live as long as it is set here.
struct GrowthService::State {
    mutable std::mutex mutex;
    std::map<int, FurnaceSystem> furnace;
    HeroSummon heroes;
    BodyTraining body;
    FurnaceShop shop;
    std::vector<std::string> records;
    std::function<void(const std::string&)> observer;
    ItemService* items = nullptr;
};

// With text "A", timeP 45, nobody out and hero 60011 in state 1 this gives "1+A+45+0+60011-1".
std::string GrowthService::heroReply(const HeroSummon& h) {
    std::string r = "1+" + h.text + "+" + std::to_string(h.timeP) + "+" + std::to_string(h.out);
    for (const auto& [id, st] : h.states) r += "+" + std::to_string(id) + "-" + std::to_string(st);
    return r;
}

namespace {

// A furnace material's purchase: the messages to send and the record; false for a call that is
// none ("goumai_sys,5<n><digit>" with n 3 to 7 and digit 1 or 2, bare of arguments).
bool furnaceBuy(GrowthService::State& s, const ScriptCall& call, std::vector<Bytes>& out, std::string& record);

constexpr const char* kHeroDialog = "herosummondialog";
constexpr int kFifthHero = 60015;

// The answer to one hero summon call: the messages to send first, then the reply ("" for none).
std::string heroCall(HeroSummon& h, const std::string& args, std::vector<Bytes>& first) {
    const std::string head = std::string(kHeroDialog) + "`";
    if (args.compare(0, head.size(), head) != 0) return {};
    const std::string rest = args.substr(head.size());
    if (rest == "1,1") return GrowthService::heroReply(h);
    if (rest.rfind("2,2,", 0) == 0) {
        int id = 0;
        const std::string n = rest.substr(4);
        const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), id);
        // A missing, malformed or unknown id gets the same "3" as a hero in another state, and
        // nothing changes.
        if (n.empty() || ec != std::errc() || end != n.data() + n.size() || h.state(id) != 1) return "3";
        // The hero already out is called back before the new one appears: with 60011 out,
        // "2,2,60012" queues life 0 for 60011, then life 1 for 60012.
        if (h.out != 0) first.push_back(makePetLife(0, static_cast<std::uint32_t>(h.out)));
        h.out = id;
        first.push_back(makePetLife(1, static_cast<std::uint32_t>(id)));
        return "2";
    }
    if (rest == "4,4") {
        if (h.out == 0) return "4+0";
        first.push_back(makePetLife(0, static_cast<std::uint32_t>(h.out)));
        h.out = 0;
        return "4+1";
    }
    if (rest == "5,3," + std::to_string(kFifthHero)) {
        if (h.coins < h.price || h.state(kFifthHero) == 1) return "3";
        h.coins -= h.price;
        // Carries the new balance and the change: 5000 coins at a price of 1000 send 4000 and
        // -1000.
        first.push_back(makeCoins(static_cast<std::uint32_t>(h.coins), -h.price));
        bool found = false;
        for (auto& [id, st] : h.states)
            if (id == kFifthHero) {
                st = 1;
                found = true;
            }
        // A fifth hero without a source line is added at the end, so that later data replies list
        // it.
        if (!found) h.states.emplace_back(kFifthHero, 1);
        return "5";
    }
    // Any other argument gives an empty reply, for which the listener sends no command.
    return {};
}

}  // namespace

// System 1 with 3 steps, pieces 5001 and 5002, costs 100 of 250 and 20 of 5, and count 12 gives
// "1+3+5001+5002+100+250+20+5+12"; system 3 with the same values leaves out "20+5". The track
// length `last` is not sent.
std::string GrowthService::furnaceReply(int system, const FurnaceSystem& s) {
    const auto n = [](int v) { return std::to_string(v); };
    std::string r = n(system) + "+" + n(s.steps) + "+" + n(s.current) + "+" + n(s.next) + "+" + n(s.need) + "+" + n(s.owned);
    if (system <= 2) r += "+" + n(s.need2) + "+" + n(s.owned2);
    return r + "+" + n(s.count);
}

// After the rows, an entry is key=place=icon=command, with the places running 1 to 10 in list
// order. The inner commands write "*" where the outer one has "`", so they do not split it.
std::string GrowthService::iconConfigurationCommand() {
    return std::string("opendialog`control`192+") + kIconRows + "+10+5"
           "+11=1=main_icon11=opendialog*shenyidialog_t+29=2=main_icon29=opendialog*godfurnaceDialog"
           "+40=3=main_icon40=opendialog*Moshi+16=4=main_icon16=opendialog*YunRewardHallDialog"
           "+31=5=main_icon31=opendialog*YunWonderfulDailog+30=6=main_icon30=opendialog*YunFestivalDialog"
           "+34=7=main_icon34=opendialog*YunHundredSerDialog+17=8=main_icon17=opendialog*ui_yunopenser"
           "+6=9=main_icon6=opendialog*ui_activeDialog+20=10=main_icon20=opendialog*malldialog";
}

// The ten icon keys of the configuration above all occur in this list too; 12, 37, 4, 35, 36 and
// 10 are here without an icon there.
std::string GrowthService::functionListCommand() {
    return "opendialog`control`19+11+12+29+40+16+31+30+34+17+6+20+37+4+35+36+10";
}

std::vector<Bytes> GrowthService::functionListMessages() {
    return {makeScriptCommand(iconConfigurationCommand()), makeScriptCommand(functionListCommand())};
}

namespace {

// "goumai_sys,561" is item 56 paid in coins, "goumai_sys,542" item 54 paid in bound coins. True
// means the call was a purchase, refused or not, so the listener records it and stops; false lets
// it try the other systems. Runs with the State's mutex held.
bool furnaceBuy(GrowthService::State& s, const ScriptCall& call, std::vector<Bytes>& out, std::string& record) {
    const std::string head = "goumai_sys,5";
    const std::string& f = call.function;
    if (f.size() != head.size() + 2 || f.compare(0, head.size(), head) != 0 || !call.args.empty()) return false;
    const char n = f[head.size()];
    const char digit = f[head.size() + 1];
    if (n < '3' || n > '7' || (digit != '1' && digit != '2')) return false;
    const int item = 50 + (n - '0');
    const auto price = s.shop.prices.find(item);
    // A reference, so the subtraction below changes the shop's own wallet. The comparison before
    // it keeps the unsigned amount from wrapping below 0.
    std::uint32_t& purse = digit == '1' ? s.shop.coins : s.shop.bindCoins;
    if (price == s.shop.prices.end() || purse < price->second) {
        record = "buy " + f + " refused";
        return true;
    }
    purse -= price->second;
    // Prices read by parseGrowth are at most 2147483647, so they fit the signed change.
    const auto paid = static_cast<std::int32_t>(price->second);
    out.push_back(digit == '1' ? makeCoins(purse, -paid) : makeBindCoins(purse, -paid));
    // Called under the State's mutex, which is not recursive: the item service must not call back
    // into this service from here.
    if (s.items)
        if (auto given = s.items->give(item, 1)) out.push_back(std::move(*given));
    // Goes last, after the money message, so the window refreshes once the new amount has been
    // sent.
    out.push_back(makeScriptCommand(std::string("opendialog`") + kDialog + "`0"));
    record = "buy " + f + " paid=" + std::to_string(price->second) + (digit == '1' ? " coins=" : " bindcoins=") +
             std::to_string(purse);
    return true;
}

}  // namespace

GrowthService::GrowthService(ScriptService& scripts, GrowthSource source) : state_(std::make_shared<State>()) {
    state_->furnace = std::move(source.furnace);
    state_->shop = std::move(source.shop);
    state_->heroes = std::move(source.heroes);
    state_->body = std::move(source.body);
    // The listener holds no strong reference: once the service is gone, lock() gives null and a
    // call is ignored.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        const auto s = weak.lock();
        if (!s) return;
        std::string reply;
        if (call.function == "LianTiSystem") {
            std::vector<Bytes> first;
            std::vector<std::string> replies;
            {
                std::lock_guard lock(s->mutex);
                // bodyCall fills `first` with the messages that have to go out before its replies;
                // both are sent after the lock ends.
                replies = bodyCall(s->body, call.args, s->items, first);
            }
            for (const Bytes& m : first) conn.sendMessage(m);
            for (const std::string& r : replies) conn.sendMessage(makeScriptCommand("opendialog`PracticeBodyDialog`" + r));
            return;
        }
        {
            std::vector<Bytes> out;
            std::string record;
            std::function<void(const std::string&)> observer;
            bool bought = false;
            {
                std::lock_guard lock(s->mutex);
                bought = furnaceBuy(*s, call, out, record);
                if (bought) {
                    s->records.push_back(record);
                    // Copied under the lock and called after it, so an observer may call records()
                    // or shop() without locking the mutex twice.
                    observer = s->observer;
                }
            }
            if (bought) {
                for (const Bytes& m : out) conn.sendMessage(m);
                if (observer) observer(record);
                return;
            }
        }
        if (call.function == "yingxiong_qianduan") {
            std::vector<Bytes> first;
            {
                std::lock_guard lock(s->mutex);
                reply = heroCall(s->heroes, call.args, first);
            }
            for (const Bytes& m : first) conn.sendMessage(m);
            if (!reply.empty()) conn.sendMessage(makeScriptCommand(std::string("opendialog`") + kHeroDialog + "`" + reply));
            return;
        }
        {
            std::lock_guard lock(s->mutex);
            if (call.function == "shuxingxitong_huoqukeshengji" && call.args == std::string(kDialog) + "`5") {
                reply = "5";
                // The map is ordered by system, so the numbers come out rising: with 1 and 3 ready
                // the reply is "5+1+3", with none just "5".
                for (const auto& [n, f] : s->furnace)
                    if (f.canUpgrade()) reply += "+" + std::to_string(n);
            } else if (call.function == "shuxingxitong_minabandakai" || call.function == "shuxingxitong_shengji") {
                const int n = systemOf(call);
                if (n == 0) return;
                // A system missing from the source is created here with default values. Its next
                // piece is 0, so it cannot be upgraded; system 2 would answer
                // "2+0+0+0+0+0+0+0+20".
                FurnaceSystem& f = s->furnace[n];
                if (call.function == "shuxingxitong_shengji" && f.canUpgrade()) {
                    // canUpgrade has checked both costs, so paying them does not take the owned
                    // amounts below 0.
                    f.owned -= f.need;
                    f.owned2 -= f.need2;
                    ++f.steps;
                    f.current = f.next;
                    // Uses the step count raised above: with last=20, the upgrade from step 19 to
                    // 20 sets the next piece to 0, which makes canUpgrade false from then on.
                    f.next = f.steps >= f.last ? 0 : f.next + 1;
                }
                reply = furnaceReply(n, f);
            } else {
                return;
            }
        }
        conn.sendMessage(makeScriptCommand(std::string("opendialog`") + kDialog + "`" + reply));
    });
}

// Releases the service's hold on the State. The listener stays with the script service but does
// nothing afterwards.
GrowthService::~GrowthService() = default;

BodyTraining GrowthService::body() const {
    std::lock_guard lock(state_->mutex);
    return state_->body;
}

// Takes effect from the next call; null stops handing out and taking items through a service.
void GrowthService::useItems(ItemService* items) {
    std::lock_guard lock(state_->mutex);
    state_->items = items;
}

FurnaceShop GrowthService::shop() const {
    std::lock_guard lock(state_->mutex);
    return state_->shop;
}

std::vector<std::string> GrowthService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

// Replaces the observer before it; an empty function turns the reports off.
void GrowthService::onRecord(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

HeroSummon GrowthService::heroes() const {
    std::lock_guard lock(state_->mutex);
    return state_->heroes;
}

FurnaceSystem GrowthService::furnace(int system) const {
    std::lock_guard lock(state_->mutex);
    // Looks the system up without creating it, unlike the listener, so asking does not change the
    // State.
    const auto it = state_->furnace.find(system);
    return it == state_->furnace.end() ? FurnaceSystem{} : it->second;
}

}  // namespace devserver
