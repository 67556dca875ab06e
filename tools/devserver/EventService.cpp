/*
 * Parses the scenario text of event windows and answers the client's script calls on them from one
 * locked state. parseEventWindow turns a text into an EventWindow, readEventFolder does so for a
 * folder, and the constructor keys the windows by name and registers a callback on the
 * ScriptService. A call is matched against the windows under the mutex, may change the rows it
 * names, and leaves its replies in a list that is sent once the mutex is free. The other methods
 * let a test read or alter the same state under the same mutex, with the time taken from
 * State::elapsed.
 */
#include "devserver/EventService.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "devserver/GameConnection.h"
#include "devserver/ScenarioLine.h"
#include "devserver/ScriptService.h"

namespace devserver {

// Everything the service and its callback share. The member functions take no lock, so callers
// hold mutex while they run.
struct EventService::State {
    mutable std::mutex mutex;
    std::map<std::string, EventWindow> windows;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::optional<long long> held;  // the seconds since the start, when a test holds them still
    std::vector<std::string> entered;
    std::function<void(std::int32_t, std::uint32_t)> changeMap;
    std::function<void(const std::string&, const std::string&)> recast;

    // A held time wins over the clock; otherwise these are whole seconds, rounded down.
    long long elapsed() const {
        if (held) return *held;
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    }
    // Both limits are exclusive: with left 60 an activity runs at second 59 and is gone at 60, or
    // earlier at its stop second.
    bool runs(const EventActivity& a) const {
        const long long t = elapsed();
        return !a.stopped && a.left > t && (!a.stop || *a.stop > t);
    }
    std::string list(const EventWindow& w) const {
        std::string out = "0";
        for (const auto& a : w.activities)
            if (runs(a)) out += "+" + a.id;
        return out;
    }
    // An unknown, ended or stopped activity gives "98+-1". With left 100 at second 40 the reply is
    // "98+60"; an earlier stop second does not shorten the number.
    std::string time(const EventWindow& w, const std::string& id) const {
        for (const auto& a : w.activities)
            if (a.id == id && runs(a)) return "98+" + std::to_string(a.left - elapsed());
        return "98+-1";
    }
    // The flags' elements, "+" before each.
    std::string flags(const EventWindow& w) const {
        std::string out;
        for (const auto& a : w.activities)
            if (runs(a)) out += "+" + a.id + "=" + a.dot;
        return out;
    }
    // The page a call asks for: its function and answer number, and its activity id when the call
    // names one (the third item); null for none.
    static EventPage* pageOf(EventWindow& w, const ScriptCall& call, std::vector<std::string>& items) {
        if (call.routeDialog != w.name) return nullptr;
        items = splitFields(call.args, ',');
        // Two pages may share function and answer number. The third item then picks one, and
        // without it the first such page is taken.
        const std::string id = items.size() > 2 ? items[2] : std::string();
        for (auto& p : w.pages)
            if (p.fn == call.function && p.answer == call.routeNumber && (id.empty() || id == p.id)) return &p;
        return nullptr;
    }
    // The page's answer: the states and, when asked, the rows.
    static std::string pageAnswer(const EventPage& p, bool rows) {
        // A rank list has one more "0" field before its rows than a gift list. A gift page with
        // answer 1 and one open tier of value 100 gives "1+0+0+100-7001=1=0" with the rows asked
        // for, and "1+0+0" without.
        std::string out = p.answer + (p.rank ? "+0+0" : "+0");
        for (const auto& r : p.rows)
            out += "+" + (p.rank ? r.value + "=" + std::to_string(r.state) + "=" + r.holder : std::to_string(r.state));
        if (rows)
            for (const auto& r : p.rows) out += "+" + r.value + (r.awards.empty() ? "" : "-" + r.awards);
        return out;
    }
    // ---- goods, recipes and gift bags ----
    static bool goodsKind(const EventPage& p) { return p.kind == "rush" || p.kind == "exchange" || p.kind == "giftbag"; }
    // An entry's item id and count, "<id>=<count>=<binding>".
    static std::pair<std::string, long long> entryOf(const std::string& entry) {
        // "7001=2=1" gives 7001 and 2. A missing or unreadable count stays 0, as from_chars leaves
        // n alone on failure.
        const auto f = splitFields(entry, '=');
        long long n = 0;
        if (f.size() > 1) std::from_chars(f[1].data(), f[1].data() + f[1].size(), n);
        return {f.empty() ? std::string() : f[0], n};
    }
    // Whether the page's materials cover the recipe's (all its entries but the last).
    static bool covered(const EventPage& p, const EventRow& r) {
        const auto entries = splitFields(r.awards, '-');
        // Needs are summed per item first, so an item listed twice is checked against the total.
        // "7001=2=0-7001=3=0-8001=1=0" needs five of 7001 and makes 8001.
        std::map<std::string, long long> need;
        for (size_t i = 0; i + 1 < entries.size(); ++i) {
            const auto [id, n] = entryOf(entries[i]);
            need[id] += n;
        }
        for (const auto& [id, n] : need) {
            const auto held = p.materials.find(id);
            if (held == p.materials.end() || held->second < n) return false;
        }
        return true;
    }
    // The numbers mean different things per kind: 0 is a good still in stock for rush, but a
    // recipe short of materials for exchange, where 1 is ready.
    static int goodsState(const EventPage& p, const EventRow& r) {
        if (p.kind == "rush") return r.stock > 0 ? 0 : 1;
        if (p.kind == "exchange") return covered(p, r) ? 1 : 0;
        return r.state;
    }
    static std::string goodsAnswer(const EventPage& p, bool rows) {
        std::string out = p.answer;
        for (const auto& r : p.rows) out += "+" + std::to_string(goodsState(p, r));
        // A claim's answer ends here with the states alone. The list goes on with each row's
        // items, led by the price on a rush page.
        if (!rows) return out;
        for (const auto& r : p.rows) out += "+" + (p.kind == "rush" ? r.value + "-" : std::string()) + r.awards;
        // The two closing fields of a list (the description pair's places).
        if (p.kind != "giftbag") out += "+0+0";
        return out;
    }
    static void goodsClaim(EventPage& p, const std::string& n) {
        for (size_t i = 0; i < p.rows.size(); ++i) {
            auto& r = p.rows[i];
            // Rows are numbered from 1. A gift bag skips this test because it has one row, and its
            // claim number is tested below.
            if (std::to_string(i + 1) != n && p.kind != "giftbag") continue;
            if (p.kind == "rush" && r.stock > 0) {
                --r.stock;
            } else if (p.kind == "exchange" && covered(p, r)) {
                // covered has just checked the summed needs, so each material is present and the
                // subtraction does not run short. The last entry is the product and costs nothing.
                const auto entries = splitFields(r.awards, '-');
                for (size_t e = 0; e + 1 < entries.size(); ++e) {
                    const auto [id, count] = entryOf(entries[e]);
                    p.materials[id] -= count;
                }
            } else if (p.kind == "giftbag" && n == "1" && r.state == 0) {
                r.state = 2;
            }
        }
    }
    // A wheel's answer to a call on its function and one of its two numbers; empty for none.
    static std::string wheelAnswer(EventWindow& w, const ScriptCall& call) {
        if (call.routeDialog != w.name) return {};
        for (auto& h : w.wheels) {
            // Wheels may share a function, so a wheel whose numbers do not fit the call leaves the
            // loop to try the next.
            if (h.fn != call.function) continue;
            if (call.routeNumber == h.open) {
                std::string out = h.open + "+0+" + std::to_string(h.count) + "+" + std::to_string(h.used) + "+" +
                                  std::to_string(h.score) + "+" + h.flag;
                // Each win is a field of its own, while the sectors after them go out as one field
                // joined by "-".
                for (const auto& win : h.wins) out += "+" + win;
                std::string awards;
                for (size_t i = 0; i < h.sectors.size(); ++i) awards += (i ? "-" : "") + h.sectors[i];
                out += "+" + awards;
                // Title and text come as a pair, so one filled in brings the other along as an
                // empty field.
                if (!h.title.empty() || !h.text.empty()) out += "+" + h.title + "+" + h.text;
                return out;
            }
            if (call.routeNumber == h.bet) {
                // With no bets left or no draw lines, the empty string makes the callback send no
                // reply.
                if (h.count <= 0 || h.draws.empty()) return {};
                // The scripted sectors are used in order and start over: draws 3 and 5 give 3, 5,
                // 3. That keeps a test's results known beforehand.
                const int sector = h.draws[h.next++ % h.draws.size()];
                h.drawn.push_back(sector);
                // Counted before the reply is built, so it carries the values after the bet. From
                // count 3, used 0 and score 0 come 2, 1 and 10.
                --h.count;
                ++h.used;
                h.score += 10;
                // A sector outside the list still counts as a bet, but its prize id and count go
                // out empty.
                const auto prize = splitFields(sector >= 0 && size_t(sector) < h.sectors.size() ? h.sectors[sector] : "", '=');
                return h.bet + "+" + std::to_string(h.count) + "+" + std::to_string(h.used) + "+" + std::to_string(h.score) +
                       "+" + std::to_string(sector) + "+" + (prize.empty() ? "" : prize[0]) + "+" +
                       (prize.size() > 1 ? prize[1] : "");
            }
        }
        return {};
    }
    // A claim of row n (a rank list: of the place numbered n): a claimable row becomes claimed.
    static void claim(EventPage& p, const std::string& n) {
        for (size_t i = 0; i < p.rows.size(); ++i) {
            auto& r = p.rows[i];
            // A gift row goes by its position from 1, a rank row by its place number, so rank 3 is
            // claimed by "3" wherever its line stands.
            const bool named = p.rank ? r.value == n : std::to_string(i + 1) == n;
            if (named && r.state == 0) r.state = 2;
        }
    }
};

// Reads the text line by line into one window. A parse helper that returns false passes the line
// on to the next branch, and a verb nobody takes ends in the failure at the bottom. Row lines need
// their page or wheel to come before them.
EventWindow parseEventWindow(std::string_view text) {
    EventWindow w;
    std::istringstream in{std::string(text)};
    for (std::string raw; std::getline(in, raw);) {
        // Files are read in binary mode, so a Windows line end leaves its "\r" here.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        // A shop's description, a page's description and a record are the rest of their line
        // (EventShop.h, EventLuckyBox.h).
        const ScenarioLine l = ScenarioLine::split("events", raw.substr(0, std::min(raw.find(" des="), raw.find(" line="))));
        if (l.verb == "window") {
            if (l.arg.empty()) l.fail("missing window name");
            w.name = l.arg;
            w.list = l.text_("list");
            w.time = l.text_("time");
            w.dots = l.text_("dots");
            // 0 means the window sends no control reply to a dots call without arguments.
            w.hud = static_cast<int>(l.num("hud", 0));
        } else if (l.verb == "activity") {
            if (w.name.empty()) l.fail("activity before its window");
            if (l.arg.empty()) l.fail("missing activity id");
            EventActivity a;
            a.id = l.arg;
            a.left = l.num("left", 0, true);
            if (l.has("dot")) a.dot = l.text_("dot");
            if (l.has("stop")) a.stop = l.num("stop", 0);
            w.activities.push_back(std::move(a));
        } else if (l.verb == "page") {
            if (w.name.empty()) l.fail("page before its window");
            if (l.arg.empty()) l.fail("missing activity id");
            EventPage p;
            p.id = l.arg;
            p.fn = l.text_("fn");
            p.answer = std::to_string(l.num("answer", 0, true));
            const std::string kind = l.text_("kind");
            if (kind != "gift" && kind != "rank" && kind != "rush" && kind != "exchange" && kind != "giftbag")
                l.fail("kind is gift, rank, rush, exchange or giftbag");
            p.rank = kind == "rank";
            p.kind = kind;
            if (p.fn.empty()) l.fail("missing fn");
            w.pages.push_back(std::move(p));
        } else if (parseShopLine(w, l, raw)) {
        } else if (parseFestivalGiftLine(w, l, raw)) {
        } else if (parseLuckyBoxLine(w, l, raw)) {
        } else if (parseRevelryLine(w, l, raw)) {
        } else if (parseHundredSerLine(w, l, raw)) {
        } else if (parseCelebrationLine(w, l, raw)) {
        } else if (parseMergeSerLine(w, l, raw)) {
        } else if (parseMerchantLine(w, l, raw)) {
        } else if (l.verb == "wheel") {
            if (w.name.empty()) l.fail("wheel before its window");
            if (l.arg.empty()) l.fail("missing activity id");
            EventWheel h;
            h.id = l.arg;
            h.fn = l.text_("fn");
            if (h.fn.empty()) l.fail("missing fn");
            h.open = std::to_string(l.num("open", 0, true));
            h.bet = std::to_string(l.num("bet", 0, true));
            h.count = l.num("count", 0);
            h.used = l.num("used", 0);
            h.score = l.num("score", 0);
            if (l.has("flag")) h.flag = l.text_("flag");
            h.title = l.text_("title");
            h.text = l.text_("text");
            w.wheels.push_back(std::move(h));
        } else if (l.verb == "entry") {
            if (w.name.empty()) l.fail("entry before its window");
            if (l.arg.empty()) l.fail("missing activity id");
            EventEntry e;
            e.id = l.arg;
            e.fn = l.text_("fn");
            if (e.fn.empty()) l.fail("missing fn");
            e.map = static_cast<std::int32_t>(l.num("map", 0));
            e.file = static_cast<std::uint32_t>(l.num("file", 0));
            // The callback looks at map alone to decide on a map change, so a map without its file
            // must not pass.
            if ((e.map == 0) != (e.file == 0)) l.fail("map and file go together");
            w.entries.push_back(std::move(e));
        } else if (l.verb == "sector" || l.verb == "win" || l.verb == "draw") {
            // A win line is the rest of the line: a name may hold spaces.
            std::string head = raw, line;
            // The line is split again from raw with only the win text cut off; 6 is the length of
            // " line=".
            if (const size_t at = raw.find(" line="); at != std::string::npos) {
                head = raw.substr(0, at);
                line = raw.substr(at + 6);
            }
            const ScenarioLine r = ScenarioLine::split("events", head);
            auto h = std::find_if(w.wheels.begin(), w.wheels.end(), [&](const EventWheel& x) { return x.id == r.arg; });
            if (h == w.wheels.end()) r.fail("line before its wheel");
            // The order of the sector lines is their numbering from 0, which the draw lines refer
            // to.
            if (r.verb == "sector") h->sectors.push_back(r.text_("awards"));
            else if (r.verb == "win") h->wins.push_back(line);
            else h->draws.push_back(static_cast<int>(r.num("sector", 0, true)));
        } else if (l.verb == "tier" || l.verb == "place") {
            // A holder's name may hold spaces: it is the rest of the line.
            std::string head = raw;
            std::string holder;
            if (const size_t at = raw.find(" holder="); at != std::string::npos) {
                head = raw.substr(0, at);
                holder = raw.substr(at + 8);
            }
            const ScenarioLine r = ScenarioLine::split("events", head);
            auto page = std::find_if(w.pages.begin(), w.pages.end(), [&](const EventPage& p) { return p.id == r.arg; });
            if (page == w.pages.end()) r.fail("row before its page");
            // page->rank picks the reply's layout and the way a claim finds its row, so row and
            // page must agree.
            if (page->rank != (r.verb == "place")) r.fail("a tier is a gift list's row, a place a rank list's");
            EventRow row;
            // A place's number becomes its value, the text a claim is matched against.
            row.value = r.verb == "place" ? std::to_string(r.num("rank", 0, true)) : r.text_("value");
            row.awards = r.text_("awards");
            row.state = static_cast<int>(r.num("state", 0));
            // The reply sends the word null for a place without a holder.
            row.holder = holder.empty() ? "null" : holder;
            page->rows.push_back(std::move(row));
        } else if (l.verb == "good" || l.verb == "recipe" || l.verb == "material" || l.verb == "bag") {
            auto page = std::find_if(w.pages.begin(), w.pages.end(), [&](const EventPage& p) { return p.id == l.arg; });
            if (page == w.pages.end()) l.fail("row before its page");
            const std::string want = l.verb == "good" ? "rush" : l.verb == "bag" ? "giftbag" : "exchange";
            if (page->kind != want) l.fail("a " + l.verb + " belongs to a " + want + " page");
            if (l.verb == "material") {
                const std::string item = l.text_("item");
                if (item.empty()) l.fail("missing item");
                // Two lines for one item add up. A material is stock for the recipes and no row,
                // hence the continue.
                page->materials[item] += l.num("count", 0, true);
                continue;
            }
            // goodsClaim applies a claim to a bag without looking at the row's position, which
            // works only for a single row.
            if (l.verb == "bag" && !page->rows.empty()) l.fail("a gift bag holds one gift");
            EventRow row;
            row.value = l.text_("price");
            row.awards = l.text_(l.verb == "good" ? "item" : "items");
            if (row.awards.empty()) l.fail("missing " + std::string(l.verb == "good" ? "item" : "items"));
            row.stock = l.num("stock", 0);
            row.state = static_cast<int>(l.num("state", 0));
            page->rows.push_back(std::move(row));
        } else {
            l.fail("unknown line");
        }
    }
    if (w.name.empty()) throw std::invalid_argument("events: no window line");
    return w;
}

std::vector<EventWindow> readEventFolder(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
    // Directory order is not specified, so sorting fixes it. The order matters when two files name
    // the same window: the constructor keeps the later one.
    std::sort(files.begin(), files.end());
    std::vector<EventWindow> out;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A text without a window line throws through here, so no windows are returned at all.
        out.push_back(parseEventWindow(text.str()));
    }
    return out;
}

