// The skill messages of the creature family from the test server's writers: short-cuts set,
// replaced and removed on the bar, the HUD and the character window's wheel; the skill list and
// single skills; a skill's setting and the main player's auto-cast set; cool-downs that never
// shorten; and a skill list whose count runs past its bytes dropped with nothing applied.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "MsgProc_Cret.h"
#include "StructDefines/stItemBase.h"
#include "creatures/MainPlayer.h"
#include "devserver/ChatSkills.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/magiccontainer.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace {

using devserver::ShortCut;
using devserver::Skill;
using ui::character::characterDialog;
using ui::skill::StructDef::stSkillLvl;

class SkillMessages : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        startGameWithItems("id,name,icon,namecolor\n100,药,1,1\n");
        stage.frame(1000);
        hud = ui::control::getme();
        characterDialog::m_cShortMagicArr->clear();
        send(devserver::makeAllSkills({skill(11), skill(12), skill(13)}));
    }
    void TearDown() override {
        characterDialog::m_cMagicArr->clear();
        characterDialog::m_cShortMagicArr->clear();
        if (auto hero = characterDialog::instance()) hero->Close();
        network::TcpSock::getMe()->m_MsgList.clear();
        Shell::TearDown();
    }

    static void send(const devserver::Bytes& m) {
        MsgProc_Cret::ProcessMsg(devserver::messageId(m), std::make_shared<rt::ByteArray>(m));
    }
    static Skill skill(int id, bool continuous = false) {
        Skill s;
        s.id = id;
        s.continuous = continuous;
        s.open = true;
        return s;
    }
    static devserver::Bytes answer(uint16_t id, bool isSkill, int64_t what, uint8_t row, uint8_t error = 0) {
        ShortCut s;
        s.skill = isSkill;
        s.id = what;
        s.row = row;
        return devserver::makeShortCutAnswer(id, error, s);
    }
    static devserver::Bytes set(bool isSkill, int64_t what, uint8_t row, uint8_t error = 0) {
        return answer(devserver::kSetShortCutId, isSkill, what, row, error);
    }
    static devserver::Bytes del(bool isSkill, uint8_t row, uint8_t error = 0) {
        return answer(devserver::kDelShortCutId, isSkill, 0, row, error);
    }
    static std::shared_ptr<stSkillLvl> magic(int id) { return characterDialog::magicOf(id); }
    static rt::Value bar(int row) { return characterDialog::m_cShortMagicArr->get(row); }
    // What the HUD's button of a row holds: "skill <id>", "item <id>" or "".
    std::string button(int row) const {
        if (row >= static_cast<int>(hud->magicContainer.size())) return "";
        const auto& slot = hud->magicContainer[static_cast<size_t>(row)];
        if (!slot) return "";
        if (const auto& s = slot->skillLvl()) return "skill " + std::to_string(s->skillid);
        if (const auto& i = slot->Itembaseinfo()) return "item " + std::to_string(i->id);
        return "";
    }
    std::shared_ptr<ui::character::skillPanel> openWheel() {
        return characterDialog::getme()->m_cSkillpanel = std::make_shared<ui::character::skillPanel>();
    }

    std::shared_ptr<ui::control> hud;
};

TEST_F(SkillMessages, ShortCutsAreSetReplacedAndRemovedOnTheBarTheHudAndTheWheel) {
    const auto wheel = openWheel();
    send(set(true, 11, 2));
    EXPECT_EQ(bar(2).instanceAs<stSkillLvl>(), magic(11)) << "the bar holds the player's own record";
    EXPECT_EQ(button(2), "skill 11");
    EXPECT_EQ(magic(11)->shortcuts->btRow(), 2);
    EXPECT_EQ(wheel->m_slots.at(2), "skill_11");

    // A replaced skill keeps its own short-cut record.
    send(set(true, 12, 2));
    EXPECT_EQ(button(2), "skill 12");
    EXPECT_EQ(wheel->m_slots.at(2), "skill_12");
    EXPECT_EQ(magic(11)->shortcuts->btRow(), 2);

    int quick = hud->m_nQuickItemFreshes;
    send(set(false, 100, 3));
    EXPECT_EQ(bar(3).instanceAs<StructDefines::stItemBase>(), mydb_gamecfg::mydb_item_base_map_get(100));
    EXPECT_EQ(button(3), "item 100");
    EXPECT_EQ(wheel->m_slots.at(3), "item_100");
    EXPECT_EQ(hud->m_nQuickItemFreshes, ++quick);
    // An item the table lacks empties the row, the button and the wheel's slot.
    send(set(false, 999, 3));
    EXPECT_TRUE(bar(3).isNull());
    EXPECT_EQ(button(3), "");
    EXPECT_FALSE(wheel->m_slots.contains(3));
    EXPECT_EQ(hud->m_nQuickItemFreshes, ++quick);

    // Refused, or a skill the player lacks: nothing changes.
    send(set(true, 13, 2, 1));
    send(set(true, 77, 2));
    send(del(true, 2, 2));
    EXPECT_EQ(button(2), "skill 12");
    EXPECT_EQ(wheel->m_slots.at(2), "skill_12");
    EXPECT_EQ(hud->m_nQuickItemFreshes, quick);
    // The wheel changes a slot before the answer: a refusal puts the confirmed row back.
    wheel->freshSlot(4, "skill_11");
    send(set(true, 11, 4, 1));
    EXPECT_FALSE(wheel->m_slots.contains(4));
    wheel->freshSlot(2, "skill_11");
    send(del(true, 2, 2));
    EXPECT_EQ(wheel->m_slots.at(2), "skill_12");

    // A removed skill gets a new, empty short-cut record; the wheel is left as it is.
    const auto old = magic(12)->shortcuts;
    send(del(true, 2));
    EXPECT_NE(magic(12)->shortcuts, old);
    EXPECT_EQ(magic(12)->shortcuts->btRow(), 0);
    EXPECT_TRUE(bar(2).isNull());
    EXPECT_EQ(button(2), "");
    EXPECT_EQ(wheel->m_slots.at(2), "skill_12");
    // A skill removed from an empty row does nothing at all; an item still refreshes.
    send(del(true, 5));
    EXPECT_EQ(hud->m_nQuickItemFreshes, quick);
    wheel->freshSlot(5, "item_100");
    send(del(false, 5));
    EXPECT_EQ(hud->m_nQuickItemFreshes, quick + 1);
    EXPECT_FALSE(wheel->m_slots.contains(5));
}

