// The guild line over a player from the server-wide guild table: the passer-by of the sample
// town (its line of assets/creatures/town.txt, in guild 7) named from the test server's table
// (devserver/GuildService.h) through the guild handler, renamed by a type-2 update, and without a
// guild once a type-0 empty table is followed by its next appearance.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CreatureManager.h"
#include "MsgProc_Guild.h"
#include "creatures/Player.h"
#include "devserver/Creatures.h"
#include "devserver/GuildService.h"
#include "rt/FileUtil.h"
#include "starling/text/TextField.h"
#include "support/creatures/CreatureFixture.h"

namespace {

using creatures::Player;

// The passer-by's appearance in the sample town, moved to (x, y).
devserver::Bytes passerBy(int x, int y) {
    const std::string town = rt::readFileText(std::string(std::getenv("VOMIRA_SOURCE_DIR")) +
                                                  "/assets/creatures/town.txt",
                                              1 << 20);
    const size_t at = town.find("name=路人 level");
    EXPECT_NE(at, std::string::npos);
    const size_t begin = town.rfind('\n', at) + 1;
    std::string line = town.substr(begin, town.find('\n', at) - begin);
    EXPECT_NE(line.find("guild=7"), std::string::npos) << line;
    const size_t xs = line.find(" x=");
    const size_t ye = line.find(' ', line.find(" y=") + 1);
    line = line.substr(0, xs) + " x=" + std::to_string(x) + " y=" + std::to_string(y) + line.substr(ye);
    const auto events = devserver::parseCreatureScenario(line);
    EXPECT_EQ(events.size(), 1u);
    return events.empty() ? devserver::Bytes{} : events.front().message;
}

void receiveGuilds(const devserver::Bytes& m) {
    MsgProc_Guild::ProcessMsg(devserver::messageId(m), std::make_shared<rt::ByteArray>(m));
}

class GuildPlates : public creaturetest::CreatureFixture {
protected:
    void TearDown() override {
        MsgProc_Guild::m_allGuildhash()->clear();
        CreatureFixture::TearDown();
    }
    std::shared_ptr<Player> appearPasserBy() {
        send(passerBy(22, 20));
        return std::dynamic_pointer_cast<Player>(CreatureManager::Get(creatures::BaseCreature::tmpIdText(3001)));
    }
};

TEST_F(GuildPlates, ThePasserByIsNamedFromTheServersTable) {
    receiveGuilds(devserver::makeGuildTable(3, devserver::sampleGuilds()));
    auto p = appearPasserBy();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->m_nGuildID, 7);
    EXPECT_EQ(p->m_szGuildName(), "铁血盟");
    ASSERT_TRUE(p->hasGuildNameTF());
    EXPECT_TRUE(p->m_GuildNameTF()->parent());
    EXPECT_EQ(p->m_GuildNameTF()->text(), "铁血盟");

    // A type-2 update renames the players in sight and keeps the rest of the table.
    receiveGuilds(devserver::makeGuildTable(2, {{7, "铁血盟二", 4, 13}}));
    EXPECT_EQ(p->m_szGuildName(), "铁血盟二");
    EXPECT_EQ(MsgProc_Guild::m_allGuildhash()->size(), 3);

    // A type-0 empty table renames nobody; the next appearance has no guild line.
    receiveGuilds(devserver::makeGuildTable(0, {}));
    EXPECT_EQ(MsgProc_Guild::m_allGuildhash()->size(), 0);
    EXPECT_EQ(p->m_szGuildName(), "铁血盟二");
    send(devserver::makeLeave(3001, 1));
    advance(100);
    CreatureManager::ProcessMsg();
    auto again = appearPasserBy();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->m_szGuildName(), "");
    EXPECT_FALSE(again->hasGuildNameTF() && again->m_GuildNameTF()->parent());
}

}  // namespace
