#include "ascript/parser/CycleCollector.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ascript/parser/DY.h"
#include "rt/Array.h"
#include "rt/DynamicObject.h"

namespace ascript::parser {

namespace {

constexpr size_t kFirstCompaction = 4096;
// Entries looked at after an entry that made nothing, to see whether many have gone.
constexpr size_t kSample = 64;

std::vector<std::weak_ptr<rt::Object>> tracked;
size_t compactAt = kFirstCompaction;
size_t sampleFrom = 0;
bool madeSinceCollect = false;

// Drops the entries of objects that went (each keeps its object's memory), and sets the next
// compaction a quarter of the live ones later: at most that many gone ones keep their memory,
// for four looks at an entry per object tracked.
void compact() {
    std::erase_if(tracked, [](const std::weak_ptr<rt::Object>& w) { return w.expired(); });
    compactAt = tracked.size() + std::max(kFirstCompaction, tracked.size() / 4);
    if (tracked.capacity() > 2 * compactAt) tracked.shrink_to_fit();
}

// A reference a tracked object holds: to an object a script can have made, or to a bound
// method.
struct Ref {
    const rt::Object* object = nullptr;
    const rt::FunctionImpl* method = nullptr;
    const rt::Value* value = nullptr;  // the method's value
};

Ref referenced(const rt::Value& v) {
    switch (v.kind()) {
        case rt::Value::Kind::Array: return {v.asArray().get()};
        case rt::Value::Kind::Object: return {v.asObject().get()};
        case rt::Value::Kind::Instance: return {v.asInstance().get()};
        case rt::Value::Kind::Function: {
            const rt::FunctionImpl* impl = v.asFunction().impl().get();
            if (dynamic_cast<const BoundMethod*>(impl)) return {nullptr, impl, &v};
            return {};
        }
        default: return {};
    }
}

// Calls f with every reference o holds, once per reference.
template <class F>
void forEachReference(const rt::Object& o, F&& f) {
    auto value = [&](const rt::Value& v) {
        if (const Ref r = referenced(v); r.object || r.method) f(r);
    };
    if (const auto* arr = dynamic_cast<const rt::Array*>(&o)) {
        arr->forEach([&](uint32_t, const rt::Value& v) { value(v); });
        if (const rt::DynamicObject* named = arr->namedProperties())
            named->forEach([&](const std::string&, const rt::Value& v) { value(v); });
    } else if (const auto* obj = dynamic_cast<const rt::DynamicObject*>(&o)) {
        obj->forEach([&](const std::string&, const rt::Value& v) { value(v); });
    } else if (const auto* dy = dynamic_cast<const DY*>(&o)) {
        value(dy->__super);
        value(dy->lvalue.scope);
        dy->local_vars.forEachValue(value);
    }
}

// Empties what o holds, releasing the references it had.
void empty(rt::Object& o) {
    if (auto* arr = dynamic_cast<rt::Array*>(&o)) {
        if (const rt::DynamicObject* named = arr->namedProperties())
            for (const std::string& k : named->keys()) arr->deleteProperty(k);
        arr->setLength(0);
    } else if (auto* obj = dynamic_cast<rt::DynamicObject*>(&o)) {
        obj->clear();
    } else if (auto* dy = dynamic_cast<DY*>(&o)) {
        dy->__super = rt::Value();
        dy->lvalue.clear();
        dy->local_vars.clear();
        dy->proxies.clear();
    }
}

std::vector<std::shared_ptr<rt::Object>> lockAll() {
    std::vector<std::shared_ptr<rt::Object>> alive;
    alive.reserve(tracked.size());
    for (const auto& w : tracked)
        if (auto o = w.lock()) alive.push_back(std::move(o));
    return alive;
}

}  // namespace

void CycleCollector::track(const std::shared_ptr<rt::Object>& made) {
    if (!made) return;
    madeSinceCollect = true;
    if (tracked.size() >= compactAt) compact();
    tracked.push_back(made);
}

void CycleCollector::afterEntry() noexcept {
    try {
        if (madeSinceCollect) {
            collect();
        } else if (tracked.size() >= kFirstCompaction) {
            // The entry may have let many go: a sample says whether a compaction pays.
            size_t gone = 0;
            const size_t stride = tracked.size() / kSample;
            sampleFrom = (sampleFrom + 1) % stride;
            for (size_t i = sampleFrom; i < tracked.size(); i += stride) gone += tracked[i].expired();
            if (4 * gone >= kSample) compact();
        }
    } catch (...) {
        // Out of memory for the look: the cycles wait for the next entry.
    }
}

size_t CycleCollector::collect() {
    madeSinceCollect = false;
    std::vector<std::shared_ptr<rt::Object>> alive = lockAll();
    std::sort(alive.begin(), alive.end(), [](const auto& a, const auto& b) { return a.get() < b.get(); });
    // The nodes: the tracked objects alive, then the bound methods they hold.
    const size_t objects = alive.size();
    std::vector<std::shared_ptr<rt::FunctionImpl>> methods;
    std::unordered_map<const rt::FunctionImpl*, size_t> methodNode;
    auto objectNode = [&](const rt::Object* r) -> size_t {
        auto it = std::lower_bound(alive.begin(), alive.end(), r,
                                   [](const std::shared_ptr<rt::Object>& a, const rt::Object* p) { return a.get() < p; });
        return it != alive.end() && it->get() == r ? static_cast<size_t>(it - alive.begin()) : SIZE_MAX;
    };
    auto nodeOf = [&](const Ref& r) -> size_t {
        if (r.object) return objectNode(r.object);
        auto it = methodNode.find(r.method);
        return it != methodNode.end() ? it->second : SIZE_MAX;
    };
    for (const auto& o : alive) {
        forEachReference(*o, [&](const Ref& r) {
            if (r.method && methodNode.emplace(r.method, objects + methods.size()).second)
                methods.push_back(r.value->asFunction().impl());
        });
    }
    auto receiverNode = [&](size_t m) {
        return objectNode(static_cast<const BoundMethod&>(*methods[m]).receiver());
    };
    // Owners of each node that are no node: its owners now, less the one of `alive` or
    // `methods`, less every reference the nodes hold to it.
    const size_t nodes = objects + methods.size();
    std::vector<long> outside(nodes);
    for (size_t i = 0; i < objects; ++i) outside[i] = alive[i].use_count() - 1;
    for (size_t m = 0; m < methods.size(); ++m) outside[objects + m] = methods[m].use_count() - 1;
    for (const auto& o : alive) {
        forEachReference(*o, [&](const Ref& r) {
            if (const size_t j = nodeOf(r); j < nodes) --outside[j];
        });
    }
    for (size_t m = 0; m < methods.size(); ++m)
        if (const size_t j = receiverNode(m); j < nodes) --outside[j];
    // Reached: owned from outside, or referred to by something reached.
    std::vector<bool> reached(nodes, false);
    std::vector<size_t> todo;
    auto reach = [&](size_t j) {
        if (j < nodes && !reached[j]) {
            reached[j] = true;
            todo.push_back(j);
        }
    };
    for (size_t i = 0; i < nodes; ++i)
        if (outside[i] > 0) reach(i);
    while (!todo.empty()) {
        const size_t i = todo.back();
        todo.pop_back();
        if (i >= objects) {
            reach(receiverNode(i - objects));
        } else {
            forEachReference(*alive[i], [&](const Ref& r) { reach(nodeOf(r)); });
        }
    }
    methods.clear();
    tracked.clear();
    size_t emptied = 0;
    for (size_t i = 0; i < objects; ++i) {
        if (reached[i]) {
            tracked.push_back(alive[i]);
        } else {
            empty(*alive[i]);
            ++emptied;
        }
    }
    compactAt = tracked.size() + std::max(kFirstCompaction, tracked.size() / 4);
    if (tracked.capacity() > 2 * compactAt) tracked.shrink_to_fit();
    // The garbage goes with the last owners, here.
    alive.clear();
    return emptied;
}

void CycleCollector::breakAll() {
    std::vector<std::shared_ptr<rt::Object>> alive = lockAll();
    for (const auto& o : alive) empty(*o);
    tracked.clear();
    tracked.shrink_to_fit();
    compactAt = kFirstCompaction;
    madeSinceCollect = false;
}

size_t CycleCollector::alive() {
    return static_cast<size_t>(std::count_if(tracked.begin(), tracked.end(),
                                             [](const std::weak_ptr<rt::Object>& w) { return !w.expired(); }));
}

}  // namespace ascript::parser
