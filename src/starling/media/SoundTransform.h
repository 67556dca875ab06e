// Volume and panning of a sound channel (or of all sound, through SoundMixer). Each output side
// takes a share of each input side:
//   left out  = volume × (leftToLeft × left in + rightToLeft × right in)
//   right out = volume × (leftToRight × left in + rightToRight × right in)
// Setting `pan` (-1 full left … 1 full right, clamped) sets the four gains: a pan p ≥ 0 lowers
// the left side to 1 − p, a pan p < 0 lowers the right side to 1 + p, and the cross gains become
// 0. Reading `pan` derives it back from the gains. Channels copy a transform when they take it.
#pragma once

#include <memory>
#include <string_view>

#include "rt/Object.h"
#include "starling/media/AudioMixer.h"

namespace starling::media {

class SoundTransform : public rt::Object {
public:
    explicit SoundTransform(double volume = 1, double panning = 0);

    double volume() const { return volume_; }
    void setVolume(double v) { volume_ = v; }
    double pan() const;
    void setPan(double p);
    double leftToLeft() const { return ll_; }
    void setLeftToLeft(double v) { ll_ = v; }
    double leftToRight() const { return lr_; }
    void setLeftToRight(double v) { lr_ = v; }
    double rightToLeft() const { return rl_; }
    void setRightToLeft(double v) { rl_ = v; }
    double rightToRight() const { return rr_; }
    void setRightToRight(double v) { rr_ = v; }

    // The four gains with the volume applied; a value that is not finite counts as 0.
    AudioMixer::Gains gains() const;
    std::shared_ptr<SoundTransform> clone() const;

    // The fields as they travel between threads: pan first, so that assigning them in this
    // order rebuilds the same gains.
    void describeFields(rt::FieldVisitor& visitor) const override;
    bool assignField(std::string_view name, const rt::Value& value) override;

private:
    double volume_ = 1;
    double ll_ = 1;
    double lr_ = 0;
    double rl_ = 0;
    double rr_ = 1;
};

}  // namespace starling::media
