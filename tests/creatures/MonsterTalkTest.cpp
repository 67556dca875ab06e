// The talk rows' lines and the speech bubble's life on the fake clock: shown for 5000 ms by the
// stage timer, the pause before the next bubble, the open-bubble register, and Clear; and the
// monsters of the town saying the lines of the repository's talk table over their bodies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Kelb_Main.h"
#include "assetkit/AssetKit.h"
#include "creatures/monstertalkpanel.h"
#include "creatures/stTalkstruct.h"
#include "rt/FileUtil.h"
#include "rt/Random.h"
#include "starling/textures/Texture.h"
#include "starling/utils/StageTimer.h"
#include "support/KitAssets.h"
#include "support/creatures/CreatureFixture.h"
#include "support/creatures/OwnCharacterSession.h"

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

// Type 10's row of the talk table: a pause of 20000 ms and the lines "这里是我的地盘" and
// "别靠近我"; type 3002 has no row. The monsters wear the kit's monster 10.
class TalkInTown : public creaturetest::OwnCharacterSession {
protected:
    void enter() {
        rt::Random::global().seed(11);
        enterWorld(devserver::parseWorldScenario("appear monster id=5101 x=48 y=40 typeid=10 dress=10 name=守卫\n"
                                                 "appear monster id=5102 x=49 y=42 typeid=10 dress=10 name=守卫\n"
                                                 "appear monster id=5103 x=47 y=42 typeid=3002 dress=10 name=骷髅兵\n"),
                   false, [&] {
                       std::ostringstream o, e;
                       const std::string src = maptest::sourceDir() + "/assets/packages/creatures.json";
                       ASSERT_EQ(assetkit::AssetKit::run({"creatures", src, dir.file("app/assets/res_and")}, o, e), 0)
                           << e.str();
                   });
        ASSERT_TRUE(run([&] { return creature("5101") && creature("5102") && creature("5103"); }, 300));
    }
    static bool showing(const std::shared_ptr<creatures::BaseCreature>& c) {
        return c->m_cTalkpanel && c->m_cTalkpanel->visible();
    }
};

TEST_F(TalkInTown, AMonsterSaysALineOfItsRowOverItsBodyOneOfItsTypeAtATime) {
    enter();
    auto a = creature("5101"), b = creature("5102");
    // The first bubble once the row's pause has passed since the program's start.
    ASSERT_TRUE(run([&] { return showing(a) || showing(b); }, 3000)) << "a bubble now and then";
    const auto [talker, other] = showing(a) ? std::pair(a, b) : std::pair(b, a);
    const auto panel = talker->m_cTalkpanel;
    EXPECT_EQ(panel->parent(), talker.get());
    const std::set<std::string> lines = {"这里是我的地盘", "别靠近我"};
    EXPECT_EQ(lines.count(panel->m_cLabel->text()), 1u) << panel->m_cLabel->text();
    EXPECT_TRUE(Kelb_Main::selectMon(10));
    const auto& body = talker->m_DressImage->texture();
    EXPECT_EQ(panel->x(), -panel->width() / 2);
    EXPECT_EQ(panel->y(), -panel->height() / 2 - (body ? body->height() : 0.0)) << "centred over the body";

    // Shown for 5 s, while the other of its type keeps quiet.
    const int started = panel->m_nTimeCount;
    ASSERT_TRUE(run([&] {
        EXPECT_FALSE(showing(other));
        return !panel->visible();
    }, 1000));
    EXPECT_GE(static_cast<int>(rt::getTimer()) - started, monstertalkpanel::kShownMs);
    EXPECT_FALSE(Kelb_Main::selectMon(10));
    EXPECT_EQ(creature("5103")->m_cTalkpanel, nullptr) << "no row, no bubble";

    // Dead, the bubble leaves it; out of sight, the bubble goes with it.
    play(("die id=" + talker->szTmpID()).c_str());
    ASSERT_TRUE(run([&] { return talker->isDead() && !panel->parent(); }, 300));
    EXPECT_FALSE(panel->isDisposed());
    play(("leave id=" + talker->szTmpID()).c_str());
    ASSERT_TRUE(run([&] { return panel->isDisposed(); }, 300));
    EXPECT_EQ(talker->m_cTalkpanel, nullptr);
}

}  // namespace
