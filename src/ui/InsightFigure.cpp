/*
 * Keeps three image layers in step with three ids. setEqHuman sends each layer through setLayer,
 * which releases the old picture, records the new id and then sets the texture or queues a load.
 * The load's callback goes through applyCurrent, which reads the recorded id again, and Tempscan
 * then places the images. Once disposed, the object ignores new ids and late reports.
 */
#include "ui/InsightFigure.h"

#include <exception>

#include "rt/Function.h"
#include "rt/Log.h"
#include "starling/display/DisplayObjectContainer.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"

namespace ui {

using starling::display::Image;
using starling::utils::AssetManager;

std::string InsightFigure::pictureFile(const std::string& name) {
    return "assets/" + starling::utils::SystemUtil::platDir() + "/equip/" + name + ".atf";
}

InsightFigure::InsightFigure()
    : m_dressImg(std::make_shared<Image>()), m_weaponImg(std::make_shared<Image>()), m_wingImg(std::make_shared<Image>()) {}

InsightFigure::~InsightFigure() = default;

int& InsightFigure::idOf(Layer layer) {
    return layer == Layer::Wing ? mWingid : layer == Layer::Dress ? mDressid : mWeaponid;
}

std::shared_ptr<Image>& InsightFigure::imageOf(Layer layer) {
    return layer == Layer::Wing ? m_wingImg : layer == Layer::Dress ? m_dressImg : m_weaponImg;
}

std::string InsightFigure::nameOf(Layer layer, int id) {
    return layer == Layer::Wing ? wingName(id) : layer == Layer::Dress ? dressName(id) : weaponName(id);
}

void InsightFigure::setEqHuman(int dress, int weapon, int wing,
                               const std::shared_ptr<starling::display::DisplayObjectContainer>& holder) {
    if (disposed_) return;
    for (const auto& [layer, id] : {std::pair{Layer::Wing, wing}, {Layer::Dress, dress}, {Layer::Weapon, weapon}}) {
        setLayer(layer, id);
        const auto& image = imageOf(layer);
        if (holder && image && !image->parent()) holder->addChild(image);
    }
    Tempscan();
}

void InsightFigure::setLayer(Layer layer, int id) {
    int& current = idOf(layer);
    if (current == id) return;
    auto assets = AssetManager::getme();
    // The body's id is never 0 once replaced; a wing or weapon of id 0 had no picture.
    if (current > 0 || (layer == Layer::Dress && current == 0)) assets->removeTextureAtlas(nameOf(layer, current), true);
    // Written through the reference into the layer's id member: after the release above, which
    // needs the old id for its name, and before the load, whose callback reads the new one.
    current = id;
    const auto& image = imageOf(layer);
    if (layer != Layer::Dress && id == 0) {
        if (image) image->setTexture(nullptr);
        return;
    }
    const std::string name = nameOf(layer, id);
    if (auto t = assets->getTexture(name)) {
        if (image) image->setTexture(t);
        return;
    }
    // The old picture is gone: the layer stays empty until the new one is in memory.
    if (image) image->setTexture(nullptr);
    assets->enqueue(pictureFile(name));
    try {
        // The callback captures the layer, not the id. If the body goes from 5 to 7 before a
        // report, that report looks for "equip_human_7" and never for "equip_human_5".
        assets->loadQueue(rt::fn(this, [this, layer](double) {
            applyCurrent(layer);
            Tempscan();
        }));
    } catch (const std::exception& e) {
        // No display to load on: the layer stays empty.
        assets->purgeQueue();
        rt::trace("[InsightFigure] picture not loaded:", e.what());
    }
}

void InsightFigure::applyCurrent(Layer layer) {
    const auto& image = imageOf(layer);
    if (disposed_ || !image) return;
    const int id = idOf(layer);
    if (layer != Layer::Dress && id == 0) return;
    image->setTexture(AssetManager::getme()->getTexture(nameOf(layer, id)));
}

// With a holder 801 wide and 600 high, x is 400 - 384 = 16 and y is 600 - 512 = 88.
void InsightFigure::Tempscan() {
    for (const auto& image : {m_dressImg, m_weaponImg, m_wingImg}) {
        if (!image) continue;
        const auto* holder = image->parent();
        if (!holder) continue;
        image->setScaleX(SHOW_SCALE);
        image->setScaleY(SHOW_SCALE);
        image->setX(static_cast<int>(holder->width() * 0.5) - SHOW_WIDTH / 2);
        image->setY(static_cast<int>(holder->height()) - SHOW_HEIGHT);
    }
}

void InsightFigure::dispose() {
    if (disposed_) return;
    disposed_ = true;
    // Pointers to the members, so that reset empties the members themselves; a late callback then
    // finds no image. The images go before the atlases, so none still holds a texture being
    // released.
    for (auto& image : {&m_dressImg, &m_weaponImg, &m_wingImg}) {
        if (!*image) continue;
        (*image)->removeFromParent(true);
        image->reset();
    }
    auto assets = AssetManager::getme();
    // Id 0 names a real body picture, so only the initial -1 is skipped here.
    if (mDressid >= 0) assets->removeTextureAtlas(dressName(mDressid), true);
    if (mWingid > 0) assets->removeTextureAtlas(wingName(mWingid), true);
    if (mWeaponid > 0) assets->removeTextureAtlas(weaponName(mWeaponid), true);
}

}  // namespace ui
