#include "rt/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace rt {

Object::Object() = default;
Object::Object(const Object&) : std::enable_shared_from_this<Object>() {}
namespace {

// The token and its one owning reference in one allocation: the block holds itself until the
// object lets go of it.
struct LifeBlock {
    std::shared_ptr<const char> self;
    char mark = 0;
};

std::shared_ptr<const char>* makeLife() {
    auto block = std::make_shared<LifeBlock>();
    LifeBlock* b = block.get();
    b->self = std::shared_ptr<const char>(std::move(block), &b->mark);
    return &b->self;
}

// Drops the block's hold on itself: the token expires.
void releaseLife(std::shared_ptr<const char>* life) {
    if (!life) return;
    std::shared_ptr<const char> last = std::move(*life);
}

}  // namespace

Object::~Object() { releaseLife(life_.load(std::memory_order_acquire)); }

std::weak_ptr<const void> Object::lifeToken() const {
    std::shared_ptr<const char>* life = life_.load(std::memory_order_acquire);
    if (!life) {
        std::shared_ptr<const char>* made = makeLife();
        // Two threads asking at once agree on the first token made.
        if (life_.compare_exchange_strong(life, made, std::memory_order_acq_rel)) {
            life = made;
        } else {
            releaseLife(made);
        }
    }
    return *life;
}

bool Object::expiring() const {
    auto w = weak_from_this();
    const std::weak_ptr<const Object> empty;
    bool everShared = w.owner_before(empty) || empty.owner_before(w);
    return everShared && w.expired();
}

std::string Object::className() const { return qualifiedTypeName(typeid(*this)); }

void Object::describeFields(FieldVisitor&) const {}

bool Object::assignField(std::string_view, const Value&) { return false; }

std::string qualifiedTypeName(const std::type_info& t) {
    // Never destroyed: worker threads may ask for names during exit.
    static auto* mu = new std::mutex;
    static auto* cache = new std::unordered_map<std::type_index, std::string>;
    std::lock_guard<std::mutex> lock(*mu);
    auto it = cache->find(t);
    if (it != cache->end()) return it->second;

    int status = 0;
    char* dem = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && dem) ? dem : t.name();
    std::free(dem);
    // Drop template arguments for the split, keep them in the class part.
    size_t cut = std::string::npos;
    int depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && full[i + 1] == ':') cut = i;
    }
    std::string out;
    if (cut == std::string::npos) {
        out = full;
    } else {
        std::string pkg = full.substr(0, cut);
        for (size_t p; (p = pkg.find("::")) != std::string::npos;) pkg.replace(p, 2, ".");
        out = pkg + "::" + full.substr(cut + 2);
    }
    cache->emplace(t, out);
    return out;
}

}  // namespace rt
