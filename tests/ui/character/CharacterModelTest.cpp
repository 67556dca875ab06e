// The own character's model in the character panel's statics: attribute lines made and filled
// while the panel shows, the HUD's fight figure by job, learned skills and the free skill-bar row
// a new skill is put on, strengthen levels, and the worn equipment.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "StructDefines/stARpgAbility.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "support/ItemTexts.h"
#include "support/TempDir.h"
#include "ui/character/AbilityStruct.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/skill/StructDef/stSkillLvl.h"
#include "ui/strengthensystem/strengthstruct.h"

namespace {

using ui::character::AbilityStruct;
using ui::character::characterDialog;
using ui::skill::StructDef::stSkillLvl;

// Builds a skill from its 17-byte record. The id fills bytes 0 to 3, lowest first: 1005 is 0x03ED,
// stored as ED 03 00 00. Byte 14 marks a continuous skill.
std::shared_ptr<stSkillLvl> skill(int id, bool continuous = false) {
    std::vector<uint8_t> b(17, 0);
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(id >> (8 * i));
    b[4] = 1;
    b[14] = continuous ? 1 : 0;
    return std::make_shared<stSkillLvl>(std::make_shared<rt::ByteArray>(std::move(b)));
}

// The model under test lives in characterDialog's statics, so these tests need no stage. Requests
// are caught at the network layer, and only the skill-bar request is kept for checking.
class CharacterModel : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::installItemFolder(dir_);
        Game::mainPlayer();
        // The hook is static and captures this fixture, so it must not outlive it. Messages with
        // other commands pass through without being recorded, which keeps the counts of sent_
        // exact.
        network::Struct::m_cSendFun = [this](network::Struct& m) {
            if (m.cmd() == 0x029A) sent_.push_back(m.data());
            return false;
        };
    }
    // Without this the static hook would keep a pointer to a destroyed fixture, and the next
    // message sent would use it.
    void TearDown() override { network::Struct::m_cSendFun = nullptr; }

    // The maxima for DC, MC and SC are 20, 21 and 22, all different, so the figure on the HUD
    // shows which of them was chosen for a job.
    static std::shared_ptr<StructDefines::stARpgAbility> ability() {
        auto a = std::make_shared<StructDefines::stARpgAbility>();
        const std::pair<const char*, int> values[] = {
            {"nMaxHP", 500}, {"nMaxMP", 300}, {"nMinDC", 10}, {"nMaxDC", 20}, {"nMinMC", 11}, {"nMaxMC", 21},
            {"nMinSC", 12}, {"nMaxSC", 22}, {"nMinAC", 5}, {"nMaxAC", 6}, {"nMinMAC", 7}, {"nMaxMAC", 8},
            {"nLucky", 3}, {"nHit", 9500}, {"nJuck", 250}, {"nCrit", 15}, {"nReduceInjuries", 40},
        };
        for (const auto& [name, v] : values) a->SetValue(name, v);
        return a;
    }
    static std::string line(const std::string& name) {
        const auto l = characterDialog::m_cProperHashmap->get(name).instanceAs<AbilityStruct>();
        // Gives "none" for a line that does not exist, which a test can tell apart from a line
        // whose value is 0.
        return l ? l->getPropValue() : "none";
    }

    testsupport::TempDir dir_;
    std::vector<std::shared_ptr<rt::ByteArray>> sent_;
};