EventService::EventService(ScriptService& scripts, std::vector<EventWindow> windows)
    : state_(std::make_shared<State>()) {
    for (auto& w : windows) state_->windows[w.name] = std::move(w);
    // The callback may outlast the service, so it holds the state weakly; the lock taken in it
    // keeps the state alive for one call.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        const auto s = weak.lock();
        if (!s) return;
        // Filled under the mutex and sent after it, in the order the blocks below add them.
        std::vector<std::string> commands;
        std::function<void()> enter;
        // A recast's replacement of the item goes out before the answer.
        std::function<void()> replaceFirst;
        {
            std::lock_guard lock(s->mutex);
            // The first entry whose function fits, with windows in name order; the dialog the call
            // came from is not looked at.
            const EventEntry* entry = nullptr;
            for (const auto& [name, w] : s->windows)
                for (const auto& e : w.entries)
                    if (!entry && !call.function.empty() && call.function == e.fn) entry = &e;
            if (entry) {
                // Recorded even when no map change follows.
                s->entered.push_back(call.text);
                // The function and numbers are copied, so the change can run after the mutex is
                // released.
                if (s->changeMap && entry->map != 0)
                    enter = [f = s->changeMap, map = entry->map, file = entry->file] { f(map, file); };
            }
            for (const auto& [name, w] : s->windows) {
                // A window line without a list, time or dots function leaves that name empty,
                // which an empty call function would match.
                if (call.function.empty()) break;
                const bool routed = call.routeDialog == name;
                if (call.function == w.list && routed && call.routeNumber == "0") {
                    commands.push_back("opendialog`" + name + "`" + s->list(w));
                } else if (call.function == w.time && routed && call.routeNumber == "98") {
                    const auto items = splitFields(call.args, ',');
                    // A call without an id asks for the empty one, which no parsed activity has,
                    // and gets "98+-1".
                    commands.push_back("opendialog`" + name + "`" + s->time(w, items.size() > 1 ? items[1] : ""));
                } else if (call.function == w.dots && routed && call.routeNumber == "99") {
                    commands.push_back("opendialog`" + name + "`99" + s->flags(w));
                } else if (call.function == w.dots && call.args.empty() && w.hud != 0) {
                    commands.push_back("opendialog`control`" + std::to_string(w.hud) + s->flags(w));
                }
            }
            for (auto& [name, w] : s->windows)
                if (const std::string a = State::wheelAnswer(w, call); !a.empty()) commands.push_back("opendialog`" + name + "`" + a);
            // The first page that fits answers and the loop ends. The loops after this one go on
            // instead and send a reply for every page that fits.
            for (auto& [name, w] : s->windows) {
                std::vector<std::string> items;
                EventPage* page = State::pageOf(w, call, items);
                if (!page) continue;
                const std::string n = items.size() > 1 ? items[1] : "0";
                if (State::goodsKind(*page)) {
                    // The claim comes first so that the states sent are those after it. An n other
                    // than "0" also leaves out the rows.
                    if (n != "0") State::goodsClaim(*page, n);
                    commands.push_back("opendialog`" + name + "`" + State::goodsAnswer(*page, n == "0"));
                    break;
                }
                if (n != "0") State::claim(*page, n);
                commands.push_back("opendialog`" + name + "`" + State::pageAnswer(*page, n == "0"));
                break;
            }
            for (auto& [name, w] : s->windows)
                for (auto& shop : w.shops)
                    if (const auto a = shop.answer_(call, name, s->elapsed())) commands.push_back("opendialog`" + name + "`" + *a);
            for (auto& [name, w] : s->windows)
                for (auto& page : w.giftPages)
                    if (const auto a = page.answer_(call, name, s->elapsed())) commands.push_back("opendialog`" + name + "`" + *a);
            // Each of these pages decides itself whether the call is its own and returns an empty
            // optional if not.
            for (auto& [name, w] : s->windows) {
                for (auto& box : w.luckyBoxes)
                    if (const auto a = box.answer_(call, name)) commands.push_back("opendialog`" + name + "`" + *a);
                for (auto& p : w.purchases)
                    if (const auto a = p.answer_(call, name)) commands.push_back("opendialog`" + name + "`" + *a);
                for (auto& r : w.revelries)
                    if (const auto a = r.answer_(call, name)) commands.push_back("opendialog`" + name + "`" + *a);
                for (auto& g : w.sieges)
                    if (const auto a = g.answer_(call, name)) commands.push_back("opendialog`" + name + "`" + *a);
                for (auto& c : w.charges)
                    if (const auto a = c.answer_(call, name)) commands.push_back("opendialog`" + name + "`" + *a);
                for (auto& r : w.fightRanks)
                    if (const auto a = r.answer_(call, name)) commands.push_back("opendialog`" + name + "`" + *a);
                // A plain reference, because a C++17 lambda cannot capture the structured binding
                // w.
                const EventWindow& window = w;
                // Seconds left of an activity in this window, 0 for one that is unknown or no
                // longer runs.
                const auto left = [&s, &window](const std::string& id) {
                    for (const auto& a : window.activities)
                        if (a.id == id && s->runs(a)) return a.left - s->elapsed();
                    return static_cast<long long>(0);
                };
                for (auto& page : w.celebration)
                    if (const auto a = page.answer_(call, name, left)) commands.push_back("opendialog`" + name + "`" + *a);
                for (auto& page : w.mergeSer)
                    if (const auto a = page.answer_(call, name, s->elapsed())) commands.push_back("opendialog`" + name + "`" + *a);
                for (auto& m : w.merchants) {
                    std::string recast;
                    const auto a = m.answer_(call, name, recast);
                    if (!a) continue;
                    // The function, the item and the result are copied for use outside the mutex.
                    // Should two merchants recast on one call, the later one is kept.
                    if (!recast.empty() && s->recast) replaceFirst = [f = s->recast, recast, result = m.result] { f(recast, result); };
                    commands.push_back("opendialog`" + name + "`" + *a);
                }
            }
        }
        // The callbacks and the sends run without the mutex, so a callback may call this service's
        // methods without blocking on itself.
        if (replaceFirst) replaceFirst();
        for (const auto& c : commands) conn.sendMessage(makeScriptCommand(c));
        if (enter) enter();
    });
}

