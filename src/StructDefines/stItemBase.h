// The item-table record of one item id, shared by every item of that id: names, kinds, needs,
// prices, looks, colours and the use cool-down.
#pragma once

#include <cstdint>
#include <string>

#include "rt/Object.h"

namespace StructDefines {

class stItemBase : public rt::Object {
public:
    stItemBase() = default;

    // The effect id of the base.
    int32_t effectid() const { return effectid1; }
    // Starts the use cool-down of the larger of nMSecond and coldtime, unless a running one ends
    // later.
    void SetColdTime(int32_t nMSecond);
    // Whether the use cool-down is running.
    bool isColdIng() const;
    // The part of the name before its first "_", computed once.
    const std::string& showname();

    int32_t id = 0;
    std::string name;
    int32_t needid = 0;
    int32_t level = 0;
    int32_t quality = 0;
    int32_t wearlvl = 0;
    int32_t type = 0;
    int32_t mission = 0;
    int32_t subtype = 0;
    int32_t sontype = 0;
    int32_t sex = 0;
    int32_t binding = 0;
    int32_t price = 0;
    int32_t sprice = 0;
    int32_t job = 0;
    std::string need;
    std::string needlvl;
    int32_t needtotalfram = 0;
    int32_t effectid1 = 0;
    int32_t buffid = 0;
    int32_t suitid = 0;
    int32_t suittype = 0;
    std::string strskill;
    int32_t dura = 0;
    int32_t setno = 0;
    int32_t setcount = 0;
    int32_t setskill = 0;
    int32_t scriptid = 0;
    std::string dis;
    std::string dis2;
    std::string malltips;
    int32_t maxcount = 0;
    int32_t icon = 0;
    int32_t looks = 0;
    uint32_t namecolor = 0;
    bool queryinfo = false;
    bool nohole = false;
    bool batchuse = false;
    int32_t typeex = 0;
    bool nodestory = false;
    int32_t coldtime = 0;
    int32_t shineshowid = 0;
    int32_t integral = 0;
    int32_t strengeffectid = 0;
    int32_t needdc = 0;
    int32_t needmc = 0;
    int32_t needsc = 0;
    int32_t needys = 0;
    int32_t needfightscore = 0;
    std::string dropdescription;
    std::string backgrounddescription;
    int32_t m_nStartTime = 0;
    int32_t m_nColdTime = 0;
    bool m_boColding = false;
    int32_t weaponSize = 0;
    int32_t devotevalue = 0;
    int32_t colorType = 0;
    int32_t recvExp = 0;
    int32_t recvxufu = 0;
    int32_t goditemcolor = 0;
    int32_t namecolortype = 0;
    int32_t m_nReviveLv = 0;
    int32_t m_nInjectsoul = 0;
    int32_t m_nMaxstrengcount = 0;
    std::string _showname;
};

}  // namespace StructDefines
