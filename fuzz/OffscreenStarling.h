// The Starling of the fuzz targets that draw: a native stage on SDL's offscreen video driver, the
// software renderer and a plain Sprite root, made on first use and kept for the process.
#pragma once

#include <stdlib.h>

#include <memory>
#include <optional>

#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"

namespace fuzzsupport {

// The size counts on the first call only.
inline starling::core::Starling& offscreenStarling(int width, int height) {
    static std::shared_ptr<starling::native::Stage> native = [&] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return std::make_shared<starling::native::Stage>(width, height, "fuzz");
    }();
    static auto s = std::make_shared<starling::core::Starling>(
        [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt, "software");
    return *s;
}

}  // namespace fuzzsupport
