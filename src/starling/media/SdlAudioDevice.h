// The real output: SDL2's audio device at 44,100 Hz, 32-bit float, stereo. SDL calls the mixer
// from its own audio thread; headless runs use SDL's dummy driver, which pulls at the real rate
// and discards the sound. A device that cannot be opened is one error line; what the audio
// libraries print meanwhile becomes verbose lines.
#pragma once

#include <cstdint>
#include <string>

#include "starling/media/AudioDevice.h"

namespace starling::media {

class SdlAudioDevice : public AudioDevice {
public:
    // Frames per device buffer (about 23 ms).
    static constexpr uint16_t kBufferFrames = 1024;

    SdlAudioDevice() = default;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    bool open(AudioMixer& mixer) override;
    void close() override;
    void lock() override;
    void unlock() override;

private:
    // Opens SDL's audio and the device; failure says why when it did not work.
    void openDevice(AudioMixer& mixer, std::string& failure);
    static void callback(void* user, uint8_t* stream, int len);

    uint32_t device_ = 0;
    bool subsystem_ = false;
};

}  // namespace starling::media
