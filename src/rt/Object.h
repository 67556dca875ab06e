// Base of every object with shared lifetime. Objects are held by std::shared_ptr; back references
// are weak. Each object owns a liveness token that callbacks bound to it check before they run,
// so a callback whose object is gone is skipped, whether or not the object was shared-owned.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

class Value;

// Receives the public fields of an object, one call per field in declaration order.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view name, const Value& value) = 0;
};

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // The qualified class name, "package::Class", packages joined by "." ("ui.bag::BagDialog").
    virtual std::string className() const;

    // The token that lives exactly as long as this object (made the first time it is asked
    // for: most objects are never asked, and then cost no allocation for it).
    std::weak_ptr<const void> lifeToken() const;

    // A strong reference for the length of a call: null when the object is not shared-owned
    // (a member or stack object), and null when its last owner already let go of it.
    std::shared_ptr<Object> strongRef() { return weak_from_this().lock(); }
    // True while the object is being destroyed by its last owner, or after.
    bool expiring() const;

    // The public fields that JSON.stringify writes, rt::deepCopy copies and dynamic member
    // reads (Value::get) see, in declaration order. The default has none; a class whose
    // fields travel overrides it:
    //   void describeFields(rt::FieldVisitor& v) const override {
    //       v.field("name", name); v.field("level", level); }
    virtual void describeFields(FieldVisitor& visitor) const;
    // Sets a public field by name (Value::set, and rt::deepCopy of a registered class); false
    // when there is no such field. The default has none.
    virtual bool assignField(std::string_view name, const Value& value);

    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }

private:
    mutable std::atomic<std::shared_ptr<const char>*> life_{nullptr};
};

// The qualified name of a C++ type in the runtime's form ("a.b::C" for a::b::C).
std::string qualifiedTypeName(const std::type_info& t);

}  // namespace rt
