/*
 * Renders on request instead of from a callback. It borrows the mixer given to open, which must
 * outlive its use here, until close clears the pointer.
 */
#include "starling/media/RecordingAudioDevice.h"

#include "starling/media/AudioMixer.h"

namespace starling::media {

bool RecordingAudioDevice::open(AudioMixer& mixer) {
    if (unavailable_) return false;
    mixer_ = &mixer;
    return true;
}

std::vector<float> RecordingAudioDevice::pump(int frames) {
    std::vector<float> out(frames > 0 ? size_t(frames) * 2 : 0);
    if (!mixer_ || frames <= 0) return out;
    mixer_->render(out.data(), frames);
    recording_.insert(recording_.end(), out.begin(), out.end());
    return out;
}

}  // namespace starling::media
