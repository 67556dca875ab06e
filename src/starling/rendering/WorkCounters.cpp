/*
 * Tallies display work in file-local variables: the two atomic counters can be raised from several
 * threads at once, while the draw tally and the copy recorder are plain variables without a lock.
 */
#include "starling/rendering/WorkCounters.h"

#include <atomic>

namespace starling::rendering {

namespace {

std::atomic<uint64_t> g_compositions{0};
std::atomic<uint64_t> g_textures{0};
// Drawing happens on the main thread only.
DrawWork g_draw;
CopyRecorder g_recorder = nullptr;
void* g_recorderContext = nullptr;

}  // namespace

// Relaxed order keeps the count itself exact but says nothing about other memory written by the
// counting thread.
uint64_t textCompositionsMade() { return g_compositions.load(std::memory_order_relaxed); }
uint64_t texturesMade() { return g_textures.load(std::memory_order_relaxed); }
void countTextComposition() { g_compositions.fetch_add(1, std::memory_order_relaxed); }
void countTextureMade() { g_textures.fetch_add(1, std::memory_order_relaxed); }

DrawWork drawWork() { return g_draw; }
void countDraw(uint64_t pixels, bool scaled) {
    ++g_draw.copies;
    g_draw.scaledCopies += scaled;
    g_draw.pixels += pixels;
}

void setCopyRecorder(CopyRecorder recorder, void* context) {
    g_recorder = recorder;
    g_recorderContext = context;
}
void recordCopy(const SentCopy& copy) {
    // Tested here, so callers may record with no recorder set.
    if (g_recorder) g_recorder(copy, g_recorderContext);
}
bool recordingCopies() { return g_recorder != nullptr; }

}  // namespace starling::rendering
