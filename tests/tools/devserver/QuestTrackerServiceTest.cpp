// The test server's quests: its writers as the client's quest messages read them, the sample
// world's quest lines, and the dev calls that send them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "devserver/QuestTrackerService.h"
#include "devserver/ScriptService.h"
#include "questMsg/MsgDef/stQuestCreate.h"
#include "questMsg/MsgDef/stQuestDoing.h"
#include "questMsg/MsgDef/stQuestFinish.h"
#include "questMsg/MsgDef/stQuestLogin.h"
#include "rt/ByteArray.h"
#include "rt/FileUtil.h"
#include "tools/devserver/ScriptAsk.h"

namespace {

using namespace questMsg::MsgDef;
using namespace std::chrono_literals;

// Wraps a server message for the client's message classes, which take a shared byte array and are
// to read it from its start.
std::shared_ptr<rt::ByteArray> bytes(const devserver::Bytes& m) {
    auto b = std::make_shared<rt::ByteArray>(m);
    b->setPosition(0);
    return b;
}

// Loads the quests of the sample world, which both the writer test and the service test build on.
// The path falls back to the working directory when VOMIRA_SOURCE_DIR is unset.
std::vector<devserver::QuestRecord> worldQuests() {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    return devserver::parseQuestLines(rt::readFileText(std::string(src ? src : ".") + "/assets/creatures/world.txt", 1 << 20));
}

TEST(QuestTrackerWriters, TheClientsMessagesReadWhatTheServerWrites) {
    auto quests = worldQuests();
    ASSERT_EQ(quests.size(), 5u);
    EXPECT_EQ(quests[0].type, 0) << "the main quest first";
    EXPECT_EQ(quests[1].type, 4) << "then the branch quest";
    EXPECT_FALSE(quests[0].later || quests[1].later);
    for (size_t i = 2; i < 5; ++i) EXPECT_TRUE(quests[i].later) << "the guide's main quests come on their creation call";
    // Keeps the main and the branch quest, the two not marked later, so the list has the same
    // quests a login sends.
    quests.resize(2);
    EXPECT_EQ(quests[0].target, "去见<a href='event:findnpc`500`33`40'>老者</a>");

    const auto login = bytes(devserver::makeQuestLogin(quests));
    // Records have a fixed size, so the length depends on the number of quests and not on their
    // texts: 12 bytes plus two records here.
    EXPECT_EQ(login->length(), 12 + 2 * devserver::kQuestRecordSize);
    stQuestLogin list(login);
    ASSERT_EQ(list.questinfos.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(list.questinfos[i]->id, quests[i].id);
        EXPECT_EQ(list.questinfos[i]->questtype, quests[i].type);
        EXPECT_EQ(list.questinfos[i]->queststatus, 1);
        EXPECT_EQ(list.questinfos[i]->questname, quests[i].name);
        EXPECT_EQ(list.questinfos[i]->targetdis, quests[i].target);
        EXPECT_EQ(list.questinfos[i]->endnpcid, 500);
    }

    devserver::QuestRecord weekly;
    weekly.id = 7001;
    weekly.type = 7;
    weekly.status = 2;
    // The longest name that is accepted: 47 bytes fit, and the 48th, added further down, makes the
    // writer throw instead of cutting the name.
    weekly.name = std::string(47, 'n');
    weekly.dis = "说明";
    weekly.reward = "奖励";
    stQuestCreate created(bytes(devserver::makeQuestCreate(weekly)));
    EXPECT_EQ(created.info->id, 7001);
    EXPECT_EQ(created.info->questtype, 7);
    EXPECT_EQ(created.info->queststatus, 2);
    EXPECT_EQ(created.info->questname, weekly.name) << "a name filling its field";
    EXPECT_EQ(created.info->dis, "说明");
    EXPECT_EQ(created.info->jiangli, "奖励");
    weekly.name += "n";
    EXPECT_THROW(devserver::makeQuestCreate(weekly), std::invalid_argument) << "a name past its field";

    stQuestDoing doing(bytes(devserver::makeQuestProgress(101, 2, "击败3/5", "2001")));
    EXPECT_EQ(doing.GetValue("id").toInt(), 101);
    EXPECT_EQ(doing.GetValue("queststatus").toInt(), 2);
    EXPECT_EQ(doing.GetValue("szKillID").toString(), "2001");
    EXPECT_EQ(doing.str, "击败3/5");
    // Leaving out the text and the kill id must still give a message the client can read, with an
    // empty text.
    stQuestDoing bare(bytes(devserver::makeQuestProgress(101, 1)));
    EXPECT_EQ(bare.str, "");

    // The caller passes only the id; the status 3 that the client reads is put in by the writer.
    stQuestFinish finish(bytes(devserver::makeQuestFinish(201)));
    EXPECT_EQ(finish.GetValue("id").toInt(), 201);
    EXPECT_EQ(finish.GetValue("queststatus").toInt(), 3);
}

TEST(QuestTrackerWriters, MalformedQuestLinesAreRefused) {
    // In turn: no target, no id, an id that is no number, a status of 300, a word without an
    // equals sign, and a later flag other than 0 or 1.
    for (const char* line : {"quest id=1 type=0 name=a\n", "quest type=0 target=x\n", "quest id=x type=0 target=x\n",
                             "quest id=1 type=0 status=300 target=x\n", "quest id=1 type=0 stray target=x\n",
                             "quest id=1 type=0 later=2 target=x\n"})
        EXPECT_THROW(devserver::parseQuestLines(line), std::invalid_argument) << line;
    // Spaces, quotes and "#" stay in the target; other lines are left alone.
    const auto q = devserver::parseQuestLines("hero level=3\nquest id=9 type=1 target=<font color='#ff0000'>a b</font>\n");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].target, "<font color='#ff0000'>a b</font>");
    // The line gives no status, so this is the default, the same 1 that the sample quests show in
    // the login list.
    EXPECT_EQ(q[0].status, 1);
}

