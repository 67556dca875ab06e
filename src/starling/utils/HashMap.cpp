/*
 * Keeps entries in slots_ in the order they were added and finds them through table_, an
 * open-addressed hash table whose places hold a slot's index plus one. A look-up first reduces its
 * key to a kind, a number or text and a hash, so that different values can name one entry. Removal
 * leaves a dead slot and a tombstone in the table; rehash clears out both. While walking_ is above
 * 0 no slot moves, so the positions of a walk stay valid. Each change of content also raises
 * changes_.
 */
#include "starling/utils/HashMap.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Function.h"

namespace starling::utils {

namespace {

// Integers up to 2^53 print as their exact digits, so for them the number and its decimal text
// are one key; larger ones and all other numbers are keyed by their text form.
constexpr int64_t kMaxExactInteger = int64_t{1} << 53;

// Every step can be undone, so different integers never share a full hash. The mixing matters
// because only the low bits choose a place in the table.
uint64_t mixInteger(uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

// Whether `s` is the text form of an integer of at most 2^53 in magnitude ("0", "17", "-3"; not
// "-0", "07", "+1" or "1.0", which are texts of their own).
bool integerText(std::string_view s, int64_t& out) {
    // 2^53 has 16 digits, so 17 characters leave room for a sign, and 17 digits cannot overflow v.
    if (s.empty() || s.size() > 17) return false;
    size_t i = 0;
    bool negative = s[0] == '-';
    if (negative) {
        if (s.size() == 1) return false;
        i = 1;
    }
    if (s[i] == '0') {
        if (s.size() != 1) return false;
        out = 0;
        return true;
    }
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > kMaxExactInteger) return false;
    out = negative ? -v : v;
    return true;
}

}  // namespace

// A key reduced to what look-ups compare. It borrows from the key through view and key, so it must
// not outlive it. text() chooses between view and owned at each call: a view into owned could
// dangle once the Probe is moved.
struct HashMap::Probe {
    KeyKind kind = KeyKind::Int;
    int64_t num = 0;
    uint64_t hash = 0;
    std::string_view view;      // the text of a text key, when it is the key's own text
    std::string owned;          // the text of a text key, when it had to be made
    bool ownsText = false;
    const rt::Value* key = nullptr;

    std::string_view text() const { return ownsText ? std::string_view(owned) : view; }

