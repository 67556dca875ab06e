// rt::trail: notes reach the sinks of their channel, and nothing else.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rt/Trail.h"

namespace {

using Names = std::vector<std::string>;

TEST(Trail, NotesReachOnlyTheSinksOfTheirChannelWhileTheyLive) {
    EXPECT_FALSE(rt::trail::listening("a"));
    rt::trail::note("a", "before");  // nobody listens: kept nowhere
    // Held in an optional so that this sink can be ended midway while the other one on the same
    // channel lives on.
    std::optional<rt::trail::Sink> a1(std::in_place, "a");
    rt::trail::Sink a2("a"), b("b");
    EXPECT_TRUE(rt::trail::listening("a"));
    EXPECT_FALSE(rt::trail::listening("c"));
    rt::trail::note("a", "x");
    rt::trail::note("b", "y");
    // A repeated note is recorded again, not merged with the earlier one.
    rt::trail::note("a", "x");
    EXPECT_EQ(a1->entries(), (Names{"x", "x"}));
    EXPECT_EQ(a2.entries(), (Names{"x", "x"}));
    EXPECT_EQ(b.entries(), Names{"y"});
    EXPECT_EQ(a2.count("x"), 2u);
    EXPECT_EQ(a2.count("y"), 0u);
    a1.reset();
    // Only the remaining sink is there to receive this.
    rt::trail::note("a", "z");
    EXPECT_EQ(a2.entries(), (Names{"x", "x", "z"}));
    a2.clear();
    EXPECT_EQ(a2.count(), 0u);
}

TEST(Trail, ASinkKeepsTheNewestEntriesUpToItsCap) {
    rt::trail::Sink s("cap");
    // Two notes more than fit: "0" and "1" are pushed out, so the oldest one left is "2" and the
    // last is the cap plus one.
    for (size_t i = 0; i < rt::trail::Sink::kKept + 2; ++i) rt::trail::note("cap", std::to_string(i));
    ASSERT_EQ(s.count(), rt::trail::Sink::kKept);
    EXPECT_EQ(s.entries().front(), "2");
    EXPECT_EQ(s.entries().back(), std::to_string(rt::trail::Sink::kKept + 1));
}

}  // namespace
