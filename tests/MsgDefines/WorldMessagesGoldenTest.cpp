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
#include "support/TempDir.h"
#include "ui/skill/MsgDef/AvatarAllSkillsDecoder.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace {

using namespace MsgDefines::AvatarMsgs;
using network::StructBase;
using StructDefines::NewCreatureFeature;

template <class T>
std::shared_ptr<StructBase> make() {
    return std::make_shared<T>();
}

using testsupport::fromHex;
using testsupport::goldenFrame;
using testsupport::toHex;

std::vector<rt::Value> casesOf(const std::string& family) { return testsupport::goldenCases(family); }

std::optional<network::stStructInfo> infoOf(StructBase& r, const std::string& name) {
    for (int i = 0;; ++i) {
        auto info = r.GetStructInfo(i);
        if (!info || info->szName == name) return info;
    }
}

// The record that holds the field (the message, or the bound record `in`), and the field's
// offset in the message.
std::pair<StructBase*, int> holder(StructBase& m, const rt::Value& field) {
    if (field["in"].isNull()) return {&m, 0};
    auto parent = infoOf(m, field["in"].toString());
    if (!parent || !parent->obj) return {nullptr, 0};
    return {parent->obj.get(), parent->nPosition};
}

// Whether the read value is the expected one of the field's type.
void expectValue(const rt::Value& got, const rt::Value& want) {
    if (want.isObject()) {
        ASSERT_TRUE(got.isBytes());
        EXPECT_EQ(toHex(*got.asBytes()), want["hex"].toString());
    } else if (want.isBoolean()) {
        EXPECT_EQ(got, want);
    } else if (want.isString()) {
        EXPECT_EQ(got.toString(), want.toString());
    } else {
        EXPECT_TRUE(got.isNumeric());
        EXPECT_EQ(got.toNumber(), want.toNumber());
    }
}

// Sets the value as the field's writer would: bytes as an array, the rest as they are.
rt::Value writable(const rt::Value& want) {
    if (!want.isObject()) return want;
    auto b = std::make_shared<rt::ByteArray>(fromHex(want["hex"].toString()));
    b->setPosition(0);
    return rt::Value(b);
}

NewCreatureFeature* maskedFeature(StructBase& m) {
    if (auto* a = dynamic_cast<AvaterstMapCreateMonster*>(&m)) return a->feature.get();
    if (auto* a = dynamic_cast<AvaterstMapCreatePlayer*>(&m)) return a->feature.get();
    if (auto* a = dynamic_cast<stMapCreatePet*>(&m)) return a->feature.get();
    if (auto* a = dynamic_cast<stNewCreatureChangeFeature*>(&m)) return a->feature.get();
    return nullptr;
}

