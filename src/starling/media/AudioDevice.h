// Where mixed sound goes: an output that pulls frames from an AudioMixer, on its own thread or
// when a test asks. The sound module opens one device when the first sound plays.
#pragma once

namespace starling::media {

class AudioMixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts pulling 44,100 Hz stereo float frames from the mixer; false when no device can be
    // opened (the module then plays nothing).
    virtual bool open(AudioMixer& mixer) = 0;
    // Stops pulling; the mixer is not used after this returns.
    virtual void close() = 0;
    // Held by the main thread while it changes the mixer, so the output never mixes meanwhile.
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

}  // namespace starling::media
