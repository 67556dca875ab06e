// The fields of a server reply: a command's text split at one separator ("+" unless told), read
// as texts and as checked numbers. A field past the end reads as "" and as no number (0).
//
// Numbers come back as int64_t, saturating at the int64 limits, never wrapping: a window clamps
// them to the range it uses (clamped) and does its arithmetic in 64 bits, and narrows to int only
// where it stores an int (rt::toInt32). int32() is the runtime's own 32-bit conversion, for ids and
// flags that the game compares as ints.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace starling::utils {

class ReplyFields {
public:
    // How a field's text reads as a number:
    //  - Number: the whole text, trimmed, as the runtime reads a number ("1e3" 1000, "0x1f" 31,
    //    "12.9" 12); any other text (" 12ab", "NaN") is none, "" is 0; the infinities and 1e20
    //    saturate.
    //  - Lenient: the leading integer after white space ("12ab" 12, "0x1f" 31, "1e3" 1); none
    //    without digits.
    //  - Leading: the leading decimal integer ("0x1f" 0); none without digits.
    enum class Rule { Number, Lenient, Leading };

    ReplyFields() = default;
    explicit ReplyFields(std::string_view reply, char sep = '+');
    explicit ReplyFields(std::vector<std::string> fields) : fields_(std::move(fields)) {}

    size_t size() const { return fields_.size(); }
    bool empty() const { return fields_.empty(); }
    const std::vector<std::string>& fields() const { return fields_; }

    // The field's text; "" past the end.
    const std::string& raw(size_t i) const;
    // The field's text; none past the end.
    std::optional<std::string> text(size_t i) const;
    // The field as a number; none past the end or for a text that is no number under the rule.
    std::optional<int64_t> maybe(size_t i, Rule rule = Rule::Number) const;
    // The field as a number, 0 for none.
    int64_t number(size_t i, Rule rule = Rule::Number) const { return maybe(i, rule).value_or(0); }
    // number(i), held to [lo, hi].
    int64_t clamped(size_t i, int64_t lo, int64_t hi, Rule rule = Rule::Number) const;
    // The runtime's 32-bit conversion of the field under the rule (mod 2^32, 0 for no number):
    // for ids, kinds and flags.
    int32_t int32(size_t i, Rule rule = Rule::Number) const;
    // number(i) held to the int range: for a count, an amount or a level stored as an int.
    int32_t amount(size_t i, Rule rule = Rule::Number) const;
    // The field split again at another separator.
    ReplyFields sub(size_t i, char sep) const { return ReplyFields(raw(i), sep); }

    // Field i of fields split already; "" past the end.
    static const std::string& at(const std::vector<std::string>& fields, size_t i);
    // The same reading of any text.
    static std::optional<int64_t> read(std::string_view text, Rule rule = Rule::Number);
    static int32_t read32(std::string_view text, Rule rule = Rule::Number);
    static int32_t readAmount(std::string_view text, Rule rule = Rule::Number);

private:
    std::vector<std::string> fields_;
};

// Saturating arithmetic for server numbers: the result held to the int64 limits.
int64_t addSat(int64_t a, int64_t b);
int64_t subSat(int64_t a, int64_t b);
int64_t mulSat(int64_t a, int64_t b);
// v held to [lo, hi].
constexpr int64_t clampTo(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : v > hi ? hi : v; }
// v held to the int range, for a count or a span that the game stores as an int (where the
// runtime's wrap would turn a large value into a small or negative one).
constexpr int32_t clampToInt32(int64_t v) { return static_cast<int32_t>(clampTo(v, INT32_MIN, INT32_MAX)); }

}  // namespace starling::utils
