// The render context: one SDL_Renderer on the window. It can be lost (a device reset, or
// Starling::simulateContextLoss) and restored; while lost, driverInfo reads "Disposed", nothing
// is drawn and every texture's content is gone until its onRestore uploads again.
#pragma once

#include <cstdint>
#include <string>

#include "starling/Forward.h"

namespace starling::rendering {

class Context {
public:
    // software: the software renderer (the same pixels on every machine). adopt: a renderer
    // already made on the window (SDL allows only one), which the context then owns; it is
    // used when it is of the kind asked for, else replaced.
    Context(SDL_Window* window, bool software, SDL_Renderer* adopt = nullptr);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    SDL_Renderer* renderer() const { return lost_ ? nullptr : renderer_; }
    bool isValid() const { return !lost_ && renderer_ != nullptr; }
    bool software() const { return software_; }
    // The renderer's name, or "Disposed" while lost.
    std::string driverInfo() const;
    // Bytes of the live device textures, each counted as width * height * 4.
    uint64_t totalGPUMemory() const;

    // Loses every texture's content and the renderer.
    void lose();
    // Loses only the content of render targets.
    void loseRenderTargets();
    // Makes a new renderer and calls every live texture's onRestore (each guarded).
    void restore();

    // Throws ArgumentError when a side exceeds Texture::maxSize().
    static void checkTextureSize(int width, int height);

private:
    void createRenderer();
    void destroyRenderer();

    SDL_Window* window_;
    bool software_;
    SDL_Renderer* renderer_ = nullptr;
    bool lost_ = false;
};

}  // namespace starling::rendering
