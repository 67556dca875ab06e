// The game's printf-style formatter. Format strings come from data files and from the server, so
// it never reads an argument that is not there, never pads without bound and never hands the
// format to the C library: a missing argument reads as undefined, and a malformed conversion
// throws an rt::Error naming the format and the conversion.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "rt/Value.h"

namespace starling::utils {

// The largest width or precision a conversion uses; larger ones (from the format or from "*")
// count as this value, so a format cannot ask for unbounded padding.
inline constexpr int kMaxFormatWidth = 4096;

// Formats `format` with the arguments `rest`. While the first argument is an array, that array
// supplies the arguments instead.
std::string sprintf(std::string_view format, std::span<const rt::Value> rest);

template <class... A>
requires(std::is_constructible_v<rt::Value, const A&>&&...) std::string
    sprintf(std::string_view format, const A&... rest) {
    if constexpr (sizeof...(A) == 0) {
        return sprintf(format, std::span<const rt::Value>());
    } else {
        const rt::Value args[] = {rt::Value(rest)...};
        return sprintf(format, std::span<const rt::Value>(args, sizeof...(A)));
    }
}

}  // namespace starling::utils
