// rt::JSON: JSON text to rt::Value and back, with the runtime's rules.
//
// parse: objects keep document order (a duplicate key keeps its first position and its last
// value); integers in int range become ints, other numbers numbers; a leading byte-order mark is
// skipped. Invalid text, nesting deeper than kMaxDepth, or text longer than kMaxTextSize throw
// SyntaxError 1132. The parser does not recurse, so no input can overflow the stack.
//
// parsePartial: what invalid text held before it went wrong, for salvaging a damaged file: the
// outer value with the members and elements that were complete before the fault (a member whose
// value was cut off is left out; a container cut off holds what was read of it); undefined when
// not even the outer value began. Valid text gives what parse gives. Never throws on content.
//
// stringify: compact, members in insertion order; '"', '\' and control characters escaped,
// other text written as UTF-8; numbers by the runtime's number text, NaN and infinities as null.
// Undefined and function members are left out; undefined, holes and functions inside arrays
// become null. A class instance writes its public fields (Object::describeFields) as an object.
// A cyclic structure throws TypeError 1129.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "rt/Forward.h"

namespace rt {

class JSON {
public:
    static constexpr int kMaxDepth = 512;
    static constexpr size_t kMaxTextSize = size_t{32} << 20;

    static Value parse(std::string_view text);
    static Value parsePartial(std::string_view text);
    static std::string stringify(const Value& value);
};

}  // namespace rt
