#include <gtest/gtest.h>

#include "rt/Error.h"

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

TEST(Error, DerefThrowsOnNull) {
    int* p = nullptr;
    EXPECT_THROW(rt::deref(p), rt::TypeError);
    int x = 4;
    EXPECT_EQ(rt::deref(&x), 4);
}
