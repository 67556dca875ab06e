// A shadow of the object moved by distance at angle, blurred with the glow kernel.
#pragma once

#include <cstdint>

#include "starling/filters/GlowFilter.h"

namespace starling::filters {

// The native parameters, in the order the game's parameter sets list them.
struct DropShadowParams {
    double distance = 4;
    double angle = 45;  // degrees
    uint32_t color = 0;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;
};

class DropShadowFilter : public GlowFilter {
public:
    // The framework's form: angle in radians, blur in points (about 4 * blur pixels).
    explicit DropShadowFilter(double distance = 4, double angle = 0.785, uint32_t color = 0,
                              double alpha = 0.5, double blur = 1, double resolution = 0.5);
    // The native form, as the game's parameter sets give it (angle in degrees, blur in pixels).
    explicit DropShadowFilter(const DropShadowParams& p, double resolution = 1);

    double distance() const { return distance_; }
    // Radians.
    double angle() const { return angle_; }
    void setDistance(double d);
    void setAngle(double radians);

private:
    void updateOffset();
    double distance_;
    double angle_;
};

}  // namespace starling::filters
