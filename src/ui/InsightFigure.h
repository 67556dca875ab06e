// A character's figure drawn from three large pictures, from the back: the wing
// "equip_wing_<id>", the body with its clothes "equip_human_<id>" and the weapon
// "weapon_insight_<id>" (SHOW_WIDTH × SHOW_HEIGHT each, shown at SHOW_SCALE). A picture not in
// memory is loaded from "assets/<platform folder>/equip/<name>.atf" through the asset manager's
// queue, never within the asking call; its layer stays empty until the load reports. A layer
// whose id changes releases the picture of the old id. Every report of a load gives the layer the
// picture of the id the layer holds at that moment, so a late load never brings back an older
// figure.
#pragma once

#include <memory>
#include <string>

#include "rt/Object.h"

namespace starling::display {
class DisplayObjectContainer;
class Image;
}  // namespace starling::display

namespace ui {

class InsightFigure : public rt::Object {
public:
    static constexpr int SHOW_WIDTH = 768;
    static constexpr int SHOW_HEIGHT = 512;
    static constexpr double SHOW_SCALE = 1.5;

    // The three layers' names ("equip_wing_", "equip_human_", "weapon_insight_") and the file
    // of a picture.
    static std::string wingName(int id) { return "equip_wing_" + std::to_string(id); }
    static std::string dressName(int id) { return "equip_human_" + std::to_string(id); }
    static std::string weaponName(int id) { return "weapon_insight_" + std::to_string(id); }
    static std::string pictureFile(const std::string& name);

    // All ids -1 and three images without picture.
    InsightFigure();
    ~InsightFigure() override;

    // Composes the figure in the order wing, body, weapon: a layer whose id changed releases its
    // old picture and takes the new one (at once when in memory, else once loaded). A wing or
    // weapon id 0 leaves its layer empty; the body's id is taken as given (its caller replaces a
    // missing one). Each image is added to the holder unless it already has a parent, so the
    // holder's children are, from the back, wing, body, weapon.
    void setEqHuman(int dress, int weapon, int wing,
                    const std::shared_ptr<starling::display::DisplayObjectContainer>& holder);
    // Places the three images at SHOW_SCALE: x = half the holder's width − SHOW_WIDTH / 2,
    // y = the holder's height − SHOW_HEIGHT (both truncated), the holder being the images'
    // parent (nothing for an image without one).
    void Tempscan();
    // Releases the pictures (the body's always, the wing's and the weapon's when not 0) and
    // disposes the images. Idempotent.
    void dispose();

    int mDressid = -1;
    int mWeaponid = -1;
    int mWingid = -1;
    std::shared_ptr<starling::display::Image> m_dressImg;
    std::shared_ptr<starling::display::Image> m_weaponImg;
    std::shared_ptr<starling::display::Image> m_wingImg;

private:
    enum class Layer { Wing, Dress, Weapon };
    int& idOf(Layer layer);
    std::shared_ptr<starling::display::Image>& imageOf(Layer layer);
    static std::string nameOf(Layer layer, int id);
    // The layer takes the id: release, then the picture in memory or its load.
    void setLayer(Layer layer, int id);
    // The layer's image takes the picture of the layer's current id (none when not in memory).
    void applyCurrent(Layer layer);

    bool disposed_ = false;
};

}  // namespace ui
