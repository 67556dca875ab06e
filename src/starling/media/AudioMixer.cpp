/*
 * Mixes every busy voice into one stereo buffer. The control side fills a voice with startSamples
 * or startStream, feeds streams through pushBlock, watches progress with state and empties the
 * voice with release. In between, render moves cursors and sets finished, but a finished voice
 * stays occupied until it is released. A nonzero generation marks a voice as occupied.
 */
#include "starling/media/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace starling::media {

AudioMixer::AudioMixer() = default;

uint32_t AudioMixer::startSamples(int voice, Samples samples, uint64_t startFrame, int64_t plays,
                                  Gains gains) {
    Voice& v = voices_[voice];
    // Sizes count floats, two per frame: 1000 floats make 500 frames. Null samples give 0 frames,
    // so the voice is finished at once and mixSamples never reads through a null pointer.
    const uint64_t frames = samples ? samples->size() / 2 : 0;
    v = Voice{};
    v.generation = nextGeneration_++;
    // Zero means a free voice, so the counter skips it when it wraps.
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    v.gains = gains;
    v.samples = std::move(samples);
    v.start = std::min(startFrame, frames);
    v.end = frames;
    v.cursor = v.start;
    v.playsLeft = std::max<int64_t>(plays, 1);
    v.finished = v.start >= v.end;
    return v.generation;
}

uint32_t AudioMixer::startStream(int voice, Gains gains) {
    Voice& v = voices_[voice];
    std::vector<float> ring = std::move(v.ring);  // keep an earlier stream's memory
    v = Voice{};
    v.generation = nextGeneration_++;
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    v.gains = gains;
    v.stream = true;
    // A reused ring already has this size, so nothing is allocated. Old floats may remain in it,
    // but queued is 0, so they are not played.
    ring.resize(size_t{kStreamBlocks} * kBlockFrames * 2);
    v.ring = std::move(ring);
    return v.generation;
}

bool AudioMixer::pushBlock(int voice, const float* samples, int frames, bool last) {
    Voice& v = voices_[voice];
    // Once a last block or an end is accepted, nothing more may follow it.
    if (!v.stream || v.generation == 0 || v.ending || v.endNow) return false;
    frames = std::clamp(frames, 0, kBlockFrames);
    // An empty push takes no ring slot. With last, it ends an idle stream now, or lets the queued
    // blocks play out first.
    if (frames == 0) {
        if (last && v.queued == 0) {
            v.endNow = true;
            v.finished = true;
        } else if (last) {
            v.ending = true;
        }
        return true;
    }
    if (v.queued >= kStreamBlocks) return false;
    // The first free slot follows the queued blocks, wrapping round: readBlock 2 with 1 queued
    // gives (2 + 1) % 3 = 0.
    const int slot = (v.readBlock + v.queued) % kStreamBlocks;
    float* dst = v.ring.data() + size_t(slot) * kBlockFrames * 2;
    // Supplied samples come from game code: anything not finite plays as silence.
    for (size_t i = 0; i < size_t(frames) * 2; ++i)
        dst[i] = std::isfinite(samples[i]) ? samples[i] : 0.0f;
    v.blocks[slot] = Block{frames, last};
    ++v.queued;
    if (last) v.ending = true;
    return true;
}

AudioMixer::Samples AudioMixer::release(int voice) {
    Voice& v = voices_[voice];
    Samples s = std::move(v.samples);
    // The ring stays with the voice for the next stream, while the samples move out, so their
    // memory is not freed here.
    std::vector<float> ring = std::move(v.ring);
    v = Voice{};
    v.ring = std::move(ring);
    return s;
}

void AudioMixer::setGains(int voice, Gains gains) { voices_[voice].gains = gains; }

AudioMixer::VoiceState AudioMixer::state(int voice) const {
    const Voice& v = voices_[voice];
    VoiceState s;
    s.generation = v.generation;
    s.finished = v.finished;
    s.stream = v.stream;
    s.cursor = v.stream ? v.played : v.cursor;
    s.blocksQueued = v.queued;
    s.streamEnding = v.ending || v.endNow;
    return s;
}

void AudioMixer::addScaled(float* out, const float* in, int frames, const Gains& g) {
    for (int i = 0; i < frames; ++i) {
        const float l = in[2 * i];
        const float r = in[2 * i + 1];
        out[2 * i] += g.ll * l + g.rl * r;
        out[2 * i + 1] += g.lr * l + g.rr * r;
    }
}

void AudioMixer::mixSamples(Voice& v, float* out, int frames) {
    const float* data = v.samples ? v.samples->data() : nullptr;
    int done = 0;
    while (done < frames && !v.finished) {
        const uint64_t left = v.end - v.cursor;
        // A pass may end inside the buffer: with 100 frames left and 256 wanted, this takes 100,
        // rewinds to start and fills the other 156 from the next play, without a gap.
        const int take = static_cast<int>(std::min<uint64_t>(left, uint64_t(frames - done)));
        addScaled(out + 2 * done, data + 2 * v.cursor, take, v.gains);
        v.cursor += take;
        done += take;
        if (v.cursor >= v.end) {
            if (--v.playsLeft > 0)
                v.cursor = v.start;
            else
                v.finished = true;
        }
    }
}

void AudioMixer::mixStream(Voice& v, float* out, int frames) {
    int done = 0;
    while (done < frames && v.queued > 0) {
        Block& b = v.blocks[v.readBlock];
        const int take = std::min(b.frames - v.readOffset, frames - done);
        const float* src =
            v.ring.data() + size_t(v.readBlock) * kBlockFrames * 2 + size_t(v.readOffset) * 2;
        addScaled(out + 2 * done, src, take, v.gains);
        v.readOffset += take;
        v.played += take;
        done += take;
        if (v.readOffset >= b.frames) {
            const bool last = b.last;
            v.readOffset = 0;
            v.readBlock = (v.readBlock + 1) % kStreamBlocks;
            --v.queued;
            // Frames after the last block keep whatever the other voices mixed there.
            if (last) {
                v.finished = true;
                break;
            }
        }
    }
    // Covers an end pushed with 0 frames behind queued blocks, where no block carries the last
    // flag.
    if (v.queued == 0 && v.ending) v.finished = true;
    // Otherwise an empty queue plays silence until the main thread catches up.
}

void AudioMixer::render(float* out, int frames) {
    // Voices add to the buffer, so it must start as silence.
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    for (Voice& v : voices_) {
        if (v.generation == 0 || v.finished) continue;
        if (v.stream)
            mixStream(v, out, frames);
        else
            mixSamples(v, out, frames);
    }
    const Gains& m = master_;
    for (int i = 0; i < frames; ++i) {
        // Both inputs are copied first, because the left result overwrites out before the right
        // one is computed.
        const float l = out[2 * i];
        const float r = out[2 * i + 1];
        out[2 * i] = std::clamp(m.ll * l + m.rl * r, -1.0f, 1.0f);
        out[2 * i + 1] = std::clamp(m.lr * l + m.rr * r, -1.0f, 1.0f);
    }
}

}  // namespace starling::media