std::vector<std::string> EventService::entered() const {
    std::lock_guard lock(state_->mutex);
    return state_->entered;
}

// Until this is called, entries are recorded but change no map. The function runs on the thread
// that delivers the call, outside the mutex.
void EventService::enterMap(std::function<void(std::int32_t map, std::uint32_t file)> changeMap) {
    std::lock_guard lock(state_->mutex);
    state_->changeMap = std::move(changeMap);
}

// Without a function set, a recast is answered all the same and replaces nothing.
void EventService::recastWith(std::function<void(const std::string& id2, const std::string& result)> replace) {
    std::lock_guard lock(state_->mutex);
    state_->recast = std::move(replace);
}

// The lists are joined merchant by merchant, so recasts of two merchants do not come in order of
// time.
std::vector<std::string> EventService::merchantRecasts(const std::string& window) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return {};
    std::vector<std::string> out;
    for (const auto& m : w->second.merchants) out.insert(out.end(), m.recasts.begin(), m.recasts.end());
    return out;
}

// Drops the service's hold on the state. A call in progress keeps its own hold until it ends, and
// later calls find the weak pointer empty.
EventService::~EventService() = default;

// Nothing here clears the mark again. List, time and dots replies drop the activity from the next
// call on, while its gift and rank pages keep answering.
void EventService::stop(const std::string& window, const std::string& id) {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return;
    for (auto& a : w->second.activities)
        if (a.id == id) a.stopped = true;
}

