#include <gtest/gtest.h>

#include "rt/Error.h"
#include "rt/EventDispatcher.h"

TEST(Error, RuntimeErrorsCarryIdAndPrefixedText) {
    try {
        rt::throwNullReference();
        FAIL();
    } catch (const rt::TypeError& e) {
        EXPECT_EQ(e.errorID(), 1009);
        EXPECT_EQ(std::string(e.name()), "TypeError");
        EXPECT_EQ(e.message().rfind("Error #1009: ", 0), 0u);
    }
}

TEST(Error, StackTextListsGuardLabelsInnermostFirst) {
    rt::GuardLabel outer("outer");
    rt::GuardLabel inner("inner");
    rt::RangeError e("bad", 2006);
    std::string s = e.getStackTrace();
    EXPECT_LT(s.find("inner"), s.find("outer"));
    EXPECT_NE(s.find("RangeError: bad"), std::string::npos);
}

// Levels keep their storage between pushes: a level used before, by a listener or a longer
// text, shows only what its current scope put there.
TEST(Error, ReusedGuardLevelsShowOnlyTheirCurrentLabel) {
    auto owner = std::make_shared<rt::EventDispatcher>();
    {
        rt::GuardLabel outer("a much longer outer label than the next one");
        rt::GuardLabel listener("timer", *owner);
        EXPECT_EQ(rt::currentGuardLabels(),
                  (std::vector<std::string>{"a much longer outer label than the next one",
                                            "timer listener of rt::EventDispatcher"}));
    }
    rt::GuardLabel outer("b");
    {
        rt::GuardLabel inner("c");
    }
    EXPECT_EQ(rt::Error("x").getStackTrace(), "Error: x\n\tat b");
    rt::GuardLabel inner("d");
    EXPECT_EQ(rt::currentGuardLabels(), (std::vector<std::string>{"b", "d"}));
}

TEST(Error, DerefThrowsOnNull) {
    int* p = nullptr;
    EXPECT_THROW(rt::deref(p), rt::TypeError);
    int x = 4;
    EXPECT_EQ(rt::deref(&x), 4);
}
