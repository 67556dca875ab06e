// Hold-to-talk on a phone, over the voice service's substitute: a recording finished by lifting
// the finger or by leaving the button downwards is sent as a voice line on the selected tab's
// channel; leaving upwards cancels it.
#include <gtest/gtest.h>

#include "ChatFixture.h"
#include "support/chat/PhoneVoice.h"
#include "anes/yaya/YaYaVoiceSDK.h"
#include "anes/yaya/native/YayaExtension.h"
#include "rt/ExtensionHost.h"
#include "rt/Json.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "sdk/yaya/yayasdk.h"
#include "starling/utils/Base64.h"
#include "starling/utils/SystemUtil.h"

namespace {

using chattest::Chat;
using sdk::yaya::yayasdk;
using ui::chatsystem::chatDialog;

class ChatVoice : public Chat {
protected:
    void SetUp() override {
        Chat::SetUp();
        chattest::usePhoneVoice();
        settle();
        ASSERT_TRUE(yayasdk::logined);
    }
    void TearDown() override {
        Chat::TearDown();
        chattest::leavePhoneVoice();
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            rt::ExtensionHost::instance().drainBackground();
            stage.frame();
        }
    }
    // The window on the tab, in voice mode, and the hold-to-talk button's centre and top.
    struct Button {
        double x, y, top, bottom;
    };
    Button voiceMode(const std::shared_ptr<chatDialog>& d, int tab) {
        selectTab(d, tab);
        d->onChangevoice(*std::make_shared<rt::Event>("triggered"));
        stage.frame();
        const auto b = d->getButton(2)->getBounds(stage.starling().stage().get());
        return {b.x + b.width / 2, b.y + b.height / 2, b.y, b.y + b.height};
    }
};

TEST_F(ChatVoice, EachWayOfEndingARecordingByTheTabsChannel) {
    const auto d = open();
    struct Case {
        const char* name;
        int tab;
        int channel;  // 0: nothing is sent
        int leave;  // 0: lifted on the button; 1: moved 21.5 px below it; -1: 21.5 px above it
    };
    const Case cases[] = {
        {"lifted on the button", 2, 8, 0},
        {"left downwards", 4, 4, 1},
        {"left upwards", 2, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto b = voiceMode(d, c.tab);
        sent.clear();
        stage.touch(1, "began", b.x, b.y);
        stage.frame();
        ASSERT_EQ(d->nstatus, 1);
        const double y = c.leave == 0 ? b.y : c.leave > 0 ? b.bottom + 21.5 : b.top - 21.5;
        stage.touch(1, c.leave == 0 ? "ended" : "moved", b.x, y);
        stage.frame();
        EXPECT_EQ(d->nstatus, 0);
        if (c.leave != 0) {
            stage.touch(1, "ended", b.x, y);
            stage.frame();
        }
        settle();
        const auto lines = sentChat();
        if (c.channel == 0) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].channel, c.channel);
        const rt::Value v = rt::JSON::parse(lines[0].text);
        EXPECT_EQ(v.get("text").toString(), "集合");
        EXPECT_EQ(starling::utils::Base64::decode(v.get("soundaddr").toString()), "http://voice.example/r1.amr");
        EXPECT_EQ(v.get("time").toString(), "2500");
    }
}

}  // namespace
