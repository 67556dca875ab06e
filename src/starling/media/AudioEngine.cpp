/*
 * Plays sounds on a fixed set of mixer voices, with one slot per voice holding the main thread's
 * record of the play. Starting a play opens the device if needed, claims a free slot and starts
 * the mixer voice of the same index. From then on poll, run by the main loop, watches the voices,
 * asks stream sources for more samples and ends finished plays. The mixer is shared with the
 * output thread, so it is touched under Lock while the device is open; slots are used without it.
 */
#include "starling/media/AudioEngine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "rt/ByteArray.h"
#include "rt/CurrentLoop.h"
#include "rt/Event.h"
#include "rt/MainLoop.h"
#include "rt/SampleDataEvent.h"
#include "starling/media/Mp3Decoder.h"
#include "starling/media/SdlAudioDevice.h"
#include "starling/media/Sound.h"
#include "starling/media/SoundChannel.h"
#include "starling/media/SoundTransform.h"

namespace starling::media {

// Holds the device's lock while the main thread changes the mixer; nothing to hold while the
// device is closed, since then nothing mixes.
class AudioEngine::Lock {
public:
    // The device is chosen once here, so the destructor unlocks exactly what was locked.
    explicit Lock(AudioEngine& e) : device_(e.open_ ? e.device_.get() : nullptr) {
        if (device_) device_->lock();
    }
    ~Lock() {
        if (device_) device_->unlock();
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    AudioDevice* device_;
};

AudioEngine& AudioEngine::instance() {
    // Never destroyed: the audio thread may still mix while the process exits.
    static AudioEngine* engine = new AudioEngine();
    return *engine;
}

AudioEngine::AudioEngine() : master_(std::make_shared<SoundTransform>()) {
    staging_.reserve(size_t{AudioMixer::kBlockFrames} * 2);
}

void AudioEngine::installDevice(std::shared_ptr<AudioDevice> device) {
    // The old device must stop pulling from the mixer before its reference is replaced.
    shutdown();
    device_ = std::move(device);
}

void AudioEngine::shutdown() {
    stopAll();
    if (open_) {
        device_->close();
        open_ = false;
    }
    openFailed_ = false;
}

bool AudioEngine::ensureOpen() {
    if (open_) return true;
    if (openFailed_) return false;
    if (!device_) device_ = std::make_shared<SdlAudioDevice>();
    mixer_.setMasterGains(master_->gains());  // closed: nothing mixes, no lock needed
    if (!device_->open(mixer_)) {
        openFailed_ = true;  // tried once; installDevice or shutdown allows another try
        return false;
    }
    open_ = true;
    // The poller stays registered across shutdown, and poll returns at once while closed; the
    // check keeps a reopening from adding a second one.
    if (poller_ == 0) poller_ = rt::MainLoop::instance().addPoller("sound", [this] { poll(); });
    return true;
}

int AudioEngine::freeSlot() const {
    for (int v = 0; v < AudioMixer::kVoices; ++v)
        if (!slots_[v].channel) return v;
    return -1;
}

// A channel can outlive its play and still carry a voice number that another play now uses.
// Comparing both the pointer and the generation makes calls through such a channel harmless to the
// newer play.
bool AudioEngine::owns(const SoundChannel& channel) const {
    const int v = channel.voice_;
    return v >= 0 && v < AudioMixer::kVoices && slots_[v].channel.get() == &channel &&
           slots_[v].generation == channel.generation_;
}

// Returns null off the main thread, when no device opens, or when every voice is taken.
std::shared_ptr<SoundChannel> AudioEngine::playSamples(const AudioMixer::Samples& samples,
                                                       uint64_t startFrame, int64_t plays,
                                                       const SoundTransform* transform) {
    if (!rt::CurrentLoop::isMain() || !ensureOpen()) return nullptr;
    const int v = freeSlot();
    if (v < 0) return nullptr;
    const AudioMixer::Gains gains = transform ? transform->gains() : AudioMixer::Gains{};
    uint32_t generation;
    {
        Lock lock(*this);
        generation = mixer_.startSamples(v, samples, startFrame, plays, gains);
    }
    return start(v, generation, false, nullptr, transform);
}

std::shared_ptr<SoundChannel> AudioEngine::playStream(std::shared_ptr<Sound> source,
                                                      const SoundTransform* transform) {
    if (!rt::CurrentLoop::isMain() || !ensureOpen()) return nullptr;
    const int v = freeSlot();
    if (v < 0) return nullptr;
    const AudioMixer::Gains gains = transform ? transform->gains() : AudioMixer::Gains{};
    uint32_t generation;
    {
        Lock lock(*this);
        generation = mixer_.startStream(v, gains);
    }
    return start(v, generation, true, std::move(source), transform);
}

std::shared_ptr<SoundChannel> AudioEngine::start(int voice, uint32_t generation, bool stream,
                                                 std::shared_ptr<Sound> source,
                                                 const SoundTransform* transform) {
    // The channel gets its own copy of the transform, so later changes to the caller's object
    // don't reach this play.
    auto channel = std::make_shared<SoundChannel>(
        voice, generation, stream, transform ? transform->clone() : nullptr);
    Slot& s = slots_[voice];
    s.channel = channel;
    s.source = std::move(source);
    s.generation = generation;
    // Rises with each play, so it gives poll the start order and reveals a slot that was reused.
    s.order = nextOrder_++;
    s.supplied = 0;
    return channel;
}

double AudioEngine::positionOf(const AudioMixer::VoiceState& state) const {
    // Frames to milliseconds: at 44,100 frames a second, a cursor of 22,050 gives 500.
    return static_cast<double>(state.cursor) * 1000.0 / Mp3Decoder::kSampleRate;
}

void AudioEngine::stop(SoundChannel& channel) {
    if (owns(channel)) finish(channel.voice_, false);
}

void AudioEngine::stopAll() {
    for (int v = 0; v < AudioMixer::kVoices; ++v)
        if (slots_[v].channel) finish(v, false);
}

double AudioEngine::positionMs(const SoundChannel& channel) {
    // Once the play is over, the voice's cursor may belong to another play, so the channel answers
    // from its own record.
    if (!owns(channel)) return channel.endPosition_;
    Lock lock(*this);
    return positionOf(mixer_.state(channel.voice_));
}

void AudioEngine::applyTransform(SoundChannel& channel) {
    if (!owns(channel)) return;
    Lock lock(*this);
    mixer_.setGains(channel.voice_, channel.transform_->gains());
}

void AudioEngine::setMasterTransform(const SoundTransform& transform) {
    // Kept even while closed; ensureOpen hands these gains to the mixer before opening the device.
    master_ = transform.clone();
    Lock lock(*this);
    mixer_.setMasterGains(master_->gains());
}

std::shared_ptr<SoundTransform> AudioEngine::masterTransform() const { return master_->clone(); }

int AudioEngine::activeCount() const {
    int n = 0;
    for (const Slot& s : slots_)
        if (s.channel) ++n;
    return n;
}

// Ends a play and frees its voice; complete is true only when poll saw it run out, and only then
// is SOUND_COMPLETE sent. The local slot keeps the channel alive until its listeners have run.
void AudioEngine::finish(int voice, bool complete) {
    // Taken out first: whatever the listeners do next, this slot is free.
    Slot slot = std::move(slots_[voice]);
    slots_[voice] = Slot{};
    AudioMixer::Samples drop;
    double position;
    {
        Lock lock(*this);
        // Read before release, while the voice still belongs to this play.
        position = positionOf(mixer_.state(voice));
        drop = mixer_.release(voice);
    }
    drop.reset();  // a last reference to samples is freed here, on the main thread
    slot.channel->ended(position);
    if (complete)
        slot.channel->dispatchGuarded(std::make_shared<rt::Event>(rt::Event::SOUND_COMPLETE));
}

void AudioEngine::poll() {
    if (!open_) return;
    // In start order, so that ends of plays come in the order the plays began.
    std::array<std::pair<uint64_t, int>, AudioMixer::kVoices> order;
    int n = 0;
    for (int v = 0; v < AudioMixer::kVoices; ++v)
        if (slots_[v].channel) order[n++] = {slots_[v].order, v};
    if (n == 0) return;
    // Pairs sort by order first: voice 0 with order 7 comes after voice 1 with order 5.
    std::sort(order.begin(), order.begin() + n);
    for (int i = 0; i < n; ++i) {
        const auto [ord, v] = order[i];
        // A listener earlier in this pass may have stopped this play or started another here.
        if (!slots_[v].channel || slots_[v].order != ord) continue;
        AudioMixer::VoiceState state;
        {
            Lock lock(*this);
            // Only a copy is taken under the lock, because finish and supply run listeners and
            // take the lock themselves.
            state = mixer_.state(v);
        }
        if (state.generation != slots_[v].generation) continue;
        if (state.finished) {
            finish(v, true);
        } else if (state.stream && !state.streamEnding) {
            // Tops the queue up to kRequestsAhead: with 1 block queued and a target of 3, two
            // requests follow. It stops early when the stream ends or the play is replaced.
            for (int k = state.blocksQueued; k < kRequestsAhead; ++k)
                if (!supply(v)) break;
        }
    }
}

// Asks the source for one block and queues it; false means no further request should follow for
// this play.
bool AudioEngine::supply(int voice) {
    // Copies, because a listener may stop the play and clear the slot during the dispatch.
    const std::shared_ptr<SoundChannel> channel = slots_[voice].channel;
    const std::shared_ptr<Sound> source = slots_[voice].source;
    const uint32_t generation = slots_[voice].generation;
    auto event = std::make_shared<rt::SampleDataEvent>(
        rt::SampleDataEvent::SAMPLE_DATA, false, false,
        static_cast<double>(slots_[voice].supplied), std::make_shared<rt::ByteArray>());
    if (source) source->dispatchGuarded(event);
    // Without this check, samples meant for a stopped play would go to whichever play holds the
    // voice now.
    if (slots_[voice].channel != channel || slots_[voice].generation != generation) return false;

    const rt::ByteArray* data = event->data.get();
    // Bytes after the last whole frame are dropped, and a listener that leaves no data counts as
    // zero frames.
    const size_t available = data ? data->size() / Mp3Decoder::kBytesPerFrame : 0;
    const int frames = static_cast<int>(std::min<size_t>(available, Sound::kMaxRequestFrames));
    staging_.resize(size_t(frames) * 2);
    for (size_t i = 0; i < staging_.size(); ++i) {
        uint32_t bits;
        // Samples are read as little-endian 32-bit floats, two per frame; memcpy avoids any
        // alignment demand on the byte buffer.
        std::memcpy(&bits, data->data() + i * 4, 4);
        if constexpr (std::endian::native == std::endian::big) bits = __builtin_bswap32(bits);
        staging_[i] = std::bit_cast<float>(bits);
    }
    // A short block, even an empty one, marks the end of the stream and is still pushed so the
    // mixer learns of it.
    const bool last = frames < Sound::kMinRequestFrames;
    {
        Lock lock(*this);
        mixer_.pushBlock(voice, staging_.data(), frames, last);
    }
    // Becomes the position in the next event: after blocks of 4096 and 4096 frames it reports
    // 8192.
    slots_[voice].supplied += frames;
    return !last;
}

}  // namespace starling::media
