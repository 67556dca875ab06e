// The creature family's messages against golden frames written by an independent writer
// (tests/golden/make_frames.py, from the layouts in tests/golden/messages.txt): every field at its
// offset with its value when a frame is read, the same bytes when a message is built by name,
// and the tails (masked appearance values, items, skills, texts) as far as the frame holds them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MsgDefines/AvatarMsgs/AvaterstMapCreateMonster.h"
#include "MsgDefines/AvatarMsgs/AvaterstMapCreatePlayer.h"
#include "MsgDefines/AvatarMsgs/ChatMessageEnDecoder.h"
#include "MsgDefines/AvatarMsgs/stChangeGameSvrCmd.h"
#include "MsgDefines/AvatarMsgs/stClientErrorMsg.h"
#include "MsgDefines/AvatarMsgs/stCretChuanNeigongzhifasong.h"
#include "MsgDefines/AvatarMsgs/stCretFeatureEx.h"
#include "MsgDefines/AvatarMsgs/stMapCreatePet.h"
#include "MsgDefines/AvatarMsgs/stNewCreatureChangeFeature.h"
#include "MsgDefines/AvatarMsgs/stTipMsg.h"
#include "StructDefines/NewCreatureFeature.h"
#include "StructDefines/stARpgAbility.h"
#include "StructDefines/stCretFeature.h"
#include "StructDefines/stCretFeatureEXItem.h"
#include "StructDefines/stCretLocation.h"
#include "StructDefines/stShortCuts.h"
#include "gamecfg/SyntheticTables.h"
#include "mydb_gamecfg.h"
#include "network/MessageTables.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "support/GoldenFrames.h"
#include "support/GoldenMessages.h"
#include "support/TempDir.h"
#include "ui/skill/MsgDef/AvatarAllSkillsDecoder.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace {

using namespace MsgDefines::AvatarMsgs;
using network::StructBase;
using StructDefines::NewCreatureFeature;

using testsupport::expectValue;
using testsupport::goldenFrame;
using testsupport::infoOf;
using testsupport::makeRecord;

std::vector<rt::Value> casesOf(const std::string& family) { return testsupport::goldenCases(family); }

// Tries the four message types that hold a masked feature block. The pointer is borrowed from the
// message's own smart pointer, so it must not outlive m. Any other type gives null, which
// checkTails reports as a failure.
NewCreatureFeature* maskedFeature(StructBase& m) {
    if (auto* a = dynamic_cast<AvaterstMapCreateMonster*>(&m)) return a->feature.get();
    if (auto* a = dynamic_cast<AvaterstMapCreatePlayer*>(&m)) return a->feature.get();
    if (auto* a = dynamic_cast<stMapCreatePet*>(&m)) return a->feature.get();
    if (auto* a = dynamic_cast<stNewCreatureChangeFeature*>(&m)) return a->feature.get();
    return nullptr;
}

