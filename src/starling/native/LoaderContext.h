// Settings for decoding with a Loader. They are recorded only: images are always decoded at once
// and there is no policy file to check.
#pragma once

#include <string>

namespace starling::native {

struct LoaderContext {
    static constexpr const char* ON_DEMAND = "onDemand";
    static constexpr const char* ON_LOAD = "onLoad";

    bool checkPolicyFile = false;
    std::string imageDecodingPolicy = ON_DEMAND;

    LoaderContext() = default;
    explicit LoaderContext(bool checkPolicy) : checkPolicyFile(checkPolicy) {}
};

}  // namespace starling::native
