#include "starling/rendering/WorkCounters.h"

#include <atomic>

namespace starling::rendering {

namespace {

std::atomic<uint64_t> g_compositions{0};
std::atomic<uint64_t> g_textures{0};

}  // namespace

uint64_t textCompositionsMade() { return g_compositions.load(std::memory_order_relaxed); }
uint64_t texturesMade() { return g_textures.load(std::memory_order_relaxed); }
void countTextComposition() { g_compositions.fetch_add(1, std::memory_order_relaxed); }
void countTextureMade() { g_textures.fetch_add(1, std::memory_order_relaxed); }

}  // namespace starling::rendering
