// The better-equipment prompt: which bag item becomes the candidate of which slot (single slots,
// the pairs' weaker side, sex, job, level and rebirth tests), the item lists' two questions, the
// prompt's round of show, accept, refresh and next, what putting an item on does to the
// candidates, the put-on request's bytes, and the attack gain. Items are rows 7100 to 7117 of the
// kit's item table, on the main screen built from the kit's layout on the headless stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "StructDefines/stItem.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "rt/FileUtil.h"
#include "rt/Trail.h"
#include "starling/utils/StageTimer.h"
#include "support/ItemTexts.h"
#include "support/KitAssets.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"
#include "ui/StrongEqManager.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"

namespace {

using StructDefines::stItem;
using ui::StrongEqManager;
using ui::character::characterDialog;
using Job = creatures::enumCreature;

constexpr int kEquip = 1, kBag = 3;

// Kit rows (assets/tables/README.md) with their warrior's scores.
constexpr int kRing35 = 7100, kRing70 = 7101, kRing150 = 7102, kRightRing70 = 7103;
constexpr int kBraceletLeft = 7104, kBraceletRight = 7105;
constexpr int kHelmet60 = 7106, kHelmet135 = 7107, kHelmetLevel50 = 7113, kHelmetRebirth2 = 7114;
constexpr int kClothesMale = 7108, kClothesFemale = 7109;
constexpr int kNecklaceWarrior = 7110, kNecklaceWizard = 7111;
constexpr int kWeapon = 7115, kShoes = 7116, kJewel = 7117;

void le(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Item number n (its id's low word) of a base id at a place.
std::shared_ptr<stItem> item(uint32_t n, int base, int where, int index) {
    std::vector<uint8_t> b(stItem::kSize, 0);
    le(b, 0, n);
    le(b, 8, static_cast<uint32_t>(base));
    b[12] = static_cast<uint8_t>(where);
    b[14] = static_cast<uint8_t>(index);
    le(b, 36, 1);
    return std::make_shared<stItem>(std::make_shared<rt::ByteArray>(std::move(b)));
}

std::string strongEqTexts() {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    return rt::readFileText(std::string(src ? src : ".") + "/assets/texts/strongeq.json", 1 << 20);
}

class StrongEq : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::installItemFolder(dir);
        testsupport::installItemTexts(strongEqTexts());
        network::Struct::m_cSendFun = [this](network::Struct& m) {
            if (m.cmd() == 0x0307) moves.push_back(m.data());
            return false;
        };
        const auto& p = Game::mainPlayer();
        p->set_m_nLevel(10);
        p->m_nJob = Job::JOB_WARRIOR;
        p->m_nSex = Job::SEX_MALE;
        hud = ui::control::getme();
        stage.root()->addChild(hud);
    }
    void TearDown() override { network::Struct::m_cSendFun = nullptr; }

    static const std::shared_ptr<StrongEqManager>& eq() { return StrongEqManager::Instance(); }
    static void wear(uint32_t n, int base, int slot) { characterDialog::addItem(item(n, base, kEquip, slot)); }
    // An item entering the bag at cell n.
    static void offer(uint32_t n, int base) { eq()->AddNewitem(item(n, base, kBag, static_cast<int>(n))); }
    // The slots holding a candidate, with the candidate's base id.
    static std::vector<std::pair<int, int>> candidates() {
        std::vector<std::pair<int, int>> out;
        const auto& list = eq()->Cur_bestLst;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]) out.emplace_back(static_cast<int>(i), list[i]->dwBaseID);
        return out;
    }

    rt::trail::Sink counts{ui::control::kCountTrail};
    testsupport::TempDir dir;
    testsupport::HeadlessStage stage{1366, 768, 683, 384};
    std::shared_ptr<starling::utils::StageTimer> timer = starling::utils::StageTimer::install(stage.starling());
    std::shared_ptr<ui::control> hud;
    std::vector<std::shared_ptr<rt::ByteArray>> moves;
};

TEST_F(StrongEq, OffersBecomeTheCandidateOfTheirSlotOrOfThePairsWeakerSide) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> worn;  // (slot, base)
        int offered;
        std::vector<std::pair<int, int>> expected;  // (slot, base)
    };
    const Case cases[] = {
        {"nothing worn: any positive score", {}, kHelmet60, {{0, kHelmet60}}},
        {"equal to the worn item", {{0, kHelmet60}}, kHelmet60, {}},
        {"above the worn item", {{0, kHelmet60}}, kHelmet135, {{0, kHelmet135}}},
        {"a right ring beating the left ring only", {{6, kRing35}, {7, kRing150}}, kRightRing70, {{6, kRightRing70}}},
        {"a ring beating both takes the weaker side", {{6, kRing70}, {7, kRing35}}, kRing150, {{7, kRing150}}},
        {"equal sides: the ring's own side", {{6, kRing35}, {7, kRing35}}, kRightRing70, {{7, kRightRing70}}},
        {"equal to both sides", {{6, kRing70}, {7, kRing70}}, kRightRing70, {}},
        {"bracelets pair as rings do", {{5, kBraceletRight}}, kBraceletLeft, {{4, kBraceletLeft}}},
        {"clothes of the player's sex", {}, kClothesMale, {{2, kClothesMale}}},
        {"clothes of the other sex", {}, kClothesFemale, {}},
        {"the player's job", {}, kNecklaceWarrior, {{1, kNecklaceWarrior}}},
        {"another job", {}, kNecklaceWizard, {}},
        {"a wear level above the player's", {}, kHelmetLevel50, {}},
        {"a rebirth level above the player's", {}, kHelmetRebirth2, {}},
        {"a slot never proposed", {}, kJewel, {}},
    };
    uint32_t n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        characterDialog::m_cEquipArr->clearItems();
        std::fill(eq()->Cur_bestLst.begin(), eq()->Cur_bestLst.end(), nullptr);
        for (const auto& [slot, base] : c.worn) wear(n++, base, slot);
        const auto offered = item(n++, c.offered, kBag, 0);
        eq()->AddNewitem(offered);
        EXPECT_EQ(candidates(), c.expected);
        for (const auto& [slot, base] : c.expected) EXPECT_NE(eq()->candidate(slot), offered) << "a copy is kept";
    }
}

