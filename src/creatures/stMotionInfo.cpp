/*
 * Fills one row of the motion table by copying XML attributes, as integers, into the fields of the
 * same names.
 */
#include "creatures/stMotionInfo.h"

#include "rt/Convert.h"

namespace creatures {

stMotionInfo::stMotionInfo(const rt::Xml& xml) {
    // A null element, or one without "id", leaves every field at its default. That includes
    // diedir, which is then 0, not the -1 of a row that was read without it.
    if (xml.isNull() || !xml.hasAttribute("id")) return;
    auto col = [&](const char* name) { return rt::toInt32(rt::stringToNumber(xml.attribute(name))); };
    nId = col("id");
    standframe = col("standframe");
    standtime = col("standtime");
    runframe = col("runframe");
    runtime = col("runtime");
    walkframe = col("walkframe");
    walktime = col("walktime");
    fightframe = col("fightframe");
    holdframe = col("holdframe");
    holdtime = col("holdtime");
    ft1 = col("ft1");
    ft2 = col("ft2");
    ft3 = col("ft3");
    ft4 = col("ft4");
    ft5 = col("ft5");
    ft6 = col("ft6");
    beatenframe = col("beatenframe");
    beatentime = col("beatentime");
    dieframe = col("dieframe");
    dietime = col("dietime");
    spell1frame = col("spell1frame");
    spell1time = col("spell1time");
    spell2frame = col("spell2frame");
    spell2time = col("spell2time");
    critframe = col("critframe");
    crittime = col("crittime");
    fireframe = col("fireframe");
    firetime = col("firetime");
    rushframe = col("rushframe");
    rushtime = col("rushtime");
    backframe = col("backframe");
    backtime = col("backtime");
    sitframe = col("sitframe");
    sittime = col("sittime");
    noshadow = col("noshadow");
    noselect = col("noselect") == 1;
    // Presence is tested first because a missing column also reads as 0; only this way does a
    // written diedir of 0 stay distinct from none.
    diedir = xml.hasAttribute("diedir") ? col("diedir") : -1;
}

}  // namespace creatures
