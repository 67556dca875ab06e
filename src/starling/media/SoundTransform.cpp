/*
 * Keeps a volume and four gains, and derives pan from the gains instead of storing it. Setting pan
 * overwrites all four gains, so single gains must be set after it.
 */
#include "starling/media/SoundTransform.h"

#include <algorithm>
#include <cmath>

#include "rt/Value.h"

namespace starling::media {

SoundTransform::SoundTransform(double volume, double panning) : volume_(volume) {
    setPan(panning);
}

double SoundTransform::pan() const {
    // A pan of 0.25 set ll_ to 0.75 and reads back as 1 - 0.75; a pan of -0.5 left ll_ at 1 and
    // set rr_ to 0.5, read back as 0.5 - 1.
    if (ll_ != 1) return 1 - ll_;
    return rr_ - 1;
}

void SoundTransform::setPan(double p) {
    // NaN is caught first because clamp would pass it through.
    p = std::isnan(p) ? 0 : std::clamp(p, -1.0, 1.0);
    ll_ = p >= 0 ? 1 - p : 1;
    rr_ = p >= 0 ? 1 : 1 + p;
    lr_ = 0;
    rl_ = 0;
}

AudioMixer::Gains SoundTransform::gains() const {
    auto g = [this](double share) {
        const double v = volume_ * share;
        // An infinite volume times a share of 0 is NaN, which also ends as silence.
        return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
    };
    return AudioMixer::Gains{g(ll_), g(lr_), g(rl_), g(rr_)};
}

std::shared_ptr<SoundTransform> SoundTransform::clone() const {
    return std::make_shared<SoundTransform>(*this);
}

void SoundTransform::describeFields(rt::FieldVisitor& visitor) const {
    visitor.field("pan", rt::Value(pan()));
    visitor.field("leftToLeft", rt::Value(ll_));
    visitor.field("leftToRight", rt::Value(lr_));
    visitor.field("rightToLeft", rt::Value(rl_));
    visitor.field("rightToRight", rt::Value(rr_));
    visitor.field("volume", rt::Value(volume_));
}

bool SoundTransform::assignField(std::string_view name, const rt::Value& value) {
    const double v = value.toNumber();
    if (name == "pan")
        setPan(v);
    else if (name == "leftToLeft")
        ll_ = v;
    else if (name == "leftToRight")
        lr_ = v;
    else if (name == "rightToLeft")
        rl_ = v;
    else if (name == "rightToRight")
        rr_ = v;
    else if (name == "volume")
        volume_ = v;
    else
        return false;
    return true;
}

}  // namespace starling::media
