// The colours creature names show in their states: normal, poisoned, petrified and the fire
// warning. Start-up sets them from the global text table ("basecreature_colorState" 1 to 4).
#pragma once

#include <cstdint>

namespace creatures {

class enumCreature {
public:
    static inline uint32_t NORMALSTATE = 0;
    static inline uint32_t POSIONSTATE = 0;
    static inline uint32_t PETRIFACTIONSTATE = 0;
    static inline uint32_t FIREWARNING = 0;
};

}  // namespace creatures
