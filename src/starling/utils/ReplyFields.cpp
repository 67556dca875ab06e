/*
 * Splits a reply once, then reads its fields by index, with past-the-end indexes caught before any
 * access. The 64-bit readers (number, clamped, amount) go through maybe and read, while int32 goes
 * through read32, which wraps instead of saturating. For a field "4294967297", int32 gives 1 and
 * amount gives 2147483647.
 */
#include "starling/utils/ReplyFields.h"

#include <limits>

#include "rt/Convert.h"
#include "rt/Text.h"

namespace starling::utils {

namespace {

// A static, because raw and at return references that must outlive the call.
const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

// A plain decimal integer, sign allowed, nothing else: read exactly, not through a double.
bool plainInteger(std::string_view t) {
    // i is the index of the first digit. For "-" it is 1, equal to the length, so a lone sign is
    // refused, as is an empty text.
    size_t i = t.empty() ? 0 : (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i >= t.size()) return false;
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

}  // namespace

ReplyFields::ReplyFields(std::string_view reply, char sep) : fields_(rt::split(reply, std::string(1, sep))) {}

const std::string& ReplyFields::raw(size_t i) const { return at(fields_, i); }

const std::string& ReplyFields::at(const std::vector<std::string>& fields, size_t i) {
    return i < fields.size() ? fields[i] : emptyText();
}

std::optional<std::string> ReplyFields::text(size_t i) const {
    if (i >= fields_.size()) return std::nullopt;
    return fields_[i];
}

std::optional<int64_t> ReplyFields::maybe(size_t i, Rule rule) const {
    if (i >= fields_.size()) return std::nullopt;
    return read(fields_[i], rule);
}

int64_t ReplyFields::clamped(size_t i, int64_t lo, int64_t hi, Rule rule) const {
    // A missing or unreadable field counts as 0 before clamping, so with the range 1 to 99 it
    // gives 1.
    return clampTo(number(i, rule), lo, hi);
}

int32_t ReplyFields::int32(size_t i, Rule rule) const { return read32(raw(i), rule); }

int32_t ReplyFields::amount(size_t i, Rule rule) const { return clampToInt32(number(i, rule)); }

int32_t ReplyFields::readAmount(std::string_view text, Rule rule) { return clampToInt32(read(text, rule).value_or(0)); }

std::optional<int64_t> ReplyFields::read(std::string_view text, Rule rule) {
    switch (rule) {
        case Rule::Lenient: return rt::parseInt64(text, 0);
        case Rule::Leading: return rt::parseInt64(text, 10);
        case Rule::Number: break;
    }
    const std::string trimmed = rt::trim(text);
    // A double holds 53 bits of integer precision: "9007199254740993" would come back ending in
    // 992. Only texts that are not plain integers take the double path below.
    if (plainInteger(trimmed)) return rt::parseInt64(trimmed, 10);
    const double d = rt::stringToNumber(trimmed);
    // Only NaN differs from itself.
    if (d != d) return std::nullopt;
    return rt::toInt64Saturated(d);
}

int32_t ReplyFields::read32(std::string_view text, Rule rule) {
    switch (rule) {
        case Rule::Lenient: return rt::parseIntLenient(text, 0);
        case Rule::Leading: return rt::parseIntLenient(text, 10);
        case Rule::Number: break;
    }
    return rt::toInt32(rt::stringToNumber(text));
}

int64_t addSat(int64_t a, int64_t b) {
    int64_t r;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which
    // limit was passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t subSat(int64_t a, int64_t b) {
    int64_t r;
    if (!__builtin_sub_overflow(a, b, &r)) return r;
    // A difference overflows only when the signs differ: 0 minus the int64 minimum has b < 0 and
    // gives the maximum.
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t mulSat(int64_t a, int64_t b) {
    int64_t r;
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    // Neither operand is zero after an overflow, so comparing the signs is enough.
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

}  // namespace starling::utils
