/*
 * Fills one shared, immutable block of stereo float samples, from an address, MP3 bytes or raw
 * PCM, then reads it out or hands it to the audio engine. A load runs through a loader whose
 * listeners end in onLoaded, which decodes the bytes, or in onLoadFailed. A successful fill swaps
 * samples_ as a whole and sets extractFrame_ to 0, so plays that share the old block are not
 * disturbed. Positions are frames inside and milliseconds at the public edges.
 */
#include "starling/media/Sound.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "rt/CurrentLoop.h"
#include "rt/Error.h"
#include "rt/IOErrorEvent.h"
#include "rt/URLLoaderDataFormat.h"
#include "rt/Log.h"
#include "starling/media/AudioEngine.h"
#include "starling/media/Mp3Decoder.h"

namespace starling::media {

namespace {

// A frame count taken from a number, floored, within [0, max]. A count within rounding error
// below a whole number is that number, so that a length or position in milliseconds converted
// back to frames (length × 44100 / 1000) loses no frame.
uint64_t wholeFrames(double frames, uint64_t max) {
    // Written as a negation so that NaN, which fails the comparison, gives 0 like zero and
    // negative counts.
    if (!(frames > 0)) return 0;
    const double f = std::floor(frames + 1e-6);
    // Compared as doubles before the cast, because casting infinity or a number beyond the integer
    // range is undefined; such counts become max.
    return f >= static_cast<double>(max) ? max : static_cast<uint64_t>(f);
}

// 500 ms gives 500 × 44100 / 1000 = 22050 frames; a time past the end gives max.
uint64_t msToFrames(double ms, uint64_t max) {
    return wholeFrames(ms * Mp3Decoder::kSampleRate / 1000.0, max);
}

}  // namespace

Sound::Sound() = default;

Sound::Sound(const std::shared_ptr<rt::URLRequest>& stream,
             const std::optional<SoundLoaderContext>& context) {
    // A null stream leaves samples_ unset, the state that play() treats as a dynamic sound.
    if (stream) load(stream, context);
}

Sound::~Sound() { dropLoader(); }

void Sound::load(const std::shared_ptr<rt::URLRequest>& stream,
                 const std::optional<SoundLoaderContext>&) {
    // Checked before dropLoader(), so a null request leaves a running load alone.
    if (!stream) rt::throwNullReference();
    dropLoader();
    loader_ = std::make_shared<rt::URLLoader>();
    loader_->dataFormat = std::string(rt::URLLoaderDataFormat::BINARY);
    loader_->addEventListener(rt::Event::COMPLETE, rt::fn(this, &Sound::onLoaded));
    loader_->addEventListener(rt::Event::IO_ERROR, rt::fn(this, &Sound::onLoadFailed));
    loader_->addEventListener(rt::Event::SECURITY_ERROR, rt::fn(this, &Sound::onLoadFailed));
    loader_->load(stream);
}

void Sound::dropLoader() {
    if (!loader_) return;
    // Moved out first, so isLoading() is already false while close() runs.
    auto loader = std::move(loader_);
    loader->close();
}

void Sound::onLoaded(rt::Event&) {
    // Taken out before decoding and dispatching: a listener sees isLoading() false and can start a
    // new load. With no loader left, the event is ignored.
    auto loader = std::move(loader_);
    if (!loader) return;
    try {
        const auto& bytes = loader->data.asBytes();
        // Thrown inside the try, so missing data is reported as an "ioError" just as a failed
        // decode is.
        if (!bytes) throw rt::ArgumentError("no sound data", 2004);
        loadCompressedDataFromByteArray(*bytes, bytes->length());
    } catch (const rt::Error& err) {
        dispatchErrorEvent(std::make_shared<rt::IOErrorEvent>(
            rt::Event::IO_ERROR, false, false, err.message(), err.errorID()));
        return;
    }
    dispatchGuardedWith(rt::Event::COMPLETE);
}

void Sound::onLoadFailed(rt::Event& e) {
    loader_.reset();
    // Only an ErrorEvent carries a text and an id; another event gives an empty text and id 0.
    const auto* err = dynamic_cast<const rt::ErrorEvent*>(&e);
    dispatchErrorEvent(std::make_shared<rt::IOErrorEvent>(rt::Event::IO_ERROR, false, false,
                                                          err ? err->text : "",
                                                          err ? err->errorID : 0));
}

void Sound::loadCompressedDataFromByteArray(rt::ByteArray& bytes, uint32_t bytesLength) {
    const uint32_t n = std::min(bytesLength, bytes.bytesAvailable());
    const std::span<const uint8_t> input =
        n ? bytes.bytes().subspan(bytes.position(), n) : std::span<const uint8_t>();
    // A throw here leaves the old samples, the extract position and the array's position as they
    // were, since all three change only after decoding.
    Mp3Decoder::Result decoded = Mp3Decoder::decode(input);
    // Reaching the length limit is no failure: the frames decoded so far are kept and the cut is
    // logged.
    if (decoded.truncated)
        rt::logError("sound: decoded sound cut at " + std::to_string(decoded.frames()) +
                     " frames, the length limit");
    samples_ = std::make_shared<const std::vector<float>>(std::move(decoded.samples));
    extractFrame_ = 0;
    bytes.setPosition(bytes.position() + n);
}

void Sound::loadCompressedDataFromByteArray(const std::shared_ptr<rt::ByteArray>& bytes,
                                            uint32_t bytesLength) {
    loadCompressedDataFromByteArray(rt::deref(bytes), bytesLength);
}

void Sound::loadPCMFromByteArray(rt::ByteArray& bytes, uint32_t frames, std::string_view format,
                                 bool stereo, double sampleRate) {
    const bool isFloat = format == "float";
    if ((!isFloat && format != "short") || sampleRate != Mp3Decoder::kSampleRate)
        throw rt::runtimeError<rt::ArgumentError>(
            2004, "One of the parameters is invalid: PCM is \"float\" or \"short\" at 44100 Hz");
    // Float stereo takes 4 × 2 = 8 bytes a frame, short mono 2 × 1 = 2.
    const uint32_t frameBytes = (isFloat ? 4 : 2) * (stereo ? 2 : 1);
    // The division drops an incomplete last frame: 30 bytes of float stereo give 3 frames and
    // leave 6 bytes unread.
    const size_t n = std::min<size_t>({frames, bytes.bytesAvailable() / frameBytes,
                                       Mp3Decoder::defaultLimits().maxFrames});
    std::vector<float> samples(size_t(n) * 2);
    for (size_t i = 0; i < n; ++i) {
        for (int c = 0; c < (stereo ? 2 : 1); ++c) {
            // Shorts are scaled to [-1, 1): -32768 becomes -1 and 16384 becomes 0.5.
            const float v = isFloat ? static_cast<float>(bytes.readFloat())
                                    : static_cast<float>(bytes.readShort()) / 32768.0f;
            samples[2 * i + c] = v;
            // Mono is written to both sides, since samples_ holds stereo pairs whatever the input.
            if (!stereo) samples[2 * i + 1] = v;
        }
    }
    samples_ = std::make_shared<const std::vector<float>>(std::move(samples));
    extractFrame_ = 0;
}

void Sound::close() {
    dropLoader();
    samples_.reset();
    extractFrame_ = 0;
}

double Sound::length() const {
    return static_cast<double>(frames()) * 1000.0 / Mp3Decoder::kSampleRate;
}

double Sound::extract(rt::ByteArray& target, double frames, double startMs) {
    const uint64_t total = this->frames();
    // A negative or NaN start continues at extractFrame_. Either way from is at most total, so
    // total - from below cannot wrap.
    const uint64_t from = startMs < 0 || std::isnan(startMs) ? std::min(extractFrame_, total)
                                                             : msToFrames(startMs, total);
    const uint64_t n = wholeFrames(frames, total - from);
    if (n > 0) {
        const size_t count = static_cast<size_t>(n) * 2;
        // samples_ is set here: without it total is 0, and so is n.
        const float* src = samples_->data() + static_cast<size_t>(from) * 2;
        if (count * sizeof(float) > rt::ByteArray::kMaxLength) rt::throwIndexOutOfBounds();
        // The target gets little-endian floats on every host; a big-endian one swaps them in a
        // copy, as the shared samples must not change.
        if constexpr (std::endian::native == std::endian::little) {
            target.writeRaw(src, count * sizeof(float));
        } else {
            std::vector<uint32_t> swapped(count);
            for (size_t i = 0; i < count; ++i)
                swapped[i] = __builtin_bswap32(std::bit_cast<uint32_t>(src[i]));
            target.writeRaw(swapped.data(), count * sizeof(float));
        }
    }
    // Also set after an explicit start, so a following call with a negative start goes on from
    // there. With 44100 frames, a start of 900 ms and 8192 wanted frames, from is 39690, n is 4410
    // and this becomes 44100.
    extractFrame_ = from + n;
    return static_cast<double>(n);
}

double Sound::extract(const std::shared_ptr<rt::ByteArray>& target, double frames,
                      double startMs) {
    return extract(rt::deref(target), frames, startMs);
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int32_t loops,
                                          const std::shared_ptr<SoundTransform>& transform) {
    // Tested before the engine is fetched, so a worker's call never reaches it.
    if (!rt::CurrentLoop::isMain()) return nullptr;
    AudioEngine& engine = AudioEngine::instance();
    if (samples_)
        return engine.playSamples(samples_, msToFrames(startMs, frames()), loops,
                                  transform.get());
    return engine.playStream(sharedAs<Sound>(), transform.get());
}

}  // namespace starling::media