TEST_F(StrongEq, ABetterSecondItemReplacesTheCandidateAndRefreshesTheShownPrompt) {
    offer(1, kHelmet60);
    ASSERT_EQ(counts.count(ui::control::kStrongerEqShown), 1u);
    EXPECT_EQ(hud->m_strongerEqIndex, 0);
    EXPECT_EQ(hud->m_strongerEqItem->dwBaseID, kHelmet60);
    EXPECT_TRUE(hud->getPanel(101)->visible());
    offer(2, kShoes);  // the prompt is busy: only filed
    EXPECT_EQ(counts.count(ui::control::kStrongerEqShown), 1u);
    offer(3, kHelmet60);  // equal: nothing
    EXPECT_EQ(counts.count(ui::control::kStrongerEqShown), 1u);
    offer(4, kHelmet135);
    EXPECT_EQ(counts.count(ui::control::kStrongerEqShown), 2u);
    EXPECT_EQ(hud->m_strongerEqItem->dwBaseID, kHelmet135);
    EXPECT_EQ(candidates(), (std::vector<std::pair<int, int>>{{0, kHelmet135}, {8, kShoes}}));
}

TEST_F(StrongEq, AcceptingSendsThePutOnAndShowsTheNextCandidateAtOnce) {
    offer(5, kRing70);  // bag cell 5; nothing worn: the ring's own side
    offer(9, kShoes);
    ASSERT_EQ(hud->m_strongerEqIndex, 6);
    hud->oneqStrongerEq(0);  // the prompt's accept
    ASSERT_EQ(moves.size(), 1u);
    const auto& m = moves[0]->vector();
    ASSERT_EQ(m.size(), 30u);
    EXPECT_EQ(m[16], 5) << "the item's id";
    EXPECT_EQ((std::vector<int>{m[24], m[25], m[26]}), (std::vector<int>{kBag, 0, 5})) << "from its bag cell";
    EXPECT_EQ((std::vector<int>{m[27], m[28], m[29]}), (std::vector<int>{kEquip, 0, 6})) << "to the slot";
    EXPECT_TRUE(eq()->isChangeEq);
    EXPECT_EQ(eq()->Cur_stindex, 6);
    EXPECT_EQ(candidates(), (std::vector<std::pair<int, int>>{{8, kShoes}})) << "dropped whatever the answer";
    EXPECT_EQ(hud->m_strongerEqIndex, 8);
    EXPECT_TRUE(eq()->isPushing);

    // The last one: the prompt stays hidden until a new candidate comes.
    hud->oneqStrongerEq(0);
    EXPECT_EQ(moves.size(), 2u);
    EXPECT_TRUE(candidates().empty());
    EXPECT_FALSE(eq()->isPushing);
    EXPECT_EQ(eq()->cur_showindex, -1);
    EXPECT_FALSE(hud->getPanel(101)->visible());
    const size_t shown = counts.count(ui::control::kStrongerEqShown);
    offer(10, kHelmet60);
    EXPECT_EQ(counts.count(ui::control::kStrongerEqShown), shown + 1);

    // An accept for a candidate that has gone sends nothing and moves on.
    eq()->Cur_bestLst[0] = nullptr;
    eq()->handleDel(0);
    EXPECT_EQ(moves.size(), 2u);
    EXPECT_FALSE(eq()->isPushing);
    EXPECT_EQ(eq()->cur_showindex, -1);
}

