// One card of the add-friend window, a copy of the card template (panel 19 of
// "Addfriendsdialog"): inside panel 27 -> 17 the button 18 (the request) and panel 10 with the
// portrait holder 14, the level 15 and the name 13 (as received, with its server tag). The
// portrait "friend_icon_<job + (sex - 1) × 3>" comes from the asset manager, loaded from
// "assets/icon/face/" when it is not there yet: every card waiting for that portrait takes it when
// the load ends, a card disposed first is skipped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "starling/display/Image.h"
#include "ui/friend/StructDef/stFindYiJianResult.h"

namespace component {
class K3Label;
}

namespace ui::friend_ {

class friendsIcon : public component::K3Panel {
public:
    friendsIcon() = default;
    // A card cloned from the template (the second argument is not used).
    static std::shared_ptr<friendsIcon> make(const std::shared_ptr<component::K3Component>& tpl, int unused = 1);
    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<friendsIcon>(); }
    std::string className() const override { return "ui.friend::friendsIcon"; }

    void _ontouch(rt::Event& e);
    void setInfo(StructDef::stFindYiJianResult& info);
    void dispose() override;

    // The portrait's file for a key ("assets/icon/face/friend_icon_<key>.png"), or none when the
    // key would leave the folder.
    static std::optional<std::string> portraitFile(const std::string& key);

    // The player's id (the low 32 bits of the 64-bit id).
    int64_t f_id = 0;
    std::shared_ptr<component::K3Panel> headIcon;
    // The portrait image held by headIcon (its data).
    std::shared_ptr<starling::display::Image> headImage;
    std::shared_ptr<component::K3Label> lvLab;
    std::shared_ptr<component::K3Label> nameLab;
    // Called with {f_only: f_id, name: f_name} when the card's button is pressed.
    rt::Function handle;
    std::string f_name;

private:
    void showPortrait(const std::shared_ptr<starling::textures::Texture>& t);
    void waitForPortrait(const std::string& name, const std::string& file);
    // The cards waiting for each portrait being loaded.
    static std::map<std::string, std::vector<std::weak_ptr<friendsIcon>>>& waiting();
};

}  // namespace ui::friend_
