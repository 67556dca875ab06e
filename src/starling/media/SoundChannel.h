// One play of a sound, as Sound::play answers it. "soundComplete" comes on the main loop when
// the play ends by itself (after its last pass, or when a dynamic sound runs out of samples);
// stop() ends it silently. Once ended, the channel keeps its last position and ignores further
// calls, even when its mixer voice is reused by a later play.
#pragma once

#include <cstdint>
#include <memory>

#include "rt/EventDispatcher.h"
#include "starling/media/SoundTransform.h"

namespace starling::media {

class AudioEngine;

class SoundChannel : public rt::EventDispatcher {
public:
    // Made by the sound module when a play starts, not by game code.
    SoundChannel(int voice, uint32_t generation, bool stream, std::shared_ptr<SoundTransform> t);

    // Milliseconds into the sound: for a looping play, into the current pass (counted from the
    // start of the sound); for a dynamic sound, of samples played so far.
    double position() const;
    void stop();
    // A copy of the channel's transform; setting one copies it and applies it at once.
    std::shared_ptr<SoundTransform> soundTransform() const { return transform_->clone(); }
    void setSoundTransform(const std::shared_ptr<SoundTransform>& transform);

    bool playing() const { return voice_ >= 0; }
    bool isDynamic() const { return stream_; }

private:
    friend class AudioEngine;
    void ended(double positionMs);

    int voice_;
    uint32_t generation_;
    bool stream_;
    double endPosition_ = 0;
    std::shared_ptr<SoundTransform> transform_;
};

}  // namespace starling::media
