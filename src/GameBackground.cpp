// Game's full-screen background of the login, role and map-loading screens, and the cloud
// animation over the login picture.
#include <string>

#include "Game.h"
#include "Kelb_Main.h"
#include "gamemap.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/Starling.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"

using starling::utils::AssetManager;

namespace {

constexpr int kCloudFrames = 10;
constexpr int kCloudStepMs = 100;

// The result also serves as the first half of an atlas key: placeBackGround and clearBackGround
// look up path, ":" and name, so the three must change together.
std::string packagePath(const std::string& name) {
    return "assets/" + starling::utils::SystemUtil::platDir() + "/textures/" + name + ".vmpk";
}

std::string cloudName(int n) { return "ui_cloud_" + std::to_string(n); }

}  // namespace

void Game::setBackGround(const std::string& picname, bool isloadmap, const std::string& selfUrl) {
    const auto assets = AssetManager::getme();
    // An empty selfUrl means the picture comes from its package and is placed within this call.
    // With an address, a texture already stored under picname is reused, otherwise the file is
    // queued and placed later.
    if (selfUrl.empty()) {
        const auto texture =
            assets->loadSyncTexture(packagePath(picname), picname, picname, true, false, true, true);
        backgroundimg->setTexture(texture);
        if (texture) {
            texture->lastusetime = 0;
            placeBackGround(picname, isloadmap);
        }
    } else if (const auto texture = assets->getTexture(picname)) {
        backgroundimg->setTexture(texture);
        placeBackGround(picname, isloadmap);
    } else {
        assets->enqueue(selfUrl);
        // The handler does the same work whatever number it gets, and placeBackGround returns
        // while the texture is missing. picname is captured by value because the caller's string
        // may be gone by then.
        assets->loadQueue(rt::fn(this, [this, picname, isloadmap](double) {
            backgroundimg->setTexture(AssetManager::getme()->getTexture(picname));
            placeBackGround(picname, isloadmap);
        }));
    }

    starling::core::Starling* s = starling::core::Starling::current();
    if (picname == "login_dlbg") {
        const auto& holder = isloadmap ? TopBGLayer : bagcgroundsprite;
        if (holder) holder->addChild(backCloudAnima);
        backCloudAnima->setTexture(assets->getTexture(cloudName(1)));
        // When frame 1 is missing, the packages of all ten frames are queued. Until they arrive,
        // __onCloudRun leaves the image as it is.
        if (!backCloudAnima->texture()) {
            std::vector<AssetManager::RawAsset> clouds;
            for (int n = 1; n <= kCloudFrames; ++n) clouds.emplace_back(packagePath(cloudName(n)));
            assets->enqueue(clouds);
            assets->loadQueue(rt::Function());
        }
        if (s && s->stageTimerService()) s->addStageEnterFrameListener(rt::fn(this, &Game::__onCloudRun), kCloudStepMs, -1);
    } else if (s && s->stageTimerService()) {
        s->removeStageEnterFrameListener(rt::fn(this, &Game::__onCloudRun));
    }
}

void Game::placeBackGround(const std::string& picname, bool isloadmap) {
    const auto texture = backgroundimg->texture();
    if (!texture) return;
    // For "login_dlbg" the key is the package path ending in "login_dlbg.vmpk", then
    // ":login_dlbg".
    if (auto atlas = AssetManager::getme()->getTextureAtlas(packagePath(picname) + ":" + picname))
        atlas->lastusetime = 0;
    std::shared_ptr<starling::display::Sprite> holder = isloadmap ? TopBGLayer : bagcgroundsprite;
    if (!holder) return;
    // A holder already attached keeps its index. Otherwise it goes directly above the map (map at
    // 2, holder at 3), or to the bottom when the map is not a child here.
    if (!isloadmap && !bagcgroundsprite->parent()) {
        const auto map = gamemap::getme();
        const int at = map->parent() == this ? getChildIndex(map.get()) + 1 : 0;
        addChildAt(bagcgroundsprite, at);
    }
    holder->addChild(backgroundimg);
    holder->setPosition(0, 0);
    // The holder is scaled, not the image, so clouds on it stretch too. A 683 wide texture on a
    // 1366 stage gives 2; a zero size leaves the old scale and avoids a division by zero.
    if (texture->nativeWidth() > 0) holder->setScaleX(Kelb_Main::StageWidth / texture->nativeWidth());
    if (texture->nativeHeight() > 0) holder->setScaleY(Kelb_Main::StageHeight / texture->nativeHeight());
}

// The cloud listener goes first, so no tick looks for a frame while the atlases are being removed.
void Game::clearBackGround() {
    if (starling::core::Starling* s = starling::core::Starling::current(); s && s->stageTimerService())
        s->removeStageEnterFrameListener(rt::fn(this, &Game::__onCloudRun));
    const auto assets = AssetManager::getme();
    for (int n = 1; n <= kCloudFrames; ++n) assets->removeTextureAtlas(cloudName(n), true);
    backCloudAnima->removeFromParent();
    bagcgroundsprite->removeFromParent();
    if (TopBGLayer) {
        while (TopBGLayer->numChildren() > 0) TopBGLayer->removeChildAt(0);
    }
    // A picture loaded from its package is stored under its package's key; one that came
    // through the queue (a picture address of its own) under its plain name.
    for (const auto& name : m_BgImages) {
        assets->removeTextureAtlas(packagePath(name) + ":" + name, true);
        assets->removeTextureAtlas(name, true);
    }
}

void Game::__onCloudRun(starling::core::StageTimerData&) {
    // The wrap is tested before use: after frame 10 the index is 11, and the next tick starts at
    // 1. A frame that is not ready is skipped, yet the index moves on, so the rhythm holds.
    if (cloudindex > kCloudFrames) cloudindex = 1;
    const auto texture = AssetManager::getme()->getTexture(cloudName(cloudindex));
    if (texture && texture->isReady()) backCloudAnima->setTexture(texture);
    ++cloudindex;
}
