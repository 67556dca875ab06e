// The description of a skill, from a row of the skill description table: its name, type and
// job, the five training steps (the level needed, the experience and the item of each) and
// the flags of its targeting.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "rt/DynamicObject.h"
#include "rt/Object.h"

namespace magicsystem {

class stMagicDescription : public rt::Object {
public:
    explicit stMagicDescription(const std::shared_ptr<rt::DynamicObject>& row = nullptr);

    int32_t skillid = 0;
    std::string _name;
    int32_t magictype = 0;
    int32_t needjob = 0;
    int32_t train1 = 0, trainexp1 = 0, trainitem1 = 0;
    int32_t train2 = 0, trainexp2 = 0, trainitem2 = 0;
    int32_t train3 = 0, trainexp3 = 0, trainitem3 = 0;
    int32_t train4 = 0, trainexp4 = 0, trainitem4 = 0;
    int32_t train5 = 0, trainexp5 = 0, trainitem5 = 0;
    std::string des;
    bool notarget = false;
    bool nolock = false;
    bool autoFlag = false;  // the column "auto"
    bool nonlock = false;
    int32_t tipstype = 0;
    int32_t active = 0;
    // Filled by the pet panels, not here.
    std::string thepet;

    void set_name(const std::string& v) { _name = v; }
    // The name before its first "_" (the whole name without one).
    std::string getshowname() const;
    // The experience of training step lvl (1 to 5), of the step after lvl (1 to 4), the level
    // of step lvl and its item id; 0 outside those ranges.
    int32_t train(int lvl) const;
    int32_t nowtrain(int lvl) const;
    int32_t trainlvl(int lvl) const;
    int32_t trainitem(int lvl) const;
    // The display name of the item of step n, or "" without an item record.
    std::string item1() const { return itemName(1); }
    std::string item2() const { return itemName(2); }
    std::string item3() const { return itemName(3); }
    std::string item4() const { return itemName(4); }
    std::string item5() const { return itemName(5); }
    // item<lvl> for lvl 1 to 5, else "".
    std::string trainitemname(int lvl) const;

private:
    struct Step {
        int32_t stMagicDescription::*lvl;
        int32_t stMagicDescription::*exp;
        int32_t stMagicDescription::*item;
    };
    static const std::array<Step, 5>& steps();
    std::string itemName(int lvl) const;
};

}  // namespace magicsystem
