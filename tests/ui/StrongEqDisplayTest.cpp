// What the better-equipment prompt draws, on the headless stage with the kit's pictures: the
// comparison lines of a proposed item against the worn one, the attack gain entries and their
// pops, the pop effect's life, and the attribute range record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "StructDefines/stARpgAbility.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemEffect.h"
#include "component/K3Label.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "rt/ByteArray.h"
#include "rt/FileUtil.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "support/ItemTexts.h"
#include "support/KitAssets.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"
#include "ui/StrongEqManager.h"
#include "ui/character/characterDialog.h"
#include "ui/porpertyAddVO.h"
#include "ui/porpertyBomb.h"

namespace {

using StructDefines::stItem;
using StructDefines::stItemEffect;
using ui::StrongEqManager;
using ui::character::characterDialog;
using Job = creatures::enumCreature;

// Rows of the kit's item table. The number in each name is the ring's score for a warrior, so 35,
// 70 and 150 run from weakest to best.
constexpr int kRing35 = 7100, kRing70 = 7101, kRing150 = 7102;

// Builds an item from a zeroed record of stItem::kSize bytes by writing just the fields these
// tests need. The number n and the index get one byte each, so both must stay below 256.
std::shared_ptr<stItem> ring(uint32_t n, int base, int where, int index) {
    std::vector<uint8_t> b(stItem::kSize, 0);
    b[0] = static_cast<uint8_t>(n);
    // The base id is stored low byte first: 7102 becomes 190 and 27, and 27 * 256 + 190 gives 7102
    // again.
    b[8] = static_cast<uint8_t>(base & 255);
    b[9] = static_cast<uint8_t>(base >> 8);
    b[12] = static_cast<uint8_t>(where);
    b[14] = static_cast<uint8_t>(index);
    b[36] = 1;
    return std::make_shared<stItem>(std::make_shared<rt::ByteArray>(std::move(b)));
}

// An effect record of the given fields.
std::shared_ptr<stItemEffect> effect(std::initializer_list<std::pair<int32_t stItemEffect::*, int32_t>> values) {
    auto e = std::make_shared<stItemEffect>();
    // Each pair names a field by member pointer; a field that is not listed keeps the default of a
    // new record.
    for (const auto& [field, v] : values) (*e).*field = v;
    return e;
}

// A label's text without its markup.
std::string plain(const std::string& html) {
    std::string out;
    bool inTag = false;
    for (char c : html) {
        // The order of the three tests drops both brackets: '<' closes the output before the copy,
        // '>' reopens it after. "<font>A</font>  <br>" leaves "A" and the two spaces. Going byte
        // by byte is fine for the Chinese names, because UTF-8 never uses these two values inside
        // a longer character.
        if (c == '<') inTag = true;
        if (!inTag) out += c;
        if (c == '>') inTag = false;
    }
    return out;
}

class StrongEqDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::installItemFolder(dir);
        const char* src = std::getenv("VOMIRA_SOURCE_DIR");
        testsupport::installItemTexts(
            rt::readFileText(std::string(src ? src : ".") + "/assets/texts/strongeq.json", 1 << 20));
        testsupport::loadKitAssets(stage, dir, {"ui_control", "main_hpnumber"});
        // The job decides which attack ranges a comparison lists and which score an item gets, so
        // the tests need a fixed one.
        Game::mainPlayer()->m_nJob = Job::JOB_WARRIOR;
    }

    // The lines of a comparison sprite: (text without markup, y), each checked to have its
    // arrow right behind it.
    static std::vector<std::pair<std::string, double>> lines(const starling::display::Sprite& sprite) {
        std::vector<std::pair<std::string, double>> out;
        // Children alternate label, arrow. An odd count fails here, and the loop's i + 1 bound
        // then leaves the unpaired last child unread.
        EXPECT_EQ(sprite.numChildren() % 2, 0);
        for (int i = 0; i + 1 < sprite.numChildren(); i += 2) {
            auto label = std::dynamic_pointer_cast<component::K3Label>(sprite.getChildAt(i));
            auto arrow = std::dynamic_pointer_cast<starling::display::Image>(sprite.getChildAt(i + 1));
            if (!label || !arrow) {
                // ASSERT macros need a function returning void, so a wrong pair is reported this
                // way and skipped before either pointer is used.
                ADD_FAILURE() << "a label and its arrow";
                continue;
            }
            EXPECT_EQ(label->fontsize(), 22u);
            EXPECT_DOUBLE_EQ(arrow->x(), label->width() + 12);
            EXPECT_DOUBLE_EQ(arrow->y(), label->y());
            out.emplace_back(plain(label->text()), label->y());
        }
        return out;
    }
    // The worn ring of slot 6 with an effect of its own, or the kit's.
    static void wearRing(int base, std::shared_ptr<stItemEffect> e = nullptr) {
        characterDialog::addItem(ring(90, base, 1, 6));
        // The effect is set on the item the worn store hands back for slot 6, the one a comparison
        // will meet, so this must come after addItem.
        if (e) characterDialog::getIndexstItem(6)->ItemEffectBase = std::move(e);
    }
    static std::shared_ptr<stItem> proposed(int base, std::shared_ptr<stItemEffect> e = nullptr) {
        // Number 91 keeps it apart from the worn ring's 90, and container 3 is the bag. The ring
        // is put in no store; tests pass it straight to EquipContrast.
        auto r = ring(91, base, 3, 0);
        if (e) r->ItemEffectBase = std::move(e);
        return r;
    }

    // Declared before the stage, so it is destroyed after it.
    testsupport::TempDir dir;
    testsupport::HeadlessStage stage{400, 300};
};

