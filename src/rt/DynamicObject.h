// rt::DynamicObject: the runtime's plain object, a map of named members in the order of first
// insertion. Assigning an existing member keeps its position; removing it drops the position.
// Small objects (a few members) are searched linearly; larger ones get a hash index. Objects made
// over a shared Layout (many objects with the same members in the same order, such as the rows
// of one table) share one index while their members follow the layout, and build their own as
// soon as they leave it; either way they behave the same. A row of texts over a layout (a line
// of a table) holds its cells packed, column names held only by the layout, and makes each value
// when it is read; it unpacks into ordinary members on its first change or find().
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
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
    ~DynamicObject() override;
    static std::shared_ptr<DynamicObject> make() { return std::make_shared<DynamicObject>(); }

    // Member names in order, with one index shared by every object made over it. Repeated names
    // count once, at their first place.
    class Layout {
    public:
        explicit Layout(const std::vector<std::string>& names);
        size_t size() const { return keys_.size(); }
        // The number of names the layout was made from, repeated ones included.
        size_t columns() const { return columns_.size(); }

    private:
        friend class DynamicObject;
        struct Hash {
            using is_transparent = void;
            size_t operator()(std::string_view s) const {
                return std::hash<std::string_view>()(s);
            }
        };
        std::vector<std::string> keys_;
        std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
        std::vector<uint32_t> columns_;  // the member of each name given, in the order given
        bool repeats_ = false;
    };
    // An empty object that uses `layout`'s index while its members are set in the layout's
    // order; a null layout gives a plain object.
    explicit DynamicObject(std::shared_ptr<const Layout> layout) : layout_(std::move(layout)) {
        if (layout_) entries_.reserve(layout_->size());
    }
    // A row of texts: cells[j] is the value of the layout's j-th given name, as if set in that
    // order (a repeated name keeps its first place and its last cell). Names past the last cell
    // have no member; cells past the last name are ignored. `layout` must not be null.
    DynamicObject(std::shared_ptr<const Layout> layout, std::span<const std::string_view> cells);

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

    // The members as they stand: two stamps are equal only for one object whose members did not
    // change between them (none added, set or removed), so a reader may keep what it found in
    // the object, and where, until the stamp changes.
    struct Stamp {
        uint64_t object = 0;  // no object is numbered 0
        uint64_t changes = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stamp() const { return {serial_, changes_}; }

    // The member names in order.
    std::vector<std::string> keys() const;
    // Calls f(key, value) for each member in order. Members added during the walk are visited;
    // members removed before they are reached are skipped.
    template <class F>
    void forEach(F&& f) const {
        unpack();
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
    // Stops using the shared layout, with an index of its own when the object is large.
    void leaveLayout();
    // Turns packed cells into entries (a no-op for other objects). Const because find() and
    // forEach() hand out references into the entries; it changes no member's value.
    void unpack() const;
    // Packed cells: words [0] the cell count n, [1 .. n] the offsets of the cells into the
    // text that follows as bytes, [n + 1] its length. Each cell is followed by one byte.
    size_t packedCount() const { return packed_[0]; }
    std::string_view packedCell(size_t i) const;

    mutable std::vector<Entry> entries_;
    // While set, member i (i < packedCount()) is the text of packed cell i, entries_ is empty
    // and layout_ is set.
    mutable std::unique_ptr<uint32_t[]> packed_;
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
    // While set, member i is live and named layout_->keys_[i] for every i, and index_ is empty.
    std::shared_ptr<const Layout> layout_;
    size_t live_ = 0;
    mutable int walking_ = 0;
    const uint64_t serial_ = nextSerial();
    uint64_t changes_ = 0;
    static uint64_t nextSerial();
};

}  // namespace rt