TEST_F(SkillMessages, TheSkillListReplacesTheSkillsAndASingleSkillMergesIntoItsRecord) {
    hud->EQtmpMagicis = 21;
    send(devserver::makeAllSkills({skill(21), skill(22)}));
    EXPECT_EQ(characterDialog::m_cMagicArr->size(), 2);
    EXPECT_FALSE(magic(11));
    ASSERT_TRUE(hud->EQmagicContainer) << "the equipment skill waiting for its record";
    EXPECT_EQ(hud->EQmagicContainer->skillid(), 21);
    EXPECT_EQ(hud->EQtmpMagicis, 0);

    const auto kept = magic(21);
    Skill higher = skill(21);
    higher.level = 3;
    send(devserver::makeSkillAdd(higher));
    send(devserver::makeSkillAdd(skill(23)));
    EXPECT_EQ(magic(21), kept) << "the bar and the auto-cast set share the record";
    EXPECT_EQ(kept->level, 3);
    ASSERT_TRUE(magic(23));
    EXPECT_EQ(characterDialog::m_cMagicArr->size(), 3);

    send(devserver::makeAllSkills({}));
    EXPECT_EQ(characterDialog::m_cMagicArr->size(), 0);
}

TEST_F(SkillMessages, ASettingKeepsTheAutoCastSetAndRebuildsTheButtons) {
    const auto& autos = Game::mainPlayer()->m_AutoMagics;
    send(set(true, 11, 1));
    hud->clearMagicBtn();
    send(devserver::makeSkillSetting(11, true, true));
    EXPECT_TRUE(magic(11)->boContinuousCasting());
    EXPECT_FALSE(magic(11)->isopen());
    EXPECT_TRUE(magic(11)->GetValue("boLocked").toBoolean());
    EXPECT_EQ(autos->get(11).instanceAs<stSkillLvl>(), magic(11));
    EXPECT_EQ(button(1), "skill 11") << "rebuilt from the bar";

    send(devserver::makeSkillSetting(11, false, false));
    EXPECT_FALSE(autos->containsKey(11));
    // Not continuous and not in the set: only the buttons are rebuilt.
    hud->clearMagicBtn();
    send(devserver::makeSkillSetting(12, false, false));
    EXPECT_EQ(autos->size(), 0);
    EXPECT_EQ(button(1), "skill 11");
    // A skill the player lacks changes nothing, the buttons neither.
    hud->clearMagicBtn();
    send(devserver::makeSkillSetting(77, false, true));
    EXPECT_EQ(autos->size(), 0);
    EXPECT_EQ(button(1), "");
}

TEST_F(SkillMessages, CoolDownsStartForTheCastSkillAndTheOthersAndNeverShorten) {
    auto& clock = stage.driver().clock();
    // How long each skill still cools, stepping 10 ms.
    auto remaining = [&](int id) {
        const int64_t from = clock.peek();
        while (magic(id)->isColdIng()) clock.advance(10);
        const int64_t left = clock.peek() - from;
        clock.set(from);
        return left;
    };
    const int redraws = hud->m_nColdRedraws;
    send(devserver::makeMagicCold(11, 500, 3000));
    EXPECT_EQ(remaining(11), 3000);
    EXPECT_EQ(remaining(12), 500);
    EXPECT_EQ(remaining(13), 500);
    EXPECT_EQ(hud->m_nColdRedraws, redraws + 1);

    clock.advance(100);
    send(devserver::makeMagicCold(11, 0, 1000));  // both shorter than what remains
    EXPECT_EQ(remaining(11), 2900);
    EXPECT_EQ(remaining(12), 400);
    send(devserver::makeMagicCold(12, 2000, 100));
    EXPECT_EQ(remaining(11), 2900);
    EXPECT_EQ(remaining(13), 2000);

    send(devserver::makeMagicCold(77, 9000, 9000));
    EXPECT_EQ(remaining(12), 400);
    EXPECT_EQ(hud->m_nColdRedraws, redraws + 3);
}

TEST_F(SkillMessages, ASkillListWhoseCountRunsPastItsBytesIsDroppedAndTheNextIsHandled) {
    shelltest::queueServerMessages({devserver::makeAllSkills({skill(31)}, 2), devserver::makeSkillAdd(skill(32))});
    stage.frame();
    EXPECT_TRUE(magic(11) && magic(12) && magic(13)) << "the skills stay";
    EXPECT_FALSE(magic(31));
    EXPECT_TRUE(magic(32));
}

}  // namespace
