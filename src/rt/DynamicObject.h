// rt::DynamicObject: the runtime's plain object, a map of named members in the order of first
// insertion. Assigning an existing member keeps its position; removing it drops the position.
// Small objects (a few members) are searched linearly; larger ones get a hash index.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rt/Object.h"
#include "rt/Value.h"

namespace rt {

class DynamicObject : public Object {
public:
    DynamicObject() = default;
    DynamicObject(std::initializer_list<std::pair<std::string, Value>> members);
    DynamicObject(const DynamicObject& other);
    DynamicObject& operator=(const DynamicObject& other);
    static std::shared_ptr<DynamicObject> make() { return std::make_shared<DynamicObject>(); }

    std::string className() const override { return "Object"; }

    // The member, or undefined when absent.
    Value get(std::string_view key) const;
    // A pointer to the member's value, or null when absent (valid until the next change).
    const Value* find(std::string_view key) const;
    void set(std::string_view key, Value v);
    bool hasOwnProperty(std::string_view key) const { return indexOf(key) != npos; }
    // Removes the member; false when it was absent.
    bool remove(std::string_view key);
    void clear();
    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

    // The member names in order.
    std::vector<std::string> keys() const;
    // Calls f(key, value) for each member in order. Members added during the walk are visited;
    // members removed before they are reached are skipped.
    template <class F>
    void forEach(F&& f) const {
        ++walking_;
        struct Done {
            const DynamicObject* o;
            ~Done() { --o->walking_; }
        } done{this};
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].live) continue;
            // Copies: f may change this object.
            std::string key = entries_[i].key;
            Value value = entries_[i].value;
            f(static_cast<const std::string&>(key), static_cast<const Value&>(value));
        }
    }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    static constexpr size_t kIndexFrom = 8;  // members before a hash index is built

    struct Entry {
        std::string key;
        Value value;
        bool live = true;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    size_t indexOf(std::string_view key) const;
    void compact();
    void rebuildIndex();

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
    size_t live_ = 0;
    mutable int walking_ = 0;
};

}  // namespace rt
