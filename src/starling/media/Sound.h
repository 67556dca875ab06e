// A sound: MP3 data decoded at once to 44,100 Hz stereo float samples, played on channels;
// or, without data, a dynamic sound whose "sampleData" listener supplies the samples.
//
// Dynamic sounds: while one plays, the main loop sends SampleDataEvents, keeping two requests
// ahead of playback. The listener writes 2048 to 8192 frames of little-endian float pairs
// (left, right) into the event's data; more than 8192 are cut. Fewer than 2048 ends the play
// after them, and none ends it at once, each time with "soundComplete".
//
// Decoding needs no device and works in workers; playing needs the main thread and an audio
// device, and answers null without them. Hold a dynamic sound by shared_ptr: its plays keep it
// alive until they end.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "rt/ByteArray.h"
#include "rt/EventDispatcher.h"
#include "rt/URLLoader.h"
#include "rt/URLRequest.h"
#include "starling/media/AudioMixer.h"
#include "starling/media/SoundChannel.h"
#include "starling/media/SoundTransform.h"

namespace starling::media {

// Options of loading a sound from an address; stored only (the whole file is fetched, then decoded).
struct SoundLoaderContext {
    double bufferTime = 1000;
    bool checkPolicyFile = false;
};

class Sound : public rt::EventDispatcher {
public:
    static constexpr int kMinRequestFrames = 2048;
    static constexpr int kMaxRequestFrames = 8192;

    Sound();
    // Starts loading from the address when one is given (see load).
    explicit Sound(const std::shared_ptr<rt::URLRequest>& stream,
                   const std::optional<SoundLoaderContext>& context = std::nullopt);
    ~Sound() override;

    // Loads the sound from an address: the file arrives whole through a binary URLLoader and is
    // decoded as MP3. "complete" follows on a later turn, or "ioError" when the transfer or the
    // decoding fails. Loading again, or close(), drops a load that is still running.
    void load(const std::shared_ptr<rt::URLRequest>& stream,
              const std::optional<SoundLoaderContext>& context = std::nullopt);
    bool isLoading() const { return loader_ != nullptr; }

    // Decodes bytesLength bytes of MP3 from the array's position (at most what is there) and
    // moves the position past them; `length` is valid on return. Bad or oversized data throws
    // ArgumentError 2004 and changes nothing.
    void loadCompressedDataFromByteArray(rt::ByteArray& bytes, uint32_t bytesLength);
    void loadCompressedDataFromByteArray(const std::shared_ptr<rt::ByteArray>& bytes,
                                         uint32_t bytesLength);

    // Takes `frames` frames of raw samples from the array's position (at most what is there),
    // read in the array's byte order: format "float" (32-bit) or "short" (16-bit signed), stereo
    // pairs or mono, at 44,100 Hz only. Anything else throws ArgumentError 2004 and changes
    // nothing. At most the decoder's frame cap is taken.
    void loadPCMFromByteArray(rt::ByteArray& bytes, uint32_t frames,
                              std::string_view format = "float", bool stereo = true,
                              double sampleRate = 44100);

    // Milliseconds of decoded sound; 0 before any data.
    double length() const;
    // Writes up to `frames` frames (8 bytes each, little-endian float left then right) at the
    // target's position, from `startMs` or, when negative, from where the last extract ended.
    // Answers the frames written.
    double extract(rt::ByteArray& target, double frames, double startMs = -1);
    double extract(const std::shared_ptr<rt::ByteArray>& target, double frames,
                   double startMs = -1);

    // Starts a play `loops` times in all (0 counts as 1), each pass from startMs. A dynamic
    // sound ignores both. Answers null when all 32 channels are busy, no audio device is open,
    // or not on the main thread.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int32_t loops = 0,
                                       const std::shared_ptr<SoundTransform>& transform = nullptr);

    // Lets go of the decoded samples, so a worker keeps no sound data after it is done; plays
    // already started keep theirs. The sound is then empty, as a new one.
    void close();

    // The decoded samples (interleaved left, right), or null.
    const AudioMixer::Samples& samples() const { return samples_; }
    uint64_t frames() const { return samples_ ? samples_->size() / 2 : 0; }

private:
    void onLoaded(rt::Event& e);
    void onLoadFailed(rt::Event& e);
    void dropLoader();

    std::shared_ptr<rt::URLLoader> loader_;
    AudioMixer::Samples samples_;
    uint64_t extractFrame_ = 0;
};

}  // namespace starling::media
