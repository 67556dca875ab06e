// The test server's quest chains: the sample source as read, a ring's record as the client's
// quest messages read it, and the lines the source refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/QuestChainService.h"
#include "devserver/QuestTrackerService.h"
#include "questMsg/MsgDef/stQuestCreate.h"
#include "rt/ByteArray.h"
#include "rt/FileUtil.h"

namespace {

// Ties the assertions to the sample file, so a change to its chains or their order has to be
// matched here. Without VOMIRA_SOURCE_DIR the path is relative to the working directory, which
// must then be the source root.
TEST(QuestChains, TheSampleRingChainAndItsRecord) {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    const auto chains =
        devserver::parseQuestChains(rt::readFileText(std::string(src ? src : ".") + "/assets/activities/quests.txt", 1 << 20));
    // A fatal check, because the lines below index chains 0 to 3.
    ASSERT_EQ(chains.size(), 4u);
    const auto& c = chains[0];
    EXPECT_EQ(c.prefix, "huanrenwu");
    EXPECT_EQ(c.type, 5);
    EXPECT_EQ(c.circle, 3);
    EXPECT_EQ(c.total, 10);
    EXPECT_EQ(c.limit, 2);
    EXPECT_EQ(c.star, 5);
    EXPECT_EQ(c.stars, (std::vector<int>{7, 9, 10}));
    EXPECT_EQ(c.reward, "<i id='30' co='100'/><i id='31' co='25'/>");
    EXPECT_NE(c.target.find("xfxmove`102,20,15'"), std::string::npos);
    // The weekly quest completed, the travel quest on offer with its premium hand-in refused and
    // its target NPC 88, and the mining quest 12001 with its line.
    EXPECT_EQ(chains[1].prefix, "weekquest");
    EXPECT_EQ(chains[1].type, 7);
    EXPECT_TRUE(chains[1].completed);
    EXPECT_EQ(chains[2].prefix, "youliquest");
    EXPECT_EQ(chains[2].type, 6);
    EXPECT_EQ(chains[2].refuse, 0);
    EXPECT_TRUE(chains[1].bare && chains[2].bare && !c.bare);
    EXPECT_TRUE(chains[1].later && chains[2].later && chains[3].later && !c.later);
    EXPECT_NE(chains[2].target.find("event:findnpc`88`0`0`'"), std::string::npos);
    EXPECT_NE(chains[2].offer.find("event:NA'"), std::string::npos);
    EXPECT_EQ(chains[3].prefix, "wakuang");
    EXPECT_EQ(chains[3].type, 2);
    EXPECT_EQ(chains[3].quest, 12001);
    EXPECT_FALSE(chains[3].line.empty());
    // The chain's name is not simply the part before an underscore: wakuangnumget has none,
    // jieshouwakuangrenwu carries the name in its middle, and wakuan_wanchengrenwu lacks the final
    // g. A function of no chain gives an empty string.
    const struct {
        const char* function;
        const char* chain;
    } names[] = {{"huanrenwu_jieshourenwu", "huanrenwu"}, {"youliquest_caijikaishi", "youliquest"}, {"wakuangnumget", "wakuang"},
                 {"jieshouwakuangrenwu", "wakuang"},      {"wakuan_wanchengrenwu", "wakuang"},    {"plain", ""}};
    for (const auto& n : names) EXPECT_EQ(devserver::questChainOf(n.function), n.chain) << n.function;

    // The star travels in its byte of the record.
    devserver::QuestRecord q;
    q.id = 9001;
    q.type = 5;
    q.status = 0;
    q.star = 7;
    q.reward = c.reward;
    auto b = std::make_shared<rt::ByteArray>(devserver::makeQuestCreate(q));
    // The message class must read from the first byte, so the position is set to the start before
    // it gets the array.
    b->setPosition(0);
    questMsg::MsgDef::stQuestCreate created(b);
    EXPECT_EQ(created.info->questtype, 5);
    EXPECT_EQ(created.info->star(), 7);
    EXPECT_EQ(created.info->queststatus, 0);
    EXPECT_EQ(created.info->jiangli, c.reward);
}

TEST(QuestChains, MalformedLinesAreRefusedNamingThem) {
    // In turn: a text line ahead of its chain, a total that is no number, a star that is no
    // number, an unknown kind of line, and a chain without a name.
    for (const char* source : {"dis huanrenwu text before its chain\n", "chain huanrenwu total=ten\n",
                               "chain huanrenwu\nstars huanrenwu 1 x\n", "chain huanrenwu\nodd huanrenwu 1\n", "chain\n"}) {
        try {
            devserver::parseQuestChains(source);
            // Reached only when the parser accepted the source. The failure is not fatal, so the
            // remaining sources are still tried.
            ADD_FAILURE() << source;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("quest chains"), std::string::npos) << e.what();
        }
    }
    // Comments and blank lines alone are a valid source that yields no chains.
    EXPECT_TRUE(devserver::parseQuestChains("# nothing\n\n").empty());
}

}  // namespace
