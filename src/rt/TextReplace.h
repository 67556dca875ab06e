// Replacement with its length known before it is built: for callers that bound what they build
// (the script sandbox refuses a text past its limit before allocating it). The replacement
// codes are those of rt::replace and rt::appendReplacement (rt/Text.h).
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace rt {

// The length in bytes of what appendReplacement would append, without building it.
std::size_t replacementLength(std::string_view with, std::string_view subject,
                              std::span<const std::size_t> ranges);

// rt::replace(s, literal, with), telling beforeBuilding the result's length in bytes before
// any of it is built; beforeBuilding may throw to refuse it.
std::string replace(std::string_view s, std::string_view literal, std::string_view with,
                    const std::function<void(std::size_t)>& beforeBuilding);

}  // namespace rt