void checkTails(StructBase& m, const rt::Value& c) {
    if (c.hasOwnProperty("masked")) {
        const rt::Value masked = c["masked"];
        NewCreatureFeature* f = maskedFeature(m);
        ASSERT_TRUE(f);
        std::vector<std::string> want;
        for (int i = 0; i < static_cast<int>(masked["values"]["length"].toInt()); ++i) {
            want.push_back(masked["values"][i].toString());
        }
        EXPECT_EQ(f->values, want);
        for (const std::string& name : want) {
            SCOPED_TRACE(name);
            expectValue(f->GetValue(name), masked["fields"][name]);
        }
        ASSERT_TRUE(f->cretType);
        EXPECT_EQ(f->cretType->btCretType(), masked["cretType"][0].toInt());
        EXPECT_EQ(f->cretType->dwCretTypeId(), masked["cretType"][1].toInt());
    }
    if (c.hasOwnProperty("items")) {
        auto& ex = dynamic_cast<stCretFeatureEx&>(m);
        const rt::Value items = c["items"];
        ASSERT_EQ(ex.FeatureExArr.size(), static_cast<size_t>(items["length"].toInt()));
        EXPECT_EQ(ex.dwTmpId, m.GetValue("dwTmpId").toInt());
        for (size_t i = 0; i < ex.FeatureExArr.size(); ++i) {
            const rt::Value want = items[static_cast<int>(i)];
            for (const char* name : {"dwbaseId", "dwCount", "dwTmpTime"}) {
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
            EXPECT_EQ(s.skillid, want["skillid"].toInt());
            EXPECT_EQ(s.level, want["level"].toInt());
            EXPECT_EQ(s.dwexp, want["dwexp"].toInt());
            EXPECT_EQ(s.isopen(), want["isopen"].toBoolean());
            EXPECT_TRUE(s.boContinuousCasting());
            EXPECT_FALSE(s.boContinuousCastChange);
        }
    }
    if (c.hasOwnProperty("text")) {
        const std::string want = c["text"].toString();
        if (auto* chat = dynamic_cast<ChatMessageEnDecoder*>(&m)) {
            EXPECT_EQ(chat->szChatMsg, want);
        }
        if (auto* tip = dynamic_cast<stTipMsg*>(&m)) {
            EXPECT_EQ(tip->strmsg, want);
        }
        if (dynamic_cast<stClientErrorMsg*>(&m)) {
            EXPECT_EQ(stClientErrorMsg::szError, want);
        }
    }
    if (c.hasOwnProperty("accessors")) {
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

void decodeCase(const network::MessageTable::Row& row, const rt::Value& c) {
    auto frame = goldenFrame(c);
    std::shared_ptr<StructBase> m = row.message->create(frame);
    EXPECT_EQ(m->size(), c["size"].toInt());
    EXPECT_EQ(static_cast<int>(frame->position()), c["end"].toInt());
    EXPECT_EQ(network::Struct::ReadPackCmd(m->data()), row.id);
    const rt::Value fields = c["fields"];
    for (int i = 0; i < fields["length"].toInt(); ++i) {
        const rt::Value f = fields[i];
        const std::string name = f["name"].toString();
        SCOPED_TRACE(name);
        auto [record, base] = holder(*m, f);
        ASSERT_TRUE(record) << "no bound record " << f["in"].toString();
        auto info = infoOf(*record, name);
        ASSERT_TRUE(info);
        EXPECT_EQ(base + info->nPosition, f["offset"].toInt());
        expectValue(record->GetValue(name), f["value"]);
    }
    checkTails(*m, c);
    m->Clear();
}

void encodeCase(const network::MessageTable::Row& row, const rt::Value& c) {
    std::shared_ptr<StructBase> m = row.message->create(nullptr);
    const rt::Value fields = c["fields"];
    for (int i = 0; i < fields["length"].toInt(); ++i) {
        const rt::Value f = fields[i];
        auto [record, base] = holder(*m, f);
        ASSERT_TRUE(record);
        record->SetValue(f["name"].toString(), writable(f["value"]));
    }
    if (c.hasOwnProperty("setString")) {
        const std::string text = c["setString"].toString();
        if (auto* chat = dynamic_cast<ChatMessageEnDecoder*>(m.get())) chat->setString(text);
        if (auto* err = dynamic_cast<stClientErrorMsg*>(m.get())) err->setString(text);
    }
    EXPECT_EQ(toHex(*m->data()), c["frame"].toString());
    // A text appended to one message leaves the class as declared.
    EXPECT_EQ(row.message->create(nullptr)->size(), c["size"].toInt());
}

class WorldMessagesGolden : public ::testing::Test {
protected:
    void SetUp() override {
        // The skill records look their rows up in the game tables.
        gamecfgtest::loadSyntheticTables(dir);
        mydb_gamecfg::Init_mydb_cfg();
    }

    // Every case of the family: read when the client reads it, built when the client sends it.
    static void runFamily(const std::string& family) {
        const std::vector<rt::Value> cases = casesOf(family);
        ASSERT_FALSE(cases.empty());
        for (const rt::Value& c : cases) {
            SCOPED_TRACE(c["class"].toString() + ": " + c["case"].toString());
            const network::MessageTable::Row* row =
                network::MessageTables::cret().find(c["id"].toInt());
            ASSERT_TRUE(row && row->message);
            EXPECT_EQ(row->name, c["class"].toString());
            if (c["decode"].toBoolean()) decodeCase(*row, c);
            if (c["encode"].toBoolean()) encodeCase(*row, c);
        }
    }

    testsupport::TempDir dir;
};

TEST_F(WorldMessagesGolden, CreatureAppearance) { runFamily("appearance"); }
TEST_F(WorldMessagesGolden, MovementCombatAndMapEvents) { runFamily("movement"); }
TEST_F(WorldMessagesGolden, PlayerState) { runFamily("state"); }
TEST_F(WorldMessagesGolden, Skills) { runFamily("skill"); }

TEST_F(WorldMessagesGolden, RecordsHoldTheirFieldsInOrderAtTheirOffsets) {
    using Make = std::shared_ptr<StructBase> (*)();
    const std::map<std::string, Make> records = {
        {"stCretLocation", [] { return make<StructDefines::stCretLocation>(); }},
        {"stCretFeature", [] { return make<StructDefines::stCretFeature>(); }},
        {"stARpgAbility", [] { return make<StructDefines::stARpgAbility>(); }},
        {"stShortCuts", [] { return make<StructDefines::stShortCuts>(); }},
        {"stSkillLvl", [] { return make<ui::skill::StructDef::stSkillLvl>(); }},
        {"stCretFeatureEXItem", [] { return make<StructDefines::stCretFeatureEXItem>(); }},
        {"NewFeatureCretType", [] { return make<StructDefines::NewFeatureCretType>(); }},
        {"NewCreatureFeature", [] { return make<NewCreatureFeature>(); }},
    };
    const std::vector<rt::Value> cases = casesOf("records");
    ASSERT_EQ(cases.size(), records.size());
    for (const rt::Value& c : cases) {
        const std::string name = c["class"].toString();
        SCOPED_TRACE(name);
        ASSERT_TRUE(records.count(name));
        std::shared_ptr<StructBase> r = records.at(name)();
        EXPECT_EQ(r->size(), c["size"].toInt());
        const rt::Value fields = c["fields"];
        for (int i = 0; i < fields["length"].toInt(); ++i) {
            auto info = r->GetStructInfo(i);
            ASSERT_TRUE(info) << i;
            EXPECT_EQ(info->szName, fields[i]["name"].toString());
            EXPECT_EQ(info->nPosition, fields[i]["offset"].toInt()) << info->szName;
        }
        EXPECT_FALSE(r->GetStructInfo(fields["length"].toInt()));
    }
}

TEST_F(WorldMessagesGolden, ASkillOfLevelZeroFindsTheRowsOfLevelOneAndStaysAtZero) {
    // The golden list: skill 12 at level 0, 1001 at level 3, buff 30 at level 2.
    for (const rt::Value& c : casesOf("skill")) {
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
        EXPECT_EQ(m.skills[1]->magicbase()->skilllvl, 3);
        EXPECT_FALSE(m.skills[1]->buffInfobase());
        EXPECT_FALSE(m.skills[2]->magicbase());
        EXPECT_TRUE(m.skills[2]->buffInfobase());
        return;
    }
    FAIL() << "no case \"three skills\"";
}

}  // namespace
