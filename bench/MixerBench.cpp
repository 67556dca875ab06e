// One device buffer (1024 frames) mixed from all 32 voices with gains and clipping, against a
// plain loop that only adds 32 sample arrays. The audio thread runs this every 23 ms; the goal is
// a ratio within a small factor of the plain sum.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "starling/media/AudioMixer.h"

namespace {

using starling::media::AudioMixer;

constexpr int kFrames = 1024;

std::vector<float> tone(size_t frames) {
    std::vector<float> s(frames * 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(i % 200) / 400.0f - 0.25f;
    return s;
}

void BM_MixerRender32Voices(benchmark::State& state) {
    AudioMixer mixer;
    auto samples = std::make_shared<const std::vector<float>>(tone(44100));
    for (int v = 0; v < AudioMixer::kVoices; ++v)
        mixer.startSamples(v, samples, 0, 1 << 30, AudioMixer::Gains{0.5f, 0.1f, 0.1f, 0.5f});
    std::vector<float> out(kFrames * 2);
    for (auto _ : state) {
        mixer.render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames * AudioMixer::kVoices);
}
BENCHMARK(BM_MixerRender32Voices);

void BM_PlainSum32Arrays(benchmark::State& state) {
    const std::vector<float> samples = tone(44100);
    std::vector<float> out(kFrames * 2);
    size_t cursor = 0;
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (int v = 0; v < AudioMixer::kVoices; ++v) {
            const float* in = samples.data() + cursor * 2;
            for (int i = 0; i < kFrames * 2; ++i) out[i] += in[i];
        }
        cursor = (cursor + kFrames) % (44100 - kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames * AudioMixer::kVoices);
}
BENCHMARK(BM_PlainSum32Arrays);

}  // namespace
