// Reading the kit's JSON descriptions: typed fields with clear errors naming the field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Value.h"

namespace assetkit {

class Description {
public:
    // The member, or undefined (also when d is no object).
    static const rt::Value& member(const rt::Value& d, std::string_view name);
    // rt::ArgumentError naming the field when it is required and absent, or not a number.
    static int integer(const rt::Value& d, std::string_view name, int fallback,
                       bool required = false);
    static std::string text(const rt::Value& d, std::string_view name, std::string fallback = "",
                            bool required = false);
    static bool flag(const rt::Value& d, std::string_view name, bool fallback = false);
    // "#rrggbb" (opaque) or "#rrggbbaa", as 0xRRGGBBAA.
    static uint32_t color(const rt::Value& d, std::string_view name, uint32_t fallback);
    static uint32_t parseColor(std::string_view text);
    // The elements of an array member; none when absent.
    static std::vector<rt::Value> list(const rt::Value& d, std::string_view name);
};

}  // namespace assetkit