using E = stItemEffect;
using Lines = std::vector<std::pair<std::string, double>>;

// A line shows proposed minus worn, minimum then maximum, with a negative part raised to 0. Attack
// 4-5 against 1-8 gives -3 and 3, shown as 0-3. Defence 3-6 against 2-4 gains in neither part and
// gets no line. Lines are 26 apart and stop after five, so the last of seven gains sits at y 104
// and maxmp and hit are left out.
TEST_F(StrongEqDisplay, TheComparisonListsWhatTheProposedItemImproves) {
    struct Case {
        const char* what;
        int worn;  // 0: nothing worn
        // Null stands for the effect the kit's table gives the ring.
        std::shared_ptr<stItemEffect> wornEffect, proposedEffect;
        int proposed;
        Lines expected;
    };
    const Case cases[] = {
        {"equal items", kRing70, nullptr, nullptr, kRing70, {}},
        {"a warrior: no magic or spirit ranges", kRing35, nullptr, nullptr, kRing150,
         {{"物攻  3-7", 0}, {"生命  30", 26}}},
        {"nothing worn: the item's own values, every range", 0, nullptr, nullptr, kRing150,
         {{"物攻  4-10", 0}, {"魔攻  3-8", 26}, {"道攻  3-8", 52}, {"生命  30", 78}}},
        {"a minimum-only difference", kRing35, effect({{&E::mindc, 2}, {&E::maxdc, 10}}),
         effect({{&E::mindc, 5}, {&E::maxdc, 10}}), kRing35, {{"物攻  3-0", 0}}},
        {"a weaker attribute gets no line, a weaker part reads 0", kRing35,
         effect({{&E::minac, 3}, {&E::maxac, 6}, {&E::mindc, 4}, {&E::maxdc, 5}, {&E::hit, 9}}),
         effect({{&E::minac, 2}, {&E::maxac, 4}, {&E::mindc, 1}, {&E::maxdc, 8}, {&E::hit, 2}}), kRing35,
         {{"物攻  0-3", 0}}},
        {"seven gains: the first five shown", 0, nullptr,
         effect({{&E::maxdc, 1}, {&E::maxac, 2}, {&E::maxmac, 3}, {&E::lucky, 4}, {&E::maxhp, 5},
                 {&E::maxmp, 6}, {&E::hit, 7}}),
         kRing35, {{"物攻  0-1", 0}, {"物防  0-2", 26}, {"魔防  0-3", 52}, {"幸运  4", 78}, {"生命  5", 104}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The worn store is static and outlives a case, so the ring of the case before would
        // otherwise be compared in the "nothing worn" rows.
        characterDialog::m_cEquipArr->clearItems();
        if (c.worn) wearRing(c.worn, c.wornEffect);
        const auto sprite = StrongEqManager::EquipContrast(proposed(c.proposed, c.proposedEffect), 6);
        EXPECT_EQ(lines(*sprite), c.expected);
    }
    // The line's markup.
    characterDialog::m_cEquipArr->clearItems();
    // With slot 6 empty the line carries the ring's own attack, 2-6, not a difference.
    const auto sprite = StrongEqManager::EquipContrast(proposed(kRing70), 6);
    ASSERT_GT(sprite->numChildren(), 0);
    EXPECT_EQ(std::dynamic_pointer_cast<component::K3Label>(sprite->getChildAt(0))->text(),
              "<font color='#ffffcc'>物攻</font>  <font color='#6ddf4c'>2-6</font><br>");
}

TEST_F(StrongEqDisplay, TheComparisonOfARingAgainstTheWornOneScreenshot) {
    wearRing(kRing35);
    const auto sprite = StrongEqManager::EquipContrast(proposed(kRing150), 6);
    sprite->setX(40);
    sprite->setY(40);
    // The sprite has to hang under the stage's root before the frames run, or the picture would
    // not contain it.
    stage.root()->addChild(sprite);
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("strongeq_contrast"));
}

// The job picks one maximum and minimum pair, and the entry is a prefix, the minimum's gain, then
// the maximum's. The warrior goes from 20 and 10 to 25 and 12, so 2-5, and the magic gain of 9 is
// ignored. The taoist's minimum falls by 2 and reads 0 beside a maximum gain of 4.
TEST_F(StrongEqDisplay, TheAttackGainOfThePlayersJob) {
    struct Case {
        const char* what;
        int job;
        std::vector<int> before, after;  // nMaxDC, nMinDC, nMaxMC, nMinMC, nMaxSC, nMinSC
        std::vector<std::string> gain;
    };
    const Case cases[] = {
        {"a warrior's gain", Job::JOB_WARRIOR, {20, 10, 0, 0, 0, 0}, {25, 12, 9, 9, 0, 0}, {"wlgj_2-5"}},
        {"a taoist's lost minimum reads 0", Job::JOB_TAOIST, {0, 0, 0, 0, 30, 20}, {0, 0, 0, 0, 34, 18}, {"dsgj_0-4"}},
        {"a wizard's loss", Job::JOB_WIZZARD, {0, 0, 30, 20, 0, 0}, {0, 0, 29, 20, 0, 0}, {}},
        {"another job's attack only", Job::JOB_WARRIOR, {20, 10, 0, 0, 0, 0}, {20, 10, 40, 30, 0, 0}, {}},
        {"no job", Job::JOB_NONE, {20, 10, 0, 0, 0, 0}, {25, 12, 0, 0, 0, 0}, {}},
    };
    // Matched by position with the columns of before and after, which put the maximum first
    // although the entry's text puts the minimum first.
    const char* names[] = {"nMaxDC", "nMinDC", "nMaxMC", "nMinMC", "nMaxSC", "nMinSC"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StructDefines::stARpgAbility before, after;
        for (size_t i = 0; i < 6; ++i) {
            before.SetValue(names[i], c.before[i]);
            after.SetValue(names[i], c.after[i]);
        }
        EXPECT_EQ(StrongEqManager::attackGain(c.job, before, after), c.gain);
    }

    // Without a move since the last update nothing is shown.
    const auto& eq = StrongEqManager::Instance();
    StructDefines::stARpgAbility update;
    update.SetValue("nMaxDC", 99);
    // An accepted put-on is what sets isChangeEq, and none happens here, so even an attack of 99
    // brings no pops.
    eq->showParamsAdd(update);
    EXPECT_FALSE(eq->movesp);
}

TEST_F(StrongEqDisplay, TheGainPopsAreLaidOutAndEndWithTheirLifetime) {
    const auto& eq = StrongEqManager::Instance();
    eq->showAddParams({"wlgj_5-12", "dsgj_0-4"});
    // A copy of the pointer, not a reference: it keeps the first sprite alive after the manager
    // replaces it, so its disposal can still be checked.
    const auto first = eq->movesp;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->y(), 100);
    ASSERT_EQ(first->numChildren(), 2);
    stage.root()->addChild(first);
    const auto pop = std::dynamic_pointer_cast<ui::porpertyBomb>(first->getChildAt(0));
    ASSERT_TRUE(pop);
    EXPECT_EQ(first->getChildAt(1)->y(), 45);
    ASSERT_EQ(pop->numChildren(), 5) << "the prefix and the characters 5, -, 1, 2";
    const auto title = pop->getChildAt(0);
    EXPECT_EQ(title->x(), 0);
    EXPECT_EQ(title->y(), -8);
    std::vector<double> xs;
    for (int i = 1; i < 5; ++i) xs.push_back(pop->getChildAt(i)->x());
    const double w = title->width();
    // Characters start 110 left of the title's right edge. A digit moves the next one on by 16 and
    // the dash by 12, so 5, -, 1, 2 stand at offsets 0, 16, 28 and 44.
    EXPECT_EQ(xs, (std::vector<double>{w - 110, w - 110 + 16, w - 110 + 28, w - 110 + 44}));

    // A new gain replaces the old pops.
    eq->showAddParams({"mfgj_1-1"});
    EXPECT_TRUE(first->isDisposed());
    stage.root()->addChild(eq->movesp);
    // 150 frames of 16 ms make 2.4 seconds, just past the lifetime.
    stage.frames(150);
    EXPECT_EQ(eq->movesp->numChildren(), 0) << "each pop is gone after 2.3 seconds";
}

