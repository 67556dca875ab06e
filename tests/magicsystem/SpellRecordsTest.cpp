// The skill, skill description and buff records built from table rows: the copy rules and
// their exceptions, as one table of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "magicsystem/stBuffInfoData.h"
#include "magicsystem/stMagicBase.h"
#include "magicsystem/stMagicDescription.h"
#include "rt/DynamicObject.h"

namespace {

using magicsystem::stBuffInfoData;
using magicsystem::stMagicBase;
using magicsystem::stMagicDescription;

// Builds table rows as dynamic objects whose cells are all text and checks what the record
// constructors make of them. Each case pairs a name with a lambda, and the loop at the end runs
// them in turn. A column left out of a row stays undefined, so the cases can tell a missing value
// from a 0 or an empty text. Column names and field names do not always match, and several checks
// exist to pin down which column is read.
std::shared_ptr<rt::DynamicObject> row(std::initializer_list<std::pair<const char*, const char*>> cells) {
    auto r = rt::DynamicObject::make();
    for (const auto& [k, v] : cells) r->set(k, v);
    return r;
}

TEST(SpellRecords, CopyRules) {
    struct Case {
        const char* name;
        std::function<void()> check;
    } cases[] = {
        {"skills 1007 and 1008 force dctype 1, others keep it",
         [] {
             // The rows hold 0 and 3, so a result of 1 cannot be a copied value; 1009 with the
             // same 3 shows that its neighbours are untouched.
             EXPECT_EQ(stMagicBase(row({{"skillid", "1007"}, {"dctype", "0"}})).dctype, 1);
             EXPECT_EQ(stMagicBase(row({{"skillid", "1008"}, {"dctype", "3"}})).dctype, 1);
             EXPECT_EQ(stMagicBase(row({{"skillid", "1009"}, {"dctype", "3"}})).dctype, 3);
         }},
        {"canuse is set by a 0, publiccd read from publicdc",
         [] {
             // The sense is reversed: the text 0 turns the flag on and 1 turns it off.
             EXPECT_TRUE(stMagicBase(row({{"canuse", "0"}})).canuse);
             EXPECT_FALSE(stMagicBase(row({{"canuse", "1"}})).canuse);
             EXPECT_FALSE(stMagicBase(row({})).canuse) << "a missing column holds no 0";
             EXPECT_TRUE(stMagicBase(row({{"publicdc", "1"}})).publiccd);
             // A column spelled like the field is ignored; only publicdc sets it.
             EXPECT_FALSE(stMagicBase(row({{"publiccd", "1"}})).publiccd);
         }},
        {"the description loses only its first double quote",
         [] {
             EXPECT_EQ(stMagicBase(row({{"description", "a\"b\"c"}})).des, "ab\"c");
             EXPECT_EQ(stMagicBase(row({{"des", "x"}})).des, "") << "the column is description";
         }},
        {"truth, is 1, numbers and texts",
         [] {
             // Two rules for flags meet here: boself accepts any number but 0, so 2 is true, while
             // isground must be exactly 1, so 2 is false.
             stMagicBase m(row({{"boself", "2"}, {"bodeath", "0"}, {"isground", "2"}, {"nostart", "1"},
                                {"coldtime", "1.5"}, {"name", "火球"}, {"needjob", "2"}, {"upitem", "x"}}));
             EXPECT_TRUE(m.boself);
             EXPECT_FALSE(m.bodeath);
             EXPECT_FALSE(m.isground);
             EXPECT_TRUE(m.nostart);
             EXPECT_DOUBLE_EQ(m.coldtime, 1.5);
             EXPECT_EQ(m.name, "火球");
             EXPECT_EQ(m.upitem, 0) << "not a number";
             EXPECT_EQ(m.szJob(), "(法师)");
             // A cooldown that was never given is NaN, not 0. NaN is unequal even to itself, so it
             // has to be tested with isnan.
             EXPECT_TRUE(std::isnan(stMagicBase().coldtime));
             EXPECT_TRUE(std::isnan(stMagicBase(row({})).coldtime));
         }},
        {"jobs outside 1 to 3 are unknown",
         [] {
             for (const char* job : {"0", "4"}) EXPECT_EQ(stMagicBase(row({{"needjob", job}})).szJob(), "(未知)");
             EXPECT_EQ(stMagicBase(row({{"needjob", "1"}})).szJob(), "(战士)");
             EXPECT_EQ(stMagicBase(row({{"needjob", "3"}})).szJob(), "(道士)");
         }},
        {"description: the show name and the training steps by level",
         [] {
             stMagicDescription d(row({{"name", "烈火_剑法_2"}, {"train1", "10"}, {"trainexp1", "100"},
                                       {"trainexp2", "200"}, {"trainexp5", "500"}, {"trainitem3", "99999"},
                                       {"auto", "1"}, {"nolock", "0"}}));
             // The show name is the part before the first underscore; a name without one is
             // returned whole.
             EXPECT_EQ(d.getshowname(), "烈火");
             EXPECT_EQ(stMagicDescription(row({{"name", "雷电"}})).getshowname(), "雷电");
             EXPECT_EQ(d.train(1), 100);
             // Levels run from 1 to 5, and 0 or 6 gives 0 instead of reading past the steps.
             EXPECT_EQ(d.train(0), 0);
             EXPECT_EQ(d.train(6), 0);
             // nowtrain looks one level ahead: level 1 reads trainexp2 and level 4 reads
             // trainexp5. Level 5 has no next step, so it gives 0.
             EXPECT_EQ(d.nowtrain(1), 200);
             EXPECT_EQ(d.nowtrain(4), 500);
             EXPECT_EQ(d.nowtrain(5), 0);
             // trainlvl reads the train columns and train reads the trainexp columns, hence 10
             // here against 100 above for the same level.
             EXPECT_EQ(d.trainlvl(1), 10);
             EXPECT_EQ(d.trainitem(3), 99999);
             // The id 99999 is kept as it is, but the name needs a lookup that finds nothing and
             // yields an empty text.
             EXPECT_EQ(d.trainitemname(3), "") << "no item record";
             EXPECT_EQ(d.trainitemname(6), "");
             EXPECT_TRUE(d.autoFlag);
             EXPECT_FALSE(d.nolock);
         }},
        {"buff rows copy their six columns",
         [] {
             stBuffInfoData b(row({{"buffid", "7"}, {"bufflevel", "2"}, {"buffname", "护盾"}, {"bufftips", "t"},
                                   {"bufficon", "31"}, {"bufftype", "1"}}));
             EXPECT_EQ(b.buffid, 7);
             EXPECT_EQ(b.bufflevel, 2);
             EXPECT_EQ(b.buffname, "护盾");
             EXPECT_EQ(b.bufftips, "t");
             EXPECT_EQ(b.bufficon, 31);
             EXPECT_EQ(b.bufftype, 1);
             EXPECT_EQ(stBuffInfoData().buffname, "");
         }},
    };
    for (const Case& c : cases) {
        // The trace adds the case's name to any failure inside the lambda, which the line number
        // alone would not tell.
        SCOPED_TRACE(c.name);
        c.check();
    }
}

}  // namespace