// Runs as a callback of checkGoldenFamily. Each block is entered only when the golden case has its
// key, so a message without tails passes straight through. A failing ASSERT returns from this
// function alone and skips the blocks after it for that case.
void checkTails(StructBase& m, const rt::Value& c) {
    if (c.hasOwnProperty("masked")) {
        const rt::Value masked = c["masked"];
        NewCreatureFeature* f = maskedFeature(m);
        ASSERT_TRUE(f);
        std::vector<std::string> want;
        for (int i = 0; i < static_cast<int>(masked["values"]["length"].toInt()); ++i) {
            want.push_back(masked["values"][i].toString());
        }
        // These are field names, not numbers. Comparing the whole list catches a name that is
        // missing, extra or out of order before any value is looked up by name.
        EXPECT_EQ(f->values, want);
        for (const std::string& name : want) {
            SCOPED_TRACE(name);
            expectValue(f->GetValue(name), masked["fields"][name]);
        }
        // Must hold before the two lines below dereference it. The golden pair is the type byte
        // first, then the type id.
        ASSERT_TRUE(f->cretType);
        EXPECT_EQ(f->cretType->btCretType(), masked["cretType"][0].toInt());
        EXPECT_EQ(f->cretType->dwCretTypeId(), masked["cretType"][1].toInt());
    }
    if (c.hasOwnProperty("items")) {
        // A cast to a reference throws std::bad_cast on the wrong type, so an "items" key on
        // another message fails loudly instead of being skipped.
        auto& ex = dynamic_cast<stCretFeatureEx&>(m);
        const rt::Value items = c["items"];
        // The loop below indexes the golden list by the decoded size, so equal sizes have to be
        // settled first.
        ASSERT_EQ(ex.FeatureExArr.size(), static_cast<size_t>(items["length"].toInt()));
        EXPECT_EQ(ex.dwTmpId, m.GetValue("dwTmpId").toInt());
        for (size_t i = 0; i < ex.FeatureExArr.size(); ++i) {
            const rt::Value want = items[static_cast<int>(i)];
            for (const char* name : {"dwbaseId", "dwCount", "dwTmpTime"}) {
                // Compared as numbers rather than ints, so that an unsigned value above 2147483647
                // keeps its size.
                EXPECT_EQ(ex.FeatureExArr[i]->GetValue(name).toNumber(), want[name].toNumber())
                    << "item at " << want["offset"].toInt() << " " << name;
            }
        }
    }
    if (c.hasOwnProperty("skills")) {
        auto& all = dynamic_cast<ui::skill::MsgDef::AvatarAllSkillsDecoder&>(m);
        const rt::Value skills = c["skills"];
        ASSERT_EQ(all.skills.size(), static_cast<size_t>(skills["length"].toInt()));
        for (size_t i = 0; i < all.skills.size(); ++i) {
            const rt::Value want = skills[static_cast<int>(i)];
            auto& s = *all.skills[i];
            SCOPED_TRACE("skill at " + want["offset"].toString());
            EXPECT_EQ(s.GetValue("skillid").toInt(), want["skillid"].toInt());
            EXPECT_EQ(s.GetValue("level").toInt(), want["level"].toInt());
            // The id and level exist twice, in the record's bytes and as plain members. Both are
            // checked because a level can be handled specially for the table lookup without
            // changing what was sent.
            EXPECT_EQ(s.skillid, want["skillid"].toInt());
            EXPECT_EQ(s.level, want["level"].toInt());
            EXPECT_EQ(s.dwexp, want["dwexp"].toInt());
            EXPECT_EQ(s.isopen(), want["isopen"].toBoolean());
            // These two have no golden value: the same answer is expected for each skill in the
            // list.
            EXPECT_TRUE(s.boContinuousCasting());
            EXPECT_FALSE(s.boContinuousCastChange);
        }
    }
    if (c.hasOwnProperty("text")) {
        const std::string want = c["text"].toString();
        // Pointer casts give null on a mismatch, so only the block for the message's real type
        // runs. A "text" key on some other type is not compared here.
        if (auto* chat = dynamic_cast<ChatMessageEnDecoder*>(&m)) {
            EXPECT_EQ(chat->szChatMsg, want);
        }
        if (auto* tip = dynamic_cast<stTipMsg*>(&m)) {
            EXPECT_EQ(tip->strmsg, want);
        }
        if (dynamic_cast<stClientErrorMsg*>(&m)) {
            // szError belongs to the class, not to m, so it has to be compared before another
            // message of this type changes it.
            EXPECT_EQ(stClientErrorMsg::szError, want);
        }
    }
    if (c.hasOwnProperty("accessors")) {
        // Values the message computes or exposes through methods, checked apart from the fields
        // read by name.
        const rt::Value a = c["accessors"];
        if (auto* s = dynamic_cast<stChangeGameSvrCmd*>(&m)) {
            EXPECT_EQ(s->port(), a["port"].toInt());
        }
        if (auto* s = dynamic_cast<stCretChuanNeigongzhifasong*>(&m)) {
            EXPECT_EQ(s->nMaxValue(), a["nMaxValue"].toInt());
            EXPECT_EQ(s->nUseValue(), a["nUseValue"].toInt());
            EXPECT_EQ(s->nValue(), a["nValue"].toInt());
        }
    }
}