// Freezes time for the activities and for the pages that are given elapsed(). With 30 held, a
// charge gift with recharge=30 is claimable at once; a further call moves the time, forward or
// back.
void EventService::holdSeconds(long long seconds) {
    std::lock_guard lock(state_->mutex);
    state_->held = seconds;
}

// An unknown window gives an empty string, while a known one with nothing running gives "0".
std::string EventService::listAnswer(const std::string& window) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    return w == state_->windows.end() ? std::string() : state_->list(w->second);
}

std::string EventService::timeAnswer(const std::string& window, const std::string& id) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    return w == state_->windows.end() ? std::string() : state_->time(w->second, id);
}

// Rows count from 1, and -1 stands for an unknown window, page or row. On a rush or exchange page
// this is the stored state; goodsState gives the one sent.
int EventService::rowState(const std::string& window, const std::string& id, size_t row) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    for (const auto& p : w->second.pages)
        if (p.id == id) return row >= 1 && row <= p.rows.size() ? p.rows[row - 1].state : -1;
    return -1;
}

// Worked out from stock or materials on each call, as in the reply, so a sold-out rush good reads
// 1 here.
int EventService::goodsState(const std::string& window, const std::string& id, size_t row) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    for (const auto& p : w->second.pages)
        if (p.id == id && State::goodsKind(p))
            return row >= 1 && row <= p.rows.size() ? State::goodsState(p, p.rows[row - 1]) : -1;
    return -1;
}