TEST_F(CharacterModel, AttributeLinesAreMadeAndFilledOnlyWhileThePanelShows) {
    Game::mainPlayer()->m_nJob = 1;
    characterDialog::SetAbility(nullptr, ability());
    // With the panel closed no line is made, but the HUD's figure is still updated: job 1 shows
    // nMaxDC, here 20.
    EXPECT_EQ(characterDialog::m_cProperHashmap->size(), 0) << "the panel is closed";
    EXPECT_EQ(ui::control::getme()->oldnum, 20);

    auto panel = characterDialog::getme();
    panel->setVisible(true);
    characterDialog::SetAbility(nullptr, ability());
    EXPECT_EQ(characterDialog::m_cProperHashmap->size(), 19);
    EXPECT_EQ(line("生命"), "500");
    EXPECT_EQ(line("魔防上限"), "8");
    // Rates are turned into fractions with different divisors: hit 9500 / 10000 gives 0.95 and
    // dodge 250 / 10000 gives 0.025, while crit 15 / 100 gives 0.15.
    EXPECT_EQ(line("命中"), "0.95");
    EXPECT_EQ(line("幸运"), "3");
    // Luck is stored a hundredfold and divided again for display: 3 is kept as 300 and shown as
    // "3".
    EXPECT_EQ(characterDialog::m_cProperHashmap->get("幸运").instanceAs<AbilityStruct>()->nValue, 300);
    EXPECT_EQ(line("闪避"), "0.025");
    EXPECT_EQ(line("暴击"), "0.15");
    EXPECT_EQ(line("韧性"), "0") << "lines the update does not write";
    EXPECT_EQ(line("穿透"), "0");
    // Indexes count from 0, so 18 belongs to the last of the 19 lines.
    EXPECT_EQ(characterDialog::m_cProperHashmap->get("穿透").instanceAs<AbilityStruct>()->nIndex, 18);
    EXPECT_EQ(panel->m_featureRedraws.back(), "initProterties");
    // A name without a line is ignored; it neither fails nor adds a line.
    characterDialog::setAbMsg("not a line", 5);
    EXPECT_EQ(characterDialog::m_cProperHashmap->size(), 19);
}

TEST_F(CharacterModel, TheFightFigureFollowsTheJobWithThePanelClosed) {
    // Jobs 1, 2 and 3 show the maximum of DC, MC and SC. Job 4 has no figure of its own, so the
    // value already there stays.
    const std::pair<int, int> cases[] = {{1, 20}, {2, 21}, {3, 22}, {4, 7}};
    for (const auto& [job, shown] : cases) {
        SCOPED_TRACE(job);
        // Reset in every round, so that the expected number can only come from this call, or for
        // job 4 from no change at all.
        ui::control::getme()->oldnum = 7;
        Game::mainPlayer()->m_nJob = job;
        characterDialog::SetAbility(nullptr, ability());
        EXPECT_EQ(ui::control::getme()->oldnum, shown);
    }
}

TEST_F(CharacterModel, SkillsTheModelKeepsOrLeaves) {
    // The flag tells whether addMagic keeps the skill: only 2006 is left out. alterMagic is
    // stricter and keeps just 1001 of these five.
    const std::pair<int, bool> cases[] = {{2006, false}, {1020, true}, {2020, true}, {3020, true}, {1001, true}};
    for (const auto& [id, kept] : cases) {
        SCOPED_TRACE(id);
        characterDialog::addMagic(skill(id), true);
        EXPECT_EQ(characterDialog::magicOf(id) != nullptr, kept);
        // Emptied between the two calls, so that a skill kept by addMagic cannot pass for one
        // stored by alterMagic.
        characterDialog::m_cMagicArr->clear();
        characterDialog::alterMagic(skill(id));
        EXPECT_EQ(characterDialog::magicOf(id) != nullptr, id == 1001) << "a single learned skill";
        characterDialog::m_cMagicArr->clear();
    }
    // A continuous skill is also entered in the player's m_AutoMagics, as the same object and not
    // as a copy. An ordinary skill, like 1003 below, is not.
    characterDialog::addMagic(skill(1002, true), true);
    EXPECT_EQ(Game::mainPlayer()->m_AutoMagics->get(1002).instanceAs<stSkillLvl>(), characterDialog::magicOf(1002));
    characterDialog::addMagic(skill(1003), true);
    EXPECT_FALSE(Game::mainPlayer()->m_AutoMagics->containsKey(1003));
}

