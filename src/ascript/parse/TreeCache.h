// The cache of parsed snippets: from the exact source text to the tree node it parsed to. It
// keeps the texts used last, at most "script.treeCacheEntries" (256) of them; a miss only costs
// a new parse.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ascript::parser {
class GNode;
}

namespace ascript::parse {

class TreeCache {
public:
    using Node = std::shared_ptr<parser::GNode>;

    // The node cached for the text (now the most recently used), or null.
    Node get(std::string_view text);
    // Caches the node for the text, dropping the least recently used entries beyond the bound.
    void put(std::string_view text, Node node);
    void clear();
    size_t size() const { return map_.size(); }
    // Lookups answered from the cache since the last clear.
    size_t hits() const { return hits_; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    struct Entry {
        std::string text;
        Node node;
    };
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator, Hash, std::equal_to<>> map_;
    size_t hits_ = 0;
};

}  // namespace ascript::parse
