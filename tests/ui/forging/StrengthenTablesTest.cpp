// The strengthening tables built from game-table rows, the property texts of the server and the
// strength records of the character panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mydb_gamecfg.h"
#include "rt/DynamicObject.h"
#include "ui/porpertyAddVO.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"
#include "ui/strengthensystem/strengthenproperty.h"

namespace {

using ui::strengthenMsg::lvstrengstruct;
using ui::strengthenMsg::strengthenItemStruct;

// Cells stay text, so the number reading under test happens in the tables. Columns left out are
// simply not set on the row, and the lookups below expect 0 for them.
mydb_gamecfg::Row row(const std::vector<std::pair<const char*, const char*>>& cells) {
    auto r = rt::DynamicObject::make();
    for (const auto& [k, v] : cells) r->set(k, rt::Value(v));
    return r;
}

// The row arrays and the built tables are statics that outlive a test. The fixture puts the
// original arrays back and drops the built tables, so that neither these rows nor tables made from
// them reach a later test.
class StrengthenTables : public ::testing::Test {
protected:
    void SetUp() override {
        saved_[0] = mydb_gamecfg::mydb_forging_Array;
        saved_[1] = mydb_gamecfg::mydb_InSoul_Array;
        // init() keeps a table that already exists, so without these resets it would skip the rows
        // a test has just assigned.
        strengthenItemStruct::m_cForStruct.reset();
        strengthenItemStruct::m_cSoulStruct.reset();
    }
    void TearDown() override {
        mydb_gamecfg::mydb_forging_Array = saved_[0];
        mydb_gamecfg::mydb_InSoul_Array = saved_[1];
        // Dropped here as well, because tables built from the test's rows would otherwise outlive
        // the restored arrays.
        strengthenItemStruct::m_cForStruct.reset();
        strengthenItemStruct::m_cSoulStruct.reset();
    }
    mydb_gamecfg::RowArray saved_[2];
};

TEST_F(StrengthenTables, InitReadsTheColumnsOnceAndLooksUpTheFirstRowInLoadOrder) {
    // Four entries give a size of 3: the null one is skipped, while the duplicate of job 1, part
    // 3, level 5 is still stored and counted.
    mydb_gamecfg::mydb_forging_Array = std::make_shared<mydb_gamecfg::Rows>(mydb_gamecfg::Rows{
        row({{"job", "1"}, {"part", "3"}, {"level", "5"}, {"mindc", "5"}, {"maxdc", "12"}, {"maxmac", "7"},
             {"success", "65"}, {"usegold", "5000"}, {"useyb", "50"}, {"increasegold", "2500"}, {"increaseyb", "25"}}),
        nullptr,
        // A second row of the same keys is never found; a text that is no number reads 0.
        row({{"job", "1"}, {"part", "3"}, {"level", "5"}, {"mindc", "99"}, {"maxdc", "99"}}),
        row({{"job", "1"}, {"part", "3"}, {"level", "6"}, {"mindc", "12abc"}, {"maxdc", "15.5"}, {"success", ""}}),
    });
    // The soul rows fill a table of their own, with the same job, part and level keys.
    mydb_gamecfg::mydb_InSoul_Array = std::make_shared<mydb_gamecfg::Rows>(mydb_gamecfg::Rows{
        row({{"job", "1"}, {"part", "13"}, {"level", "2"}, {"minmc", "3"}, {"maxmc", "4"}, {"usesoul", "20"},
             {"recoverysoul", "10"}, {"success", "80"}}),
    });
    strengthenItemStruct::init();
    const auto& t = *strengthenItemStruct::m_cForStruct;
    EXPECT_EQ(t.size(), 3u);
    // The keys go in as job, part, level. Finding mindc 5 rather than 99 shows that the earlier of
    // the two equal rows wins.
    const lvstrengstruct& r = t.getstruct(1, 3, 5);
    EXPECT_EQ(r.getminvalue(1), 5);
    EXPECT_EQ(r.getmaxvalue(1), 12);
    EXPECT_EQ(r.getmaxvalue(5), 7);
    // Kinds run from 1 to 5 here, and a kind past the last reads 0.
    EXPECT_EQ(r.getmaxvalue(6), 0);
    EXPECT_EQ(r.getsuccess(), 65);
    EXPECT_EQ(r.getneedgold(), 5000);
    EXPECT_EQ(r.getperfacemoney(), 50);
    EXPECT_EQ(r.getincreasegold(), 2500);
    EXPECT_EQ(r.getincreasemoney(), 25);
    // The forging row has no usesoul column, hence 0.
    EXPECT_EQ(r.getusesoul(), 0);
    const lvstrengstruct& odd = t.getstruct(1, 3, 6);
    // "12abc" reads 0 as a whole, not its leading 12, whereas "15.5" is a number and is cut to 15.
    // The empty success text reads 0 too.
    EXPECT_EQ(odd.getminvalue(1), 0);
    EXPECT_EQ(odd.getmaxvalue(1), 15);
    EXPECT_EQ(odd.getsuccess(), 0);
    const lvstrengstruct& soul = strengthenItemStruct::m_cSoulStruct->getstruct(1, 13, 2);
    EXPECT_EQ(soul.getusesoul(), 20);
    EXPECT_EQ(soul.getrecoverysoul(), 10);
    // The row says 80, but the success column is not taken over for soul rows.
    EXPECT_EQ(soul.getsuccess(), 0);

    // A missing row previews as zeros and its texts hold no lines.
    const lvstrengstruct& none = t.getstruct(1, 3, 11);
    EXPECT_EQ(none.getsuccess(), 0);
    EXPECT_EQ(none.getneedgold(), 0);
    EXPECT_EQ(none.getProp("ff0000"), "<font size='22' color='#25170a'></font>");
    EXPECT_EQ(none.gettipsChinese("ff0000"), "<font size='22' color='#b08e73'></font>");
    EXPECT_EQ(none.gettipsProp("ff0000"), "");

    // A table already built stays.
    mydb_gamecfg::mydb_forging_Array = std::make_shared<mydb_gamecfg::Rows>();
    // The array is now empty, yet the size stays 3. New rows take effect only after the built
    // table has been reset.
    strengthenItemStruct::init();
    EXPECT_EQ(strengthenItemStruct::m_cForStruct->size(), 3u);
}

TEST_F(StrengthenTables, RowTextsListTheKindsWithAMaximum) {
    lvstrengstruct r(5, 1, 3);
    // The ten numbers are minimum and maximum pairs, one pair per kind. The first pair is physical
    // attack and the fourth physical defence; the pairs left at 0-0 produce no line.
    r.setpropValue(5, 12, 0, 0, 0, 0, 2, 3, 0, 0);
    EXPECT_EQ(r.getProp("ffc602"),
              "<font size='22' color='#25170a'>物理攻击:<font color='#ffc602'>5-12</font><br>"
              "物理防御:<font color='#ffc602'>2-3</font><br></font>");
    // This text holds the values without names and gettipsChinese holds the names without values.
    // Both list the same kinds in the same order, so their lines match up when set side by side.
    EXPECT_EQ(r.gettipsProp("ffc602"),
              "<font size='22' color='#ffffcc'><font color='#ffc602'>+(5-12)</font><br>"
              "<font color='#ffc602'>+(2-3)</font><br></font>");
    EXPECT_EQ(r.getsoulProp("ffc602"), r.gettipsProp("ffc602"));
    EXPECT_EQ(r.gettipsChinese("aaaaaa"),
              "<font size='22' color='#b08e73'><font color='#aaaaaa'>物理攻击:</font><br>"
              "<font color='#aaaaaa'>物理防御:</font><br></font>");
}

TEST(ServerPropertyTexts, IdsAndValues) {
    struct Case {
        int type;
        const char* kind;
        int id;
    };
    // Types 1 to 5 map to 2 * type + 1 for "max" and 2 * type + 2 for the minimum, so type 5 gives
    // 11 and 12. Any kind other than "max" counts as the minimum, as the empty one does with 3 to
    // 8. Types outside that range come back unchanged.
    for (const Case& c : {Case{1, "max", 3}, {1, "min", 4}, {5, "min", 12}, {5, "max", 11}, {3, "", 8}, {7, "max", 7},
                          {0, "max", 0}, {40, "min", 40}}) {
        SCOPED_TRACE(std::to_string(c.type) + c.kind);
        EXPECT_EQ(strengthenItemStruct::clienttolua(c.type, c.kind), c.id);
    }
    // The text is a list of id=value entries separated by "*". Type 1 with "min" becomes id 4,
    // whose entry holds 5.
    EXPECT_EQ(strengthenItemStruct::arrtoValue("3=10*4=5", 1, "min"), 5);
    EXPECT_EQ(strengthenItemStruct::arrtoValue("3=10*4=5", 1, "max"), 10);
    // Type 2 with "max" looks for id 5, which the text does not have, so the result is 0.
    EXPECT_EQ(strengthenItemStruct::arrtoValue("3=10*4=5", 2, "max"), 0);
    // The first matching entry counts; entries without "=" or of other shapes never match.
    EXPECT_EQ(strengthenItemStruct::arrtoValue("3*3=x*3=8*3=9", 1, "max"), 0);
    // The bare "4" is passed over and 3=8 is taken before 3=9. In the case above, 3=x already
    // matched and read 0, so the later 8 was not reached.
    EXPECT_EQ(strengthenItemStruct::arrtoValue("4*3=8*3=9", 1, "max"), 8);
    EXPECT_EQ(strengthenItemStruct::arrtoValue("", 1, "max"), 0);
    EXPECT_EQ(strengthenItemStruct::arrtoValue("=*==*3==", 1, "max"), 0);
}

TEST(ServerPropertyTexts, LuaPropLinesRangesAndPercentages) {
    // Both "0" and the empty text mean no properties, and give an empty string without even the
    // outer font tag.
    EXPECT_EQ(strengthenItemStruct::getLuaProp("0", "#ff0000"), "");
    EXPECT_EQ(strengthenItemStruct::getLuaProp("", "#ff0000"), "");
    ui::porpertyAddVO vo;
    // Starts at a nonzero value so that the check for 0 below proves the field is overwritten.
    vo.set_minmc(9);
    // DC 5-10, AC only a minimum, crit (16) 15.5 %, an id (15) that shows no line.
    const std::string t = strengthenItemStruct::getLuaProp("3=10*4=5*10=2*16=1550*15=900", "#ff0000", &vo);
    // A range shows here when just its minimum is set, as "2 - 0" does, unlike the row texts,
    // which go by the maximum. Percentages arrive in hundredths: 1550 / 100 is 15.5.
    EXPECT_EQ(t,
              "<font size='22' color='#ffffcc'>"
              "    <font color='#ff0000'> 5 - 10 </font><br><br>"
              "    <font color='#ff0000'> 2 - 0 </font><br><br>"
              "  :  <font color='#ff0000'> 15.5% </font><br><br>");
    EXPECT_EQ(vo.mindc(), 5);
    EXPECT_EQ(vo.maxdc(), 10);
    EXPECT_EQ(vo.minmc(), 0);  // set whether or not a line shows
    EXPECT_EQ(vo.minac(), 2);
}

// Physical attack is in both rows and adds up to 1+1 and 2+1, so 2-3. Magic attack is 0-0 in the
// first row and 3-4 in the soul row, and still gets its line. The value object receives the same
// sums.
TEST(ServerPropertyTexts, AddPropSumsBothRowsAndShowsAKindOnlyTheSoulRowHas) {
    lvstrengstruct strong(3, 2, 13), soul(2, 2, 13);
    strong.setpropValue(1, 2, 0, 0, 0, 0, 0, 0, 0, 0);
    soul.setpropValue(1, 1, 3, 4, 0, 0, 0, 0, 0, 0);
    ui::porpertyAddVO vo;
    EXPECT_EQ(strengthenItemStruct::getAddProp(strong, soul, "74e60e", &vo),
              "<font size='22' color='#ffffcc'>物理攻击:<font color='#74e60e'>2-3</font><br>"
              "魔法攻击:<font color='#74e60e'>3-4</font><br></font>");
    EXPECT_EQ(vo.maxdc(), 3);
    EXPECT_EQ(vo.minmc(), 3);
    EXPECT_EQ(vo.maxmac(), 0);
}

TEST(ServerPropertyTexts, AddPropSumsPast32BitsWrapAsTheRuntimesIntegers) {
    // Table values are outside text: two large rows add up past the int range.
    lvstrengstruct strong(3, 2, 13), soul(2, 2, 13);
    // Twice -1829552348 is -3659104696, and adding 2^32 gives 635862600. Twice 2000000000 is
    // 4000000000, and subtracting 2^32 gives -294967296. The line is still shown although the
    // summed maximum is negative.
    strong.setpropValue(-1829552348, 2000000000, 0, 0, 0, 0, 0, 0, 0, 0);
    soul.setpropValue(-1829552348, 2000000000, 0, 0, 0, 0, 0, 0, 0, 0);
    ui::porpertyAddVO vo;
    EXPECT_EQ(strengthenItemStruct::getAddProp(strong, soul, "74e60e", &vo),
              "<font size='22' color='#ffffcc'>物理攻击:<font color='#74e60e'>635862600--294967296</font><br></font>");
    EXPECT_EQ(vo.mindc(), 635862600);
    EXPECT_EQ(vo.maxdc(), -294967296);
}

TEST(StrengthRecords, ClientNumbersToServerIds) {
    using ui::strengthensystem::strengthenproperty;
    // Indexed by client number minus 6, so the first entry belongs to 6 and the last to 22.
    const int single[] = {17, 1, 2, 13, 14, 22, 23, 24, 25, 26, 27, 28, 15, 16, 19, 20, 21};
    for (int n = 6; n <= 22; ++n) EXPECT_EQ(strengthenproperty::clienttolua(n, "max"), single[n - 6]) << n;
    EXPECT_EQ(strengthenproperty::clienttolua(3, "max"), 7);
    EXPECT_EQ(strengthenproperty::clienttolua(3, "min"), 8);
    // From 6 on a number has a single id, so "min" gives the same 1 as "max". Below that the two
    // differ, as 3 does with 7 and 8.
    EXPECT_EQ(strengthenproperty::clienttolua(7, "min"), 1);
    // Numbers outside 1 to 22 become 0 here, while strengthenItemStruct::clienttolua hands an
    // unknown type back as it is.
    EXPECT_EQ(strengthenproperty::clienttolua(23, "max"), 0);
    EXPECT_EQ(strengthenproperty::clienttolua(0, "max"), 0);

    strengthenproperty p;
    p.setValue(4, 9, "17=250*1=900*0=7");
    EXPECT_EQ(p.part, 4);
    EXPECT_EQ(p.level, 9);
    // Client number 6 becomes id 17 and 7 becomes id 1, so the lookup goes by the translated id
    // and not by the number passed in.
    EXPECT_EQ(p.arrtoValue(6, "max"), 250);
    EXPECT_EQ(p.arrtoValue(7, "max"), 900);
    // A number outside 1 to 22 reads the entry of id 0.
    EXPECT_EQ(p.arrtoValue(40, "max"), 7);
    // A second setValue replaces the earlier text, so the 250 is gone, and an id without "=" is no
    // entry.
    p.setValue(4, 9, "17");
    EXPECT_EQ(p.arrtoValue(6, "max"), 0);
}

}  // namespace
