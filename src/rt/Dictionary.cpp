/*
 * Entries sit in one vector in insertion order, and three hash maps, one per kind of key, give the
 * slot of a key. Reading, storing and removing start from indexOf(), which picks the map. A
 * removal leaves a dead slot, so the positions held in the maps stay right until compact() closes
 * the gaps and rebuilds them. While forEach() runs, walking_ holds compaction back.
 */
#include "rt/Dictionary.h"

namespace rt {

namespace {

enum class KeyClass { Text, Object, Function };

// Lookup, indexing and unindexing share this choice, so a key is sought in the map it was stored
// in. Whatever passes neither test is a Text key.
KeyClass keyClass(const Value& k) {
    if (k.isFunction()) return KeyClass::Function;
    if (k.isBytes() || k.isArray() || k.isObject() || k.isInstance()) return KeyClass::Object;
    return KeyClass::Text;
}

// The identity of an object key: the address of what it refers to.
const void* objectIdentity(const Value& k) {
    if (k.isBytes()) return k.asBytes().get();
    return k.sharedObject().get();
}

}  // namespace

size_t Dictionary::indexOf(const Value& key) const {
    switch (keyClass(key)) {
    case KeyClass::Text: {
        auto it = byText_.find(key.canonicalKey());
        return it == byText_.end() ? npos : it->second;
    }
    case KeyClass::Object: {
        auto it = byObject_.find(objectIdentity(key));
        return it == byObject_.end() ? npos : it->second;
    }
    case KeyClass::Function: {
        auto it = byFunction_.find(key.asFunction());
        return it == byFunction_.end() ? npos : it->second;
    }
    }
    return npos;
}

void Dictionary::indexEntry(size_t i) {
    const Value& key = entries_[i].key;
    switch (keyClass(key)) {
    case KeyClass::Text: byText_[key.canonicalKey()] = i; break;
    case KeyClass::Object: byObject_[objectIdentity(key)] = i; break;
    case KeyClass::Function: byFunction_[key.asFunction()] = i; break;
    }
}

void Dictionary::unindexEntry(const Value& key) {
    switch (keyClass(key)) {
    case KeyClass::Text: byText_.erase(key.canonicalKey()); break;
    case KeyClass::Object: byObject_.erase(objectIdentity(key)); break;
    case KeyClass::Function: byFunction_.erase(key.asFunction()); break;
    }
}

const Value* Dictionary::find(const Value& key) const {
    size_t i = indexOf(key);
    return i == npos ? nullptr : &entries_[i].value;
}

Value Dictionary::get(const Value& key) const {
    const Value* v = find(key);
    return v ? *v : Value();
}

void Dictionary::set(const Value& key, Value value) {
    size_t i = indexOf(key);
    if (i != npos) {
        entries_[i].value = std::move(value);
        return;
    }
    // The entry goes in first, because indexEntry() reads the key back from its slot.
    entries_.push_back(Entry{key, std::move(value), true});
    ++live_;
    indexEntry(entries_.size() - 1);
}

bool Dictionary::remove(const Value& key) {
    size_t i = indexOf(key);
    if (i == npos) return false;
    unindexEntry(key);
    // The key value stays until compaction only as a dead slot's placeholder: drop it now so a
    // removed object key is released.
    entries_[i] = Entry{Value(), Value(), false};
    --live_;
    // With 5 slots and 2 live, 3 dead > 2 live compacts. Each pass drops more slots than it keeps,
    // which spreads its cost over the removals.
    if (walking_ == 0 && entries_.size() - live_ > live_) compact();
    return true;
}

void Dictionary::clear() {
    // A walk holds a slot number: if the vector were emptied, entries added afterwards would land
    // below that number and be missed.
    if (walking_ > 0) {
        for (auto& e : entries_) e = Entry{Value(), Value(), false};
    } else {
        entries_.clear();
    }
    byText_.clear();
    byObject_.clear();
    byFunction_.clear();
    live_ = 0;
}

std::vector<Value> Dictionary::keys() const {
    std::vector<Value> out;
    out.reserve(live_);
    for (const auto& e : entries_)
        if (e.live) out.push_back(e.key);
    return out;
}

void Dictionary::compact() {
    size_t w = 0;
    for (size_t r = 0; r < entries_.size(); ++r) {
        if (!entries_[r].live) continue;
        // Live slots 0 and 2 of 5 become 0 and 1, in the same order. An entry already in place is
        // not moved onto itself.
        if (w != r) entries_[w] = std::move(entries_[r]);
        ++w;
    }
    entries_.resize(w);
    byText_.clear();
    byObject_.clear();
    byFunction_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) indexEntry(i);
}

}  // namespace rt