TEST_F(StrongEqDisplay, APopGrowsShrinksHoldsAndDisposesItself) {
    auto pop = std::make_shared<ui::porpertyBomb>(StrongEqManager::kPopSeconds);
    // The control: it spends the same frames on the stage, which shows that the lifetime runs from
    // start() and not from creation or from being added.
    auto idle = std::make_shared<ui::porpertyBomb>(StrongEqManager::kPopSeconds);
    stage.root()->addChild(pop);
    stage.root()->addChild(idle);
    pop->start();
    // start() sets the small scale itself, before a frame has passed.
    EXPECT_DOUBLE_EQ(pop->scaleX(), 0.6);
    // The peak of 1.5 is reached within 144 ms, and four more frames, 208 ms in all, bring it down
    // to the 1.1 it then holds.
    stage.frames(9);
    EXPECT_NEAR(pop->scaleX(), 1.5, 1e-9);
    stage.frames(4);
    EXPECT_NEAR(pop->scaleX(), 1.1, 1e-9);
    stage.frames(100);
    EXPECT_NEAR(pop->scaleX(), 1.1, 1e-9);
    EXPECT_FALSE(pop->isDisposed());
    stage.frames(40);  // 153 frames of 16 ms: past 2.3 s
    EXPECT_TRUE(pop->isDisposed());
    EXPECT_FALSE(pop->parent());
    EXPECT_FALSE(pop->hasEventListener(starling::events::Event::ENTER_FRAME)) << "nothing left registered";
    // Never started: it stays as made.
    EXPECT_EQ(idle->scaleX(), 1);
    EXPECT_FALSE(idle->isDisposed());
    EXPECT_TRUE(idle->parent());
}

