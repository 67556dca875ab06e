// The activity maps' windows (the rank window and the three side panels) from the kit's layouts.
#pragma once

#include <memory>

#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "support/HudLayout.h"
#include "support/TempDir.h"

namespace testsupport {

inline constexpr const char* kActivityMapLayouts[] = {"actRankInfo", "ui_duobaoDialog", "ui_zhengfengDialog",
                                                       "ui_yuanbaojianianhuaDialog"};

// withoutAtlas: an empty atlas "ui_active" in memory unless one is there, for tests that load
// no textures (a window waiting for its atlas would never show).
inline void installActivityMapLayouts(const TempDir& dir, bool withoutAtlas = false) {
    for (const char* name : kActivityMapLayouts) installKitLayout(dir, name);
    if (!withoutAtlas) return;
    auto assets = starling::utils::AssetManager::getme();
    if (!assets->getTextureAtlas("ui_active"))
        assets->addTextureAtlas("ui_active", std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(4, 4, 0)));
}

}  // namespace testsupport