// Drives the service over a real connection. Each service is built on the one before it and all
// are ready before the server starts; the server is stopped before they go out of scope.
TEST(QuestTrackerService, DevCallsSendTheQuestsAndRecordThem) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    devserver::QuestTrackerService quests(scripts, worldQuests());
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    devserver::Bytes pending;
    // The ids of the messages the call brings back.
    const auto ask = [&](const std::string& call) {
        EXPECT_TRUE(client.send(devserver::encodeClientFrame(devserver_test::scriptCall(call))));
        std::vector<std::uint16_t> ids;
        // The first read may take 800 ms, later ones 150 ms, and the first empty read ends the
        // answer. A call that sends nothing therefore costs the full 800 ms and returns an empty
        // list.
        for (auto wait = std::chrono::milliseconds(800);; wait = 150ms) {
            const devserver::Bytes b = client.readSome(wait);
            if (b.empty()) return ids;
            pending.insert(pending.end(), b.begin(), b.end());
            auto r = devserver::decodeServerFrames(pending);
            // Only the decoded bytes are dropped. The start of a frame that is not yet whole stays
            // in pending, which outlives the call, and is completed by the next read.
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(r.consumed));
            for (const auto& m : r.messages) ids.push_back(devserver::messageId(m));
        }
    };
    EXPECT_EQ(ask("questtracker_login()"), std::vector<std::uint16_t>{0x0907});
    EXPECT_EQ(ask("questtracker_progress(101,2)"), std::vector<std::uint16_t>{0x0903});
    EXPECT_EQ(ask("questtracker_finish(101)"), std::vector<std::uint16_t>{0x0904});
    // Quest 999 is not in the list, and the progress call after it lacks its status. Both send
    // nothing, so the client sees silence, and the refusal shows only in the records.
    EXPECT_TRUE(ask("questtracker_finish(999)").empty());
    EXPECT_TRUE(ask("questtracker_progress(101)").empty());
    EXPECT_EQ(ask("questtracker_create(2)"), std::vector<std::uint16_t>{0x0902});
    EXPECT_TRUE(ask("questtracker_create(9)").empty());
    // Five quests were loaded but the login counts 2, since those marked later wait for their
    // creation call. A refused line quotes the whole call with its arguments, while an accepted
    // one is shortened to its action and numbers.
    EXPECT_EQ(quests.records(), (std::vector<std::string>{"login 2", "progress 101 2", "finish 101",
                                                          "refused questtracker_finish(999)",
                                                          "refused questtracker_progress(101)", "create 2",
                                                          "refused questtracker_create(9)"}));
    server.stop();
}

}  // namespace
