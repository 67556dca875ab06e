// Member access on values, by the script language's rules: what a script reads, writes, tests
// and enumerates on a value of each kind. Texts, arrays, plain objects and numbers have the
// runtime's stock members (length, the usual methods); a script instance answers through its
// proxy operations; a host class exposes only its constants and static functions; any other
// host object exposes nothing. Results are bounded by the run's sandbox, and the stock members
// are charged to it by the elements they visit and the bytes they read and write.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Value.h"

namespace rt {
class Array;
}

namespace ascript::parser {

class Members {
public:
    // obj[key]; null throws TypeError 1009, undefined 1010.
    static rt::Value get(const rt::Value& obj, std::string_view key);
    // Whether obj[key] is a function (what get would answer, without making the function).
    static bool hasFunction(const rt::Value& obj, std::string_view key);
    // obj[index] for an index value (a number indexes an array directly).
    static rt::Value getIndex(const rt::Value& obj, const rt::Value& index);
    // obj[key] = v; a value that takes no members throws ReferenceError 1056.
    static void set(const rt::Value& obj, std::string_view key, rt::Value v);
    // The array index a number names (as its text would), none for anything else.
    [[gnu::always_inline]] static std::optional<uint32_t> elementIndex(const rt::Value& index) {
        if (!index.isNumeric()) return std::nullopt;
        const double d = index.toNumber();
        if (!(d >= 0 && d < 4294967295.0)) return std::nullopt;
        const auto i = static_cast<uint32_t>(d);  // in range: truncates
        if (static_cast<double>(i) != d) return std::nullopt;
        return i;
    }
    // arr[i] = v, as set does it for the index's text.
    static void setElement(rt::Array& arr, uint32_t i, rt::Value v);
    // Calls obj[key] where that is one of the stock methods run without making its function
    // (an array's push); false, and nothing done, for anything else.
    static bool callStock(const rt::Value& obj, std::string_view key, std::span<const rt::Value> args,
                          rt::Value& result);
    // The `in` test; null or undefined throws.
    static bool has(const rt::Value& obj, std::string_view key);
    static bool hasOwn(const rt::Value& obj, std::string_view key);
    // The names a for-in loop visits: written array indexes, then named members, in order.
    static std::vector<std::string> names(const rt::Value& obj);
    // The values a for-each loop visits, in the same order.
    static std::vector<rt::Value> values(const rt::Value& obj);

    // Calls a function value; anything else is no function (TypeError 1006).
    static rt::Value call(const rt::Value& f, std::span<const rt::Value> args);

    // ToString as scripts see it: a script instance is its class name. Inside a run an array's
    // text is bounded as the run's sandbox bounds every conversion of an array: its arrays
    // charged each time they are reached, the text at the text limit, the nesting at
    // kMaxNesting, all checked while the text is built.
    static std::string text(const rt::Value& v);
    // The language's "+": text when either side (as a primitive) is text, else the sum.
    static rt::Value add(const rt::Value& a, const rt::Value& b);

    static constexpr int kMaxNesting = 1000;
    // Throws the limit error when containers nest deeper than kMaxNesting below v (each one
    // looked at once, and charged for its elements).
    static void checkNesting(const rt::Value& v);
};

}  // namespace ascript::parser
