/*
 * Copies a row of the skill description table into a record and answers questions about its five
 * training steps. The steps are separate fields, so a table of member pointers lets the
 * constructor fill them in a loop and the getters pick one by number. Item names are looked up in
 * the item records at each call and are not stored here.
 */
#include "magicsystem/stMagicDescription.h"

#include "StructDefines/stItemBase.h"
#include "TableCell.h"
#include "mydb_gamecfg.h"

namespace magicsystem {

const std::array<stMagicDescription::Step, 5>& stMagicDescription::steps() {
    using D = stMagicDescription;
    // Entry i belongs to step i + 1; the order matters, because the column names and the getters
    // are derived from the index.
    static const std::array<Step, 5> s{{{&D::train1, &D::trainexp1, &D::trainitem1},
                                        {&D::train2, &D::trainexp2, &D::trainitem2},
                                        {&D::train3, &D::trainexp3, &D::trainitem3},
                                        {&D::train4, &D::trainexp4, &D::trainitem4},
                                        {&D::train5, &D::trainexp5, &D::trainitem5}}};
    return s;
}

stMagicDescription::stMagicDescription(const std::shared_ptr<rt::DynamicObject>& row) {
    if (!row) return;
    const rt::DynamicObject& r = *row;
    skillid = TableCell::intOf(r, "skillid");
    set_name(TableCell::textOr(r, "name"));
    magictype = TableCell::intOf(r, "magictype");
    needjob = TableCell::intOf(r, "needjob");
    for (size_t i = 0; i < steps().size(); ++i) {
        // Index 0 reads train1, trainexp1 and trainitem1, index 4 reads train5 and its companions.
        const std::string n = std::to_string(i + 1);
        this->*steps()[i].lvl = TableCell::intOf(r, "train" + n);
        this->*steps()[i].exp = TableCell::intOf(r, "trainexp" + n);
        this->*steps()[i].item = TableCell::intOf(r, "trainitem" + n);
    }
    des = TableCell::textOr(r, "des");
    notarget = TableCell::isOne(r, "notarget");
    nolock = TableCell::isOne(r, "nolock");
    autoFlag = TableCell::isOne(r, "auto");
    nonlock = TableCell::isOne(r, "nonlock");
    tipstype = TableCell::intOf(r, "tipstype");
    active = TableCell::intOf(r, "active");
}

// "fire_2" gives "fire". Without an underscore find returns npos, which substr cuts down to the
// length of the text.
std::string stMagicDescription::getshowname() const { return _name.substr(0, _name.find('_')); }

int32_t stMagicDescription::train(int lvl) const {
    return lvl >= 1 && lvl <= 5 ? this->*steps()[static_cast<size_t>(lvl - 1)].exp : 0;
}

int32_t stMagicDescription::nowtrain(int lvl) const {
    // The index is lvl, not lvl - 1, which selects the following step: level 1 reads trainexp2.
    // Level 5 would index past the array, so the range stops at 4.
    return lvl >= 1 && lvl <= 4 ? this->*steps()[static_cast<size_t>(lvl)].exp : 0;
}

int32_t stMagicDescription::trainlvl(int lvl) const {
    return lvl >= 1 && lvl <= 5 ? this->*steps()[static_cast<size_t>(lvl - 1)].lvl : 0;
}

int32_t stMagicDescription::trainitem(int lvl) const {
    return lvl >= 1 && lvl <= 5 ? this->*steps()[static_cast<size_t>(lvl - 1)].item : 0;
}

std::string stMagicDescription::itemName(int lvl) const {
    // Does no range check of its own; a step out of range reaches the lookup as item id 0.
    const auto item = mydb_gamecfg::mydb_item_base_map_get(trainitem(lvl));
    return item ? item->showname() : std::string();
}

std::string stMagicDescription::trainitemname(int lvl) const {
    return lvl >= 1 && lvl <= 5 ? itemName(lvl) : std::string();
}

}  // namespace magicsystem
