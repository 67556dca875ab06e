/*
 * Reads typed fields out of parsed JSON. The readers all look a field up through member, which
 * answers undefined for a missing one, and then convert it, use the fallback or throw an
 * ArgumentError. Nothing is kept between calls.
 */
#include "assetkit/Description.h"

#include <cmath>

#include "rt/Array.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"

namespace assetkit {

namespace {

[[noreturn]] void bad(std::string_view name, std::string_view why) {
    throw rt::ArgumentError("description field \"" + std::string(name) + "\": " + std::string(why));
}

}  // namespace

const rt::Value& Description::member(const rt::Value& d, std::string_view name) {
    // Static, so that the reference returned for an absent member stays valid.
    static const rt::Value undef;
    if (!d.isObject()) return undef;
    const rt::Value* v = d.asObject()->find(name);
    return v ? *v : undef;
}

int Description::integer(const rt::Value& d, std::string_view name, int fallback, bool required) {
    const rt::Value& v = member(d, name);
    if (v.isUndefined()) {
        if (required) bad(name, "missing");
        return fallback;
    }
    double n = v.toNumber();
    // The limit keeps the cast below within int's range. Fractions are cut toward zero: 2.9
    // becomes 2.
    if (!std::isfinite(n) || std::fabs(n) > 1e9) bad(name, "not a number");
    return static_cast<int>(n);
}

std::string Description::text(const rt::Value& d, std::string_view name, std::string fallback,
                              bool required) {
    const rt::Value& v = member(d, name);
    // Null counts as absent here, whereas integer, flag and color fall back only on undefined.
    if (v.isNullish()) {
        if (required) bad(name, "missing");
        return fallback;
    }
    return v.toString();
}

bool Description::flag(const rt::Value& d, std::string_view name, bool fallback) {
    const rt::Value& v = member(d, name);
    return v.isUndefined() ? fallback : v.toBoolean();
}

uint32_t Description::color(const rt::Value& d, std::string_view name, uint32_t fallback) {
    const rt::Value& v = member(d, name);
    return v.isUndefined() ? fallback : parseColor(v.toString());
}

uint32_t Description::parseColor(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw rt::ArgumentError("bad colour \"" + std::string(text) + "\" (#rrggbb or #rrggbbaa)");
    uint32_t v = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        int digit = hex(text[i]);
        if (digit < 0) throw rt::ArgumentError("bad colour \"" + std::string(text) + "\"");
        v = v << 4 | uint32_t(digit);
    }
    // Six digits lack an alpha byte, so they move up to make room for an opaque one: "#a04040" is
    // read as 0xA04040 and becomes 0xA04040FF.
    return text.size() == 7 ? (v << 8 | 0xFF) : v;
}

std::vector<rt::Value> Description::list(const rt::Value& d, std::string_view name) {
    const rt::Value& v = member(d, name);
    if (v.isUndefined()) return {};
    if (!v.isArray()) bad(name, "not a list");
    return v.asArray()->toVector();
}

}  // namespace assetkit
