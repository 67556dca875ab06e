// The ring quest window. Only what the quest handler uses is here so far: the quest record
// handed to it is copied (setTaskInfo); the window's rows join with the activity dialogs.
#pragma once

#include <memory>
#include <string>

#include "component/NpcBoundDialog.h"
#include "questMsg/StructDef/stQuestInfo.h"

namespace ui::randomStar {

class randomStarDialog : public component::NpcBoundDialog<randomStarDialog> {
public:
    randomStarDialog() : NpcBoundDialog("randomStar") {}

    // Keeps a copy of the quest record (the message that carries it is cleared afterwards).
    void setTaskInfo(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& info);

    // Automatic targeting of the random-star activity; a map touch clears it.
    static inline bool m_boAutoTarget = false;

    // The rings still to do and the star count left (kept until the window's rows join).
    void setResidue(int rings, int stars) {
        m_nResidueRings = rings;
        m_nResidueStars = stars;
    }
    int m_nResidueRings = 0;
    int m_nResidueStars = 0;

    // The quest shown, or none.
    std::shared_ptr<questMsg::StructDef::stQuestInfo> m_taskInfo;
    // The view that continues a ring under way (kept until the window's rows join).
    void showContinue() { m_boContinue = true; }
    bool m_boContinue = false;

};

}  // namespace ui::randomStar
