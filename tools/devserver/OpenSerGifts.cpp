/*
 * Parses the gift, boss and siege source lines and plays the server's side of their pages. A call
 * may move one entry from state 0 to 2, and is answered with the whole page as it then stands. The
 * parser fills an OpenSerGiftSource, which the constructor moves into a State and hands to
 * answerOpenSerState. The reply builders are static and change nothing, so a reply can be built
 * from any source. State's mutex guards the source and the taken list.
 */
#include "devserver/OpenSerGifts.h"

#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "devserver/OpenSerContests.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

// "<id>=<count>=<binding>" with numbers.
bool isItem(const std::string& s) {
    const auto f = splitFields(s, '=');
    return f.size() == 3 && openSerNumber(f[0]) && openSerNumber(f[1]) && openSerNumber(f[2]);
}

// Items joined by "-", from index `from` (a lead element before them when 1).
bool isItemList(const std::string& s, size_t from) {
    // The lead gets no check of its form, but a "+" in it would split the reply into extra fields.
    if (s.find('+') != std::string::npos) return false;
    const auto f = splitFields(s, '-');
    // With from 1, a lead alone is refused: at least one item must follow it.
    if (f.size() <= from) return false;
    for (size_t i = from; i < f.size(); ++i)
        if (!isItem(f[i])) return false;
    return true;
}

}  // namespace

bool parseOpenSerGiftLine(const std::string& line, OpenSerGiftSource& into) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    // Another verb neither throws nor changes anything, so the caller can offer the line to the
    // next parser.
    if (verb != "giftbag" && verb != "boss" && verb != "bosspage" && verb != "siege") return false;
    auto fail = [&](const std::string& why) { throw std::invalid_argument("openSer: " + why + " in \"" + line + "\""); };
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    if (verb == "boss") {
        // Boss lines add up and one line may hold several: "boss 1=0=5 2=1=6" adds two entries.
        for (const auto& w : rest) {
            const auto f = splitFields(w, '=');
            if (f.size() != 3 || !openSerNumber(f[0]) || !openSerNumber(f[1]) || !openSerNumber(f[2]))
                fail("a boss is <id>=<status>=<index>");
            into.bosses.push_back(w);
        }
        return true;
    }
    const bool lead = verb != "siege";
    if (rest.size() != 2 || !openSerNumber(rest[0]) || !isItemList(rest[1], lead ? 1 : 0))
        fail(lead ? "an entry is <state> <lead>-<item>-..." : "the siege is <state> <item>-<item>...");
    const OpenSerGiftSource::Entry e{rest[0], rest[1]};
    if (verb == "giftbag") {
        if (into.bags.size() == 4) fail("four bags at most");
        into.bags.push_back(e);
    } else if (verb == "bosspage") {
        if (into.pages.size() == 4) fail("four pages at most");
        into.pages.push_back(e);
    } else {
        // A later siege line replaces an earlier one, whereas bags and pages are appended.
        into.siege = e;
    }
    return true;
}

// All states come before all items: two bags in states 0 and 2 give "2+0+2+<items 1>+<items 2>". A
// shorter list isn't padded, so the places of the items depend on the number of bags.
std::string OpenSerGifts::giftReply(const OpenSerGiftSource& s) {
    std::string out = "2";
    for (const auto& b : s.bags) out += "+" + b.state;
    for (const auto& b : s.bags) out += "+" + b.items;
    return out;
}

std::string OpenSerGifts::bossReply(const OpenSerGiftSource& s) {
    std::string out = "3";
    for (const auto& p : s.pages) out += "+" + p.state;
    // The bosses share one field, hence "-" between them. With no boss the field is still sent,
    // empty, so the awards after it keep their places.
    std::string list;
    for (const auto& b : s.bosses) list += (list.empty() ? "" : "-") + b;
    out += "+" + list;
    for (const auto& p : s.pages) out += "+" + p.items;
    return out;
}

std::string OpenSerGifts::siegeReply(const OpenSerGiftSource& s) { return "4+" + s.siege.state + "+" + s.siege.items; }

struct OpenSerGifts::State {
    std::mutex mutex;
    OpenSerGiftSource source;
    std::vector<std::string> taken;

    // Entry k (from 1) of state 0 becomes 2, and is recorded.
    bool take(std::vector<OpenSerGiftSource::Entry>& entries, int k, const std::string& what) {
        // The range is checked before k - 1 is used as an index. An entry already at 2 fails the
        // state test, so it can't be taken twice.
        if (k < 1 || size_t(k) > entries.size() || entries[size_t(k - 1)].state != "0") return false;
        entries[size_t(k - 1)].state = "2";
        taken.push_back(what + " " + std::to_string(k));
        return true;
    }

    // Takes no lock itself, so the caller must hold the mutex. An empty result means that the call
    // isn't one of these pages'.
    std::optional<std::string> answer(const ScriptCall& call) {
        if (call.routeDialog != "yunOpenserDialog") return std::nullopt;
        const auto reply = openSerNumber(call.routeNumber);
        const auto items = splitFields(call.args, ',');
        // The value is the piece after the first comma: 3 in "yunOpenserDialog`2,3".
        const auto value = items.size() > 1 ? openSerNumber(items[1]) : std::nullopt;
        if (!reply || !value) return std::nullopt;
        OpenSerGiftSource& s = source;
        if (call.function == "libaogoumai_sys" && *reply == 2) {
            // 0 just asks for the page. A refused take changes nothing and is still answered with
            // the current page.
            if (*value != 0) take(s.bags, *value, "bag");
            return giftReply(s);
        }
        if (call.function == "bossjisha_sys" && *reply == 3) {
            if (*value != 0) take(s.pages, *value, "boss page");
            return bossReply(s);
        }
        if (call.function == "shachengzhengba_sys" && *reply == 4) {
            if (*value == 1 && s.siege.state == "0") {
                s.siege.state = "2";
                taken.push_back("siege");
            }
            return siegeReply(s);
        }
        return std::nullopt;
    }
};

OpenSerGifts::OpenSerGifts(ScriptService& scripts, OpenSerGiftSource source) : state_(std::make_shared<State>()) {
    // The source must be in place before the state is registered, as a call could be answered from
    // then on.
    state_->source = std::move(source);
    answerOpenSerState(scripts, state_);
}

OpenSerGiftSource OpenSerGifts::source() const {
    std::lock_guard lock(state_->mutex);
    return state_->source;
}

std::vector<std::string> OpenSerGifts::taken() const {
    std::lock_guard lock(state_->mutex);
    return state_->taken;
}

}  // namespace devserver