int EventService::goodState(const std::string& window, const std::string& id, const std::string& key) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    for (const auto& s : w->second.shops)
        if (s.id == id) return s.stateOf(key);
    return -1;
}

std::vector<int> EventService::wheelDraws(const std::string& window, const std::string& id) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return {};
    for (const auto& h : w->second.wheels)
        if (h.id == id) return h.drawn;
    return {};
}

int EventService::celebrationState(const std::string& window, const std::string& act, const std::string& key) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    for (const auto& p : w->second.celebration)
        if (p.id == act) return p.stateOf(key);
    return -1;
}

std::vector<std::string> EventService::celebrationClaims(const std::string& window, const std::string& act) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return {};
    for (const auto& p : w->second.celebration)
        if (p.id == act) return p.claims;
    return {};
}

int EventService::giftPageState(const std::string& window, const std::string& id, const std::string& index) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    for (const auto& p : w->second.giftPages)
        if (p.id == id) return p.stateOf(index, state_->elapsed());
    return -1;
}

// -1 is an unknown window or box, which keeps it apart from a count of 0.
long long EventService::luckyOpened(const std::string& window, const std::string& id) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    for (const auto& b : w->second.luckyBoxes)
        if (b.id == id) return b.opened;
    return -1;
}

long long EventService::purchaseCount(const std::string& window, const std::string& id) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    for (const auto& p : w->second.purchases)
        if (p.id == id) return p.count;
    return -1;
}

