/*
 * Carries out what scripts do with the members of a value: reading, writing, testing, listing and
 * calling them, with the conversion to text and the addition that go along. The public operations
 * branch on the value's kind. A stock member is read through stringMember, arrayMember or
 * numberMember, which mostly hand back a function value that does its work when called. Sizes and
 * work are reported to Sandbox on the way, before the result is built where its size can be told
 * in advance. DY instances answer reads and writes themselves, while tests and listings go to
 * their __super.
 */
#include "ascript/parser/Members.h"

#include <cmath>
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>

#include "ascript/parser/CycleCollector.h"
#include "ascript/parser/DY.h"
#include "ascript/parser/HostClass.h"
#include "ascript/parser/Sandbox.h"
#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Function.h"
#include "rt/Text.h"
#include "rt/TextReplace.h"

namespace ascript::parser {

namespace {

using Args = std::span<const rt::Value>;

// A missing argument reads as undefined, so callers need not look at the count. The result refers
// into the argument list or to the shared undefined value and must not outlive the call.
const rt::Value& arg(Args a, size_t i) {
    static const rt::Value undef;
    return i < a.size() ? a[i] : undef;
}

// An argument passed as undefined takes the default just like a missing one; null does not, it is
// converted.
double num(Args a, size_t i, double def) {
    return i < a.size() && !a[i].isUndefined() ? a[i].toNumber() : def;
}

// Checks a text that is already built. It suits results whose length is not known earlier; where
// it can be told before building, as in replace, the check comes first.
rt::Value madeText(std::string s) {
    Sandbox::text(s.size());
    return rt::Value(std::move(s));
}

// Every new array handed to a script from here is registered and its length checked. Both calls
// must come before the move, which leaves the pointer empty.
rt::Value madeArray(std::shared_ptr<rt::Array> a) {
    Sandbox::object(a);
    Sandbox::arrayLength(a->length());
    return rt::Value(std::move(a));
}

// For functions that need no receiver or that capture a plain copy, such as a text or a number. A
// captured object would be out of the cycle collector's sight; boundMethod is for those.
template <class F>
rt::Value method(F f) {
    return rt::Value(rt::fn(std::move(f)));
}

// A stock member of an object read as a value: it holds the object it works on where the cycle
// collector sees it (`a.f = a.push` is a cycle like `a.f = a`).
template <class T, class F>
class ReceiverMethod final : public BoundMethod {
public:
    ReceiverMethod(std::shared_ptr<T> receiver, F f) : receiver_(std::move(receiver)), f_(std::move(f)) {}
    const rt::Object* receiver() const override { return receiver_.get(); }
    // The receiver is handed to f at each call instead of being captured by it, so receiver()
    // reports the one reference held.
    rt::Value invoke(Args a) const override { return f_(receiver_, a); }

private:
    // Shared ownership: in `f = a.push` the function keeps the array alive after a itself is gone.
    std::shared_ptr<T> receiver_;
    F f_;
};

// The function must take the receiver as its first parameter and must not capture it as well, or
// the extra reference would escape the collector.
template <class T, class F>
rt::Value boundMethod(const std::shared_ptr<T>& receiver, F f) {
    return rt::Value(rt::Function(std::make_shared<ReceiverMethod<T, F>>(receiver, std::move(f))));
}

// Reports the bytes of a text about to be held by an array or object. Values of other kinds are
// not counted here.
void noteStored(const rt::Value& v) {
    if (v.isString()) Sandbox::stored(v.asString().size());
}

// The work of a search for needle through hay: the bytes of hay, once per 64 bytes of needle
// (a search may compare most of the needle at each place).
void searched(std::string_view hay, std::string_view needle) {
    // A hay of 1000 bytes and a needle of 130 give 1000 * (1 + 2) + 130 = 3130 bytes.
    Sandbox::work(1, uint64_t{hay.size()} * (1 + needle.size() / 64) + needle.size());
}

// How many parts split makes of s (about, for a text that is not well-formed).
uint64_t partsOf(std::string_view s, std::string_view sep) {
    // An empty separator cuts between all UTF-16 units. Otherwise there is one part more than
    // there are matches, and matches do not overlap: "a,b,,c" cut at "," gives 4, "aaa" cut at
    // "aa" gives 2, and an empty text gives 1.
    if (sep.empty()) return rt::utf16Length(s);
    uint64_t n = 1;
    for (size_t at = s.find(sep); at != std::string_view::npos; at = s.find(sep, at + sep.size())) ++n;
    return n;
}

// The names are compared in turn, and an unknown one gives undefined. The returned functions work
// on their own copy of s, so they stay valid when the value they were read from is gone.
rt::Value stringMember(const std::string& s, std::string_view key) {
    // Positions count UTF-16 units, so every member reads the whole text; a method keeps a copy.
    Sandbox::work(0, s.size());
    if (key == "length") return rt::Value(static_cast<int32_t>(rt::utf16Length(s)));
    if (key == "charAt")
        return method([s](Args a) {
            Sandbox::work(1, s.size());
            return rt::Value(rt::charAt(s, num(a, 0, 0)));
        });
    if (key == "charCodeAt")
        return method([s](Args a) {
            Sandbox::work(1, s.size());
            return rt::Value(rt::charCodeAt(s, num(a, 0, 0)));
        });
    if (key == "indexOf")
        return method([s](Args a) {
            const std::string needle = Members::text(arg(a, 0));
            searched(s, needle);
            return rt::Value(rt::indexOf(s, needle, num(a, 1, 0)));
        });
    if (key == "lastIndexOf")
        return method([s](Args a) {
            const std::string needle = Members::text(arg(a, 0));
            searched(s, needle);
            // Without a start the search begins at the greatest index, that is, from the end of
            // the text.
            return rt::Value(rt::lastIndexOf(s, needle, num(a, 1, rt::kMaxTextIndex)));
        });
    if (key == "substr")
        return method([s](Args a) {
            Sandbox::work(1, s.size());
            return rt::Value(rt::substr(s, num(a, 0, 0), num(a, 1, rt::kMaxTextIndex)));
        });
    if (key == "substring")
        return method([s](Args a) {
            Sandbox::work(1, s.size());
            return rt::Value(rt::substring(s, num(a, 0, 0), num(a, 1, rt::kMaxTextIndex)));
        });
    if (key == "slice")
        return method([s](Args a) {
            Sandbox::work(1, s.size());
            return rt::Value(rt::slice(s, num(a, 0, 0), num(a, 1, rt::kMaxTextIndex)));
        });
    if (key == "split")
        return method([s](Args a) {
            auto out = std::make_shared<rt::Array>();
            // Without a separator the whole text becomes the single element. An empty separator is
            // a different case and goes through the search below.
            if (arg(a, 0).isUndefined()) {
                out->push(rt::Value(s));
            } else {
                const std::string sep = Members::text(arg(a, 0));
                searched(s, sep);
                Sandbox::arrayLength(partsOf(s, sep));  // before the parts are made
                auto parts = rt::split(s, sep);
                // The count above is approximate for a text that is not well-formed, so the real
                // number of parts is checked again.
                Sandbox::arrayLength(parts.size());
                Sandbox::work(parts.size(), s.size());
                for (auto& p : parts) out->push(rt::Value(std::move(p)));
            }
            return madeArray(std::move(out));
        });
    if (key == "toUpperCase")
        return method([s](Args) {
            Sandbox::work(1, s.size());
            return madeText(rt::toUpperCase(s));
        });
    if (key == "toLowerCase")
        return method([s](Args) {
            Sandbox::work(1, s.size());
            return madeText(rt::toLowerCase(s));
        });
    if (key == "replace")
        return method([s](Args a) {
            const std::string pattern = Members::text(arg(a, 0));
            const std::string with = Members::text(arg(a, 1));
            searched(s, pattern);
            Sandbox::work(0, with.size());
            // The codes $` and $' copy the subject once each: the result is bounded before it
            // is built.
            return rt::Value(rt::replace(s, pattern, with, [](size_t length) {
                Sandbox::text(length);
                Sandbox::work(0, length);
            }));
        });
    if (key == "concat")
        return method([s](Args a) {
            std::string out = s;
            for (const rt::Value& v : a) {
                out += Members::text(v);
                // Checked after each argument, so a long list stops at the one that crosses the
                // limit and not after everything has been joined.
                Sandbox::text(out.size());
            }
            Sandbox::work(a.size(), out.size());
            return rt::Value(std::move(out));
        });
    if (key == "toString") return method([s](Args) { return rt::Value(s); });
    return rt::Value();
}

// Reports the texts among the arguments as stored, then copies the list into the vector that the
// array operations take.
std::vector<rt::Value> copyArgs(Args a) {
    for (const rt::Value& v : a) noteStored(v);
    return std::vector<rt::Value>(a.begin(), a.end());
}

// What a comparison of the default sort costs for one element, in steps: its conversion to a
// text (an array's is charged by the conversion itself) and the bytes compared.
constexpr uint64_t kConversionSteps = 4;
// A text adds its length divided by kBytesPerStep, rounded down, so a text shorter than that costs
// just the 4 conversion steps.
uint64_t sortSteps(const rt::Value& v) {
    return kConversionSteps + (v.isString() ? v.asString().size() / Sandbox::kBytesPerStep : 0);
}

using Comparison = std::function<double(const rt::Value&, const rt::Value&)>;

// Serves both the function read from an array and the direct route of callStock, so the two charge
// alike. The final length is checked before the first element goes in, and it is summed in 64 bits
// because a 32-bit sum could wrap round to a small number. Returns the new length.
rt::Value push(rt::Array& arr, Args a) {
    Sandbox::arrayLength(uint64_t{arr.length()} + a.size());
    Sandbox::work(a.size());
    for (const rt::Value& v : a) {
        noteStored(v);
        arr.push(v);
    }
    return rt::Value(arr.length());
}

// Comes last in get, after elements, length and own properties, so those hide a stock method of
// the same name. The functions receive the array at each call and see its state at that time, not
// at the time the method was read.
rt::Value arrayMember(const std::shared_ptr<rt::Array>& array, std::string_view key) {
    using Receiver = const std::shared_ptr<rt::Array>&;
    if (key == "push") return boundMethod(array, [](Receiver arr, Args a) { return push(*arr, a); });
    if (key == "pop") return boundMethod(array, [](Receiver arr, Args) { return arr->pop(); });
    if (key == "shift")
        return boundMethod(array, [](Receiver arr, Args) {
            // Charged by the whole length, unlike pop: removing the first element renumbers all
            // the others.
            Sandbox::work(arr->length());
            return arr->shift();
        });
    if (key == "unshift")
        return boundMethod(array, [](Receiver arr, Args a) {
            Sandbox::arrayLength(uint64_t{arr->length()} + a.size());
            Sandbox::work(uint64_t{arr->length()} + a.size());
            return rt::Value(arr->unshift(copyArgs(a)));
        });
    if (key == "join")
        return boundMethod(array, [](Receiver arr, Args a) {
            // An undefined separator means a comma; null is converted to text like other values.
            return madeText(arr->join(arg(a, 0).isUndefined() ? std::string(",") : Members::text(arg(a, 0))));
        });
    if (key == "toString")
        return boundMethod(array, [](Receiver arr, Args) { return madeText(Members::text(rt::Value(arr))); });
    if (key == "slice")
        return boundMethod(array, [](Receiver arr, Args a) {
            auto out = arr->slice(num(a, 0, 0), num(a, 1, rt::Array::kMaxLength));
            // Charged afterwards by the size of the copy, which depends on how rt::Array reads the
            // two bounds.
            Sandbox::work(out->length());
            return madeArray(std::move(out));
        });
    if (key == "splice")
        return boundMethod(array, [](Receiver arr, Args a) {
            // The inserted items start at the third argument: splice(1, 2, x, y) inserts x and y.
            // The size test is needed because subspan(2) requires at least two arguments.
            std::vector<rt::Value> items = a.size() > 2 ? copyArgs(a.subspan(2)) : std::vector<rt::Value>{};
            // The elements to be removed are not subtracted: on an array of 10, removing 3 and
            // inserting 2 is checked as 12 although 9 remain.
            Sandbox::arrayLength(uint64_t{arr->length()} + items.size());
            Sandbox::work(uint64_t{arr->length()} + items.size());
            return madeArray(arr->splice(num(a, 0, 0), num(a, 1, rt::Array::kMaxLength), items));
        });
    if (key == "indexOf")
        return boundMethod(array, [](Receiver arr, Args a) {
            const int32_t at = arr->indexOf(arg(a, 0), num(a, 1, 0));
            // A hit at index 4 is charged 5 steps, a miss the full length. The charge follows the
            // search because the place found decides it.
            Sandbox::work(at >= 0 ? static_cast<uint64_t>(at) + 1 : arr->length());
            return rt::Value(at);
        });
    if (key == "lastIndexOf")
        return boundMethod(array, [](Receiver arr, Args a) {
            Sandbox::work(arr->length());
            return rt::Value(arr->lastIndexOf(arg(a, 0), num(a, 1, rt::Array::kMaxLength)));
        });
    if (key == "concat")
        return boundMethod(array, [](Receiver arr, Args a) {
            uint64_t length = arr->length();
            // An array argument is joined in by its elements, one level deep, and other values
            // count as one: [1, 2].concat([3, 4], 5) gives 2 + 2 + 1 = 5.
            for (const rt::Value& v : a) length += v.isArray() ? v.asArray()->length() : 1;
            Sandbox::arrayLength(length);
            Sandbox::work(length);
            return madeArray(arr->concat(copyArgs(a)));
        });
    if (key == "reverse")
        return boundMethod(array, [](Receiver arr, Args) {
            Sandbox::work(arr->length());
            arr->reverse();
            // The array is reversed in place and returned itself, not a copy.
            return rt::Value(arr);
        });
    if (key == "sort")
        return boundMethod(array, [](Receiver arr, Args a) {
            // Done once before sorting, since comparing may convert nested elements to text time
            // and again.
            Members::checkNesting(rt::Value(arr));
            Sandbox::work(arr->length());
            // With a function first, the flags are the second argument; otherwise the first
            // argument is the flags, 0 when missing.
            if (arg(a, 0).isFunction()) {
                const rt::Function compare = arg(a, 0).asFunction();
                // Capturing compare by reference is enough because the sort finishes before this
                // block is left.
                return arr->sort(Comparison([&compare](const rt::Value& x, const rt::Value& y) {
                                     // Charged per comparison: how many there will be is not known
                                     // beforehand, and the script's function runs in each.
                                     Sandbox::work(1);
                                     return compare(x, y).toNumber();
                                 }),
                                 static_cast<int>(num(a, 1, 0)));
            }
            const int flags = static_cast<int>(num(a, 0, 0));
            return arr->sort(Comparison([flags](const rt::Value& x, const rt::Value& y) {
                                 Sandbox::work(1 + sortSteps(x) + sortSteps(y));
                                 return rt::Array::compare(x, y, flags);
                             }),
                             flags);
        });
    return rt::Value();
}

// Int, Uint and Number values share these members. The function returned keeps the number as a
// double, which holds all 32-bit integers exactly.
rt::Value numberMember(const rt::Value& n, std::string_view key) {
    const double d = n.toNumber();
    if (key == "toString")
        return method([d](Args a) {
            const double radix = num(a, 0, 10);
            // A radix with a fraction is cut to its whole part, so 16.5 works as 16.
            return rt::Value(radix == 10 ? rt::numberToString(d) : rt::toStringRadix(d, static_cast<int>(radix)));
        });
    if (key == "toFixed")
        return method([d](Args a) { return rt::Value(rt::toFixed(d, static_cast<int>(num(a, 0, 0)))); });
    return rt::Value();
}

}  // namespace

// Reads a member as a script sees it. An unknown name gives undefined, but reading from undefined
// or null throws, which is why those two cases need no break.
rt::Value Members::get(const rt::Value& obj, std::string_view key) {
    using K = rt::Value::Kind;
    switch (obj.kind()) {
        case K::Undefined: rt::throwUndefinedTerm();
        case K::Null: rt::throwNullReference();
        case K::Boolean:
            if (key == "toString") {
                const bool b = obj.asBool();
                return method([b](Args) { return rt::Value(b ? "true" : "false"); });
            }
            return rt::Value();
        case K::Int:
        case K::Uint:
        case K::Number: return numberMember(obj, key);
        case K::String: return stringMember(obj.asString(), key);
        case K::Array: {
            const auto& arr = obj.asArray();
            // The order matters: "3" is an element, then come length and own properties, and a
            // stock method is the last resort. callStock relies on the same precedence when it
            // tests for an own push.
            if (auto i = rt::Array::parseIndex(key)) return arr->get(*i);
            if (key == "length" || arr->hasOwnProperty(key)) return arr->getProperty(key);
            return arrayMember(arr, key);
        }
        case K::Object: {
            const auto& o = obj.asObject();
            // An own property wins over the two stock names, even when its value is undefined.
            if (const rt::Value* v = o->find(key)) return *v;
            if (key == "hasOwnProperty")
                return boundMethod(o, [](const std::shared_ptr<rt::DynamicObject>& self, Args a) {
                    return rt::Value(self->hasOwnProperty(Members::text(arg(a, 0))));
                });
            if (key == "toString") return method([](Args) { return rt::Value("[object Object]"); });
            return rt::Value();
        }
        case K::Instance: {
            if (auto dy = obj.instanceAs<DY>()) return dy->readProperty(key);
            if (auto c = obj.instanceAs<HostClass>()) return c->getStatic(key);
            return rt::Value();  // other host objects expose nothing
        }
        default: return rt::Value();
    }
}

// Tells whether get would give a function. For a plain object it answers without making one, so
// the two names here must match those that get offers. Other kinds go through get, so undefined
// and null throw.
bool Members::hasFunction(const rt::Value& obj, std::string_view key) {
    if (obj.isObject()) {
        if (const rt::Value* v = obj.asObject()->find(key)) return v->isFunction();
        return key == "hasOwnProperty" || key == "toString";
    }
    return get(obj, key).isFunction();
}

// An index that names an array element goes straight to it, without being turned into text and
// parsed back. Any other index becomes a member name, so a["length"] still reads the length.
rt::Value Members::getIndex(const rt::Value& obj, const rt::Value& index) {
    if (obj.isArray())
        if (const std::optional<uint32_t> i = elementIndex(index)) return obj.asArray()->get(*i);
    if (index.isString()) return get(obj, index.asString());
    return get(obj, text(index));
}

void Members::set(const rt::Value& obj, std::string_view key, rt::Value v) {
    using K = rt::Value::Kind;
    // Must come before the switch, whose branches move v away.
    noteStored(v);
    switch (obj.kind()) {
        case K::Array: {
            const auto& arr = obj.asArray();
            if (auto i = rt::Array::parseIndex(key)) {
                // Writing at index 999 of an empty array is checked as length 1000. The sum is
                // made in 64 bits, so the greatest index does not wrap to length 0.
                Sandbox::arrayLength(uint64_t{*i} + 1);
                arr->set(*i, std::move(v));
                return;
            }
            // Assigning length can enlarge the array without storing an element, so it is checked
            // like a write at an index.
            if (key == "length") Sandbox::arrayLength(v.toUint());
            arr->setProperty(key, std::move(v));
            return;
        }
        case K::Object: obj.asObject()->set(key, std::move(v)); return;
        case K::Instance:
            if (auto dy = obj.instanceAs<DY>()) {
                dy->setProperty(key, std::move(v));
                return;
            }
            // Host classes land here along with other instances: scripts cannot add members to
            // them or change their constants.
            throw rt::runtimeError<rt::ReferenceError>(
                1056, "Cannot create property " + std::string(key) + " on " + obj.toString() + ".");
        default: obj.set(key, std::move(v));  // null, undefined and primitives throw
    }
}

// The element write of set for a caller that already has the array and a numeric index. It reports
// and checks the same things, without the parsing of a key.
void Members::setElement(rt::Array& arr, uint32_t i, rt::Value v) {
    noteStored(v);
    Sandbox::arrayLength(uint64_t{i} + 1);
    arr.set(i, std::move(v));
}

// Runs `a.push(x)` directly, without making a function value for a single call. False means that
// nothing ran and result is untouched; the caller then has to read the member and call it.
bool Members::callStock(const rt::Value& obj, std::string_view key, Args args, rt::Value& result) {
    // What get would find first: an own member of that name.
    if (!obj.isArray() || key != "push" || obj.asArray()->hasOwnProperty(key)) return false;
    result = push(*obj.asArray(), args);
    return true;
}

// Asks __super about a DY, and if that is a DY too, its __super in turn. Undefined and null throw,
// also when they are reached as a __super; that is where it differs from hasOwn, which answers
// false there.
bool Members::has(const rt::Value& obj, std::string_view key) {
    using K = rt::Value::Kind;
    switch (obj.kind()) {
        case K::Undefined: rt::throwUndefinedTerm();
        case K::Null: rt::throwNullReference();
        case K::Instance:
            if (auto dy = obj.instanceAs<DY>()) return has(dy->__super, key);
            if (auto c = obj.instanceAs<HostClass>()) return c->hasStatic(key);
            return false;
        default: return hasOwn(obj, key);
    }
}

bool Members::hasOwn(const rt::Value& obj, std::string_view key) {
    using K = rt::Value::Kind;
    switch (obj.kind()) {
        case K::Undefined: rt::throwUndefinedTerm();
        case K::Null: rt::throwNullReference();
        case K::Array: {
            if (auto i = rt::Array::parseIndex(key)) return obj.asArray()->has(*i);
            return obj.asArray()->hasOwnProperty(key);
        }
        case K::Object: return obj.asObject()->hasOwnProperty(key);
        // Methods such as charAt can be read from a text but are not its own members.
        case K::String: return key == "length";
        case K::Instance:
            // The nullish test comes first because the nested call throws for undefined and null.
            if (auto dy = obj.instanceAs<DY>()) return dy->__super.isNullish() ? false : hasOwn(dy->__super, key);
            if (auto c = obj.instanceAs<HostClass>()) return c->hasStatic(key);
            return false;
        default: return false;
    }
}

// Lists an array's indices as text, then its named properties; an object gives its keys. Stock
// methods and the length are left out. For a DY the members of its __super are listed if that is
// an array or object. Other values, such as numbers and texts, give an empty list.
std::vector<std::string> Members::names(const rt::Value& obj) {
    std::vector<std::string> out;
    if (obj.isArray()) {
        const auto& arr = obj.asArray();
        arr->forEach([&](uint32_t i, const rt::Value&) { out.push_back(std::to_string(i)); });
        if (const rt::DynamicObject* named = arr->namedProperties()) {
            auto keys = named->keys();
            out.insert(out.end(), keys.begin(), keys.end());
        }
    } else if (obj.isObject()) {
        out = obj.asObject()->keys();
    } else if (auto dy = obj.instanceAs<DY>()) {
        if (dy->__super.isArray() || dy->__super.isObject()) out = names(dy->__super);
    }
    Sandbox::work(out.size());
    return out;
}

// Follows the same branches as names, elements before named properties. The list is a copy, so a
// script that adds or removes members while going through it does not disturb the walk.
std::vector<rt::Value> Members::values(const rt::Value& obj) {
    std::vector<rt::Value> out;
    if (obj.isArray()) {
        const auto& arr = obj.asArray();
        arr->forEach([&](uint32_t, const rt::Value& v) { out.push_back(v); });
        if (const rt::DynamicObject* named = arr->namedProperties())
            named->forEach([&](const std::string&, const rt::Value& v) { out.push_back(v); });
    } else if (obj.isObject()) {
        obj.asObject()->forEach([&](const std::string&, const rt::Value& v) { out.push_back(v); });
    } else if (auto dy = obj.instanceAs<DY>()) {
        if (dy->__super.isArray() || dy->__super.isObject()) out = values(dy->__super);
    }
    Sandbox::work(out.size());
    return out;
}

// Tests the kind first, so calling a host class or an undefined member ends in a TypeError that
// the script sees, not in a wrong cast.
rt::Value Members::call(const rt::Value& f, std::span<const rt::Value> args) {
    if (!f.isFunction())
        throw rt::runtimeError<rt::TypeError>(1006, "value is not a function.");
    return f.asFunction().call(args);
}

// The one conversion to text behind keys, separators, search texts and concatenation. DY and
// HostClass come before the general toString because they have texts of their own: the int class
// gives "[class int]".
std::string Members::text(const rt::Value& v) {
    if (v.isString()) return v.asString();
    if (v.isArray()) return v.toString();  // bounded inside a run by the join's watcher
    if (auto dy = v.instanceAs<DY>()) return dy->toString();
    if (auto c = v.instanceAs<HostClass>()) return "[class " + std::string(c->name()) + "]";
    return v.toString();
}

// Adds numerically when neither side is a text or an object, and otherwise joins the texts: 1 +
// true is 2, but 1 + "2" is "12". The first line takes the plain case of two Numbers ahead of the
// other tests.
rt::Value Members::add(const rt::Value& a, const rt::Value& b) {
    using K = rt::Value::Kind;
    if (a.kind() == K::Number && b.kind() == K::Number) return rt::Value(a.toNumber() + b.toNumber());
    // String is left out on purpose of this test: a text on either side has to reach the
    // concatenation below.
    auto primitive = [](const rt::Value& v) {
        K k = v.kind();
        return k == K::Undefined || k == K::Null || k == K::Boolean || k == K::Int || k == K::Uint ||
               k == K::Number;
    };
    if (primitive(a) && primitive(b)) return rt::add(a, b);
    std::string out = text(a);
    Sandbox::text(out.size());
    if (b.isString()) {
        // The length of a text is known, so the sum is checked before the append makes the left
        // side grow. Another value has to be converted first, and its result is covered by the
        // check after both branches.
        Sandbox::text(out.size() + b.asString().size());
        out += b.asString();
    } else {
        out += text(b);
    }
    Sandbox::text(out.size());
    return rt::Value(std::move(out));
}

// Walks the nested arrays and objects with a stack of its own, so deep nesting cannot exhaust the
// native call stack. The outermost value has depth 1, so [[1]] reaches 2. Values without nesting
// return at once.
void Members::checkNesting(const rt::Value& v) {
    if (!v.isArray() && !v.isObject()) return;
    std::vector<std::pair<rt::Value, int>> stack{{v, 1}};
    std::unordered_set<const void*> seen;
    while (!stack.empty()) {
        // Moved out before the pop destroys the entry. The local value also keeps the array or
        // object alive while its children are visited.
        const rt::Value cur = std::move(stack.back().first);
        const int depth = stack.back().second;
        stack.pop_back();
        const void* id = cur.isArray() ? static_cast<const void*>(cur.asArray().get())
                                       : static_cast<const void*>(cur.asObject().get());
        // Objects are told apart by address, and one met before is skipped. Without this an array
        // that contains itself would keep the walk going, and a shared one would be walked again
        // at each mention.
        if (!seen.insert(id).second) continue;
        if (depth > kMaxNesting) Sandbox::overrun("levels of nested arrays and objects", kMaxNesting);
        uint64_t children = 0;
        auto visit = [&](const rt::Value& child) {
            ++children;
            if (child.isArray() || child.isObject()) stack.emplace_back(child, depth + 1);
        };
        if (cur.isArray()) {
            cur.asArray()->forEach([&](uint32_t, const rt::Value& c) { visit(c); });
        } else {
            cur.asObject()->forEach([&](const std::string&, const rt::Value& c) { visit(c); });
        }
        // Plain children count too, since they are visited: [1, 2, [3]] costs 1 + 3 steps for the
        // outer array and 1 + 1 for the inner one.
        Sandbox::work(1 + children);
    }
}

}  // namespace ascript::parser
