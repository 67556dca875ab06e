// rt::Value, the one variant of the runtime's dynamic values, and the containers it refers to.
// The conversion rules (ToInt32, ToNumber, ToString, ToBoolean, loose and strict equality) are
// defined once, in Convert.h and Value.cpp; no other code re-implements them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "rt/Object.h"

namespace rt {

class ByteArray;
class Array;
class DynamicObject;
class Function;
class FunctionImpl;

class Value {
public:
    enum class Kind : uint8_t {
        Undefined,
        Null,
        Boolean,
        Int,
        Uint,
        Number,
        String,
        Bytes,
        Array,
        Object,    // a plain dynamic object
        Function,
        Instance,  // an instance of a class derived from rt::Object
    };

    Value() : v_() {}                         // undefined
    Value(const Value& o) : v_(o.v_) {}
    Value(Value&& o) noexcept : v_(std::move(o.v_)) {}
    Value& operator=(const Value& o) {
        v_ = o.v_;
        return *this;
    }
    Value& operator=(Value&& o) noexcept {
        v_ = std::move(o.v_);
        return *this;
    }
    // The kinds up to Number hold no resource: their values end without the storage's own
    // destructor, whose dispatch over every kind costs more than a whole integer read.
    ~Value() {
        if (v_.index() > static_cast<size_t>(Kind::Number)) v_.~Storage();
    }
    Value(std::nullptr_t) : v_(NullTag{}) {}  // null
    Value(bool b) : v_(b) {}
    Value(int32_t i) : v_(i) {}
    Value(uint32_t u) : v_(u) {}
    Value(double d) : v_(d) {}
    Value(float f) : v_(static_cast<double>(f)) {}
    // Wider integers become numbers (exact up to 2^53).
    Value(long i) : v_(static_cast<double>(i)) {}
    Value(unsigned long u) : v_(static_cast<double>(u)) {}
    Value(long long i) : v_(static_cast<double>(i)) {}
    Value(unsigned long long u) : v_(static_cast<double>(u)) {}
    Value(const char* s);
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(std::shared_ptr<ByteArray> b);
    Value(std::shared_ptr<Array> a);
    Value(std::shared_ptr<DynamicObject> o);
    Value(const Function& f);
    // Any other shared object is a class instance.
    template <class T>
        requires(std::is_base_of_v<Object, T> && !std::is_base_of_v<Array, T> &&
                 !std::is_base_of_v<DynamicObject, T> && !std::is_base_of_v<ByteArray, T>)
    Value(std::shared_ptr<T> p)
        : v_(p ? Storage(std::in_place_type<std::shared_ptr<Object>>, std::move(p))
                : Storage(NullTag{})) {}

