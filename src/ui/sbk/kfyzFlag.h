// The flag-capture progress window of the cross-server team battle. Only what an NPC's talk
// opens is here so far: the flag NPC it belongs to and its start; the progress joins with the
// battle's windows.
#pragma once

#include <memory>

#include "component/SingletonDialog.h"
#include "creatures/BaseCreature.h"

namespace ui::sbk {

class kfyzFlag : public component::SingletonDialog<kfyzFlag> {
public:
    kfyzFlag() : SingletonDialog("kfyzFlag") {}
    // The flag NPC the capture is at.
    static inline std::weak_ptr<creatures::BaseCreature> m_cNpc;
    // Starts the capture (counted until the progress joins).
    void start() { ++m_nStarts; }
    int m_nStarts = 0;
};

}  // namespace ui::sbk
