// rt::Dictionary: a map from any value to a value, in insertion order. Object keys (arrays,
// plain objects, byte arrays, instances) are told apart by identity, functions by rt::Function
// equality, and every other key by its canonical key text, so 1 and "1" (and 1.0) are one key.
// Keys are held strongly.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "rt/Function.h"
#include "rt/Object.h"
#include "rt/Value.h"

namespace rt {

class Dictionary : public Object {
public:
    Dictionary() = default;
    static std::shared_ptr<Dictionary> make() { return std::make_shared<Dictionary>(); }

    std::string className() const override { return "flash.utils::Dictionary"; }

    // The value under key, or undefined.
    Value get(const Value& key) const;
    // A pointer to the value under key, or null (valid until the next change).
    const Value* find(const Value& key) const;
    // Stores the value; a new key goes last, an existing key keeps its place (and the key value
    // first given).
    void set(const Value& key, Value value);
    bool has(const Value& key) const { return find(key) != nullptr; }
    // `delete d[key]`; false when absent.
    bool remove(const Value& key);
    void clear();
    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

    // The keys as first given, in order.
    std::vector<Value> keys() const;
    // Calls f(key, value) in order. Entries added during the walk are visited; entries removed
    // before they are reached are skipped.
    template <class F>
    void forEach(F&& f) const {
        ++walking_;
        struct Done {
            const Dictionary* d;
            ~Done() { --d->walking_; }
        } done{this};
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].live) continue;
            Value k = entries_[i].key, v = entries_[i].value;
            f(static_cast<const Value&>(k), static_cast<const Value&>(v));
        }
    }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    struct Entry {
        Value key;
        Value value;
        bool live = true;
    };
    size_t indexOf(const Value& key) const;
    void indexEntry(size_t i);
    void unindexEntry(const Value& key);
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> byText_;
    std::unordered_map<const void*, size_t> byObject_;
    std::unordered_map<Function, size_t> byFunction_;
    size_t live_ = 0;
    mutable int walking_ = 0;
};

}  // namespace rt
