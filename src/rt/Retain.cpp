#include "rt/Retain.h"

#include <unordered_map>

namespace rt {

namespace {

// Per thread: objects never cross loops.
std::unordered_map<const Object*, std::shared_ptr<Object>>& held() {
    thread_local std::unordered_map<const Object*, std::shared_ptr<Object>> m;
    return m;
}

}  // namespace

void retainUntilDone(std::shared_ptr<Object> object) {
    if (!object) return;
    const Object* key = object.get();
    held().insert_or_assign(key, std::move(object));
}

void release(const Object* object) {
    if (!object) return;
    auto& m = held();
    auto it = m.find(object);
    if (it == m.end()) return;
    std::shared_ptr<Object> last = std::move(it->second);
    m.erase(it);
    // `last` goes out of scope after the map is consistent again.
}

bool isRetained(const Object* object) { return object && held().count(object) != 0; }

}  // namespace rt
