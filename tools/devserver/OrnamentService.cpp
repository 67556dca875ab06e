/*
 * Answers the compose and identify calls for ornaments on the test game server. The constructor
 * hooks into the script service's calls; each matching call is checked, worked out on the shared
 * State under its mutex, and answered with a list of messages sent in order. Compose turns a
 * recipe's materials into a new bag item, while identify spends two materials to move an ornament
 * to its next property lists. Identify counts and takes materials through an ItemService when one
 * is set, and from the service's own bag otherwise. Every outcome, refusals included, is added to
 * the records.
 */
#include "devserver/OrnamentService.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "devserver/GameConnection.h"
#include "devserver/ItemService.h"
#include "devserver/TableSource.h"

namespace devserver {

namespace {

std::optional<std::int32_t> number(const std::string& s) {
    // The limit of nine digits keeps the sum below from overflowing: 999999999 fits std::int32_t.
    // Signs and blanks give nullopt.
    if (s.empty() || s.size() > 9) return std::nullopt;
    std::int32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The comma-separated fields of a call's arguments after its reply route, when the arguments
// start with the route and hold that many fields.
std::optional<std::vector<std::string>> routedFields(const std::string& args, const std::string& route, size_t count) {
    // A search that may match only at position 0, so this is a prefix test.
    if (args.rfind(route, 0) != 0) return std::nullopt;
    auto fields = splitFields(std::string_view(args).substr(route.size()), ',');
    // The count must match exactly: a missing or an extra field refuses the call.
    if (fields.size() != count) return std::nullopt;
    return fields;
}

// Lowest byte first, whatever the machine's own order: 0x5001 becomes 01 50 00 00.
void putLE32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<OrnamentRecipe> parseOrnamentRecipes(std::string_view csv) {
    const TableSource table(csv, "recipes");
    const size_t cId = table.column("id"), cJob = table.column("job"), cProduct = table.column("acquisition"),
                 cCost = table.column("cost");
    std::vector<OrnamentRecipe> out;
    for (size_t i = 0; i < table.rows(); ++i) {
        // A row without an id or a cost is no recipe and is skipped.
        if (table.cell(i, cId).empty() || table.cell(i, cCost).empty()) continue;
        OrnamentRecipe r;
        r.id = table.cell(i, cId);
        r.job = table.cell(i, cJob);
        // A product that isn't a plain number becomes 0, and the row is kept.
        r.product = number(table.cell(i, cProduct)).value_or(0);
        // "5001=3#5002=1" gives the pairs (5001, 3) and (5002, 1). A piece whose base or count
        // isn't a number is dropped, and the rest of the recipe stays.
        for (const auto& pair : splitFields(table.cell(i, cCost), '#')) {
            const auto parts = splitFields(pair, '=');
            const auto base = number(parts[0]);
            const auto count = parts.size() > 1 ? number(parts[1]) : std::nullopt;
            if (base && count) r.materials.emplace_back(*base, *count);
        }
        out.push_back(std::move(r));
    }
    return out;
}

// Both halves are in lower-case hex without leading zeros, so 79001 with high 0 is "13499_0". The
// longest text is 17 characters and the end mark, which fits the buffer.
std::string itemIdText(std::uint32_t low, std::uint32_t high) {
    char text[24];
    std::snprintf(text, sizeof text, "%x_%x", low, high);
    return text;
}

std::vector<GroundItem> demoOrnamentBag() {
    std::vector<GroundItem> bag;
    // The ids are hex and the bases decimal, so id 0x5001 and base 5001 are different numbers.
    for (const auto& [id, base, count] : {std::tuple{0x5001u, 5001, 3}, {0x5002u, 5002, 1}, {0x5003u, 5003, 1}}) {
        GroundItem item;
        item.idLow = id;
        item.baseId = base;
        item.count = count;
        bag.push_back(item);
    }
    return bag;
}

// Each ornament needs 1 of base 7904 and 2 of base 7905, and has a single pair of identified
// lists, which later identifications give again.
std::vector<OrnamentProperties> demoOrnaments() {
    auto ornament = [](std::uint32_t id, std::string list1, std::string list2,
                       std::vector<std::pair<std::string, std::string>> identified) {
        OrnamentProperties o;
        o.id = id;
        o.material1 = {7904, 1};
        o.material2 = {7905, 2};
        o.list1 = std::move(list1);
        o.list2 = std::move(list2);
        o.identified = std::move(identified);
        return o;
    };
    return {ornament(79001, "1=5000-3=120-4=80-22=250", "38=2", {{"1=5200-3=130-4=90-22=300", "38=3"}}),
            ornament(79031, "5=40-6=20", "36=7", {{"5=45-6=22", "36=8"}}),
            ornament(79002, "7=30-8=10-25=150", "15=3", {{"7=33-8=12-25=175", "15=4"}})};
}

Bytes makeBagItemGone(std::uint32_t low, std::uint32_t high) {
    Bytes body{kBagPosition};
    putLE32(body, low);
    putLE32(body, high);
    return makeMessage(kBagItemGoneId, body);
}

// The count is what the stack holds afterwards, not the amount taken: take() lowers the stack
// first.
Bytes makeBagCount(std::uint32_t low, std::uint32_t high, std::uint32_t count) {
    Bytes body{kBagPosition};
    putLE32(body, low);
    putLE32(body, high);
    putLE32(body, count);
    return makeMessage(kBagCountId, body);
}

// Shared by the service and, through a weak pointer, its call handler. The helpers up to
// identifyAnswer take no lock and rely on the caller holding the mutex; identify and compose take
// it themselves, so they mustn't be called with it held.
struct OrnamentService::State {
    mutable std::mutex mutex;
    OrnamentOptions options;
    std::vector<std::string> records;
    // Not owned: the ItemService must outlive its use here, or be unset with useItems(nullptr).
    ItemService* items = nullptr;

    // The callback runs with the mutex held, so it mustn't call back into methods of the service
    // that lock it, such as records() or bag(). It comes before the push because the line is then
    // moved away.
    void record(std::string line) {
        if (options.onRecord) options.onRecord(line);
        records.push_back(std::move(line));
    }
    // Id and job must both match, so jobs may share a recipe id. The pointer leads into
    // options.recipes and holds as long as that list isn't changed.
    const OrnamentRecipe* recipe(const std::string& id) const {
        for (const auto& r : options.recipes)
            if (r.id == id && r.job == options.job) return &r;
        return nullptr;
    }
    std::int64_t carried(std::int32_t base) const {
        std::int64_t n = 0;
        for (const auto& item : options.bag)
            if (item.baseId == base) n += item.count;
        return n;
    }
    // Takes count of the base off the bag, stack by stack in bag order; the messages that say so.
    void take(std::int32_t base, std::int32_t count, std::vector<Bytes>& out) {
        // Taking 2 from a stack of 3 leaves 1 and sends a count message; taking 3 empties it and
        // sends a gone message. The gone message is built before the erase, since the iterator is
        // invalid afterwards, and erase returns the next stack to go on with. If the bag holds too
        // little, all of it is taken without an error, so callers check the amount first.
        for (auto it = options.bag.begin(); it != options.bag.end() && count > 0;) {
            if (it->baseId != base) {
                ++it;
                continue;
            }
            const std::int32_t used = std::min(count, it->count);
            count -= used;
            it->count -= used;
            if (it->count == 0) {
                out.push_back(makeBagItemGone(it->idLow, it->idHigh));
                it = options.bag.erase(it);
            } else {
                out.push_back(makeBagCount(it->idLow, it->idHigh, static_cast<std::uint32_t>(it->count)));
                ++it;
            }
        }
    }

    std::int64_t have(std::int32_t base) const { return items ? items->count(base) : carried(base); }

    // The identify answer of a known ornament with the flag.
    std::string identifyAnswer(const OrnamentProperties& o, int flag) const {
        // Base, needed and held: with 5 of base 7905 in hand and 2 needed, the field is
        // "7905-2-5".
        auto material = [&](const std::pair<std::int32_t, std::int32_t>& m) {
            return std::to_string(m.first) + "-" + std::to_string(m.second) + "-" + std::to_string(have(m.first));
        };
        return "opendialog`Moshi`2+" + material(o.material1) + "+" + material(o.material2) + "+" + o.list1 + "+" +
               o.list2 + "+" + std::to_string(flag);
    }

    // Option 0 shows the ornament's current lists and material counts; option 1 also tries to
    // identify it. Too few materials isn't a refusal: the answer is the same page with flag 0, and
    // nothing is spent.
    std::vector<Bytes> identify(const ScriptCall& call) {
        std::lock_guard lock(mutex);
        auto refuse = [&](const std::string& why) {
            record("identify refused " + why);
            return std::vector<Bytes>{makeScriptCommand("opendialog`Moshi`2+0-0-0+0-0-0++")};
        };
        const auto read = routedFields(call.args, "Moshi`2,", 2);
        if (!read || ((*read)[1] != "0" && (*read)[1] != "1")) return refuse("arguments " + call.args);
        const auto& fields = *read;
        // The call names the ornament by its id text, with the high half taken as 0.
        const auto it = std::find_if(options.ornaments.begin(), options.ornaments.end(),
                                     [&](const OrnamentProperties& o) { return itemIdText(o.id, 0) == fields[0]; });
        if (it == options.ornaments.end()) return refuse("id " + fields[0]);
        OrnamentProperties& o = *it;
        std::vector<Bytes> out;
        int result = 0;
        // Both materials are checked before either is taken, so a shortage of the second doesn't
        // cost the first.
        if (fields[1] == "1" && have(o.material1.first) >= o.material1.second &&
            have(o.material2.first) >= o.material2.second) {
            result = 1;
            for (const auto& [base, count] : {o.material1, o.material2}) {
                if (items) {
                    // takeOne is called once per unit, so a count of 2 can add two messages.
                    for (std::int32_t n = 0; n < count; ++n)
                        if (auto change = items->takeOne(base)) out.push_back(std::move(*change));
                } else {
                    take(base, count, out);
                }
            }
            if (!o.identified.empty()) {
                // The index stops at the last entry: with two entries, the first identification
                // gives entry 0, the second entry 1, and later ones entry 1 again. The empty test
                // above is needed because size() - 1 would wrap around at size 0.
                const auto& next = o.identified[std::min(o.identifications, o.identified.size() - 1)];
                o.list1 = next.first;
                o.list2 = next.second;
            }
            ++o.identifications;
        }
        record("identify id=" + fields[0] + " option=" + fields[1] + " result=" + std::to_string(result));
        // Built after the materials are taken, so the held counts and lists in it are the new
        // ones.
        out.push_back(makeScriptCommand(identifyAnswer(o, result)));
        // After a success the matching held item is sent again behind the dialog answer. Items in
        // the store container are passed over, and the first match ends the search.
        if (result == 1 && items) {
            for (const HeldItem& held : items->items())
                if (held.held && held.id == o.id && held.where != kStoreContainer) {
                    out.push_back(makeItemUpdate(held));
                    break;
                }
        }
        return out;
    }

    // The messages that answer the call.
    std::vector<Bytes> compose(const ScriptCall& call) {
        std::lock_guard lock(mutex);
        auto refuse = [&](const std::string& why) {
            record("compose refused " + why);
            return std::vector<Bytes>{makeScriptCommand("opendialog`Moshi`1+0")};
        };
        const auto read = routedFields(call.args, "Moshi`1,", 3);
        if (!read) return refuse("arguments " + call.args);
        const auto& fields = *read;
        const OrnamentRecipe* r = recipe(fields[1]);
        if (!r) return refuse("recipe " + fields[1]);
        // A product field that isn't a number gives nullopt, which never equals the recipe's
        // product, so it is refused here as well.
        if (number(fields[0]) != r->product) return refuse("product " + fields[0]);
        // All materials are checked before any is taken, so a refusal leaves the bag as it was.
        for (const auto& [base, count] : r->materials)
            if (carried(base) < count) return refuse("material " + std::to_string(base));
        // Any outcome other than 1 counts as a failed attempt: it is recorded and answered with 0,
        // but no material is spent and no product made.
        const int result = options.outcome == 1 ? 1 : 0;
        std::vector<Bytes> out;
        if (result == 1) {
            for (const auto& [base, count] : r->materials) take(base, count, out);
            GroundItem product;
            // Raising nextId gives each composed item an id of its own within the run. The bag
            // messages go out as materials first, then the product, then the dialog answer.
            product.idLow = options.nextId++;
            product.baseId = r->product;
            product.count = 1;
            options.bag.push_back(product);
            out.push_back(makeBagItem(product));
        }
        record("compose recipe=" + r->id + " product=" + fields[0] + " ids=" + fields[2] +
               " result=" + std::to_string(result));
        out.push_back(makeScriptCommand("opendialog`Moshi`1+" + std::to_string(result)));
        return out;
    }
};

OrnamentService::OrnamentService(ScriptService& scripts, OrnamentOptions options)
    : state_(std::make_shared<State>()) {
    state_->options = std::move(options);
    // The handler holds a weak pointer, so it doesn't keep the state alive; once the service is
    // gone, lock() fails and calls are ignored.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        if (call.function == "MoShiZhuangBeiHeCheng") {
            // The list is complete and the mutex released before the first message is sent, so
            // sending doesn't hold up other users of the state.
            for (const auto& m : s->compose(call)) conn.sendMessage(m);
        } else if (call.function == "MoShiZhuangBeiJianDing") {
            for (const auto& m : s->identify(call)) conn.sendMessage(m);
        }
    });
}

OrnamentService::~OrnamentService() = default;

std::vector<Bytes> OrnamentService::bagMessages() const {
    std::lock_guard lock(state_->mutex);
    std::vector<Bytes> out;
    for (const auto& item : state_->options.bag) out.push_back(makeBagItem(item));
    return out;
}

std::vector<GroundItem> OrnamentService::bag() const {
    std::lock_guard lock(state_->mutex);
    return state_->options.bag;
}

// The item is added as a stack of its own with the id it brings, without merging. Nothing is sent
// from here: the caller gets the message to send.
Bytes OrnamentService::give(const GroundItem& item) {
    std::lock_guard lock(state_->mutex);
    state_->options.bag.push_back(item);
    return makeBagItem(item);
}

void OrnamentService::setOutcome(int outcome) {
    std::lock_guard lock(state_->mutex);
    state_->options.outcome = outcome;
}

// Null goes back to the service's own bag. The switch affects identify; compose works on
// options.bag in either case.
void OrnamentService::useItems(ItemService* items) {
    std::lock_guard lock(state_->mutex);
    state_->items = items;
}

std::vector<std::string> OrnamentService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

}  // namespace devserver
