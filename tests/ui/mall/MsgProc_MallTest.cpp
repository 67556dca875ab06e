// The shop's answer to an NPC purchase: the purchase sound under the effect-sound option, the
// shop's text for any other outcome, and nothing for answers to other actions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "starling/media/AudioEngine.h"
#include "starling/media/RecordingAudioDevice.h"
#include "starling/utils/AssetFixture.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Sound.h"
#include "support/ShortTone.h"
#include "support/game/ShownNotices.h"
#include "ui/mall/MsgProc_Mall.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using starling::media::AudioEngine;
using starling::utils::K3Sound;
using ui::setting::MsgDef::stUserSettingsEndecoder;

// 0x0429: btActionType, btCancelType.
std::shared_ptr<rt::ByteArray> toNpcCancel(int action, int cancel) {
    return std::make_shared<rt::ByteArray>(std::vector<uint8_t>{
        4, 0, 0, 0, 0, 0, 0x04, 0x29, static_cast<uint8_t>(action), static_cast<uint8_t>(cancel)});
}

class MallAnswer : public testsupport::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        AudioEngine::instance().installDevice(device);
        stage->frame(1000);  // well past the start, so the effect is not too soon
        const std::vector<uint8_t> texts =
            rt::encodeText("@node type=npctrade id=3 str=背包已满\r\n", "gb2312");
        assets->addByteArray("string", std::make_shared<rt::ByteArray>(texts));
        starling::utils::BdfManager::setGlobalString("string");
    }
    void TearDown() override {
        AudioEngine::instance().installDevice(nullptr);
        AssetFixture::TearDown();
    }

    std::shared_ptr<starling::media::RecordingAudioDevice> device =
        std::make_shared<starling::media::RecordingAudioDevice>();
};

TEST_F(MallAnswer, APurchasePlaysItsSoundUnderTheEffectOptionAndARefusalShowsTheText) {
    struct Case {
        bool effects;
        int action;
        int cancel;
        bool sound;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {true, 16, 0, true, {}},
        {false, 16, 0, false, {}},        // effect sounds off
        {true, 16, 3, false, {"背包已满"}},  // the shop's text for the outcome
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // The NPC shop's actions (buy, sell, repair, repair all): nothing at all.
    for (int action : {1, 2, 4, 8})
        for (int cancel : {0, 3}) all.push_back({true, action, cancel, false, {}});
    for (const Case& c : all) {
        SCOPED_TRACE(std::to_string(c.action) + "/" + std::to_string(c.cancel));
        auto buy = testsupport::shortTone();
        assets->addSound("sound_sys_buy", buy);
        stUserSettingsEndecoder::settinginfo()->setBoEfMusic(c.effects);
        testsupport::clearShownNotices();
        ui::mall::MsgProc_Mall::ProcessMsg(0x0429, toNpcCancel(c.action, c.cancel));
        // A play takes the sound's samples.
        EXPECT_EQ(buy->sampledata != nullptr, c.sound);
        EXPECT_EQ(testsupport::shownNotices(), c.texts);
        stage->frame(600);  // past the effect's rate limits
    }
}

// A refusal is a server message, not a tip: the same text again at once is not repeated, and a
// code without a text shows what the text table answers for it (nothing).
TEST_F(MallAnswer, ARefusalIsAServerMessage) {
    testsupport::clearShownNotices();
    ui::mall::MsgProc_Mall::ProcessMsg(0x0429, toNpcCancel(16, 3));
    ui::mall::MsgProc_Mall::ProcessMsg(0x0429, toNpcCancel(16, 3));
    EXPECT_EQ(testsupport::shownNotices(), std::vector<std::string>{"背包已满"});
    stage->frame(2000);
    testsupport::clearShownNotices();
    ui::mall::MsgProc_Mall::ProcessMsg(0x0429, toNpcCancel(16, 9));
    EXPECT_TRUE(testsupport::shownNotices().empty());
}

}  // namespace
