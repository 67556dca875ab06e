/*
 * Easing curves as plain functions, looked up by name in a fixed table. Each runs from 0 at ratio
 * 0 to 1 at ratio 1, though the back and elastic ones leave that range on the way. The two-part
 * curves run one curve at double speed in each half, scaled by 0.5, so the halves meet at 0.5.
 */
#include "starling/animation/Transitions.h"

#include <cmath>
#include <string>

#include "rt/Error.h"

namespace starling::animation {

namespace {

constexpr double kPi = 3.14159265358979323846;

double easeIn(double r) { return r * r * r; }
double easeOut(double r) {
    double inv = r - 1;
    return inv * inv * inv + 1;
}
// For example, 0.25 gives 0.5 * 0.5^3 = 0.0625 and 0.75 gives 0.5 * 0.875 + 0.5 = 0.9375.
double easeInOut(double r) { return r < 0.5 ? 0.5 * easeIn(r * 2) : 0.5 * easeOut((r - 0.5) * 2) + 0.5; }
double easeOutIn(double r) { return r < 0.5 ? 0.5 * easeOut(r * 2) : 0.5 * easeIn((r - 0.5) * 2) + 0.5; }
double easeInBack(double r) {
    const double s = 1.70158;
    // Negative until r reaches about 0.63, which makes the backward swing: 0.5 gives about -0.088.
    return std::pow(r, 2) * ((s + 1) * r - s);
}
double easeOutBack(double r) {
    double inv = r - 1;
    const double s = 1.70158;
    return std::pow(inv, 2) * ((s + 1) * inv + s) + 1;
}
double easeInOutBack(double r) {
    return r < 0.5 ? 0.5 * easeInBack(r * 2) : 0.5 * easeOutBack((r - 0.5) * 2) + 0.5;
}
double easeInElastic(double r) {
    if (r == 0 || r == 1) return r;
    const double p = 0.3, s = p / 4;
    double inv = r - 1;
    return -1.0 * std::pow(2.0, 10.0 * inv) * std::sin((inv - s) * (2.0 * kPi) / p);
}
double easeOutElastic(double r) {
    // The ends are returned exactly; at 1 the formula would give about 1.0005.
    if (r == 0 || r == 1) return r;
    const double p = 0.3, s = p / 4;
    return std::pow(2.0, -10.0 * r) * std::sin((r - s) * (2.0 * kPi) / p) + 1;
}
double easeOutBounce(double r) {
    const double s = 7.5625, p = 2.75;
    // Four parabola pieces that meet at 1, where the bounces touch; the offsets 0.75, 0.9375 and
    // 0.984375 are the low points between them.
    if (r < 1.0 / p) return s * r * r;
    if (r < 2.0 / p) {
        r -= 1.5 / p;
        return s * r * r + 0.75;
    }
    if (r < 2.5 / p) {
        r -= 2.25 / p;
        return s * r * r + 0.9375;
    }
    r -= 2.625 / p;
    return s * r * r + 0.984375;
}
double easeInBounce(double r) { return 1.0 - easeOutBounce(1.0 - r); }
double easeInOutBounce(double r) {
    return r < 0.5 ? 0.5 * easeInBounce(r * 2) : 0.5 * easeOutBounce((r - 0.5) * 2) + 0.5;
}

}  // namespace

Transitions::Fn Transitions::get(std::string_view name) {
    struct Entry {
        std::string_view name;
        double (*fn)(double);
    };
    static const Entry table[] = {
        {"linear", [](double r) { return r; }},
        {"easeIn", easeIn},
        {"easeOut", easeOut},
        {"easeInOut", easeInOut},
        {"easeOutIn", easeOutIn},
        {"easeInBack", easeInBack},
        {"easeOutBack", easeOutBack},
        {"easeInOutBack", easeInOutBack},
        {"easeInElastic", easeInElastic},
        {"easeOutElastic", easeOutElastic},
        {"easeInBounce", easeInBounce},
        {"easeOutBounce", easeOutBounce},
        {"easeInOutBounce", easeInOutBounce},
    };
    for (const auto& e : table)
        if (e.name == name) return e.fn;
    // Names must match exactly, case included, so "easein" ends up here.
    throw rt::ArgumentError("Invalid transition: " + std::string(name));
}

}  // namespace starling::animation
