// One marker of the mini-map (a monster or NPC place), from a row of the marker table: its
// shown name is the column showname up to the first "_", its kind the column type (2 a boss,
// drawn red with the boss icon; 1 an NPC, blue with the NPC icon; others white).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rt/DynamicObject.h"
#include "rt/Object.h"

namespace ui::minimap {

class stMinimapGen : public rt::Object {
public:
    explicit stMinimapGen(const std::shared_ptr<rt::DynamicObject>& row);

    int32_t monid = 0;
    int32_t mapid = 0;
    int32_t mapx = 0;
    int32_t mapy = 0;
    std::string showname;

    static constexpr uint32_t kBossColor = 0xEA0000;
    static constexpr uint32_t kNpcColor = 0x00A2E8;
    static constexpr uint32_t kOtherColor = 0xFFFFFF;

    const std::string& name() const { return name_; }
    int32_t Type() const { return type_; }
    // Sets the kind with its colour and icon: 2 the boss's, 1 the NPC's; any other kind white
    // and the icon kept.
    void setType(int32_t value);
    uint32_t textColor = kOtherColor;
    std::string url = "map_npc_1";

private:
    std::string name_;
    int32_t type_ = 0;
};

}  // namespace ui::minimap
