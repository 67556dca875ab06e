/*
 * Keeps the levels and experience of the trainable parts and turns call texts into reply texts.
 * Scenario lines set the starting values through bodyLine; bodyCall then parses a call, takes
 * material, moves the part's experience and level, and formats the result with partData. All
 * progress lives in the BodyTraining passed in, while the material count comes from the item
 * service when there is one and from held otherwise.
 */
#include "devserver/BodyTraining.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "devserver/ItemService.h"

namespace devserver {

namespace {

// The closing backtick is part of the prefix, so what remains after it is just the four numbers.
constexpr const char* kRoute = "PracticeBodyDialog`";

// code, value per level
constexpr int kProperties[][2] = {{4, 2}, {3, 3}, {10, 1}, {9, 2}, {22, 25}, {24, 1}};

// The numbers of "a,b,c,d"; none unless there are exactly four plain numbers.
std::optional<std::vector<int>> fourNumbers(const std::string& text) {
    std::vector<int> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int v = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        // An empty piece is refused, so "1,0,3," fails on its trailing comma. The size test stops
        // a fifth number before it is stored; a minus sign is accepted here and left to the
        // callers' checks.
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size() || out.size() == 4) return std::nullopt;
        out.push_back(v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (out.size() != 4) return std::nullopt;
    return out;
}

}  // namespace

int BodyTraining::level(int part) const {
    const auto it = levels.find(part);
    return it == levels.end() ? 0 : it->second;
}

int BodyTraining::exp(int part) const {
    const auto it = exps.find(part);
    return it == exps.end() ? 0 : it->second;
}

// A part missing from the map counts as level 0, so the order stays 0 until every part has been
// raised.
int BodyTraining::order() const {
    int low = INT_MAX;
    for (int p : kParts) low = std::min(low, level(p));
    return low;
}

bool BodyTraining::isPart(int part) { return std::count(std::begin(kParts), std::end(kParts), part) > 0; }

// Level 3 gives "4=6-3=9-10=3-9=6-22=75-24=3"; level 0 gives an empty text.
std::string BodyTraining::properties(int level) {
    if (level <= 0) return {};
    std::string out;
    for (const auto& [code, step] : kProperties)
        out += (out.empty() ? "" : "-") + std::to_string(code) + "=" + std::to_string(level * step);
    return out;
}

// Empty properties still keep their place between two plus signs, so the field positions hold at
// level 0 and at full level.
std::string BodyTraining::partData(int part, int heldNow) const {
    std::string levelList;
    for (int p : kParts) levelList += (levelList.empty() ? "" : "-") + std::to_string(p) + "=" + std::to_string(level(p));
    const int l = level(part);
    const bool done = l >= full;
    const auto n = [](int v) { return std::to_string(v); };
    return "1+" + levelList + "+" + n(l) + "+" + n(order()) + "+" + properties(l) + "+" + n(exp(part)) + "+" +
           n(needed(l)) + "+" + n(material) + "=" + n(heldNow) + "+" + (done ? "1" : "0") + "+" +
           (done ? std::string() : properties(l + 1));
}

bool bodyLine(const ScenarioLine& l, BodyTraining& body) {
    auto num = [&](const char* key, int fallback) {
        const std::int64_t v = l.num(key, fallback);
        if (v < 0 || v > 1000000) l.fail(std::string("out of range: ") + key);
        return static_cast<int>(v);
    };
    if (l.verb == "bodytrain") {
        // The present value is the fallback, so a bodytrain line changes just the keys it names.
        body.material = num("material", body.material);
        body.held = num("held", body.held);
        body.gain = num("gain", body.gain);
        body.full = num("full", body.full);
        return true;
    }
    if (l.verb != "body") return false;
    int part = -1;
    const auto [end, ec] = std::from_chars(l.arg.data(), l.arg.data() + l.arg.size(), part);
    if (l.arg.empty() || ec != std::errc() || end != l.arg.data() + l.arg.size() || !BodyTraining::isPart(part))
        l.fail("a body part is one of 0 to 9 and 16 to 19");
    // A body line replaces both values: leaving out level or exp sets it to 0, even if an earlier
    // line gave one.
    body.levels[part] = num("level", 0);
    body.exps[part] = num("exp", 0);
    return true;
}

std::vector<std::string> bodyCall(BodyTraining& body, const std::string& args, ItemService* items,
                                  std::vector<Bytes>& first) {
    const std::string head = kRoute;
    if (args.compare(0, head.size(), head) != 0) return {};
    const auto f = fourNumbers(args.substr(head.size()));
    if (!f || !BodyTraining::isPart((*f)[2])) return {};
    const int part = (*f)[2];
    // Read afresh at each use, so the data sent after a step shows the count with the piece
    // already taken.
    auto heldNow = [&] { return items ? items->count(body.material) : body.held; };
    if ((*f)[0] == 1 && (*f)[1] == 0 && (*f)[3] == 0) return {body.partData(part, heldNow())};
    if ((*f)[0] != 2 || (*f)[1] != 1 || ((*f)[3] != 0 && (*f)[3] != 1)) return {};
    // Checked before any material is touched, so a fully trained part costs nothing.
    if (body.level(part) >= body.full) return {"2+0"};
    // Held material is used first whatever the buy flag says. With none held, buy 1 goes on
    // without lowering any count.
    if (heldNow() > 0) {
        if (items) {
            if (auto m = items->takeOne(body.material)) first.push_back(std::move(*m));
        } else {
            --body.held;
        }
    } else if ((*f)[3] == 0) {
        return {"2+0"};
    }
    // Indexing creates a missing entry at 0, so a part no line named can be trained.
    int& exp = body.exps[part];
    exp += body.gain;
    if (exp < BodyTraining::needed(body.level(part))) return {"2+1+" + std::to_string(exp)};
    // Experience beyond the need is dropped and one step raises one level at most. With gain 30 at
    // level 0 (need 60), the first step replies "2+1+30" and the second reaches level 1 with
    // experience 0.
    exp = 0;
    ++body.levels[part];
    return {"2+2", body.partData(part, heldNow())};
}

}  // namespace devserver
