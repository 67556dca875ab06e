/*
 * Copies a graph of runtime values, using a process-wide table of registered classes and a memo
 * that lasts for one DeepCopier. copy returns primitives as they are, answers objects found in the
 * memo with their earlier copy, and rebuilds the rest by calling itself on their members. Arrays,
 * plain objects and default-copied instances enter the memo before their members are copied, which
 * is what lets a cycle end.
 */
#include "rt/DeepCopy.h"

#include "rt/ByteArray.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "rt/Array.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"

namespace rt {

namespace {

// copy is empty for a class registered with the default copy, and make is empty for one that
// cannot be default-constructed.
struct ClassEntry {
    std::string alias;
    ClassMakeFn make;
    ClassCopyFn copy;
};

struct Registry {
    // Guards both maps, which change together: a type named in byAlias must also have its entry in
    // byType.
    std::mutex mu;
    std::unordered_map<std::type_index, ClassEntry> byType;
    std::unordered_map<std::string, std::type_index> byAlias;
};

Registry& registry() {
    static auto* r = new Registry;  // never destroyed: a worker may register its types during exit
    return *r;
}

// The registry entry of a type, copied out so the lock is not held while copying.
bool findClass(const std::type_info& t, ClassEntry& out) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    auto it = r.byType.find(t);
    if (it == r.byType.end()) return false;
    out = it->second;
    return true;
}

// A byte array copies as its bytes and byte order, with the position at 0.
Value copyBytes(const Value& v) { return Value(v.asBytes()->clone()); }

}  // namespace

void registerClass(const std::type_info& type, std::string alias, ClassMakeFn make, ClassCopyFn copy) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    auto old = r.byType.find(type);
    // Drops the former alias, so a type registered again under a new name is no longer found by
    // the old one.
    if (old != r.byType.end()) r.byAlias.erase(old->second.alias);
    // The alias is copied here and moved only in the next statement; swapping the two would store
    // an empty key.
    r.byAlias.insert_or_assign(alias, std::type_index(type));
    r.byType.insert_or_assign(std::type_index(type), ClassEntry{std::move(alias), std::move(make), std::move(copy)});
}

std::string registeredAlias(const std::type_info& type) {
    ClassEntry e;
    return findClass(type, e) ? e.alias : std::string();
}

std::shared_ptr<Object> makeRegistered(std::string_view alias) {
    // Copied out under the lock and called after its release, so a constructor that uses the
    // registry does not deadlock on the mutex.
    ClassMakeFn make;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mu);
        auto it = r.byAlias.find(std::string(alias));
        if (it == r.byAlias.end()) return nullptr;
        make = r.byType.at(it->second).make;
    }
    return make ? make() : nullptr;
}

// The copies made so far by source object; the sources are held too, so no address is reused
// during the run.
struct DeepCopier::Memo {
    struct Done {
        std::shared_ptr<Object> source;
        Value copy;
    };
    std::unordered_map<const void*, Done> done;
    void remember(const std::shared_ptr<Object>& src, const Value& copy) {
        done.emplace(src.get(), Done{src, copy});
    }
};

DeepCopier::DeepCopier() : memo_(std::make_unique<Memo>()) {}
DeepCopier::~DeepCopier() = default;

Value deepCopy(const Value& v) {
    DeepCopier c;
    return c.copy(v);
}

void DeepCopier::copyFields(const Object& source, Object& target) {
    forEachField(source, [&](std::string_view name, const Value& value) {
        // Skipped rather than assigned, so the target keeps what its constructor put in that
        // field.
        if (value.isFunction()) return;
        target.assignField(name, copy(value));
    });
}

Value DeepCopier::copy(const Value& v) {
    using K = Value::Kind;
    switch (v.kind()) {
    case K::Bytes: return copyBytes(v);
    case K::Array:
    case K::Object:
    case K::Instance: break;
    case K::Function: return Value();
    default: return v;  // primitives are values already
    }

    std::shared_ptr<Object> src = v.sharedObject();
    auto seen = memo_->done.find(src.get());
    // Checked before the depth limit, so a link back to a copied object never counts as deeper
    // nesting.
    if (seen != memo_->done.end()) return seen->second.copy;
    // Counts nested copy calls, including those made from a class's own copy function. With the
    // limit at 256, the 257th level throws, before the counter is raised.
    if (depth_ >= kMaxDepth)
        throw runtimeError<RangeError>(1023, "Stack overflow occurred: value nested too deeply to copy.");
    ++depth_;
    // Lowers the depth on every way out, including an exception from a nested copy.
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{depth_};

    if (v.isArray()) {
        const Array& a = *v.asArray();
        auto out = std::make_shared<Array>();
        memo_->remember(src, Value(out));
        // Set first so that holes at the end survive: an array of length 5 with only index 0
        // filled keeps length 5.
        out->setLength(a.length());
        a.forEach([&](uint32_t i, const Value& x) { out->set(i, copy(x)); });
        if (const DynamicObject* named = a.namedProperties())
            named->forEach([&](const std::string& k, const Value& x) {
                if (!x.isFunction()) out->setProperty(k, copy(x));
            });
        return Value(out);
    }
    if (v.isObject()) {
        const DynamicObject& o = *v.asObject();
        auto out = std::make_shared<DynamicObject>();
        memo_->remember(src, Value(out));
        o.forEach([&](const std::string& k, const Value& x) {
            if (!x.isFunction()) out->set(k, copy(x));
        });
        return Value(out);
    }

    // A class instance.
    const Object& inst = *src;
    ClassEntry entry;
    // typeid gives the dynamic type, so a subclass of a registered class needs its own
    // registration or it comes back as a plain object.
    if (findClass(typeid(inst), entry) && (entry.copy || entry.make)) {
        std::shared_ptr<Object> out;
        if (entry.copy) {
            out = entry.copy(inst, *this);
            // A copy function may answer null; the value is then null and nothing is remembered
            // for this source.
            if (!out) return Value(nullptr);
            memo_->remember(src, Value(out));
        } else {
            out = entry.make();
            // Must come before copyFields, so a field that leads back to this instance finds the
            // new one.
            memo_->remember(src, Value(out));
            copyFields(inst, *out);
        }
        return Value(out);
    }
    auto out = std::make_shared<DynamicObject>();
    memo_->remember(src, Value(out));
    forEachField(inst, [&](std::string_view name, const Value& x) {
        if (!x.isFunction()) out->set(name, copy(x));
    });
    return Value(out);
}

}  // namespace rt
