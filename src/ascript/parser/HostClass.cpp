/*
 * Answers what a script may ask of a host class value: its name, a conversion through `new`, the
 * type test and its constants. The stored kind picks the branch in each method, and the return
 * after each switch gives an empty, false or undefined answer for a kind without a case.
 */
#include "ascript/parser/HostClass.h"

#include <cmath>
#include <limits>
#include <vector>

#include "rt/Function.h"
#include "rt/Text.h"

namespace ascript::parser {

std::string_view HostClass::name() const {
    switch (kind_) {
        case Kind::Number: return "Number";
        case Kind::Int: return "int";
        case Kind::String: return "String";
    }
    return "";
}

rt::Value HostClass::construct(std::span<const rt::Value> args) const {
    const rt::Value arg = args.empty() ? rt::Value() : args[0];
    switch (kind_) {
        // An empty list is told apart from an undefined argument: `new Number()` gives 0, while
        // `new Number(undefined)` goes through the conversion.
        case Kind::Number: return rt::Value(args.empty() ? 0.0 : arg.toNumber());
        case Kind::Int: return rt::Value(arg.toInt());
        case Kind::String: return rt::Value(args.empty() ? std::string() : arg.toString());
    }
    return rt::Value();
}

bool HostClass::isInstance(const rt::Value& v) const {
    switch (kind_) {
        case Kind::Number: return v.isNumeric();
        case Kind::Int: {
            if (!v.isNumeric()) return false;
            const double d = v.toNumber();
            // A Number counts as int when it is whole and in range: 3.0 passes, 3.5 and 2147483648
            // fail. NaN fails because it is unequal to itself; an infinity survives trunc but
            // fails the range.
            return d == std::trunc(d) && d >= -2147483648.0 && d <= 2147483647.0;
        }
        case Kind::String: return v.isString();
    }
    return false;
}

rt::Value HostClass::getStatic(std::string_view key) const {
    switch (kind_) {
        case Kind::Number:
            if (key == "MAX_VALUE") return rt::Value(std::numeric_limits<double>::max());
            // The smallest positive denormal, about 4.9e-324; numeric_limits::min would give the
            // smallest normal value, about 2.2e-308.
            if (key == "MIN_VALUE") return rt::Value(std::numeric_limits<double>::denorm_min());
            if (key == "NaN") return rt::Value(std::numeric_limits<double>::quiet_NaN());
            if (key == "POSITIVE_INFINITY") return rt::Value(std::numeric_limits<double>::infinity());
            if (key == "NEGATIVE_INFINITY") return rt::Value(-std::numeric_limits<double>::infinity());
            break;
        case Kind::Int:
            if (key == "MAX_VALUE") return rt::Value(std::numeric_limits<int32_t>::max());
            if (key == "MIN_VALUE") return rt::Value(std::numeric_limits<int32_t>::min());
            break;
        case Kind::String:
            if (key == "fromCharCode") {
                // Made on the first read and shared by the later ones.
                static const rt::Value f(rt::fn([](std::span<const rt::Value> args) {
                    std::vector<double> codes;
                    codes.reserve(args.size());
                    for (const rt::Value& a : args) codes.push_back(a.toNumber());
                    return rt::Value(rt::fromCharCodes(codes));
                }));
                return f;
            }
            break;
    }
    return rt::Value();
}

}  // namespace ascript::parser
