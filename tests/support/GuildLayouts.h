// The kit layouts of windows (the guild's, the gathering bar) for tests without a display.
#pragma once

#include <memory>
#include <string>

#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "support/HudLayout.h"
#include "support/TempDir.h"

namespace testsupport {

// The kit's layout, its atlas an empty one already in memory: a window waiting for its atlas
// would never show where nothing loads it.
inline void installKitLayoutWithoutAtlas(const TempDir& dir, const std::string& name) {
    installKitLayout(dir, name);
    auto assets = starling::utils::AssetManager::getme();
    for (const char* atlas : {"ui_guild", "ui_team", "ui_friend", "ui_randomStar"}) {
        if (!assets->getTextureAtlas(atlas))
            assets->addTextureAtlas(atlas, std::make_shared<starling::textures::TextureAtlas>(
                                               starling::textures::Texture::fromColor(4, 4, 0)));
    }
}

}  // namespace testsupport
