// rt::deepCopy and the class registry: a deep copy of a value as the runtime's value serializer
// made one (the game's deepClone, and messages to workers).
//
// - Arrays (holes kept), plain objects (member order kept) and byte arrays (bytes and byte order,
//   position 0) are copied. An object reached twice is copied once, so shared parts and cycles
//   keep their shape.
// - An instance of a registered class comes back as that class. The default copy makes a new
//   T and assigns it each public field of the source (Object::describeFields), deep-copied,
//   through Object::assignField; a class may register its own copy function instead.
// - An instance of an unregistered class comes back as a plain object of its public fields.
// - Functions are not copied: a function member is left out, a function array element becomes
//   undefined.
// - Nesting deeper than kMaxDepth throws RangeError.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "rt/Forward.h"
#include "rt/Object.h"

namespace rt {

class DeepCopier;

// Copies one registered instance. The copier deep-copies the field values.
using ClassCopyFn = std::function<std::shared_ptr<Object>(const Object& source, DeepCopier& copier)>;
// Makes an empty instance of a registered class (for messages naming the class by alias).
using ClassMakeFn = std::function<std::shared_ptr<Object>()>;

// Registers a class under an alias. Registering a type again replaces its entry.
void registerClass(const std::type_info& type, std::string alias, ClassMakeFn make, ClassCopyFn copy);

// Registers T with the default copy (a new T, then assignField of each described field).
template <class T>
void registerClass(std::string alias) {
    static_assert(std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>,
                  "registerClass<T> needs a default-constructible rt::Object class");
    registerClass(typeid(T), std::move(alias), [] { return std::make_shared<T>(); }, nullptr);
}

// Registers T with its own copy function.
template <class T>
void registerClass(std::string alias, std::function<std::shared_ptr<T>(const T&, DeepCopier&)> copy) {
    static_assert(std::is_base_of_v<Object, T>, "registerClass<T> needs an rt::Object class");
    ClassMakeFn make;
    if constexpr (std::is_default_constructible_v<T>) make = [] { return std::make_shared<T>(); };
    registerClass(typeid(T), std::move(alias), std::move(make),
                  [copy = std::move(copy)](const Object& src, DeepCopier& c) -> std::shared_ptr<Object> {
                      return copy(static_cast<const T&>(src), c);
                  });
}

// The alias a class was registered under, or "" when it is not registered.
std::string registeredAlias(const std::type_info& type);
// A new empty instance of the class registered under alias, or null.
std::shared_ptr<Object> makeRegistered(std::string_view alias);

// The deep copy of a value.
Value deepCopy(const Value& v);

// One deep-copy run: remembers what it copied so an object reached twice is copied once.
class DeepCopier {
public:
    static constexpr int kMaxDepth = 256;

    DeepCopier();
    ~DeepCopier();
    DeepCopier(const DeepCopier&) = delete;
    DeepCopier& operator=(const DeepCopier&) = delete;

    Value copy(const Value& v);

    // Copies the public fields of source onto target (the default copy of a registered class).
    void copyFields(const Object& source, Object& target);

private:
    struct Memo;
    std::unique_ptr<Memo> memo_;
    int depth_ = 0;
};

// Calls f(name, value) for each public field of o (Object::describeFields).
template <class F>
void forEachField(const Object& o, F&& f) {
    struct Visitor final : FieldVisitor {
        F* fn;
        void field(std::string_view name, const Value& value) override { (*fn)(name, value); }
    } v;
    v.fn = &f;
    o.describeFields(v);
}

}  // namespace rt
