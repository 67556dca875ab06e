// How a URLLoader hands over the body it received: as UTF-8 text, as a ByteArray, or decoded
// into URLVariables.
#pragma once

#include <string_view>

namespace rt {

struct URLLoaderDataFormat {
    static constexpr std::string_view TEXT = "text";
    static constexpr std::string_view BINARY = "binary";
    static constexpr std::string_view VARIABLES = "variables";
};

}  // namespace rt
