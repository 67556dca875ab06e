// The talk rows' lines and the speech bubble's life on the fake clock: shown for 5000 ms by the
// stage timer, the pause before the next bubble, the open-bubble register, and Clear.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "creatures/monstertalkpanel.h"
#include "creatures/stTalkstruct.h"
#include "rt/FileUtil.h"
#include "rt/Random.h"
#include "starling/utils/StageTimer.h"
#include "support/KitAssets.h"
#include "support/creatures/CreatureFixture.h"

namespace {

using creatures::monstertalkpanel;
using creatures::stTalkstruct;

TEST(TalkRows, LinesAndWhatIsSaid) {
    struct Row {
        const char* text;
        std::vector<std::string> lines;
        std::set<std::string> said;
    };
    const Row rows[] = {
        {"a#b#c", {"a", "b", "c"}, {"a", "b"}},
        {"这里是我的地盘#别靠近我#", {"这里是我的地盘", "别靠近我", ""}, {"这里是我的地盘", "别靠近我"}},
        {"alone", {"alone"}, {"alone"}},
        {"", {}, {""}},
    };
    for (const Row& r : rows) {
        const stTalkstruct t(10, 20000, r.text);
        EXPECT_EQ(t.m_ctalkArr, r.lines) << r.text;
        EXPECT_EQ(t.m_strTalk, r.text);
        std::set<std::string> said;
        for (int i = 0; i < 200; ++i) said.insert(t.getTalkstr());
        EXPECT_EQ(said, r.said) << r.text;
    }
}

class TalkPanel : public creaturetest::CreatureFixture {
public:
    void SetUp() override {
        CreatureFixture::SetUp();
        testsupport::loadKitAssets(*stage, dir, {"creature_atlas"});
        timer = starling::utils::StageTimer::install(stage->starling());
    }
    // Frames over ms milliseconds of the fake clock.
    void run(int ms) {
        for (int t = 0; t < ms; t += 100) stage->frame(100);
    }
    static bool registered(int id) { return Kelb_Main::m_TalkmonsterArr()->containsKey(rt::Value(id)); }
    std::shared_ptr<starling::utils::StageTimer> timer;
};

TEST_F(TalkPanel, ABubbleShowsFiveSecondsThenThePauseRuns) {
    auto panel = std::make_shared<monstertalkpanel>(20000);
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(panel->m_Image->texture(),
              starling::utils::AssetManager::getme()->getTextureInAtlas("creature_atlas", "select_talknpc"));
    EXPECT_EQ(panel->getChildIndex(panel->m_Image), 0);
    EXPECT_EQ(panel->getChildIndex(panel->m_cLabel), 1);

    panel->starttalk("别靠近我", 10);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->m_cLabel->text(), "别靠近我");
    EXPECT_TRUE(registered(10));
    EXPECT_FALSE(panel->isRunning()) << "the pause counts from the start while it shows";
    run(4800);
    EXPECT_TRUE(panel->visible());
    run(400);
    EXPECT_FALSE(panel->visible()) << "hidden 5000 ms after the start";
    EXPECT_FALSE(registered(10));
    const int closed = panel->m_nTimeCount;
    run(19000);
    EXPECT_FALSE(panel->isRunning());
    while (now() - closed < 20000) run(100);
    EXPECT_TRUE(panel->isRunning()) << "20000 ms after the hide";
    run(6000);
    EXPECT_FALSE(panel->visible()) << "the timer ran once";
}

TEST_F(TalkPanel, ClearStopsTheTimerAndLeavesTheBubble) {
    auto panel = std::make_shared<monstertalkpanel>(1000);
    auto other = std::make_shared<monstertalkpanel>(1000);
    panel->starttalk("吼", 20);
    other->starttalk("吼", 20);
    panel->Clear();
    EXPECT_FALSE(registered(20)) << "the type's entry goes for every creature of the type";
    run(6000);
    EXPECT_TRUE(panel->visible()) << "no timer closes it any more";
    EXPECT_FALSE(other->visible());
}

}  // namespace
