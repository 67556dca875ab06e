/*
 * Members are stored in one of three forms: texts packed in a single block, entries whose
 * positions match a shared layout, or entries on their own, found by a linear search or a private
 * index. An object only moves away from the earlier forms: unpack() turns the block into entries,
 * and leaveLayout() gives up the layout when a member is set out of its order or removed.
 * indexOf() hides the form from its callers, since a member has the same position packed and
 * unpacked. Changes also advance changes_, on which stamp() relies.
 */
#include "rt/DynamicObject.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "rt/ValueRelease.h"

namespace rt {

DynamicObject::DynamicObject(std::initializer_list<std::pair<std::string, Value>> members) {
    for (const auto& [k, v] : members) set(k, v);
}

DynamicObject::DynamicObject(const DynamicObject& other) : Object(other) { *this = other; }

// The first number is 1, which leaves 0 for an empty Stamp. Relaxed order is enough, as the
// numbers need only be distinct. A copied object draws its own number.
uint64_t DynamicObject::nextSerial() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

DynamicObject::~DynamicObject() {
    // Nested arrays and objects are released in a loop, not by recursion (see ValueRelease.h).
    for (Entry& e : entries_) detail::releaseValue(e.value);
}

DynamicObject& DynamicObject::operator=(const DynamicObject& other) {
    if (this == &other) return *this;
    clear();
    if (other.packed_) {
        const size_t n = other.packedCount();
        // A count, n offsets and the text length take n + 2 words; the text is rounded up to whole
        // words, so 5 bytes take (5 + 3) / 4 = 2.
        const size_t words = n + 2 + (other.packed_[n + 1] + 3) / 4;
        packed_ = std::make_unique_for_overwrite<uint32_t[]>(words);
        std::memcpy(packed_.get(), other.packed_.get(), words * sizeof(uint32_t));
        layout_ = other.layout_;
        live_ = other.live_;
        return *this;
    }
    // Dead slots are not carried over, and since clear() dropped the layout, the copy stands on
    // its own.
    other.forEach([this](const std::string& k, const Value& v) { set(k, v); });
    return *this;
}

// The names a, b, a give keys_ {a, b}, columns_ {0, 1, 0} and repeats_ true: try_emplace() leaves
// the first place of a repeated name as it was.
DynamicObject::Layout::Layout(const std::vector<std::string>& names) {
    columns_.reserve(names.size());
    for (const std::string& n : names) {
        auto [it, added] = index_.try_emplace(n, keys_.size());
        if (added) keys_.push_back(n);
        else repeats_ = true;
        columns_.push_back(static_cast<uint32_t>(it->second));
    }
}

DynamicObject::DynamicObject(std::shared_ptr<const Layout> layout,
                             std::span<const std::string_view> cells)
    : layout_(std::move(layout)) {
    const Layout& l = *layout_;
    const size_t given = std::min(cells.size(), l.columns_.size());
    // Members appear in the order of their first names, so the members present are the first
    // `count`; with repeated names each takes the last of its cells.
    size_t count = given;
    // pick[m] is the cell that member m takes; later cells overwrite earlier ones. For the names
    // a, b, a and cells x, y, z it becomes {2, 1}, so a is z and b is y.
    std::vector<uint32_t> pick;
    if (l.repeats_) {
        count = 0;
        for (size_t j = 0; j < given; ++j) count = std::max<size_t>(count, l.columns_[j] + 1);
        pick.resize(count);
        for (size_t j = 0; j < given; ++j) pick[l.columns_[j]] = static_cast<uint32_t>(j);
    }
    auto cell = [&](size_t k) { return cells[pick.empty() ? k : pick[k]]; };
    // The cells are stored one after another, each followed by one byte (cell k ends one byte
    // before cell k + 1 begins). Cells cut from one line at single-byte separators are already
    // laid out so, and are copied in one piece.
    bool oneLine = pick.empty();
    size_t text = 0;
    for (size_t k = 0; k < count; ++k) {
        const std::string_view c = cell(k);
        if (k > 0) {
            const auto end = reinterpret_cast<uintptr_t>(cells[k - 1].data()) + cells[k - 1].size();
            if (reinterpret_cast<uintptr_t>(c.data()) != end + 1) oneLine = false;
        }
        text += c.size() + 1;
    }
    // Offsets are 32-bit. The check stands before the narrowing casts and bounds the count too,
    // since each cell adds at least one byte to the text.
    if (text > UINT32_MAX) throw std::length_error("DynamicObject: row text too long");
    const size_t words = count + 2 + (text + 3) / 4;
    packed_ = std::make_unique_for_overwrite<uint32_t[]>(words);
    // This must precede the copying of the text, whose last bytes may share this word.
    packed_[words - 1] = 0;  // the padding after the text
    packed_[0] = static_cast<uint32_t>(count);
    char* out = reinterpret_cast<char*>(packed_.get() + count + 2);
    if (count > 0 && oneLine) {
        const char* first = cells[0].data();
        // The byte after the last cell is not part of the input and may not be readable, so one
        // byte less is copied and a zero is written in its place.
        std::memcpy(out, first, text - 1);
        out[text - 1] = 0;
        for (size_t k = 0; k < count; ++k)
            packed_[1 + k] = static_cast<uint32_t>(cells[k].data() - first);
    } else {
        uint32_t at = 0;
        for (size_t k = 0; k < count; ++k) {
            const std::string_view c = cell(k);
            packed_[1 + k] = at;
            // An empty view may have a null data pointer, which memcpy must not be given.
            if (!c.empty()) std::memcpy(out + at, c.data(), c.size());
            at += static_cast<uint32_t>(c.size());
            out[at++] = 0;
        }
    }
    packed_[1 + count] = static_cast<uint32_t>(text);
    live_ = count;
}

// A cell ends one byte before the next offset, and the text length serves as the offset after the
// last. Cells "ab" and "c" store 2, 0, 3, 5: cell 0 has 3 - 0 - 1 = 2 bytes, cell 1 has 5 - 3 - 1
// = 1.
std::string_view DynamicObject::packedCell(size_t i) const {
    const char* text = reinterpret_cast<const char*>(packed_.get() + packed_[0] + 2);
    return std::string_view(text + packed_[1 + i], packed_[2 + i] - packed_[1 + i] - 1);
}

void DynamicObject::unpack() const {
    if (!packed_) return;
    const size_t n = packedCount();
    entries_.reserve(layout_->size());
    for (size_t i = 0; i < n; ++i)
        entries_.push_back(Entry{layout_->keys_[i], Value(std::string(packedCell(i))), true});
    packed_.reset();
}

void DynamicObject::leaveLayout() {
    if (!layout_) return;
    // Unpacking takes the member names from the layout, so it comes before the reset.
    unpack();
    layout_.reset();
    if (entries_.size() > kIndexFrom) rebuildIndex();
}

size_t DynamicObject::indexOf(std::string_view key) const {
    if (layout_) {
        auto it = layout_->index_.find(key);
        // The layout may know names this object has not reached: with a, b, c and only a set, b is
        // at position 1, which is not below 1, and counts as absent.
        const size_t have = packed_ ? packedCount() : entries_.size();
        return it == layout_->index_.end() || it->second >= have ? npos : it->second;
    }
    if (!index_.empty()) {
        auto it = index_.find(key);
        return it == index_.end() ? npos : it->second;
    }
    // Small objects: a linear search that looks at the length and first byte before the rest.
    const size_t n = key.size();
    const char first = n ? key[0] : '\0';
    for (size_t i = 0; i < entries_.size(); ++i) {
        const std::string& k = entries_[i].key;
        if (k.size() != n || !entries_[i].live) continue;
        if (n == 0 || (k[0] == first && std::memcmp(k.data(), key.data(), n) == 0)) return i;
    }
    return npos;
}

Value DynamicObject::get(std::string_view key) const {
    const size_t i = indexOf(key);
    if (i == npos) return Value();
    // Reading makes a new value from the cell and leaves the row packed.
    if (packed_) return Value(std::string(packedCell(i)));
    return entries_[i].value;
}

const Value* DynamicObject::find(std::string_view key) const {
    unpack();
    size_t i = indexOf(key);
    return i == npos ? nullptr : &entries_[i].value;
}

void DynamicObject::set(std::string_view key, Value v) {
    ++changes_;
    unpack();
    size_t i = indexOf(key);
    if (i != npos) {
        entries_[i].value = std::move(v);
        return;
    }
    if (layout_) {
        const size_t next = entries_.size();
        // Only the layout's next name keeps the object on it. With a, b, c and only a set, setting
        // b stays, while setting c leaves.
        if (next < layout_->keys_.size() && layout_->keys_[next] == key) {
            entries_.push_back(Entry{layout_->keys_[next], std::move(v), true});
            ++live_;
            return;
        }
        leaveLayout();
    }
    entries_.push_back(Entry{std::string(key), std::move(v), true});
    ++live_;
    // Leaving the layout may already have built an index, which then just gains this entry.
    // Otherwise the ninth entry triggers a build that includes it.
    if (!index_.empty()) index_.emplace(entries_.back().key, entries_.size() - 1);
    else if (entries_.size() > kIndexFrom) rebuildIndex();
}

bool DynamicObject::remove(std::string_view key) {
    size_t i = indexOf(key);
    if (i == npos) return false;
    ++changes_;
    // Position i survives this, as cell i unpacks into entry i. The layout has to go because it
    // allows no dead members.
    leaveLayout();  // unpacks too
    Entry& e = entries_[i];
    // A non-empty index holds every live member, so this find() succeeds.
    if (!index_.empty()) index_.erase(index_.find(std::string_view(e.key)));
    e.live = false;
    e.value = Value();
    --live_;
    // Dead slots are dropped once they outnumber the live ones (not during a walk, whose
    // positions must stay put).
    if (walking_ == 0 && entries_.size() - live_ > live_) compact();
    return true;
}

void DynamicObject::clear() {
    ++changes_;
    layout_.reset();
    packed_.reset();
    if (walking_ > 0) {
        for (auto& e : entries_) {
            e.live = false;
            e.value = Value();
        }
    } else {
        entries_.clear();
    }
    index_.clear();
    live_ = 0;
}

std::vector<std::string> DynamicObject::keys() const {
    if (packed_) {
        const auto first = layout_->keys_.begin();
        return std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(packedCount()));
    }
    std::vector<std::string> out;
    out.reserve(live_);
    for (const auto& e : entries_)
        if (e.live) out.push_back(e.key);
    return out;
}

void DynamicObject::compact() {
    size_t w = 0;
    for (size_t r = 0; r < entries_.size(); ++r) {
        if (!entries_[r].live) continue;
        if (w != r) entries_[w] = std::move(entries_[r]);
        ++w;
    }
    entries_.resize(w);
    // Positions have moved, so the old index cannot stay. Nine members with five removed shrink to
    // 4 entries, which go back to linear search.
    if (entries_.size() > kIndexFrom) rebuildIndex();
    else index_.clear();
}

void DynamicObject::rebuildIndex() {
    index_.clear();
    index_.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].live) index_.emplace(entries_[i].key, i);
}

}  // namespace rt