    static Value undefined() { return Value(); }
    static Value null() { return Value(nullptr); }
    // A new empty array or plain object.
    static Value newArray(std::initializer_list<Value> items = {});
    static Value newObject();

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isUndefined() const { return kind() == Kind::Undefined; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNullish() const { return isUndefined() || isNull(); }
    bool isBoolean() const { return kind() == Kind::Boolean; }
    bool isNumeric() const { auto k = kind(); return k == Kind::Int || k == Kind::Uint || k == Kind::Number; }
    bool isString() const { return kind() == Kind::String; }
    bool isBytes() const { return kind() == Kind::Bytes; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isFunction() const { return kind() == Kind::Function; }
    bool isInstance() const { return kind() == Kind::Instance; }

    // Makes this value the number d, as assigning Value(d) would (in place when it holds a
    // number already).
    void setNumber(double d) {
        if (double* p = std::get_if<double>(&v_)) *p = d;
        else v_.emplace<double>(d);
    }

    // The runtime's conversions.
    // Both integer kinds, and numbers whose truncation fits the result, answer at once; the
    // rest (NaN, the infinities, numbers out of range, texts, objects) take the full rule.
    int32_t toInt() const {       // ToInt32: NaN and infinities give 0, truncation, wrap mod 2^32
        if (const int32_t* i = std::get_if<int32_t>(&v_)) return *i;
        if (const uint32_t* u = std::get_if<uint32_t>(&v_)) return static_cast<int32_t>(*u);
        if (const double* d = std::get_if<double>(&v_); d && *d > -2147483649.0 && *d < 2147483648.0)
            return static_cast<int32_t>(*d);  // NaN fails both tests
        return convertToInt();
    }
    uint32_t toUint() const {     // ToUint32
        if (const uint32_t* u = std::get_if<uint32_t>(&v_)) return *u;
        if (const int32_t* i = std::get_if<int32_t>(&v_)) return static_cast<uint32_t>(*i);
        if (const double* d = std::get_if<double>(&v_); d && *d >= 0 && *d < 4294967296.0)
            return static_cast<uint32_t>(*d);
        return convertToUint();
    }
    double toNumber() const {     // ToNumber (a number answers at once)
        if (const double* d = std::get_if<double>(&v_)) return *d;
        return convertToNumber();
    }
    bool toBoolean() const {      // ToBoolean (a Boolean answers at once)
        if (const bool* b = std::get_if<bool>(&v_)) return *b;
        return convertToBoolean();
    }
    std::string toString() const; // ToString, shortest round-trip number text

    // Direct access without conversion; a mismatch throws TypeError 1034.
    bool asBool() const;
    const std::string& asString() const;
    const std::shared_ptr<ByteArray>& asBytes() const;
    const std::shared_ptr<Array>& asArray() const;
    const std::shared_ptr<DynamicObject>& asObject() const;
    Function asFunction() const;
    const std::shared_ptr<Object>& asInstance() const;
    // The instance as class T, or null when it is no T (or not an instance).
    template <class T>
    std::shared_ptr<T> instanceAs() const {
        if (kind() == Kind::Bytes || kind() == Kind::Array || kind() == Kind::Object)
            return std::dynamic_pointer_cast<T>(sharedObject());
        if (kind() != Kind::Instance) return nullptr;
        return std::dynamic_pointer_cast<T>(std::get<std::shared_ptr<Object>>(v_));
    }
    // The referenced object for every reference kind (bytes, array, object, instance), else null.
    std::shared_ptr<Object> sharedObject() const;

    // Member access of arrays and plain objects, by the runtime's rules: reading a member of
    // null throws TypeError 1009, of undefined 1010; an absent member reads as undefined.
    // Array indexes are the canonical decimal texts; "length" of an array or text is its length.
    // Instances read their public fields (Object::describeFields, absent ones are undefined)
    // and write them through Object::assignField; writing a member an instance or a primitive
    // does not have throws ReferenceError 1056.
    Value get(std::string_view key) const;
    Value get(int32_t index) const;
    void set(std::string_view key, Value v) const;
    void set(int32_t index, Value v) const;
    bool hasOwnProperty(std::string_view key) const;
    Value operator[](std::string_view key) const { return get(key); }
    Value operator[](const char* key) const { return get(std::string_view(key)); }
    Value operator[](int32_t index) const { return get(index); }

    // Loose (==) and strict (===) equality. Numbers of all three kinds are one kind.
    friend bool looseEquals(const Value& a, const Value& b);
    friend bool strictEquals(const Value& a, const Value& b);
    // operator== is strict equality.
    friend bool operator==(const Value& a, const Value& b) { return strictEquals(a, b); }

    // The text form used as a key of HashMap and Dictionary (1.5 and "1.5" are one key).
    std::string canonicalKey() const;

private:
    int32_t convertToInt() const;
    uint32_t convertToUint() const;
    double convertToNumber() const;
    bool convertToBoolean() const;

    struct NullTag {};
    using Storage = std::variant<std::monostate, NullTag, bool, int32_t, uint32_t, double, std::string,
                                 std::shared_ptr<ByteArray>, std::shared_ptr<Array>,
                                 std::shared_ptr<DynamicObject>, std::shared_ptr<FunctionImpl>,
                                 std::shared_ptr<Object>>;
    union {
        Storage v_;
    };
    static_assert(std::is_trivially_destructible_v<std::variant_alternative_t<0, Storage>> &&
                  std::is_trivially_destructible_v<std::variant_alternative_t<1, Storage>> &&
                  std::is_trivially_destructible_v<std::variant_alternative_t<2, Storage>> &&
                  std::is_trivially_destructible_v<std::variant_alternative_t<3, Storage>> &&
                  std::is_trivially_destructible_v<std::variant_alternative_t<4, Storage>> &&
                  std::is_trivially_destructible_v<std::variant_alternative_t<5, Storage>> &&
                  static_cast<size_t>(Kind::Number) == 5);
    friend class Function;
};

// `a + b` with the runtime's rule: text when either side is text, else numeric addition.
Value add(const Value& a, const Value& b);
// Relational comparison (<): texts by code units, otherwise numbers; NaN gives false.
bool lessThan(const Value& a, const Value& b);
// The runtime's typeof text ("undefined", "object", "boolean", "number", "string", "function", "xml").
std::string typeOf(const Value& v);

}  // namespace rt
