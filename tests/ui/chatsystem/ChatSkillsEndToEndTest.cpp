// Chat and skills end to end: the client logs in to the test servers and enters the sample town;
// the world service sends a skill list and a chat line with an item link, and the skill service
// answers the client's own request to put a skill on the bar.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "devserver/ChatSkills.h"
#include "support/map/TownSessionFixture.h"
#include "ui/character/characterDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/magiccontainer.h"
#include "ui/skill/MsgDef/AvatarSetSkillShortCutsEnDeCoder.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace {

using ui::character::characterDialog;

class ChatSkillsEndToEnd : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        startSession({sampleTown()}, devserver::WorldOptions{});
        Game::create();
        skills = std::make_unique<devserver::SkillService>(game);
        characterDialog::m_cMagicArr->clear();
        characterDialog::m_cShortMagicArr->clear();
        ui::chatsystem::chatDialog::clearStore();
    }
    void TearDown() override {
        skills.reset();
        characterDialog::m_cMagicArr->clear();
        characterDialog::m_cShortMagicArr->clear();
        TownSessionFixture::TearDown();
    }

    std::unique_ptr<devserver::SkillService> skills;
};

TEST_F(ChatSkillsEndToEnd, SkillsArriveTheBarTakesARequestedSkillAndAChatLinkIsRendered) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame() && worldService->waitForStep("ready", std::chrono::milliseconds(0)); }));

    devserver::Skill fire;
    fire.id = 11;
    devserver::Skill ice;
    ice.id = 12;
    worldService->send(devserver::makeAllSkills({fire, ice}));
    ASSERT_TRUE(frames([] { return characterDialog::m_cMagicArr->size() == 2; }));

    // The client asks for skill 11 on row 3; the server accepts.
    ui::skill::MsgDef::AvatarSetSkillShortCutsEnDeCoder request;
    request.shortcuts->setI64Id(std::make_shared<rt::ByteArray>(std::vector<uint8_t>{11, 0, 0, 0, 0, 0, 0, 0}));
    request.shortcuts->setEmShortCuts(1);
    request.shortcuts->setBtRow(3);
    request.send();
    ASSERT_TRUE(frames([] { return !characterDialog::m_cShortMagicArr->get(3).isNull(); }));
    EXPECT_EQ(characterDialog::m_cShortMagicArr->get(3).instanceAs<ui::skill::StructDef::stSkillLvl>(),
              characterDialog::magicOf(11));
    const auto& slots = ui::control::getme()->magicContainer;
    ASSERT_GT(slots.size(), 3u);
    ASSERT_TRUE(slots[3]);
    EXPECT_EQ(slots[3]->skillLvl(), characterDialog::magicOf(11));

    devserver::ChatLine line;
    line.name = "knight";
    devserver::ChatItem item;
    item.baseId = 424242;  // no such item: white
    line.text = "看 " + devserver::itemLink("宝剑", devserver::makeChatItemRecord(item));
    worldService->send(devserver::makeChatLine(line));
    const auto& lines = ui::chatsystem::chatDialog::slot(0);
    ASSERT_TRUE(frames([&] { return !lines.empty(); }));
    EXPECT_EQ(lines.back().sender, "knight");
    EXPECT_EQ(lines.back().msg, "看 <font color='#ffffff'>宝剑</font>");
}

}  // namespace
