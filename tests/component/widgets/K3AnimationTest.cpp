// The frame animation: frame lists, timing, single passes, pausing off the stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3Animation.h"
#include "component/widgets/WidgetFixture.h"
#include "support/LogCapture.h"

namespace {

using component::K3Animation;
using uitest::Widgets;

// Builds an animation that is not yet on the stage nor started. It is driven by the stage's own
// enter-frame event, so with delay 0 each stage.frame() moves it one frame on.
std::shared_ptr<K3Animation> glow(std::string_view frames, int delay) {
    auto a = std::make_shared<K3Animation>();
    a->setAtlas("ui_widgets");
    a->setBgImage("glow", frames);
    a->setDelay(delay);
    a->setUseNativeStageEnterFrame(true);
    return a;
}

// Lists the frame names in the map's order and drops the keys. The map pointer is dereferenced
// unchecked, so a background must have been set.
std::vector<std::string> names(const K3Animation& a) {
    std::vector<std::string> v;
    for (const auto& [k, n] : *a.m_BgNames) v.push_back(n);
    return v;
}

TEST_F(Widgets, FrameListsNameTheFrames) {
    // A single number counts frames from 1, a comma list picks frames, and "0" means the bare
    // image name without a suffix.
    EXPECT_EQ(names(*glow("4", 0)), (std::vector<std::string>{"glow_1", "glow_2", "glow_3", "glow_4"}));
    EXPECT_EQ(names(*glow("1,3", 0)), (std::vector<std::string>{"glow_1", "glow_3"}));
    EXPECT_EQ(names(*glow("0", 0)), (std::vector<std::string>{"glow"}));
    testsupport::LogCapture log;
    EXPECT_EQ(glow("5000", 0)->m_BgNames->size(), size_t(K3Animation::kMaxFrames));
    EXPECT_TRUE(log.hasError("5000"));
}

TEST_F(Widgets, EachNewBackgroundOfOneAnimationNamesOnlyItsOwnFrames) {
    struct Step {
        const char* image;
        const char* frames;
        std::vector<std::string> names;
    };
    // The steps run in order on one animation, so a name left over from the step before would show
    // up in the next list. "3,1,3x" comes out as 1 then 3x: the names follow their keys, not the
    // order in the text.
    const Step steps[] = {
        {"glow", "4", {"glow_1", "glow_2", "glow_3", "glow_4"}},
        {"halo", "4", {"halo_1", "halo_2", "halo_3", "halo_4"}},
        {"halo", "1,3", {"halo_1", "halo_3"}},
        {"glow", "3,1,3x", {"glow_1", "glow_3x"}},  // the last item of a key names it
        {"glow", "0", {"glow"}},
        {"halo", "", {"halo"}},
        {"glow", "2", {"glow_1", "glow_2"}},
    };
    auto a = glow("1", 0);
    for (const Step& s : steps) {
        a->setBgImage(s.image, s.frames);
        EXPECT_EQ(names(*a), s.names) << s.image << " " << s.frames;
    }
}

TEST_F(Widgets, ASinglePassShowsEachFrameForItsDelayThenHides) {
    auto a = place(glow("4", 100), 10, 10);
    int completions = 0;
    a->playOnce(true, rt::fn([&] { ++completions; }));
    a->start();
    std::vector<std::string> shown{a->nowFrameName()};
    // The start shows the first frame, and 27 steps make 28 samples, 7 for each of 4 frames. With
    // steps of 16 ms, six give 96 ms, short of the 100 ms delay, and the seventh gives 112 ms.
    for (int i = 0; i < 27; ++i) {
        stage.frame(16);
        shown.push_back(a->nowFrameName());
    }
    std::vector<std::string> expected;
    for (const char* f : {"glow_1", "glow_2", "glow_3", "glow_4"}) expected.insert(expected.end(), 7, f);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(a->image()->texture(), tex("glow_4"));
    EXPECT_EQ(completions, 0);
    // The 28th step uses up the last frame's delay: only now does the pass complete and the widget
    // hide. The 30 further frames show that the callback is not repeated.
    stage.frame(16);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a->running());
    EXPECT_FALSE(a->visible());
    stage.frames(30);
    EXPECT_EQ(completions, 1);
}

TEST_F(Widgets, OffTheStageTheAnimationPausesUntilAddedBack) {
    auto a = place(glow("4", 0), 10, 10);
    a->start();
    stage.frame();
    EXPECT_EQ(a->nowFrameName(), "glow_2");
    // The five frames spent off the stage are not made up for: after the return the next step is
    // glow_3, the one after glow_2.
    a->removeFromParent();
    stage.frames(5);
    EXPECT_EQ(a->nowFrameName(), "glow_2");
    root()->addChild(a);
    stage.frame();
    EXPECT_EQ(a->nowFrameName(), "glow_3");
    stage.frame();
    EXPECT_EQ(a->nowFrameName(), "glow_4");
    stage.frame();
    EXPECT_EQ(a->nowFrameName(), "glow_1");  // looping

    // A stop while off the stage holds: adding the widget back resumes nothing, and both the frame
    // name and the texture are cleared.
    a->removeFromParent();
    a->stop();
    root()->addChild(a);
    stage.frames(3);
    EXPECT_FALSE(a->running());
    EXPECT_EQ(a->nowFrameName(), "");
    EXPECT_EQ(a->image()->texture(), nullptr);
}

TEST_F(Widgets, StartRestartsThePassAndTheTimerServiceDrivesItToo) {
    auto a = place(glow("4", 0), 10, 10);
    a->setUseNativeStageEnterFrame(false);
    a->start();
    EXPECT_EQ(a->nowFrameName(), "glow_1");
    // Six is not a multiple of the four frames, so at one step per stage frame the loop would
    // stand at glow_3, not back at glow_1. The check only asks that it has moved.
    stage.frames(6);
    EXPECT_NE(a->nowFrameName(), "glow_1");
    a->start();
    EXPECT_EQ(a->nowFrameName(), "glow_1");
}

}  // namespace
