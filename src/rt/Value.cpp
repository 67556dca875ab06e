/*
 * Gives a dynamically typed value its behaviour: conversion between kinds, checked access,
 * property reads and writes, and script-style comparison and addition. Most operations switch on
 * kind() and take the matching alternative out of the variant v_. Arrays, byte arrays, objects and
 * functions are held by shared pointer, so copies of a Value share them. The operators at the end
 * reduce mixed operands through toNumber() and toString(), so a change in either conversion also
 * changes equality, ordering and addition.
 */
#include "rt/Value.h"

#include "rt/Text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Function.h"

namespace rt {

// A byte array's text is the UTF-8 text of its bytes.
namespace {
std::string bytesText(const std::shared_ptr<ByteArray>& b) { return b->toString(); }
std::shared_ptr<Object> bytesObject(const std::shared_ptr<ByteArray>& b) { return b; }
}  // namespace

namespace {

const char* kindName(Value::Kind k) {
    switch (k) {
    case Value::Kind::Undefined: return "undefined";
    case Value::Kind::Null: return "null";
    case Value::Kind::Boolean: return "Boolean";
    case Value::Kind::Int: return "int";
    case Value::Kind::Uint: return "uint";
    case Value::Kind::Number: return "Number";
    case Value::Kind::String: return "String";
    case Value::Kind::Bytes: return "flash.utils::ByteArray";
    case Value::Kind::Array: return "Array";
    case Value::Kind::Object: return "Object";
    case Value::Kind::Function: return "Function";
    case Value::Kind::Instance: return "Object";
    }
    return "?";
}

// Strings are left out: they compare by content and count as primitives in ordering.
bool isReference(Value::Kind k) {
    return k == Value::Kind::Bytes || k == Value::Kind::Array || k == Value::Kind::Object ||
           k == Value::Kind::Function || k == Value::Kind::Instance;
}

// The class part of "package::Class".
std::string shortClassName(const Object& o) {
    std::string n = o.className();
    // The search runs from the end and skips both colons: "flash.net::URLLoader" gives
    // "URLLoader", and a name without "::" is returned whole.
    size_t p = n.rfind("::");
    return p == std::string::npos ? n : n.substr(p + 2);
}

// One public field of an instance, through its field hook.
struct FieldFinder final : FieldVisitor {
    std::string_view name;
    Value found;
    // Tells a field that holds undefined from one that does not exist, since found is undefined in
    // both cases.
    bool hit = false;
    void field(std::string_view n, const Value& v) override {
        if (!hit && n == name) {
            found = v;
            hit = true;
        }
    }
};

[[noreturn]] void throwCannotCreate(std::string_view key, std::string_view cls) {
    std::string text = "Cannot create property ";
    text += key;
    text += " on ";
    text += cls;
    text += ".";
    throw runtimeError<ReferenceError>(1056, text);
}

}  // namespace

Value::Value(const char* s) : v_() {
    if (s) v_ = std::string(s);
    else v_ = NullTag{};
}

// A null pointer is stored as null, so that code which finds a reference kind can dereference it
// without a test; the array, object and function constructors below do the same.
Value::Value(std::shared_ptr<ByteArray> b) : v_() {
    if (b) v_ = std::move(b);
    else v_ = NullTag{};
}

Value::Value(std::shared_ptr<Array> a) : v_() {
    if (a) v_ = std::move(a);
    else v_ = NullTag{};
}

Value::Value(std::shared_ptr<DynamicObject> o) : v_() {
    if (o) v_ = std::move(o);
    else v_ = NullTag{};
}

// Only the implementation pointer is kept; asFunction() wraps it in a Function again.
Value::Value(const Function& f) : v_() {
    if (f) v_ = f.impl();
    else v_ = NullTag{};
}

Value Value::newArray(std::initializer_list<Value> items) { return Value(Array::make(items)); }

Value Value::newObject() { return Value(DynamicObject::make()); }

int32_t Value::convertToInt() const {
    switch (kind()) {
    case Kind::Int: return std::get<int32_t>(v_);
    // Keeps the 32 bits: 4294967295 becomes -1.
    case Kind::Uint: return static_cast<int32_t>(std::get<uint32_t>(v_));
    case Kind::Number: return toInt32(std::get<double>(v_));
    case Kind::Boolean: return std::get<bool>(v_) ? 1 : 0;
    case Kind::Undefined:
    case Kind::Null: return 0;
    default: return toInt32(toNumber());
    }
}

uint32_t Value::convertToUint() const {
    switch (kind()) {
    case Kind::Int: return static_cast<uint32_t>(std::get<int32_t>(v_));
    case Kind::Uint: return std::get<uint32_t>(v_);
    case Kind::Number: return toUint32(std::get<double>(v_));
    default: return toUint32(toNumber());
    }
}

double Value::convertToNumber() const {
    switch (kind()) {
    case Kind::Undefined: return std::numeric_limits<double>::quiet_NaN();
    case Kind::Null: return 0;
    case Kind::Boolean: return std::get<bool>(v_) ? 1 : 0;
    case Kind::Int: return std::get<int32_t>(v_);
    case Kind::Uint: return std::get<uint32_t>(v_);
    case Kind::Number: return std::get<double>(v_);
    case Kind::String: return stringToNumber(std::get<std::string>(v_));
    // Kept out of the default case: a function is not a number, whatever its text.
    case Kind::Function: return std::numeric_limits<double>::quiet_NaN();
    default: return stringToNumber(toString());  // objects through their text
    }
}

bool Value::convertToBoolean() const {
    switch (kind()) {
    case Kind::Undefined:
    case Kind::Null: return false;
    case Kind::Boolean: return std::get<bool>(v_);
    case Kind::Int: return std::get<int32_t>(v_) != 0;
    case Kind::Uint: return std::get<uint32_t>(v_) != 0;
    case Kind::Number: {
        double d = std::get<double>(v_);
        // NaN is the one number that differs from itself, so d == d fails for it and NaN converts
        // to false, as 0 does.
        return d == d && d != 0;
    }
    // Content does not matter: "0" and "false" both convert to true.
    case Kind::String: return !std::get<std::string>(v_).empty();
    default: return true;  // references are never null here: null pointers are stored as null
    }
}

std::string Value::toString() const {
    switch (kind()) {
    case Kind::Undefined: return "undefined";
    case Kind::Null: return "null";
    case Kind::Boolean: return std::get<bool>(v_) ? "true" : "false";
    case Kind::Int: return std::to_string(std::get<int32_t>(v_));
    case Kind::Uint: return std::to_string(std::get<uint32_t>(v_));
    case Kind::Number: return numberToString(std::get<double>(v_));
    case Kind::String: return std::get<std::string>(v_);
    case Kind::Bytes: return bytesText(std::get<std::shared_ptr<ByteArray>>(v_));
    case Kind::Array: return std::get<std::shared_ptr<Array>>(v_)->join(",");
    case Kind::Object: return "[object Object]";
    case Kind::Function: return "function Function() {}";
    case Kind::Instance: return "[object " + shortClassName(*std::get<std::shared_ptr<Object>>(v_)) + "]";
    }
    return std::string();
}

// The as methods check and do not convert: an Int 1 is refused here, where convertToBoolean()
// gives true. Testing the kind first makes a mismatch a coercion error that names both types.
bool Value::asBool() const {
    if (kind() != Kind::Boolean) throwTypeCoercion(kindName(kind()), "Boolean");
    return std::get<bool>(v_);
}

// The result refers into this Value, so it lasts no longer than the Value or its next assignment.
const std::string& Value::asString() const {
    if (kind() != Kind::String) throwTypeCoercion(kindName(kind()), "String");
    return std::get<std::string>(v_);
}

const std::shared_ptr<ByteArray>& Value::asBytes() const {
    if (kind() != Kind::Bytes) throwTypeCoercion(kindName(kind()), "flash.utils::ByteArray");
    return std::get<std::shared_ptr<ByteArray>>(v_);
}

const std::shared_ptr<Array>& Value::asArray() const {
    if (kind() != Kind::Array) throwTypeCoercion(kindName(kind()), "Array");
    return std::get<std::shared_ptr<Array>>(v_);
}

const std::shared_ptr<DynamicObject>& Value::asObject() const {
    if (kind() != Kind::Object) throwTypeCoercion(kindName(kind()), "Object");
    return std::get<std::shared_ptr<DynamicObject>>(v_);
}

Function Value::asFunction() const {
    if (kind() != Kind::Function) throwTypeCoercion(kindName(kind()), "Function");
    return Function(std::get<std::shared_ptr<FunctionImpl>>(v_));
}

const std::shared_ptr<Object>& Value::asInstance() const {
    if (kind() != Kind::Instance) throwTypeCoercion(kindName(kind()), "Object");
    return std::get<std::shared_ptr<Object>>(v_);
}

std::shared_ptr<Object> Value::sharedObject() const {
    switch (kind()) {
    case Kind::Bytes: return bytesObject(std::get<std::shared_ptr<ByteArray>>(v_));
    case Kind::Array: return std::get<std::shared_ptr<Array>>(v_);
    case Kind::Object: return std::get<std::shared_ptr<DynamicObject>>(v_);
    case Kind::Instance: return std::get<std::shared_ptr<Object>>(v_);
    // Functions give null here although isReference() counts them as references; primitives do
    // too.
    default: return nullptr;
    }
}

// Undefined and null throw for any key. Numbers, booleans, functions and byte arrays read every
// key as undefined, and text knows only "length".
Value Value::get(std::string_view key) const {
    switch (kind()) {
    case Kind::Undefined: throwUndefinedTerm();
    case Kind::Null: throwNullReference();
    case Kind::Array: return std::get<std::shared_ptr<Array>>(v_)->getProperty(key);
    case Kind::Object: return std::get<std::shared_ptr<DynamicObject>>(v_)->get(key);
    case Kind::String:
        // Counts UTF-16 units, not the bytes that std::string::size() gives: a two-byte "é" has
        // length 1.
        if (key == "length") return Value(static_cast<int32_t>(utf16Length(std::get<std::string>(v_))));
        return Value();
    case Kind::Instance: {
        FieldFinder f;
        f.name = key;
        std::get<std::shared_ptr<Object>>(v_)->describeFields(f);
        // A missing field leaves found undefined, the same as a field holding undefined;
        // hasOwnProperty() tells them apart.
        return f.found;
    }
    default: return Value();
    }
}

Value Value::get(int32_t index) const {
    // An ordinary array index goes straight to the element. A negative one takes the property
    // path, so -1 looks up the key "-1".
    if (kind() == Kind::Array && index >= 0)
        return std::get<std::shared_ptr<Array>>(v_)->get(static_cast<uint32_t>(index));
    // The temporary string lives until the full expression ends, so the view stays valid during
    // the call.
    return get(std::string_view(std::to_string(index)));
}

// Const because the write lands in the shared object, not in the Value: every copy holding the
// same pointer sees it. Kinds without settable members, text and byte arrays among them, throw
// ReferenceError 1056.
void Value::set(std::string_view key, Value v) const {
    switch (kind()) {
    case Kind::Undefined: throwUndefinedTerm();
    case Kind::Null: throwNullReference();
    case Kind::Array: return std::get<std::shared_ptr<Array>>(v_)->setProperty(key, std::move(v));
    case Kind::Object: return std::get<std::shared_ptr<DynamicObject>>(v_)->set(key, std::move(v));
    case Kind::Instance: {
        auto& o = std::get<std::shared_ptr<Object>>(v_);
        // A false result means the instance did not take the value, and the error then names its
        // full class, package included.
        if (!o->assignField(key, v)) throwCannotCreate(key, o->className());
        return;
    }
    default: throwCannotCreate(key, kindName(kind()));
    }
}

void Value::set(int32_t index, Value v) const {
    if (kind() == Kind::Array && index >= 0)
        return std::get<std::shared_ptr<Array>>(v_)->set(static_cast<uint32_t>(index), std::move(v));
    set(std::string_view(std::to_string(index)), std::move(v));
}

bool Value::hasOwnProperty(std::string_view key) const {
    switch (kind()) {
    case Kind::Undefined: throwUndefinedTerm();
    case Kind::Null: throwNullReference();
    case Kind::Array: return std::get<std::shared_ptr<Array>>(v_)->hasOwnProperty(key);
    case Kind::Object: return std::get<std::shared_ptr<DynamicObject>>(v_)->hasOwnProperty(key);
    case Kind::String: return key == "length";
    case Kind::Instance: {
        FieldFinder f;
        f.name = key;
        std::get<std::shared_ptr<Object>>(v_)->describeFields(f);
        return f.hit;
    }
    default: return false;
    }
}

bool strictEquals(const Value& a, const Value& b) {
    using K = Value::Kind;
    K ka = a.kind(), kb = b.kind();
    if (ka == K::Int && kb == K::Int) return std::get<int32_t>(a.v_) == std::get<int32_t>(b.v_);
    // Numeric kinds compare by value: Int 1 equals Number 1.0, and Int -1 differs from Uint
    // 4294967295, since a double holds both exactly. NaN equals nothing, itself included.
    if (a.isNumeric() && b.isNumeric()) return a.toNumber() == b.toNumber();
    if (ka != kb) return false;
    switch (ka) {
    case K::Undefined:
    case K::Null: return true;
    case K::Boolean: return std::get<bool>(a.v_) == std::get<bool>(b.v_);
    case K::String: return std::get<std::string>(a.v_) == std::get<std::string>(b.v_);
    case K::Function: return a.asFunction() == b.asFunction();
    // Arrays, byte arrays and objects compare by identity: two arrays with equal elements are
    // different.
    case K::Bytes: return std::get<std::shared_ptr<ByteArray>>(a.v_) == std::get<std::shared_ptr<ByteArray>>(b.v_);
    case K::Array: return std::get<std::shared_ptr<Array>>(a.v_) == std::get<std::shared_ptr<Array>>(b.v_);
    case K::Object:
        return std::get<std::shared_ptr<DynamicObject>>(a.v_) == std::get<std::shared_ptr<DynamicObject>>(b.v_);
    case K::Instance: return std::get<std::shared_ptr<Object>>(a.v_) == std::get<std::shared_ptr<Object>>(b.v_);
    default: return false;
    }
}

bool looseEquals(const Value& a, const Value& b) {
    using K = Value::Kind;
    K ka = a.kind(), kb = b.kind();
    if (a.isNumeric() && b.isNumeric()) return strictEquals(a, b);
    // Two references are not compared by text, so separate dynamic objects differ although both
    // read "[object Object]".
    if (ka == kb || (isReference(ka) && isReference(kb))) return strictEquals(a, b);
    // Null and undefined equal each other and nothing else: null against 0, false or an empty text
    // is false.
    if (a.isNullish() || b.isNullish()) return a.isNullish() && b.isNullish();
    // Booleans compare as numbers.
    if (ka == K::Boolean) return looseEquals(Value(a.toNumber()), b);
    // true against "1" becomes 1 against "1" and holds. Each recursive call has turned a boolean
    // or a reference into a number or text, so the recursion ends.
    if (kb == K::Boolean) return looseEquals(a, Value(b.toNumber()));
    // Number against text: the text as a number.
    if (a.isNumeric() && kb == K::String) return a.toNumber() == b.toNumber();
    if (ka == K::String && b.isNumeric()) return a.toNumber() == b.toNumber();
    // An object against a primitive: through its text.
    if (isReference(ka)) return looseEquals(Value(a.toString()), b);
    if (isReference(kb)) return looseEquals(a, Value(b.toString()));
    return false;
}

std::string Value::canonicalKey() const {
    switch (kind()) {
    case Kind::Int: {
        // The longest int32_t, -2147483648, takes 11 characters, so 16 suffice and the conversion
        // cannot fail. to_chars writes no terminator, hence the end taken from r.ptr.
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, std::get<int32_t>(v_));
        return std::string(buf, r.ptr);
    }
    case Kind::String: return std::get<std::string>(v_);
    default: return toString();
    }
}

