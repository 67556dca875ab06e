#include "starling/rendering/ScaledCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace starling::rendering {

namespace {

// At most this many pixels kept (4 bytes each), and copies larger than this are not kept.
constexpr uint64_t kBudgetPixels = 12u << 20;
constexpr int64_t kLargestPixels = 1 << 20;
// A copy asked for twice within this many frames is kept.
constexpr uint64_t kSecondSightFrames = 120;
// At most this many copies remembered as seen once.
constexpr size_t kMostSeen = 65536;

// A copy of one source: its rectangle, its size and its mirroring.
struct Key {
    SDL_Renderer* renderer;
    int x, y, sw, sh, w, h;
    bool mirrored;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        uint64_t h = reinterpret_cast<uintptr_t>(k.renderer);
        for (int v : {k.x, k.y, k.sw, k.sh, k.w, k.h, int(k.mirrored)})
            h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

struct Kept {
    SDL_Texture* texture;  // null while only seen once
    uint64_t used;         // the frame it was last asked for
};

using Copies = std::unordered_map<Key, Kept, KeyHash>;

struct Store {
    std::unordered_map<SDL_Texture*, Copies> bySource;
    uint64_t frame = 0;
    uint64_t pixels = 0;
    size_t seen = 0;  // entries without a texture
};

Store& store() {
    static Store* s = new Store;  // the program's; emptied as renderers go
    return *s;
}

void release(Store& s, const Key& k, const Kept& v) {
    if (v.texture) {
        SDL_DestroyTexture(v.texture);
        s.pixels -= uint64_t(k.w) * uint64_t(k.h);
    } else {
        --s.seen;
    }
}

template <class Pred>
void dropIf(Store& s, Pred pred) {
    for (auto src = s.bySource.begin(); src != s.bySource.end();) {
        for (auto it = src->second.begin(); it != src->second.end();) {
            if (pred(it->first, it->second)) {
                release(s, it->first, it->second);
                it = src->second.erase(it);
            } else {
                ++it;
            }
        }
        src = src->second.empty() ? s.bySource.erase(src) : std::next(src);
    }
}

// Makes room for `pixels` more: the copies unused longest go first.
void makeRoom(Store& s, uint64_t pixels) {
    if (s.pixels + pixels <= kBudgetPixels) return;
    std::vector<uint64_t> ages;
    for (const auto& [source, copies] : s.bySource)
        for (const auto& [k, v] : copies)
            if (v.texture) ages.push_back(v.used);
    std::sort(ages.begin(), ages.end());
    // Copies last used up to the frame that frees enough go, all at once.
    uint64_t freed = 0, upTo = 0;
    for (uint64_t used : ages) {
        if (s.pixels - freed + pixels <= kBudgetPixels) break;
        upTo = used;
        freed = 0;
        for (const auto& [source, copies] : s.bySource)
            for (const auto& [k, v] : copies)
                if (v.texture && v.used <= upTo) freed += uint64_t(k.w) * uint64_t(k.h);
    }
    if (freed == 0) return;
    dropIf(s, [upTo](const Key&, const Kept& v) { return v.texture && v.used <= upTo; });
}

// The stretched (and mirrored) copy, drawn by the renderer itself into a texture of its own, as
// it would into its scratch surface: the source's blend mode and modulation are left off for it.
SDL_Texture* make(SDL_Texture* source, const Key& k, const SDL_Rect& src) {
    SDL_Renderer* r = k.renderer;
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, k.w, k.h);
    if (!target) return nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_GetTextureColorMod(source, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(source, &ca);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
    bool ok = SDL_SetRenderTarget(r, target) == 0;
    std::vector<uint8_t> pixels;
    if (ok) {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        const SDL_Rect whole{0, 0, k.w, k.h};
        ok = SDL_RenderCopy(r, source, &src, &whole) == 0;
        if (ok && k.mirrored) {
            pixels.resize(size_t(k.w) * size_t(k.h) * 4);
            ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), k.w * 4) == 0;
        }
        SDL_SetRenderTarget(r, nullptr);
    }
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, cr, cg, cb);
    SDL_SetTextureAlphaMod(source, ca);
    if (ok && k.mirrored) {
        // Mirrored as the renderer mirrors a picture it has stretched: each row right to left, in
        // the layout it mirrors in (which its blending of the result rounds by).
        SDL_DestroyTexture(target);
        target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, k.w, k.h);
        ok = target != nullptr;
        if (ok) {
            auto* row = reinterpret_cast<uint32_t*>(pixels.data());
            for (int y = 0; y < k.h; ++y, row += k.w) std::reverse(row, row + k.w);
            ok = SDL_UpdateTexture(target, nullptr, pixels.data(), k.w * 4) == 0;
        }
    }
    if (!ok) {
        if (target) SDL_DestroyTexture(target);
        return nullptr;
    }
    return target;
}

}  // namespace

SDL_Texture* ScaledCopies::find(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& src, int w, int h,
                                bool mirrored) {
    if (!renderer || !source || w <= 0 || h <= 0 || int64_t(w) * h > kLargestPixels) return nullptr;
    // Only pictures whose pixels the texture module uploads (a render target changes on the
    // device, unseen here), drawn into the window itself at the renderer's own scale.
    int access = 0;
    if (SDL_QueryTexture(source, nullptr, &access, nullptr, nullptr) != 0 || access == SDL_TEXTUREACCESS_TARGET)
        return nullptr;
    if (SDL_GetRenderTarget(renderer)) return nullptr;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    if (scaleX != 1 || scaleY != 1) return nullptr;
    Store& s = store();
    Copies& copies = s.bySource[source];
    const Key key{renderer, src.x, src.y, src.w, src.h, w, h, mirrored};
    auto it = copies.find(key);
    if (it == copies.end()) {
        // Seen once: remembered (a bounded number of such), kept when asked for again soon.
        if (s.seen >= kMostSeen) {
            const uint64_t frame = s.frame;
            dropIf(s, [frame](const Key&, const Kept& v) { return !v.texture && v.used + kSecondSightFrames < frame; });
        }
        if (s.seen >= kMostSeen) return nullptr;
        s.bySource[source].emplace(key, Kept{nullptr, s.frame});
        ++s.seen;
        return nullptr;
    }
    if (!it->second.texture) {
        if (it->second.used + kSecondSightFrames < s.frame) {
            it->second.used = s.frame;
            return nullptr;
        }
        const uint64_t pixels = uint64_t(w) * uint64_t(h);
        makeRoom(s, pixels);
        if (s.pixels + pixels > kBudgetPixels) return nullptr;
        SDL_Texture* made = make(source, key, src);
        if (!made) return nullptr;
        // Making room may have let go of other copies, never of a seen one.
        Kept& kept = s.bySource[source][key];
        kept.texture = made;
        --s.seen;
        s.pixels += pixels;
        it = s.bySource[source].find(key);
    }
    it->second.used = s.frame;
    return it->second.texture;
}

void ScaledCopies::nextFrame() { ++store().frame; }

void ScaledCopies::forget(SDL_Texture* source) {
    Store& s = store();
    const auto it = s.bySource.find(source);
    if (it == s.bySource.end()) return;
    for (const auto& [k, v] : it->second) release(s, k, v);
    s.bySource.erase(it);
}

void ScaledCopies::forget(SDL_Renderer* renderer) {
    Store& s = store();
    if (s.bySource.empty()) return;
    dropIf(s, [renderer](const Key& k, const Kept&) { return k.renderer == renderer; });
}

uint64_t ScaledCopies::keptPixels() { return store().pixels; }

}  // namespace starling::rendering
