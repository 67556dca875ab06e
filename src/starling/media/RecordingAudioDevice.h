// An output for tests: nothing plays by itself. pump(frames) mixes the next frames on the
// calling thread, exactly as the audio thread would, and keeps them in a recording, so tests
// see the samples, positions and ends at the frames they choose.
#pragma once

#include <vector>

#include "starling/media/AudioDevice.h"

namespace starling::media {

class RecordingAudioDevice : public AudioDevice {
public:
    bool open(AudioMixer& mixer) override;
    void close() override { mixer_ = nullptr; }
    void lock() override {}
    void unlock() override {}

    // Mixes the next frames (nothing while closed) and answers them, interleaved left, right.
    std::vector<float> pump(int frames);
    // Every frame pumped since the last clear, interleaved left, right.
    const std::vector<float>& recording() const { return recording_; }
    void clearRecording() { recording_.clear(); }
    bool isOpen() const { return mixer_ != nullptr; }
    // Makes open() fail, as when the machine has no sound device.
    void setUnavailable(bool unavailable) { unavailable_ = unavailable; }

private:
    AudioMixer* mixer_ = nullptr;
    bool unavailable_ = false;
    std::vector<float> recording_;
};

}  // namespace starling::media
