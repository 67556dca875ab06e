// A non-player character on the map: its idle animation from the package "/npc/npc_<dress>"
// (mirrored facings, the placeholder "default_npc_1" while the package loads), its green name,
// the animated quest mark of the main quest's NPC from "/npc/npchead", and a tap that asks the
// server to talk to it (at most one request per 600 ms). Its motion row is "id_npc_<dress>",
// else "id_npc_default".
#pragma once

#include <memory>
#include <string>

#include "creatures/BaseCreature.h"

namespace creatures {

class NPC : public BaseCreature {
public:
    NPC();

    void dispose() override;
    std::optional<stMotionInfo> getMotionInfo() override;
    void onTouched() override;
    void setNameImage() override;
    bool isQuestNpc() override;
    void update(uint32_t nTime) override;
    void nameLocation() override;
    void draw() override;
    void setImageLayer() override;

    // Whether the main player is at most range cells away on both axes (the cells both head for).
    bool TargetIsInRange(int range = 1) const;
    void sendClickNPC() {}
    // The next frame of the quest mark: its kind from the main quest's state, or (queststruct2)
    // from the HUD's status of this NPC's type.
    void queststruct();
    void queststruct2();
    bool isQuest() const { return _isQuest; }
    void set_isQuest(bool v) { _isQuest = v; }

    std::shared_ptr<starling::display::Image> m_QuestImage;
    bool _isQuest = false;
    uint32_t m_nLastClickNpcTime = 0;
    // The name's gap over the head, and the height of its line (the quest mark stands over it).
    static constexpr double kNameGap = 2;
    static constexpr double kNameLine = 22;
    // The name's height above the draw point while the body is not drawn; 0 until first computed.
    int nhpH = 0;
    // The quest mark's frame (1 to 10) and kind ("start", "complete" or "").
    int npcIndex = 1;
    std::string npcStruct;

private:
    void questFrame(int status);
};

}  // namespace creatures
