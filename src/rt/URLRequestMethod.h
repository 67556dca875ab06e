// The HTTP methods a URLRequest can use.
#pragma once

#include <string_view>

namespace rt {

struct URLRequestMethod {
    static constexpr std::string_view GET = "GET";
    static constexpr std::string_view POST = "POST";
};

}  // namespace rt
