// The main thread's side of sound playback: the audio device, the mixer it pulls from, and the
// 32 channels. It opens the device when the first sound plays (SDL's, unless a test installed
// another), and polls once per turn of the main loop to deliver what the audio thread left:
// "soundComplete" for plays that ended, and "sampleData" requests for dynamic sounds, whose
// answers it queues for the mixer. Every play is held here until it ends or is stopped.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "starling/media/AudioDevice.h"
#include "starling/media/AudioMixer.h"

namespace starling::media {

class Sound;
class SoundChannel;
class SoundTransform;

class AudioEngine {
public:
    // Plays requested at most this many blocks ahead of a dynamic sound's playback.
    static constexpr int kRequestsAhead = 2;

    static AudioEngine& instance();

    // Uses this output from now on (tests install a RecordingAudioDevice); stops every play
    // and closes the device before. Null goes back to SDL's device.
    void installDevice(std::shared_ptr<AudioDevice> device);
    // Stops every play and closes the device; it opens again when a sound next plays.
    void shutdown();

    std::shared_ptr<SoundChannel> playSamples(const AudioMixer::Samples& samples,
                                              uint64_t startFrame, int64_t plays,
                                              const SoundTransform* transform);
    std::shared_ptr<SoundChannel> playStream(std::shared_ptr<Sound> source,
                                             const SoundTransform* transform);
    void stop(SoundChannel& channel);
    void stopAll();
    double positionMs(const SoundChannel& channel);
    void applyTransform(SoundChannel& channel);
    void setMasterTransform(const SoundTransform& transform);
    std::shared_ptr<SoundTransform> masterTransform() const;

    // Plays that have not ended yet.
    int activeCount() const;
    bool deviceOpen() const { return open_; }

    // One pass of the per-turn work; the main loop calls it.
    void poll();

private:
    AudioEngine();
    struct Slot {
        std::shared_ptr<SoundChannel> channel;
        std::shared_ptr<Sound> source;  // dynamic sounds
        uint32_t generation = 0;
        uint64_t order = 0;             // start order, for delivering ends in that order
        uint64_t supplied = 0;          // dynamic: frames supplied so far
    };
    class Lock;

    bool ensureOpen();
    int freeSlot() const;
    bool owns(const SoundChannel& channel) const;
    std::shared_ptr<SoundChannel> start(int voice, uint32_t generation, bool stream,
                                        std::shared_ptr<Sound> source,
                                        const SoundTransform* transform);
    double positionOf(const AudioMixer::VoiceState& state) const;
    void finish(int voice, bool complete);
    // One "sampleData" request for a dynamic play; false once the play has its last block.
    bool supply(int voice);

    std::shared_ptr<AudioDevice> device_;
    AudioMixer mixer_;
    bool open_ = false;
    bool openFailed_ = false;
    int poller_ = 0;
    Slot slots_[AudioMixer::kVoices];
    uint64_t nextOrder_ = 1;
    std::shared_ptr<SoundTransform> master_;
    std::vector<float> staging_;
};

}  // namespace starling::media
