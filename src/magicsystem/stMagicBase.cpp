/*
 * Copies one row of the skill table into a skill record, each column by the rule its field needs:
 * whole number, text, equal to 1, truth value or zero test. The record keeps nothing of the row
 * afterwards, and szJob derives its text from the copied job number.
 */
#include "magicsystem/stMagicBase.h"

#include <limits>

#include "TableCell.h"
#include "magicsystem/RowCopy.h"

namespace magicsystem {

stMagicBase::stMagicBase(const std::shared_ptr<rt::DynamicObject>& row)
    : coldtime(std::numeric_limits<double>::quiet_NaN()) {
    if (!row) return;
    const rt::DynamicObject& r = *row;
    skillid = TableCell::intOf(r, "skillid");
    name = TableCell::textOr(r, "name");
    skilllvl = TableCell::intOf(r, "skilllvl");
    train = TableCell::intOf(r, "train");
    trainlvl = TableCell::intOf(r, "trainlvl");
    upid = TableCell::intOf(r, "upid");
    upitem = TableCell::intOf(r, "upitem");
    upitemcount = TableCell::intOf(r, "upitemcount");
    needjob = TableCell::intOf(r, "needjob");
    boself = RowCopy::truth(r, "boself");
    bodeath = RowCopy::truth(r, "bodeath");
    dc = TableCell::intOf(r, "dc");
    dcvalue = TableCell::intOf(r, "dcvalue");
    dctype = TableCell::intOf(r, "dctype");
    decmagic = TableCell::intOf(r, "decmagic");
    decmagicrate = TableCell::intOf(r, "decmagicrate");
    // Has to follow the read of dctype above, which would otherwise overwrite the forced value.
    if (skillid == 1007 || skillid == 1008) dctype = 1;
    // A missing column gives NaN rather than 0, so a test for equality with 0 does not catch it.
    coldtime = RowCopy::number(r, "coldtime");
    publiccd = TableCell::isOne(r, "publicdc");
    dis = TableCell::textOr(r, "dis");
    magicrate = TableCell::intOf(r, "magicrate");
    // The test is inverted: a cell of 0 sets the flag, while 1 or a missing column leaves it
    // false.
    canuse = RowCopy::isZero(r, "canuse");
    isground = TableCell::isOne(r, "isground");
    nostart = TableCell::isOne(r, "nostart");
    afterstart = TableCell::isOne(r, "afterstart");
    mutuallyexclusive = TableCell::textOr(r, "mutuallyexclusive");
    magictype = TableCell::intOf(r, "magictype");
    useitems = TableCell::textOr(r, "useitems");
    wingskill = TableCell::intOf(r, "wingskill");
    des = TableCell::textOr(r, "description");
    // Erases a single character, so a text that is quoted at both ends keeps its closing quote.
    if (const auto q = des.find('"'); q != std::string::npos) des.erase(q, 1);
    magicelement = TableCell::intOf(r, "magicelement");
    neigongType = TableCell::intOf(r, "neigongType");
}

std::string stMagicBase::szJob() const {
    switch (needjob) {
    case 1: return "(战士)";
    case 2: return "(法师)";
    case 3: return "(道士)";
    default: return "(未知)";
    }
}

}  // namespace magicsystem
