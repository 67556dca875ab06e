// The fields of an event window's server reply (the reply split at "+").
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Convert.h"

namespace ui::active {

// The field at i; empty past the reply's end.
inline std::string replyField(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

// The leading integer of a field; none when it has no digits.
inline std::optional<int> leadingInt(std::string_view s) {
    const double n = rt::parseInt(s, 10);
    if (std::isnan(n)) return std::nullopt;
    return rt::toInt32(n);
}

}  // namespace ui::active
