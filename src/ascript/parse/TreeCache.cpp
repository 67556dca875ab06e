/*
 * Keeps a recency list that owns texts and nodes, and a map whose keys view those texts.
 */
#include "ascript/parse/TreeCache.h"

#include <algorithm>

#include "rt/Settings.h"

namespace ascript::parse {

TreeCache::Node TreeCache::get(std::string_view text) {
    auto it = map_.find(text);
    if (it == map_.end()) return nullptr;
    // Splicing relinks the entry in place, so map iterators and key views stay valid.
    order_.splice(order_.begin(), order_, it->second);
    ++hits_;
    return it->second->node;
}

void TreeCache::put(std::string_view text, Node node) {
    auto it = map_.find(text);
    if (it != map_.end()) {
        it->second->node = std::move(node);
        order_.splice(order_.begin(), order_, it->second);
        return;
    }
    // At least 1, so the entry just added survives the trimming.
    const size_t bound =
        static_cast<size_t>(std::max(1, rt::Settings::current().getInt("script.treeCacheEntries", 256)));
    order_.push_front(Entry{std::string(text), std::move(node)});
    map_.emplace(std::string_view(order_.front().text), order_.begin());
    while (map_.size() > bound) {
        // Erased first, since the key views the text that pop_back destroys.
        map_.erase(std::string_view(order_.back().text));
        order_.pop_back();
    }
}

void TreeCache::clear() {
    map_.clear();
    order_.clear();
    hits_ = 0;
}

}  // namespace ascript::parse
