// One slot of the HUD's skill bar: it turns a button into a holder of one of the player's skills
// or of one item kind. On the button's overlay it draws, bottom to top, the icon, the cool-down
// sector (one of 73 frames "control_circle_<n>", 5 degrees each), the highlight animation and the
// item count. A tap casts the skill, toggles its continuous casting, uses the item, opens the
// short-cut settings for an empty slot, or (the equipment-skill slot) asks the server to cast.
//
// The cool-down display runs on the native stage's frames while a cool-down, a blink or a
// highlight needs it, and ends itself otherwise; the slot is bound weakly, so a slot that is gone
// is never called.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Object.h"
#include "starling/display/Image.h"

namespace StructDefines {
class stItemBase;
}
namespace ui::skill::StructDef {
class stSkillLvl;
}

namespace ui {

class magiccontainer : public rt::Object {
public:
    using Skill = std::shared_ptr<skill::StructDef::stSkillLvl>;
    using ItemBase = std::shared_ptr<StructDefines::stItemBase>;

    // The size of the cool-down frames; the sector is centred on the button.
    static constexpr int imageWidth = 70;
    static constexpr int imageHeight = 70;
    static constexpr int kSectorFrames = 73;
    static constexpr int kItemColdMs = 1000;
    static constexpr int kBlinkMs = 600;

    magiccontainer(std::shared_ptr<component::K3Button> button, std::shared_ptr<component::K3Animation> animation);

    // Read or stored as such, nothing else.
    const ItemBase& Itembaseinfo() const { return itbase; }
    void setItembaseinfo(const ItemBase& v) { itbase = v; }
    bool ContainerType() const { return type_b; }
    void setContainerType(bool v) { type_b = v; }
    // The count label shows n in decimal.
    void setCount(int n);
    starling::display::DisplayObjectContainer* parent() const;
    int x() const;
    int y() const;
    void setPosotion(int x, int y);
    // The skill's id, 0 without a skill.
    int skillid() const;
    const std::shared_ptr<component::K3Button>& button() const { return mButton; }
    bool isVisible() const;

    // The button's action: the skill part, the item part or the empty slot's settings (inside
    // the HUD's error guard), then the equipment-skill slot's server call.
    void onMagic(rt::Event& e);

    // A skill (null: nothing) for the slot: its icon "main_skillC_<id>_1", no count.
    void setSkillLvl(const Skill& skill);
    const Skill& skillLvl() const { return skill; }
    // An item kind (null: nothing) for the slot: its icon "itemicon_<icon>" of "itemicons"
    // (else "itemicon_0"), the count shown.
    void setItembase(const ItemBase& item);

    // Registers the frame handler of the slot's kind (item or skill); once only.
    void startcolding();
    void stopcolding();
    // The sector frame nearest to angle / 5, halves up (0 to 72).
    void drawsector(int angle);
    void _onitemtimer(rt::Event& e);
    void _ontimer(rt::Event& e);

    // The name of sector frame n, made once for all frames.
    static const std::string& sectorName(int n);

    // Set for the equipment-skill slot by the HUD.
    bool isnoOpenflag = false;

    // The parts, for the HUD and tests.
    std::shared_ptr<component::K3Button> mButton;
    std::shared_ptr<component::K3Animation> mAni;
    std::shared_ptr<component::K3Label> lab_str;
    std::shared_ptr<starling::display::Image> image;
    // The icon image on the button (made on first use).
    std::shared_ptr<starling::display::Image> iconImage;
    // The sector frame shown, -1 for none.
    int sectorFrame() const { return m_nSector; }
    // Whether a frame handler is registered.
    bool colding() const { return m_timer.has_value(); }

private:
    void clearIcon();
    void showIcon(const std::shared_ptr<starling::textures::Texture>& texture);
    void clearSector();
    // The highlight of the skill timer's step 3; answers whether it is wanted.
    bool updateHighlight();
    void castSkill();
    void useItem();

    bool type_b = false;
    Skill skill;
    ItemBase itbase;
    int m_nSector = -1;
    std::optional<rt::Function> m_timer;
};

}  // namespace ui
