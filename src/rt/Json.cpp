/*
 * Converts between JSON text and Values in both directions. Reading streams the text through
 * nlohmann's SAX parser into ValueBuilder, which attaches each value to the innermost open
 * container, so no intermediate document is built. Writing walks a Value recursively and appends
 * to one string. Both directions limit nesting to JSON::kMaxDepth; bad text is reported by a false
 * return inside the reader, while the writer throws. Builder and writer keep state, so each call
 * makes a fresh one.
 */
#include "rt/Json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"

namespace rt {

namespace {

[[noreturn]] void throwBadJson() {
    throw runtimeError<SyntaxError>(errid::JSONParse, "Invalid JSON parse input.");
}

// Builds Values straight from the parser's events; counts the nesting as it goes.
class ValueBuilder {
public:
    using json = nlohmann::ordered_json;
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    // Set when the root value starts, not when it ends, so it already holds the partly filled root
    // if parsing stops midway.
    Value result;

    bool null() { return put(Value(nullptr)); }
    bool boolean(bool b) { return put(Value(b)); }
    // Whole numbers become int only when they fit 32 bits: -5 stays an int, while -2147483649
    // becomes a double. Beyond 2^53 the double may round.
    bool number_integer(number_integer_t i) {
        if (i >= INT32_MIN && i <= INT32_MAX) return put(Value(static_cast<int32_t>(i)));
        return put(Value(static_cast<double>(i)));
    }
    // The parser sends non-negative integers here, so 2147483647 is an int and 2147483648 a
    // double; no Uint is made.
    bool number_unsigned(number_unsigned_t u) {
        if (u <= INT32_MAX) return put(Value(static_cast<int32_t>(u)));
        return put(Value(static_cast<double>(u)));
    }
    bool number_float(number_float_t d, const string_t&) { return put(Value(d)); }
    bool string(string_t& s) { return put(Value(std::move(s))); }
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) {
        // Checked before the container is made; returning false stops the parser, so kMaxDepth
        // open containers are allowed and one more fails the text.
        if (stack_.size() >= static_cast<size_t>(JSON::kMaxDepth)) return false;
        auto o = std::make_shared<DynamicObject>();
        Value v(o);
        // Attach first, push second: put() works on the top frame, so the reverse order would put
        // the object inside itself. The copy in the frame shares the same object, which later
        // members fill.
        if (!put(v)) return false;
        stack_.push_back(Frame{v, nullptr, o.get(), {}});
        return true;
    }
    bool key(string_t& k) {
        // Waits in the frame until the member's value arrives; a nested container has its own
        // frame, so its keys don't overwrite this one.
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        if (stack_.size() >= static_cast<size_t>(JSON::kMaxDepth)) return false;
        auto a = std::make_shared<Array>();
        Value v(a);
        if (!put(v)) return false;
        stack_.push_back(Frame{v, a.get(), nullptr, {}});
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    // Returning false ends the parse without an exception and leaves what was built in result.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    struct Frame {
        Value holder;  // keeps the container alive
        Array* array;
        DynamicObject* object;
        std::string key;
    };
    bool put(Value v) {
        if (stack_.empty()) {
            result = std::move(v);
            return true;
        }
        Frame& f = stack_.back();
        if (f.array) f.array->push(std::move(v));
        else f.object->set(f.key, std::move(v));
        return true;
    }
    std::vector<Frame> stack_;
};

// Bytes from 0x80 up are copied unchanged, so UTF-8 text is not escaped.
void writeString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : s) {
        auto b = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (b < 0x20) {
                out += "\\u00";
                out += kHex[b >> 4];
                out += kHex[b & 15];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

class Writer {
public:
    std::string out;

    void write(const Value& v) {
        using K = Value::Kind;
        switch (v.kind()) {
        case K::Undefined:
        case K::Null:
        case K::Function: out += "null"; return;
        case K::Boolean: out += v.asBool() ? "true" : "false"; return;
        case K::Int:
        case K::Uint: out += v.toString(); return;
        case K::Number: {
            double d = v.toNumber();
            // JSON has no NaN or infinity, so both become null.
            out += std::isfinite(d) ? numberToString(d) : "null";
            return;
        }
        case K::String: writeString(out, v.asString()); return;
        case K::Bytes: out += "{}"; return;  // a byte array has no public members
        case K::Array:
        case K::Object:
        case K::Instance: break;
        }
        std::shared_ptr<Object> obj = v.sharedObject();
        // Pairs with the pop_back at the end. A throw in between skips the pop, which is harmless
        // as stringify() drops the writer.
        enter(obj.get());
        if (v.isArray()) {
            const Array& a = *v.asArray();
            // A sparse array from data may claim billions of slots: its text is capped.
            if (a.isSparse() && a.length() > JSON::kMaxTextSize / 5)
                throw runtimeError<RangeError>(1005, "Array too sparse to write as JSON.");
            out += '[';
            for (uint32_t i = 0; i < a.length(); ++i) {
                if (i) out += ',';
                const Value* x = a.find(i);
                // A hole still needs its place, and "null," takes five characters, hence the
                // division by 5 in the cap above.
                write(x ? *x : Value());
            }
            out += ']';
        } else if (v.isObject()) {
            out += '{';
            bool first = true;
            v.asObject()->forEach([&](const std::string& k, const Value& x) { member(first, k, x); });
            out += '}';
        } else {
            out += '{';
            bool first = true;
            struct Fields final : FieldVisitor {
                Writer* w;
                bool* first;
                void field(std::string_view name, const Value& x) override { w->member(*first, name, x); }
            } fields;
            fields.w = this;
            fields.first = &first;
            obj->describeFields(fields);
            out += '}';
        }
        active_.pop_back();
    }

private:
    void member(bool& first, std::string_view key, const Value& x) {
        // Skipped before first is touched, so a dropped leading member leaves no stray comma. In
        // arrays such values become null instead, to keep the indexes.
        if (x.isUndefined() || x.isFunction()) return;
        if (!first) out += ',';
        first = false;
        writeString(out, key);
        out += ':';
        write(x);
    }
    void enter(const Object* o) {
        for (const Object* a : active_)
            if (a == o) throw runtimeError<TypeError>(1129, "Cyclic structure cannot be converted to JSON string.");
        if (active_.size() >= static_cast<size_t>(JSON::kMaxDepth))
            throw runtimeError<RangeError>(1023, "Stack overflow occurred: value nested too deeply for JSON.");
        active_.push_back(o);
    }
    // The path from the root to the current object, not everything visited: an object reached
    // twice side by side is written twice, and only one inside itself is a cycle.
    std::vector<const Object*> active_;
};

// Runs the parser over the text into b; answers whether the whole text was valid.
bool build(std::string_view text, ValueBuilder& b) {
    // The size counts a byte order mark, which is stripped next because it is not part of the
    // JSON.
    if (text.size() > JSON::kMaxTextSize) return false;
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.remove_prefix(3);
    try {
        return nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &b);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace

Value JSON::parse(std::string_view text) {
    ValueBuilder b;
    if (!build(text, b)) throwBadJson();
    return std::move(b.result);
}

// Ignores the verdict and returns what was built: "[1,2,x" gives an array of 1 and 2, and text
// that fails before any value gives a default Value.
Value JSON::parsePartial(std::string_view text) {
    ValueBuilder b;
    build(text, b);
    return std::move(b.result);
}

std::string JSON::stringify(const Value& value) {
    Writer w;
    w.write(value);
    return std::move(w.out);
}

}  // namespace rt
