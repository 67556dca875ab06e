/*
 * Owns the window's SDL renderer through its creation, loss and replacement, and keeps the live
 * textures in step with it. Textures let go of their device side before a renderer is destroyed,
 * and restore() calls their handlers once a new one exists. The lost flag hides the renderer from
 * callers in between.
 */
#include "starling/rendering/Context.h"

#include <SDL.h>

#include <algorithm>

#include "rt/Error.h"
#include "rt/Guard.h"
#include "starling/rendering/ScaledCopies.h"
#include "starling/textures/ConcreteTexture.h"

namespace starling::rendering {

Context::Context(SDL_Window* window, bool software, SDL_Renderer* adopt)
    : window_(window), software_(software) {
    if (adopt) {
        SDL_RendererInfo info{};
        bool isSoftware = SDL_GetRendererInfo(adopt, &info) == 0 &&
                          (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // A software renderer is kept even when an accelerated one was asked for, and software_
        // then turns true. Only an accelerated one is refused, when software was asked for.
        if (isSoftware || !software_) {
            renderer_ = adopt;
            software_ = isSoftware;
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return;
        }
        // Stored first so that destroyRenderer() frees it; the window must be free of it before
        // createRenderer() runs.
        renderer_ = adopt;
        destroyRenderer();
    }
    createRenderer();
}

Context::~Context() { destroyRenderer(); }

void Context::createRenderer() {
    if (!window_) throw rt::Error("No window for the render context");
    // The software renderer draws into the window's own framebuffer, not through a GPU
    // texture SDL would otherwise make for it.
    if (software_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = software_ ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    renderer_ = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_ && !software_) {
        // The fallback is remembered, so software() tells what is in use and a later restore asks
        // for software at once.
        software_ = true;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) throw rt::Error(std::string("SDL renderer failed: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Context::destroyRenderer() {
    // The renderer takes its textures with it: let go of them first.
    for (auto* t : textures::ConcreteTexture::liveTextures()) t->releaseDevice();
    if (renderer_) {
        // The scaled copies kept for this renderer are dropped while it still exists.
        ScaledCopies::forget(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    renderer_ = nullptr;
}

std::string Context::driverInfo() const {
    if (lost_ || !renderer_) return "Disposed";
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "SDL";
    return std::string("SDL ") + (info.name ? info.name : "");
}

uint64_t Context::totalGPUMemory() const { return textures::ConcreteTexture::totalBytes(); }

void Context::lose() {
    if (lost_) return;
    // Set first, so renderer() already answers null while the textures drop their content.
    lost_ = true;
    for (auto* t : textures::ConcreteTexture::liveTextures()) t->loseContent();
    destroyRenderer();
}

// The renderer stays and lost_ remains false, so a restore() after this makes no new renderer and
// only runs the handlers, those of all live textures.
void Context::loseRenderTargets() {
    for (auto* t : textures::ConcreteTexture::liveTextures())
        if (t->optimizedForRenderTexture()) t->loseContent();
}

void Context::restore() {
    if (lost_) {
        createRenderer();
        // Cleared only after creation succeeded: if createRenderer() throws, the context stays
        // lost and restore() can be called again.
        lost_ = false;
    }
    // A texture's restore may create or dispose others: walk a snapshot, skipping the gone.
    auto snapshot = textures::ConcreteTexture::liveTextures();
    for (auto* t : snapshot) {
        // Fetched anew at each step because the previous handler may have disposed textures still
        // ahead in the snapshot. Textures created by a handler are not visited.
        auto live = textures::ConcreteTexture::liveTextures();
        if (std::find(live.begin(), live.end(), t) == live.end()) continue;
        // A copy keeps the function alive while it runs, even if it replaces its own onRestore or
        // disposes the texture.
        rt::Function fn = t->onRestore;
        if (fn) rt::guard("texture restore", [&] { fn(); });
    }
}

void Context::checkTextureSize(int width, int height) {
    int max = textures::Texture::maxSize();
    // A side equal to the maximum passes; one side above it is enough to throw.
    if (width > max || height > max)
        throw rt::ArgumentError("Texture too big (max is " + std::to_string(max) + "x" +
                                std::to_string(max) + ").");
}

}  // namespace starling::rendering