int EventService::purchaseTierState(const std::string& window, const std::string& id, const std::string& index) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    for (const auto& p : w->second.purchases)
        if (p.id == id) return p.stateOf(index);
    return -1;
}

namespace {

// First page with the id, or null. The pointer leads into the window's vector, so it is used only
// while the caller holds the mutex.
template <class P>
P* pageById(std::vector<P>& pages, const std::string& id) {
    for (auto& p : pages)
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace

long long EventService::revelryScore(const std::string& window, const std::string& id) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    const auto* r = pageById(w->second.revelries, id);
    return r ? r->score : -1;
}

int EventService::revelryTierState(const std::string& window, const std::string& id, size_t tier) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    const auto* r = pageById(w->second.revelries, id);
    return r ? r->stateOf(tier) : -1;
}

std::vector<std::string> EventService::revelryClaims(const std::string& window, const std::string& id) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return {};
    const auto* r = pageById(w->second.revelries, id);
    return r ? r->claims : std::vector<std::string>{};
}

// Tier states are worked out from the score when asked, so raising it is enough: 50 points on 450
// turn an unclaimed tier of need 500 from 1 to 0. Nothing is sent to the client here.
void EventService::addRevelryScore(const std::string& window, const std::string& id, long long points) {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return;
    if (auto* r = pageById(w->second.revelries, id)) r->score += points;
}

