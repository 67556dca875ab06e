// Easing functions by name: "linear", "easeIn", "easeOut", "easeInOut", "easeOutIn",
// "easeInBack", "easeOutBack", "easeInOutBack", "easeInElastic", "easeOutElastic",
// "easeInBounce", "easeOutBounce", "easeInOutBounce". Each maps a ratio 0..1 to progress.
#pragma once

#include <functional>
#include <string_view>

namespace starling::animation {

class Transitions {
public:
    using Fn = std::function<double(double)>;
    // ArgumentError for an unknown name.
    static Fn get(std::string_view name);
};

}  // namespace starling::animation
