// The creature constants: action states, sexes, jobs, creature kinds, PK modes and the body tints.
// A class of statics only. STATE_HORSERUN and STATE_DEAD share 11: every test on the state sees
// one value (a moving step with a three-cell reach that also counts as dead).
#pragma once

#include <cstdint>

namespace creatures {

class enumCreature {
public:
    enumCreature() = delete;

    static constexpr int STATE_STAND = 0;
    static constexpr int STATE_WALK = 1;
    static constexpr int STATE_RUN = 2;
    static constexpr int STATE_FIGHT = 3;
    static constexpr int STATE_MAGIC = 4;
    static constexpr int STATE_BEATEN = 5;
    static constexpr int STATE_DIE = 6;
    static constexpr int STATE_crit = 7;
    static constexpr int STATE_RUSH = 8;
    static constexpr int STATE_BACK = 9;
    static constexpr int STATE_HOLD = 10;
    static constexpr int STATE_HORSERUN = 11;
    static constexpr int STATE_DEAD = 11;

    static constexpr int SEX_MALE_NONE = 0;
    static constexpr int SEX_MALE = 1;
    static constexpr int SEX_FEMALE = 2;

    static constexpr int JOB_NONE = 0;
    static constexpr int JOB_WARRIOR = 1;
    static constexpr int JOB_WIZZARD = 2;
    static constexpr int JOB_TAOIST = 3;

    static constexpr int TYPE_NEWPLAYER = 0;
    static constexpr int TYPE_PLAYER = 1;
    static constexpr int TYPE_NPC = 2;
    static constexpr int TYPE_MONSTER = 3;
    static constexpr int TYPE_PET = 4;
    static constexpr int TYPE_MONSTERPLAYER = 5;

    static inline int PKMODEL_PEACEMODE = 0;
    static inline int PKMODEL_TEAMMODE = 1;
    static inline int PKMODEL_GUILDMODE = 2;
    static inline int PKMODEL_GUILDWARMODE = 3;
    static inline int PKMODEL_CLASSMODE = 4;
    static inline int PKMODEL_GOODANDEVILMODE = 5;
    static inline int PKMODEL_ALLTHEMODE = 6;
    static inline int PKMODEL_SAFEMODE = 7;

    // Body tints: no status, poison, petrification, fire warning. Read at start-up from the text
    // table ("basecreature_colorState", 1 to 4) by readTints; white until then.
    static inline uint32_t NORMALSTATE = 0xFFFFFF;
    static inline uint32_t POSIONSTATE = 0xFFFFFF;
    static inline uint32_t PETRIFACTIONSTATE = 0xFFFFFF;
    static inline uint32_t FIREWARNING = 0xFFFFFF;
    static void readTints();

    static constexpr const char* TYPE_DEFAUT_GUILDNMAE = "无帮派";
};

}  // namespace creatures