TEST_F(StrongEq, PuttingAnItemOnFreesThePromptOnlyWhenItsSlotHasACandidate) {
    offer(1, kHelmet60);
    offer(2, kRing70);
    offer(3, kShoes);
    ASSERT_EQ(eq()->cur_showindex, 0);
    const size_t shown = counts.count(ui::control::kStrongerEqShown);

    // A slot without a candidate changes nothing.
    wear(20, kWeapon, 3);
    EXPECT_EQ(candidates().size(), 3u);
    EXPECT_EQ(counts.count(ui::control::kStrongerEqShown), shown);
    EXPECT_EQ(counts.count(ui::control::kAutoOnRemoved), 0u);

    // A weaker ring in the ring's slot keeps that candidate but drops the one at Cur_stindex
    // (0 before any accept), and the prompt moves on to the next.
    wear(21, kRing35, 6);
    EXPECT_EQ(candidates(), (std::vector<std::pair<int, int>>{{6, kRing70}, {8, kShoes}}));
    EXPECT_EQ(counts.count(ui::control::kAutoOnRemoved), 1u);
    EXPECT_EQ(hud->m_strongerEqIndex, 6);
    EXPECT_TRUE(hud->getPanel(101)->visible());

    // A ring at least as good drops the slot's own candidate.
    wear(22, kRing70, 6);
    EXPECT_EQ(candidates(), (std::vector<std::pair<int, int>>{{8, kShoes}}));
    EXPECT_EQ(hud->m_strongerEqIndex, 8);
    EXPECT_TRUE(moves.empty());
}

TEST_F(StrongEq, PuttingOnInTheLastAcceptedSlotNeverAcceptsTheShownCandidateOfAnother) {
    offer(1, kWeapon);  // shown
    offer(2, kHelmet60);  // filed behind it
    ASSERT_EQ(eq()->cur_showindex, 3);
    ASSERT_EQ(eq()->Cur_stindex, 0);
    wear(3, kHelmet135, 0);
    EXPECT_TRUE(moves.empty()) << "the weapon was not put on for the player";
    EXPECT_EQ(candidates(), (std::vector<std::pair<int, int>>{{3, kWeapon}}));
    EXPECT_EQ(hud->m_strongerEqIndex, 3);
}

TEST_F(StrongEq, TheItemListsQuestions) {
    wear(1, kHelmet60, 0);
    wear(2, kRing70, 6);
    const auto& p = Game::mainPlayer();
    struct Case {
        const char* what;
        int base;
        int job, sex;
        int wearing;
    };
    const Case cases[] = {
        {"above the worn item", kHelmet135, Job::JOB_WARRIOR, Job::SEX_MALE, 0},
        {"equal to the worn item", kHelmet60, Job::JOB_WARRIOR, Job::SEX_MALE, 1},
        {"above one ring, the other side empty", kRing35, Job::JOB_WARRIOR, Job::SEX_MALE, 0},
        {"nothing worn", kShoes, Job::JOB_WARRIOR, Job::SEX_MALE, 0},
        {"another job", kNecklaceWizard, Job::JOB_WARRIOR, Job::SEX_MALE, 3},
        {"the job fits", kNecklaceWizard, Job::JOB_WIZZARD, Job::SEX_MALE, 0},
        {"clothes of the other sex", kClothesMale, Job::JOB_WARRIOR, Job::SEX_FEMALE, 4},
        {"a slot not compared", kJewel, Job::JOB_WARRIOR, Job::SEX_MALE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->m_nJob = c.job;
        p->m_nSex = c.sex;
        EXPECT_EQ(eq()->testWearingEq(item(9, c.base, kBag, 0)), c.wearing);
    }
    EXPECT_TRUE(candidates().empty()) << "nothing is stored";

    struct Level {
        int base, level, rebirth, result;
    };
    const Level levels[] = {
        {kHelmetLevel50, 49, 0, 2}, {kHelmetLevel50, 50, 0, 1},
        {kHelmetRebirth2, 99, 1, 2}, {kHelmetRebirth2, 1, 2, 1},
    };
    for (const Level& l : levels) {
        SCOPED_TRACE(std::to_string(l.base) + " at " + std::to_string(l.level) + "/" + std::to_string(l.rebirth));
        p->set_m_nLevel(l.level);
        p->set_ZSlevel(l.rebirth);
        EXPECT_EQ(eq()->testWearingLvl(item(9, l.base, kBag, 0)), l.result);
    }
}

}  // namespace

namespace {

// The main screen's scans of the bag after a level-up and a rebirth: up to level 80, items of
// the player's own job only (job 0 included in "not the player's").
TEST_F(StrongEq, LevelUpAndRebirthScansOfferTheBagsItemsOfTheJob) {
    ui::bag::m_cAllItemMap->clearItems();
    ui::bag::m_cAllItemMap->setItem(item(41, kHelmet60, kBag, 0));
    ui::bag::m_cAllItemMap->setItem(item(42, kNecklaceWarrior, kBag, 1));
    ui::bag::m_cAllItemMap->setItem(item(43, kNecklaceWizard, kBag, 2));
    for (auto scan : {&ui::control::lvlupCheckBagEqStrong, &ui::control::zslvlupCheckBagEqStrong}) {
        std::fill(eq()->Cur_bestLst.begin(), eq()->Cur_bestLst.end(), nullptr);
        (hud.get()->*scan)(81);
        EXPECT_TRUE(candidates().empty()) << "above level 80 nothing is scanned";
        (hud.get()->*scan)(10);
        EXPECT_EQ(candidates(), (std::vector<std::pair<int, int>>{{1, kNecklaceWarrior}}));
    }
    ui::bag::m_cAllItemMap->clearItems();
}

}  // namespace