TEST_F(CharacterModel, ANewSkillGoesOnTheFirstRowNoSkillHolds) {
    // Rows 0, 1 and 3 hold skills, row 2 an item: the item does not count.
    for (int row : {0, 1, 3}) {
        auto s = skill(1000 + row);
        // The row is set in the skill's own short-cut as well as used as the map's key, so both
        // places agree.
        s->shortcuts->setBtRow(row);
        characterDialog::m_cShortMagicArr->put(row, s);
    }
    characterDialog::m_cShortMagicArr->put(2, mydb_gamecfg::mydb_item_base_map_get(3));
    // Row 2 is the first row without a skill. The item stored there does not block it, so the
    // request asks for row 2.
    characterDialog::alterMagic(skill(1005));
    ASSERT_TRUE(characterDialog::magicOf(1005));
    EXPECT_EQ(ui::control::getme()->m_addedSkillsShown, (std::vector<int>{1005}));
    ASSERT_EQ(sent_.size(), 1u);
    // Head, then code, the short-cut (id 1005, kind 1, slot 0, row 2, column 0, plan 0), old row 2
    // and old column 0.
    const auto& m = *sent_[0];
    // The 19 bytes after the head are the code (1), the short-cut (16) and the old row and column
    // (2).
    ASSERT_EQ(m.length(), 8u + 19u);
    const std::vector<uint8_t> body(m.data() + 8, m.data() + m.length());
    // ED 03 is 1005 with the lowest byte first. The 2 at index 14 is the new row, and the one at
    // index 17 repeats it as the old row.
    EXPECT_EQ(body, (std::vector<uint8_t>{0, 0xED, 0x03, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 2, 0}));

    // A known skill merges without a request.
    characterDialog::alterMagic(skill(1005));
    EXPECT_EQ(sent_.size(), 1u);

    // With every row holding a skill: stored and announced, no request.
    for (int row : {2, 4, 5, 6, 7}) {
        auto s = skill(1100 + row);
        s->shortcuts->setBtRow(row);
        characterDialog::m_cShortMagicArr->put(row, s);
    }
    characterDialog::alterMagic(skill(1200));
    EXPECT_TRUE(characterDialog::magicOf(1200));
    // 1005 is listed once although it came in twice: merging a known skill announces nothing.
    EXPECT_EQ(ui::control::getme()->m_addedSkillsShown, (std::vector<int>{1005, 1200}));
    EXPECT_EQ(sent_.size(), 1u);
}

TEST_F(CharacterModel, StrengthenLevelsAndWornItems) {
    using ui::strengthensystem::strengthstruct;
    // Index 12 lies outside 0 to 9. The call still creates the ten entries, all at level 0, and
    // the level it brought is dropped.
    characterDialog::setStrengthLevel(12, 1);
    ASSERT_EQ(characterDialog::m_cStrengthLvHm->size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(characterDialog::m_cStrengthLvHm->get(i).instanceAs<strengthstruct>()->Strengthlevel, 0);
    }
    // An index inside the range changes its entry in place, so the size stays 10.
    characterDialog::setStrengthLevel(3, 7);
    EXPECT_EQ(characterDialog::getStrengthHashmap()->get(3).instanceAs<strengthstruct>()->Strengthlevel, 7);
    EXPECT_EQ(characterDialog::m_cStrengthLvHm->size(), 10);

    // An item record of zeros with only the needed bytes set: the item's id starts at byte 0 and
    // its base id at byte 8.
    std::vector<uint8_t> b(StructDefines::stItem::kSize, 0);
    b[0] = 9;
    b[8] = 31;  // a helmet
    b[12] = 1;
    b[14] = 0;
    const auto worn = std::make_shared<StructDefines::stItem>(std::make_shared<rt::ByteArray>(b));
    const auto copy = characterDialog::addItem(worn);
    // The list stores a copy, so later changes to worn do not reach the equipment. The look-ups by
    // id, index and subtype all lead to that one copy.
    EXPECT_NE(copy, worn);
    EXPECT_EQ(characterDialog::getstItem(worn->getItemId()), copy);
    EXPECT_EQ(characterDialog::getIndexstItem(0), copy);
    EXPECT_EQ(characterDialog::getEquipSuptype(copy->ItemBase->subtype), copy);
    EXPECT_FALSE(characterDialog::getIndexstItem(1));
    // worn is not the stored object, so the removal cannot depend on comparing pointers.
    characterDialog::delItem(worn);
    EXPECT_EQ(characterDialog::getEquipArr()->size(), 0u);
    // Both bytes together give base id 0x7F7F, or 32639, which has no entry in the item table. The
    // first item was built from a copy of b, so b can be changed and used again.
    b[8] = 0x7F;  // no item base: not stored
    b[9] = 0x7F;
    characterDialog::addItem(std::make_shared<StructDefines::stItem>(std::make_shared<rt::ByteArray>(b)));
    EXPECT_EQ(characterDialog::getEquipArr()->size(), 0u);
}

}  // namespace