int EventService::siegeState(const std::string& window, const std::string& id) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    const auto* g = pageById(w->second.sieges, id);
    return g ? g->state : -1;
}

// Counts accepted claims only: a siege that starts at state 0 stays at 1 claim however often it is
// claimed again.
int EventService::siegeClaims(const std::string& window, const std::string& id) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    const auto* g = pageById(w->second.sieges, id);
    return g ? g->claims : -1;
}

int EventService::chargeTierState(const std::string& window, const std::string& id, size_t tier) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    const auto* c = pageById(w->second.charges, id);
    return c ? c->stateOf(tier) : -1;
}

std::vector<std::string> EventService::chargeClaims(const std::string& window, const std::string& id) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return {};
    const auto* c = pageById(w->second.charges, id);
    return c ? c->claims : std::vector<std::string>{};
}

// Changes the amount only and sends nothing; the client has to ask again to see it.
void EventService::addChargeAmount(const std::string& window, const std::string& id, long long n) {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return;
    if (auto* c = pageById(w->second.charges, id)) c->amount += n;
}

int EventService::fightRankState(const std::string& window, const std::string& id) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    const auto* r = pageById(w->second.fightRanks, id);
    return r ? r->state : -1;
}

int EventService::fightRankClaims(const std::string& window, const std::string& id) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    const auto* r = pageById(w->second.fightRanks, id);
    return r ? r->claims : -1;
}

