// One row of the motion table "actormotion": the frame counts and frame times of every action of
// one appearance. The table is an XML document whose root holds one element per appearance; the
// element's name is the key ("id_human", "id_monster_<dress>", "id_npc_<dress>",
// "id_npc_default") and its attributes are the columns. A row is read only from an element with
// an "id" attribute; every column then reads as an integer (0 when absent or not a number),
// "noselect" is true when it equals 1, and "diedir" is -1 when absent.
#pragma once

#include <cstdint>

#include "rt/Xml.h"

namespace creatures {

struct stMotionInfo {
    static constexpr const char* dataname = "actormotion";

    stMotionInfo() = default;
    explicit stMotionInfo(const rt::Xml& xml);

    int32_t nId = 0;
    int32_t standframe = 0, standtime = 0;
    int32_t runframe = 0, runtime = 0;
    int32_t walkframe = 0, walktime = 0;
    int32_t fightframe = 0;
    int32_t holdframe = 0, holdtime = 0;
    int32_t ft1 = 0, ft2 = 0, ft3 = 0, ft4 = 0, ft5 = 0, ft6 = 0;
    int32_t beatenframe = 0, beatentime = 0;
    int32_t dieframe = 0, dietime = 0;
    int32_t spell1frame = 0, spell1time = 0;
    int32_t spell2frame = 0, spell2time = 0;
    int32_t critframe = 0, crittime = 0;
    int32_t fireframe = 0, firetime = 0;
    int32_t rushframe = 0, rushtime = 0;
    int32_t backframe = 0, backtime = 0;
    int32_t sitframe = 0, sittime = 0;
    int32_t noshadow = 0;
    bool noselect = false;
    int32_t diedir = 0;
};

}  // namespace creatures
