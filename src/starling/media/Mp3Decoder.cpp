/*
 * Turns MP3 bytes into interleaved float samples through a libmpg123 handle in feed mode.
 * openDecoder fixes the output format, then decode alternates between feeding a chunk and draining
 * what it yields, until the input runs out, the frame cap is hit or the decoder stops. Whatever
 * was decoded by then is kept, and an error is thrown only if that is nothing.
 */
#include "starling/media/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "rt/Error.h"

namespace starling::media {

namespace {

constexpr int kInvalidParameter = 2004;

// Atomic, so that one thread can change the defaults while workers read them.
std::atomic<size_t> gMaxInputBytes{Mp3Decoder::Limits{}.maxInputBytes};
std::atomic<size_t> gMaxFrames{Mp3Decoder::Limits{}.maxFrames};

[[noreturn]] void invalid(const std::string& why) {
    throw rt::runtimeError<rt::ArgumentError>(kInvalidParameter,
                                              "One of the parameters is invalid: " + why);
}

// Runs on every exit, including the throws during setup and from decode.
struct HandleDeleter {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

Handle openDecoder() {
    // A no-op in current libmpg123 versions, required by older ones.
    static std::once_flag once;
    // Threads that decode for the first time together wait here until one of them has finished the
    // call.
    std::call_once(once, [] { mpg123_init(); });

    int err = MPG123_OK;
    Handle h(mpg123_new(nullptr, &err));
    if (!h) throw rt::Error("MP3 decoder could not be created");
    const long flags = MPG123_FORCE_STEREO | MPG123_FORCE_FLOAT | MPG123_QUIET | MPG123_GAPLESS;
    // The order matters: format_none clears the accepted formats before the single wanted one is
    // added, and the feed is opened only after the settings are in place.
    if (mpg123_param(h.get(), MPG123_FLAGS, flags, 0) != MPG123_OK ||
        mpg123_param(h.get(), MPG123_FORCE_RATE, Mp3Decoder::kSampleRate, 0) != MPG123_OK ||
        mpg123_format_none(h.get()) != MPG123_OK ||
        mpg123_format(h.get(), Mp3Decoder::kSampleRate, MPG123_STEREO, MPG123_ENC_FLOAT_32) !=
            MPG123_OK ||
        mpg123_open_feed(h.get()) != MPG123_OK)
        throw rt::Error("MP3 decoder could not be set up");
    return h;
}

}  // namespace

Mp3Decoder::Limits Mp3Decoder::defaultLimits() {
    Limits l;
    l.maxInputBytes = gMaxInputBytes.load();
    l.maxFrames = gMaxFrames.load();
    return l;
}

void Mp3Decoder::setDefaultLimits(const Limits& limits) {
    gMaxInputBytes.store(limits.maxInputBytes);
    gMaxFrames.store(limits.maxFrames);
}

Mp3Decoder::Result Mp3Decoder::decode(std::span<const uint8_t> bytes) {
    return decode(bytes, defaultLimits());
}

Mp3Decoder::Result Mp3Decoder::decode(std::span<const uint8_t> bytes, const Limits& limits) {
    if (bytes.size() > limits.maxInputBytes)
        invalid("MP3 data of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                std::to_string(limits.maxInputBytes));
    Handle h = openDecoder();

    Result out;
    // The cap counts floats, not frames: 5000 frames allow 10000 floats.
    const size_t maxSamples = limits.maxFrames * kChannels;
    // Fed in pieces, so the decoder's own copy of the input stays small.
    constexpr size_t kFeedChunk = 64 * 1024;
    float buf[8192];
    size_t fed = 0;
    bool formatSeen = false;
    bool ended = false;
    while (!ended) {
        if (fed < bytes.size()) {
            const size_t n = std::min(kFeedChunk, bytes.size() - fed);
            // A refused chunk leaves the outer loop, and the samples decoded so far still go
            // through the checks below.
            if (mpg123_feed(h.get(), bytes.data() + fed, n) != MPG123_OK) break;
            fed += n;
        }
        for (;;) {
            size_t done = 0;
            const int r = mpg123_read(h.get(), buf, sizeof buf, &done);
            const size_t got = done / sizeof(float);
            // Samples are stored before the result code is examined, since a read that ends with
            // another code can still deliver some.
            if (got > 0) {
                // The output format is fixed, but a frame always holds whole sample pairs.
                const size_t room = maxSamples - out.samples.size();
                // With 9000 of 10000 floats stored, a read of 2304 has room for 1000, so 1000 are
                // taken and the result is marked truncated. Output that lands exactly on the cap
                // is not marked unless a later read brings more.
                const size_t take = std::min(got - got % kChannels, room);
                out.samples.insert(out.samples.end(), buf, buf + take);
                if (take < got && out.samples.size() >= maxSamples) {
                    out.truncated = true;
                    ended = true;
                    break;
                }
            }
            if (r == MPG123_NEW_FORMAT) {
                // This code announces the format and is no error, so reading goes on.
                formatSeen = true;
                continue;
            }
            if (r == MPG123_OK) continue;
            if (r == MPG123_NEED_MORE) {
                // Needing more is normal between chunks; it ends the decoding only when all the
                // input has been fed.
                if (fed >= bytes.size()) ended = true;
                break;
            }
            // MPG123_DONE, or damage the decoder cannot get past: keep what came before.
            ended = true;
            break;
        }
    }
    if (!formatSeen || out.samples.empty()) invalid("no MP3 audio in the data");
    // Damaged frames must not reach the mixer as values it cannot add.
    for (float& f : out.samples)
        if (!std::isfinite(f)) f = 0;
    return out;
}

}  // namespace starling::media