// Marks every gift page and merge page with the id. A merge charge gift goes from 2 to 0 at once,
// whatever its recharge second, and one already claimed stays 1.
void EventService::recharge(const std::string& window, const std::string& id) {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return;
    for (auto& p : w->second.giftPages)
        if (p.id == id) p.recharged = true;
    for (auto& p : w->second.mergeSer)
        if (p.id == id) p.recharged = true;
}

// g picks a good from 1 on a purchase page; the charge gift and the siege ignore it.
int EventService::mergeSerState(const std::string& window, const std::string& act, int g) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return -1;
    for (const auto& p : w->second.mergeSer)
        if (p.id == act) return p.stateOf(g, state_->elapsed());
    return -1;
}

// Buys and claims that changed nothing are in the list as well.
std::vector<std::string> EventService::mergeSerCalls(const std::string& window, const std::string& act) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    if (w == state_->windows.end()) return {};
    for (const auto& p : w->second.mergeSer)
        if (p.id == act) return p.calls;
    return {};
}

// The same text as in the reply to a number 99 call. An unknown window gives an empty string, a
// known one at least "99".
std::string EventService::dotsAnswer(const std::string& window) const {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->windows.find(window);
    return w == state_->windows.end() ? std::string() : "99" + state_->flags(w->second);
}

}  // namespace devserver
