// The background image names of a button's four states, given to the button when it is made.
#pragma once

#include <string>
#include <string_view>

#include "rt/Object.h"

namespace component {

class K3ButtonParam : public rt::Object {
public:
    explicit K3ButtonParam(std::string_view _upState = "", std::string_view _downState = "",
                           std::string_view _overState = "", std::string_view _disabledState = "")
        : upState(_upState), downState(_downState), overState(_overState), disabledState(_disabledState) {}

    std::string upState;
    std::string downState;
    std::string overState;
    std::string disabledState;
};

}  // namespace component
