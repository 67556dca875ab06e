// One skill at one level, from a row of the skill table (columns under the fields' names, but
// "publicdc" for publiccd and "description" for des).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "rt/DynamicObject.h"
#include "rt/Object.h"

namespace magicsystem {

class stMagicBase : public rt::Object {
public:
    // Without a row every field keeps its default (coldtime not a number).
    explicit stMagicBase(const std::shared_ptr<rt::DynamicObject>& row = nullptr);

    int32_t skillid = 0;
    std::string name;
    int32_t skilllvl = 0;
    int32_t train = 0;
    int32_t trainlvl = 0;
    int32_t upid = 0;
    int32_t upitem = 0;
    int32_t upitemcount = 0;
    // 1 warrior, 2 wizard, 3 taoist.
    int32_t needjob = 0;
    bool boself = false;
    bool bodeath = false;
    int32_t dc = 0;
    int32_t dcvalue = 0;
    // Forced to 1 for the skills 1007 and 1008.
    int32_t dctype = 0;
    int32_t decmagic = 0;
    int32_t decmagicrate = 0;
    double coldtime;
    bool publiccd = false;
    std::string dis;
    int32_t magicrate = 0;
    // Set when the column holds 0.
    bool canuse = false;
    bool isground = false;
    bool nostart = false;
    bool afterstart = false;
    std::string mutuallyexclusive;
    int32_t magictype = 0;
    std::string useitems;
    int32_t wingskill = 0;
    // The description without its first double quote.
    std::string des;
    // Filled by the skill panels, not here.
    std::optional<std::string> _upitemname;
    int32_t magicelement = 0;
    int32_t neigongType = 0;

    // The job's text: "(战士)", "(法师)", "(道士)", else "(未知)".
    std::string szJob() const;
};

}  // namespace magicsystem
