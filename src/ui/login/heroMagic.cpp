/*
 * Loads, places and plays the two animation layers of the hero magic for the screens that show a
 * hero. load fetches the shared atlas or queues its package, prepareLayers binds the layers to it
 * once, and show then picks textures and positions from the table row for a job and a sex. The
 * functions keep no state of their own: the atlas stays with AssetManager, and the callers hold
 * the layers.
 */
#include "ui/login/heroMagic.h"

#include <exception>
#include <string>

#include "component/K3Animation.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"

namespace ui::login::heroMagic {

using starling::utils::AssetManager;

namespace {

// Places a layer at the row's position; an empty text keeps that coordinate.
void place(component::K3Animation& layer, const rt::Value& row, const char* xKey, const char* yKey) {
    const std::string x = row.get(xKey).toString();
    const std::string y = row.get(yKey).toString();
    // A key absent from the row can arrive as the text "undefined", so it is treated like an empty
    // one and not parsed as a number.
    if (!x.empty() && x != "undefined") layer.setX(rt::parseIntLenient(x, 10));
    if (!y.empty() && y != "undefined") layer.setY(rt::parseIntLenient(y, 10));
}

void play(component::K3Animation& layer, const rt::Value& row, int job, int sex, int n) {
    const std::string index = std::to_string(n);
    // Job comes before sex, then the layer number: job 3, sex 2, layer 1 gives "heroMagic321",
    // placed by the row's "x1" and "y1".
    layer.setBgImage(std::string(kAtlas) + std::to_string(job) + std::to_string(sex) + index, "10");
    place(layer, row, ("x" + index).c_str(), ("y" + index).c_str());
    layer.start();
}

}  // namespace

std::shared_ptr<starling::textures::TextureAtlas> load(const rt::Function& onProgress) {
    auto assets = AssetManager::getme();
    // An atlas already in memory is returned without calling onProgress, so the caller has to
    // start the magic itself in that case.
    if (auto atlas = assets->getTextureAtlas(kAtlas)) return atlas;
    assets->enqueue("assets/" + starling::utils::SystemUtil::platDir() + "/uishow/heroMagic.vmpk");
    try {
        assets->loadQueue(onProgress);
    } catch (const std::exception& e) {
        // No display to load on: the magic stays pending.
        assets->purgeQueue();
        rt::trace("[heroMagic] not loaded:", e.what());
    }
    return nullptr;
}

void prepareLayers(const std::shared_ptr<component::K3Animation>& layer1,
                   const std::shared_ptr<component::K3Animation>& layer2) {
    // Both layers are checked before either is changed, so a layout error leaves neither half
    // prepared.
    if (!layer1 || !layer2) rt::throwNullReference();
    for (const auto& a : {layer1, layer2}) {
        a->setTouchable(false);
        a->needSetSuperAltes = false;
        a->setAtlas(kAtlas);
    }
}

bool show(bool haveAtlas, const std::shared_ptr<component::K3Animation>& layer1,
          const std::shared_ptr<component::K3Animation>& layer2, int job, int sex) {
    if (!layer1 || !layer2) return false;
    // Stopping comes before the atlas and row checks, so a hero without magic does not keep the
    // previous hero's animation running.
    layer1->stop();
    layer2->stop();
    if (!haveAtlas) return false;
    const rt::Value row = mydb_gamecfg::mydb_heroMagic_get(std::to_string(job) + "_" + std::to_string(sex));
    if (row.isUndefined() || row.isNull()) return false;
    // Compared as text, so the number 2 and the string "2" both count as two layers; other values
    // play layer 1 alone.
    const bool two = row.get("num").toString() == "2";
    layer2->setVisible(two);
    play(*layer1, row, job, sex, 1);
    if (two) play(*layer2, row, job, sex, 2);
    return true;
}

bool hasMagic(int job, int sex) {
    const rt::Value row = mydb_gamecfg::mydb_heroMagic_get(std::to_string(job) + "_" + std::to_string(sex));
    return !row.isUndefined() && !row.isNull();
}

void clear() {
    auto assets = AssetManager::getme();
    // Removal affects both screens that use the atlas, so they have to look it up again before the
    // next showing.
    if (assets->getTextureAtlas(kAtlas)) assets->removeTextureAtlas(kAtlas, true);
}

}  // namespace ui::login::heroMagic