Value add(const Value& a, const Value& b) {
    using K = Value::Kind;
    if (a.kind() == K::Int && b.kind() == K::Int) {
        // Adding in 64 bits avoids signed overflow: 2147483647 + 1 gives 2147483648, which does
        // not fit an Int and comes back as a Number.
        int64_t s = int64_t(a.toInt()) + b.toInt();
        if (s >= INT32_MIN && s <= INT32_MAX) return Value(static_cast<int32_t>(s));
        return Value(static_cast<double>(s));
    }
    // One text or reference operand makes the result text: "1" + 2 is "12". Otherwise both convert
    // to numbers: null + 1 is 1, true + 1 is 2 and undefined + 1 is NaN.
    bool text = a.isString() || b.isString() || isReference(a.kind()) || isReference(b.kind());
    if (text) return Value(a.toString() + b.toString());
    return Value(a.toNumber() + b.toNumber());
}

bool lessThan(const Value& a, const Value& b) {
    auto prim = [](const Value& v) { return isReference(v.kind()) ? Value(v.toString()) : v; };
    Value x = prim(a), y = prim(b);
    // Two texts compare by code units, so "10" is less than "9"; with a number on either side both
    // become numbers, so 10 is not less than "9". NaN gives false in both directions, so a false
    // result does not prove the reverse order.
    if (x.isString() && y.isString()) return compareCodeUnits(x.asString(), y.asString()) < 0;
    return x.toNumber() < y.toNumber();
}

std::string typeOf(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Undefined: return "undefined";
    case Value::Kind::Boolean: return "boolean";
    case Value::Kind::Int:
    case Value::Kind::Uint:
    case Value::Kind::Number: return "number";
    case Value::Kind::String: return "string";
    case Value::Kind::Function: return "function";
    // Null ends up here too and reads as "object", like arrays, byte arrays and instances.
    default: return "object";
    }
}

}  // namespace rt
