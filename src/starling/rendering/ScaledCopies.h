// Stretched copies kept by the painter on the software renderer. That renderer stretches a
// filtered picture into a scratch surface of its own, made and cleared for every copy, before it
// blends it into the window; a picture drawn again and again at one size (a map's tiles at the
// map's scale, a creature's frames) is instead stretched once into a texture of its own and then
// copied at its natural size, with the very same pixels. The texture module tells the copies of
// a texture whose pixels change or that goes away, and the context those of a renderer that goes.
#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Texture;

namespace starling::rendering {

class ScaledCopies {
public:
    // The kept copy of src (a rectangle of source's pixels) stretched with filtering over w x h
    // pixels, mirrored left to right with `mirrored`, made on the second time it is asked for in
    // a short while; null the first time, and when it cannot be kept (then the caller draws as
    // it would have). Its blend mode and modulation are the caller's to set.
    static SDL_Texture* find(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& src, int w, int h,
                             bool mirrored);
    // Marks a new frame: copies unused for a while are let go first when the budget is full.
    static void nextFrame();
    // The pixels of source changed, or it goes away.
    static void forget(SDL_Texture* source);
    // The renderer goes away (its textures with it).
    static void forget(SDL_Renderer* renderer);
    // The pixels of every kept copy (for the budget's tests and benchmarks).
    static uint64_t keptPixels();
};

}  // namespace starling::rendering
