// The test server's body training: the source lines, the part data reply, and a training step's
// answers (fully trained, out of material with and without buying, experience, a new level).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/BodyTraining.h"
#include "devserver/GrowthService.h"

namespace {

using devserver::BodyTraining;

BodyTraining source(const std::string& lines) { return devserver::parseGrowth(lines).body; }

std::vector<std::string> ask(BodyTraining& b, const std::string& args) {
    std::vector<devserver::Bytes> first;
    return devserver::bodyCall(b, args, nullptr, first);
}

TEST(BodyTrainingTest, SourceAndPartData) {
    BodyTraining b = source("bodytrain material=172 held=2 gain=30 full=40\nbody 1 level=9 exp=30\nbody 19 level=40\n");
    for (int p : BodyTraining::kParts) b.levels[p] = std::max(b.level(p), 3);
    EXPECT_EQ(b.order(), 3);
    EXPECT_EQ(ask(b, "PracticeBodyDialog`1,0,1,0"),
              std::vector<std::string>{"1+0=3-1=9-2=3-3=3-4=3-5=3-6=3-7=3-8=3-9=3-16=3-17=3-18=3-19=40+9+3+"
                                       "4=18-3=27-10=9-9=18-22=225-24=9+30+240+172=2+0+"
                                       "4=20-3=30-10=10-9=20-22=250-24=10"});
    // A fully trained part has no next properties.
    const std::string full = ask(b, "PracticeBodyDialog`1,0,19,0").at(0);
    EXPECT_EQ(full.substr(full.size() - 9), "+172=2+1+");

    for (const char* bad : {"body 10 level=1", "body x", "body 1 level=-1", "furnace 9 current=1 next=1 need=1"})
        EXPECT_THROW(source(bad), std::invalid_argument) << bad;
    BodyTraining plain;
    for (const char* other : {"Other`1,0,1,0", "PracticeBodyDialog`1,0,10,0", "PracticeBodyDialog`1,0,1", "PracticeBodyDialog`2,1,1,2",
                              "PracticeBodyDialog`1,0,1,0,5", "PracticeBodyDialog`1,0,+1,0"})
        EXPECT_TRUE(ask(plain, other).empty()) << other;
}

TEST(BodyTrainingTest, TrainingSteps) {
    BodyTraining b = source("bodytrain held=1 gain=30 full=2\nbody 1 level=1 exp=20\nbody 2 level=2\n");
    // needed(1) = 80: 20 + 30 = 50.
    EXPECT_EQ(ask(b, "PracticeBodyDialog`2,1,1,0"), std::vector<std::string>{"2+1+50"});
    EXPECT_EQ(b.held, 0);
    // Out of material: refused without buying, bought with.
    EXPECT_EQ(ask(b, "PracticeBodyDialog`2,1,1,0"), std::vector<std::string>{"2+0"});
    const auto up = ask(b, "PracticeBodyDialog`2,1,1,1");
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[0], "2+2");
    EXPECT_EQ(up[1].substr(0, 9), "1+0=0-1=2");
    EXPECT_EQ(b.level(1), 2);
    EXPECT_EQ(b.exp(1), 0);
    // Fully trained parts train no more, whatever is bought.
    EXPECT_EQ(ask(b, "PracticeBodyDialog`2,1,2,1"), std::vector<std::string>{"2+0"});
    EXPECT_EQ(ask(b, "PracticeBodyDialog`2,1,1,1"), std::vector<std::string>{"2+0"});
}

}  // namespace
