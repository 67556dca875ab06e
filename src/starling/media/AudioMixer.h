// The mixing engine behind every sound: 32 voices, each playing decoded samples (from a start
// frame, a number of times) or a stream of blocks that the main thread supplies, each with its
// own gains, mixed into 44,100 Hz stereo float output under master gains.
//
// Two sides use it. The output side (the audio device's thread) calls render(). The control side
// (the main thread) calls everything else, only while it holds the device's lock, so the two
// never run at once. render() allocates nothing, frees nothing and takes no lock: it only reads
// buffers the control side prepared, moves cursors and raises flags that the control side reads
// on its next turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace starling::media {

class AudioMixer {
public:
    static constexpr int kVoices = 32;
    // A stream block holds at most this many frames; a voice queues at most kStreamBlocks.
    static constexpr int kBlockFrames = 8192;
    static constexpr int kStreamBlocks = 3;

    using Samples = std::shared_ptr<const std::vector<float>>;  // interleaved left, right

    // out.left = ll * in.left + rl * in.right; out.right = lr * in.left + rr * in.right.
    struct Gains {
        float ll = 1, lr = 0, rl = 0, rr = 1;
    };

    struct VoiceState {
        uint32_t generation = 0;  // 0: the voice is free
        bool finished = false;    // played to its end; the control side frees it
        bool stream = false;
        uint64_t cursor = 0;        // samples: the frame in the sound; stream: frames played
        int blocksQueued = 0;       // stream: blocks not yet played to their end
        bool streamEnding = false;  // stream: the last block is queued
    };

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // ---- control side ----
    // Starts decoded samples on a free voice: from startFrame to the end, `plays` times (at
    // least once), each pass starting again at startFrame. A start at or past the end finishes
    // at once. Answers the voice's generation.
    uint32_t startSamples(int voice, Samples samples, uint64_t startFrame, int64_t plays,
                          Gains gains);
    // Starts a stream on a free voice; it plays silence until blocks arrive.
    uint32_t startStream(int voice, Gains gains);
    // Queues frames (left, right floats) on a stream voice; false when its queue is full.
    // `last` ends the stream after these frames (0 frames with `last` ends it at once).
    bool pushBlock(int voice, const float* samples, int frames, bool last);
    // Frees a voice (stopped or finished) and hands back its samples for the caller to drop
    // outside the lock.
    Samples release(int voice);
    void setGains(int voice, Gains gains);
    void setMasterGains(Gains gains) { master_ = gains; }
    VoiceState state(int voice) const;

    // ---- output side ----
    // Mixes `frames` frames into out (2 × frames floats), overwriting it; clipped to [-1, 1].
    void render(float* out, int frames);

private:
    struct Block {
        int frames = 0;
        bool last = false;
    };
    struct Voice {
        uint32_t generation = 0;
        bool finished = false;
        bool stream = false;
        Gains gains;
        // decoded samples
        Samples samples;
        uint64_t start = 0;
        uint64_t end = 0;
        uint64_t cursor = 0;
        int64_t playsLeft = 0;
        // stream: a ring of kStreamBlocks blocks, allocated on the control side
        std::vector<float> ring;
        Block blocks[kStreamBlocks];
        int readBlock = 0;     // index into blocks of the one playing
        int queued = 0;        // blocks in the ring
        int readOffset = 0;    // frames played of the block playing
        uint64_t played = 0;   // stream frames played
        bool ending = false;   // a last block is queued
        bool endNow = false;   // ended with no further frames
    };

    void mixSamples(Voice& v, float* out, int frames);
    void mixStream(Voice& v, float* out, int frames);
    static void addScaled(float* out, const float* in, int frames, const Gains& g);

    Voice voices_[kVoices];
    Gains master_;
    uint32_t nextGeneration_ = 1;
};

}  // namespace starling::media