    void setInteger(int64_t v) {
        kind = KeyKind::Int;
        num = v;
        hash = mixInteger(static_cast<uint64_t>(v));
    }
    void setView(std::string_view s) {
        kind = KeyKind::Text;
        view = s;
        hash = std::hash<std::string_view>()(s);
    }
    void setOwned(std::string s) {
        kind = KeyKind::Text;
        owned = std::move(s);
        ownsText = true;
        hash = std::hash<std::string_view>()(owned);
    }
};

// Decides which keys are the same: 1 as Int, Uint or Number and the text "1" all become the
// integer 1, and true equals the text "true". Slots store the kind, number and hash made here, so
// a change must keep all routes to one key in agreement.
HashMap::Probe HashMap::probeFor(const rt::Value& key) {
    using K = rt::Value::Kind;
    Probe p;
    p.key = &key;
    switch (key.kind()) {
    case K::Int:
    case K::Uint: p.setInteger(static_cast<int64_t>(key.toNumber())); break;
    case K::Number: {
        double d = key.toNumber();
        // NaN fails the first test and the infinities the second, so they are keyed by text; -0.0
        // passes and becomes 0.
        if (d == std::trunc(d) && std::fabs(d) <= static_cast<double>(kMaxExactInteger))
            p.setInteger(static_cast<int64_t>(d));
        else
            p.setOwned(key.canonicalKey());
        break;
    }
    case K::String: {
        int64_t v;
        if (integerText(key.asString(), v))
            p.setInteger(v);
        else
            p.setView(key.asString());
        break;
    }
    case K::Boolean: p.setView(key.asBool() ? "true" : "false"); break;
    case K::Null: p.setView("null"); break;
    case K::Undefined: p.setView("undefined"); break;
    case K::Function:
        p.kind = KeyKind::Func;
        p.hash = mixInteger(key.asFunction().hash());
        break;
    default:  // byte arrays, arrays, objects, instances: by identity
        p.kind = KeyKind::Ref;
        // The address is the identity, so two arrays with equal content are two keys.
        p.num = static_cast<int64_t>(reinterpret_cast<uintptr_t>(key.sharedObject().get()));
        p.hash = mixInteger(static_cast<uint64_t>(p.num));
        break;
    }
    return p;
}

bool HashMap::matches(const Slot& s, const Probe& p) {
    if (s.kind != p.kind) return false;
    switch (s.kind) {
    case KeyKind::Int:
    case KeyKind::Ref: return s.num == p.num;
    case KeyKind::Text:
        // Keys of text form that were not put as texts (1.5, true) are rare: their text is made
        // again here rather than kept.
        if (s.entry.key.isString()) return s.entry.key.asString() == p.text();
        return s.entry.key.canonicalKey() == p.text();
    case KeyKind::Func: return s.entry.key.asFunction() == p.key->asFunction();
    }
    return false;
}

// Moves the live slots down in order: A, dead, C, dead, E becomes A, C, E. Places in table_ still
// hold the old indexes afterwards, so the table must be rebuilt before the next look-up, as rehash
// does.
void HashMap::SlotStore::compact() {
    size_t kept = 0;
    for (size_t i = 0; i < size_; ++i) {
        Slot& s = (*this)[i];
        if (!s.live) continue;
        if (kept != i) (*this)[kept] = std::move(s);
        ++kept;
    }
    // The last chunk that stays can reach past the kept slots, so the leftovers are blanked for
    // later appends.
    for (size_t i = kept; i < size_; ++i) (*this)[i] = Slot{};
    size_ = kept;
    chunks_.resize((kept + kChunk - 1) / kChunk);
}

HashMap::HashMap(bool weakKeys) : weakKeys_(weakKeys) {}

size_t HashMap::findPos(const Probe& p) const {
    return probe(p.hash, [&](const Slot& s) { return matches(s, p); });
}

// A short cut for integer keys that builds no Probe; its hash must stay the one setInteger
// computes.
size_t HashMap::findIntPos(int64_t v) const {
    return probe(mixInteger(static_cast<uint64_t>(v)),
                 [&](const Slot& s) { return s.kind == KeyKind::Int && s.num == v; });
}

size_t HashMap::findKeyPos(const rt::Value& key) const {
    if (key.kind() == rt::Value::Kind::Int) return findIntPos(key.toInt());
    return findPos(probeFor(key));
}

const HashMap::Slot* HashMap::findSlot(const rt::Value& key) const {
    size_t pos = findKeyPos(key);
    return pos == npos ? nullptr : &slots_[placeSlot(table_[pos]) - 1];
}

// The key must not be in the map yet: nothing here looks for a duplicate.
void HashMap::insertNew(const rt::Value& key, const rt::Value& value, Probe&& p) {
    // used_ counts tombstones too, so at least a quarter of the places stay empty and a probe for
    // an absent key ends. With 16 places the thirteenth used one triggers this, and a table of
    // size 0 gets its first places. It comes before the append because rehash may move slots.
    if ((used_ + 1) * 4 > table_.size() * 3) rehash(static_cast<size_t>(length_) + 1);
    Slot& s = slots_.append();
    s.entry.key = key;
    s.entry.value = value;
    s.kind = p.kind;
    s.num = p.num;
    s.hash = p.hash;
    s.live = true;

    const size_t mask = table_.size() - 1;
    size_t i = static_cast<size_t>(p.hash) & mask;
    while (placeSlot(table_[i]) != kEmpty && placeSlot(table_[i]) != kTomb) i = (i + 1) & mask;
    // A reused tombstone is already in used_.
    if (placeSlot(table_[i]) == kEmpty) ++used_;
    table_[i] = makePlace(static_cast<uint32_t>(slots_.size()), p.hash);
    ++length_;
    ++changes_;
}

void HashMap::eraseAt(size_t pos) {
    Slot& s = slots_[placeSlot(table_[pos]) - 1];
    s.live = false;
    s.entry = Entry{};  // let go of the key and value now
    // Not kEmpty: a key placed further along the same run would no longer be found.
    table_[pos] = kTomb;
    --length_;
    ++changes_;
    // May rebuild the table and move slots, so neither pos nor s may be used after this.
    maybeCompact();
}

void HashMap::rehash(size_t minLive) {
    if (walking_ == 0 && slots_.size() != static_cast<size_t>(length_)) slots_.compact();
    // The capacity stays a power of two, as the mask needs, and at least twice minLive: 9 gives
    // 32.
    size_t cap = 16;
    while (cap < minLive * 2) cap *= 2;
    table_.assign(cap, kEmpty);
    used_ = 0;
    const size_t mask = cap - 1;
    for (size_t k = 0; k < slots_.size(); ++k) {
        if (!slots_[k].live) continue;
        size_t i = static_cast<size_t>(slots_[k].hash) & mask;
        while (placeSlot(table_[i]) != kEmpty) i = (i + 1) & mask;
        table_[i] = makePlace(static_cast<uint32_t>(k + 1), slots_[k].hash);
        ++used_;
    }
}

void HashMap::maybeCompact() {
    size_t dead = slots_.size() - static_cast<size_t>(length_);
    // Waits until the dead outnumber the living, which spreads the cost over many removals: 20
    // live and 21 dead compact, 10 live and 16 dead do not. During a walk it is left to a later
    // removal or rehash.
    if (walking_ == 0 && dead > 16 && dead > static_cast<size_t>(length_))
        rehash(static_cast<size_t>(length_));
}

bool HashMap::containsKey(const rt::Value& key) const { return findSlot(key) != nullptr; }

bool HashMap::containsValue(const rt::Value& value) const {
    for (const Slot& s : slots_)
        if (s.live && s.entry.value == value) return true;
    return false;
}

// Differs from getMe only in the answer for an absent key: null here, undefined there.
rt::Value HashMap::get(const rt::Value& key) const {
    const Slot* s = findSlot(key);
    return s ? s->entry.value : rt::Value::null();
}

rt::Value HashMap::getMe(const rt::Value& key) const {
    const Slot* s = findSlot(key);
    return s ? s->entry.value : rt::Value::undefined();
}

std::vector<rt::Value> HashMap::keys() const {
    std::vector<rt::Value> out;
    out.reserve(static_cast<size_t>(length_));
    for (const Slot& s : slots_)
        if (s.live) out.push_back(s.entry.key);
    return out;
}

std::vector<rt::Value> HashMap::values() const {
    std::vector<rt::Value> out;
    out.reserve(static_cast<size_t>(length_));
    for (const Slot& s : slots_)
        if (s.live) out.push_back(s.entry.value);
    return out;
}

// Orders by the key read as an integer. Equal numbers keep the order they were added in.
std::vector<HashMap::SortedEntry> HashMap::sortkeys() const {
    std::vector<SortedEntry> out;
    out.reserve(static_cast<size_t>(length_));
    for (const Slot& s : slots_) {
        if (!s.live) continue;
        double id = s.kind == KeyKind::Int ? static_cast<double>(s.num)
                                           : rt::parseInt(s.entry.key.toString());
        out.push_back({id, s.entry.value});
    }
    std::stable_sort(out.begin(), out.end(), [](const SortedEntry& a, const SortedEntry& b) {
        // Keys that do not read as a number go last; NaN compares false with everything, which
        // would break the sort without these two tests.
        if (std::isnan(a.id)) return false;
        if (std::isnan(b.id)) return true;
        return a.id < b.id;
    });
    return out;
}

std::string HashMap::toString() const {
    std::string out = "HashMap Content:\n";
    for (const Slot& s : slots_) {
        if (!s.live) continue;
        out += s.entry.key.toString();
        out += " -> ";
        out += s.entry.value.toString();
        out += '\n';
    }
    return out;
}

rt::Value HashMap::put(const rt::Value& key, const rt::Value& value) {
    if (key.isNullish()) throw rt::ArgumentError("不能定义空key!", 0);
    // Null and undefined are thus never stored, so a null from get means the key is absent.
    if (value.isNullish()) return remove(key);
    size_t pos = findKeyPos(key);
    if (pos != npos) {
        Slot& s = slots_[placeSlot(table_[pos]) - 1];
        rt::Value previous = std::move(s.entry.value);
        // The entry keeps its first key and its place in the order: putting "1" over 1 leaves the
        // key 1.
        s.entry.value = value;
        ++changes_;
        return previous;
    }
    insertNew(key, value, probeFor(key));
    return rt::Value::null();
}

rt::Value HashMap::remove(const rt::Value& key) {
    size_t pos = findKeyPos(key);
    if (pos == npos) return rt::Value::null();
    // Copied first, since eraseAt blanks the entry.
    rt::Value value = slots_[placeSlot(table_[pos]) - 1].entry.value;
    eraseAt(pos);
    return value;
}

void HashMap::clear() {
    if (length_ > 0) ++changes_;
    if (walking_ > 0) {
        // A walk is under way: keep the slots (dead) so that its positions stay valid.
        for (size_t i = 0; i < slots_.size(); ++i) {
            Slot& s = slots_[i];
            if (!s.live) continue;
            s.live = false;
            s.entry = Entry{};
        }
        // The table keeps its size here; the dead slots go with a later rehash outside a walk.
        std::fill(table_.begin(), table_.end(), uint64_t{kEmpty});
    } else {
        slots_.clear();
        table_.clear();
    }
    used_ = 0;
    length_ = 0;
}

std::shared_ptr<HashMap> HashMap::clone() const {
    // The copy is made with weakKeys false, whatever this map was built with.
    auto copy = std::make_shared<HashMap>(false);
    walk([&](const rt::Value& k, const rt::Value& v) { copy->put(k, v); });
    return copy;
}

void HashMap::cloneExist(const std::shared_ptr<HashMap>& map) const {
    if (!map) rt::throwNullReference();
    // Cloning into itself would first empty the entries it is about to copy.
    if (map.get() == this) return;
    map->clear();
    walk([&](const rt::Value& k, const rt::Value& v) { map->put(k, v); });
}

}  // namespace starling::utils