// Texts are appended to the messages built for sending.
void appendText(StructBase& m, const rt::Value& c) {
    // "setString" is the text to put into a message being built, while "text" is what checkTails
    // expects to find. Cases without the key are left as they are.
    if (!c.hasOwnProperty("setString")) return;
    const std::string text = c["setString"].toString();
    if (auto* chat = dynamic_cast<ChatMessageEnDecoder*>(&m)) chat->setString(text);
    if (auto* err = dynamic_cast<stClientErrorMsg*>(&m)) err->setString(text);
}

class WorldMessagesGolden : public ::testing::Test {
protected:
    void SetUp() override {
        // The skill records look their rows up in the game tables.
        gamecfgtest::loadSyntheticTables(dir);
        mydb_gamecfg::Init_mydb_cfg();
    }

    // Touches no fixture member, but is called from the fixture's tests so that SetUp has filled
    // the tables before skill records are made.
    static void runFamily(const std::string& family) {
        testsupport::checkGoldenFamily(family, checkTails, appendText);
    }

    // A member rather than a local of SetUp, so it lives until the test body is done. Each test
    // gets a new fixture and with it a new directory.
    testsupport::TempDir dir;
};

TEST_F(WorldMessagesGolden, CreatureAppearance) { runFamily("appearance"); }
TEST_F(WorldMessagesGolden, MovementCombatAndMapEvents) { runFamily("movement"); }
TEST_F(WorldMessagesGolden, PlayerState) { runFamily("state"); }
TEST_F(WorldMessagesGolden, Skills) { runFamily("skill"); }

TEST_F(WorldMessagesGolden, RecordsHoldTheirFieldsInOrderAtTheirOffsets) {
    // The factories are passed uncalled, each beside the name of its layout. A new record type is
    // covered only once it has a line here.
    testsupport::checkRecordLayouts({
        {"stCretLocation", makeRecord<StructDefines::stCretLocation>},
        {"stCretFeature", makeRecord<StructDefines::stCretFeature>},
        {"stARpgAbility", makeRecord<StructDefines::stARpgAbility>},
        {"stShortCuts", makeRecord<StructDefines::stShortCuts>},
        {"stSkillLvl", makeRecord<ui::skill::StructDef::stSkillLvl>},
        {"stCretFeatureEXItem", makeRecord<StructDefines::stCretFeatureEXItem>},
        {"NewFeatureCretType", makeRecord<StructDefines::NewFeatureCretType>},
        {"NewCreatureFeature", makeRecord<NewCreatureFeature>},
    });
}

// A skill not yet learned has level 0, and the lookup then takes the row of level 1. Neither the
// member nor the record's bytes may pick up that 1.
TEST_F(WorldMessagesGolden, ASkillOfLevelZeroFindsTheRowsOfLevelOneAndStaysAtZero) {
    // The golden list: skill 12 at level 0, 1001 at level 3, buff 30 at level 2.
    for (const rt::Value& c : casesOf("skill")) {
        // Only one case matters. The return after its checks keeps the FAIL at the end for the
        // situation where no case has this name, so renaming it cannot make the test pass
        // unnoticed.
        if (c["case"].toString() != "three skills") continue;
        auto frame = goldenFrame(c);
        ui::skill::MsgDef::AvatarAllSkillsDecoder m(frame);
        ASSERT_EQ(m.skills.size(), 3u);
        auto& zero = *m.skills[0];
        ASSERT_TRUE(zero.magicbase());
        EXPECT_EQ(zero.magicbase()->skilllvl, 1);
        ASSERT_TRUE(zero.magicdes());
        EXPECT_EQ(zero.magicdes()->skillid, 12);
        EXPECT_EQ(zero.level, 0);
        EXPECT_EQ(zero.GetValue("level").toInt(), 0);
        ASSERT_TRUE(m.skills[1]->magicbase());
        // A level above zero is used as it is: level 3 finds the row of level 3.
        EXPECT_EQ(m.skills[1]->magicbase()->skilllvl, 3);
        // An id has a row in one table or the other: 1001 is found as a skill and not as a buff,
        // 30 the other way round. The lookup that finds nothing gives null.
        EXPECT_FALSE(m.skills[1]->buffInfobase());
        EXPECT_FALSE(m.skills[2]->magicbase());
        EXPECT_TRUE(m.skills[2]->buffInfobase());
        return;
    }
    FAIL() << "no case \"three skills\"";
}

}  // namespace