TEST_F(StrongEqDisplay, APopAtItsLargestScreenshot) {
    const auto& eq = StrongEqManager::Instance();
    eq->showAddParams({"wlgj_5-12"});
    eq->movesp->setX(150);
    stage.root()->addChild(eq->movesp);
    // Nine frames after showAddParams, which also starts the pops, the scale is at its peak of
    // 1.5.
    stage.frames(9);
    EXPECT_TRUE(stage.matchesReference("strongeq_pop"));
}

TEST(porpertyAddVO, RangesFromTextAndCopies) {
    struct Case {
        const char* text;
        int min, max;
    };
    // Only a text of exactly two parts sets the range; one part or three leave the old values.
    const Case cases[] = {{"5-12", 5, 12}, {"5", 1, 2}, {"5-6-7", 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui::porpertyAddVO vo;
        // Values that differ from those in the texts, so an untouched range can be told from a
        // parsed or a cleared one.
        vo.set_minac(1);
        vo.set_maxac(2);
        vo.setStringAc(c.text);
        EXPECT_EQ(vo.minac(), c.min);
        EXPECT_EQ(vo.maxac(), c.max);
    }

    ui::porpertyAddVO a, b;
    int v = 1;
    // Thirteen setters get 1 to 13 in turn. With no value repeated, a field that clone misses or
    // swaps shows up in the list below.
    for (auto set : {&ui::porpertyAddVO::set_mindc, &ui::porpertyAddVO::set_maxdc, &ui::porpertyAddVO::set_minmc,
                     &ui::porpertyAddVO::set_maxmc, &ui::porpertyAddVO::set_minsc, &ui::porpertyAddVO::set_maxsc,
                     &ui::porpertyAddVO::set_minac, &ui::porpertyAddVO::set_maxac, &ui::porpertyAddVO::set_minmac,
                     &ui::porpertyAddVO::set_maxmac, &ui::porpertyAddVO::set_hit, &ui::porpertyAddVO::set_juk,
                     &ui::porpertyAddVO::set_blood})
        (a.*set)(v++);
    b.clone(a);
    // The getters must follow the setters' order above, or the expected 1 to 13 no longer lines
    // up.
    auto values = [](const ui::porpertyAddVO& r) {
        return std::vector<int>{r.mindc(), r.maxdc(), r.minmc(), r.maxmc(), r.minsc(), r.maxsc(), r.minac(),
                                r.maxac(), r.minmac(), r.maxmac(), r.hit(), r.juk(), r.blood()};
    };
    EXPECT_EQ(values(b), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // Changing one side after the copy must not reach the other: a keeps mindc 1, its first value,
    // and b keeps blood 13, its last.
    a.set_blood(99);
    b.set_mindc(-1);
    EXPECT_EQ(values(a).front(), 1);
    EXPECT_EQ(values(b).back(), 13);
}

}  // namespace
