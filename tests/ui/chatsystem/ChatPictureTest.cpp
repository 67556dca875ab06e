// Pictures of the chat window drawn from the kit's layout and atlas: the all-channels tab with a
// player's line, a system line with an item token, a voice line and a private line, the name
// menu open over it; and the voice settings window.
#include <gtest/gtest.h>

#include "ChatFixture.h"
#include "component/K3CheckBox.h"
#include "starling/utils/Base64.h"
#include "support/Wait.h"

namespace {

using chattest::Chat;
using ui::chatsystem::chatDialog;

class ChatPictures : public Chat {
protected:
    void SetUp() override {
        Chat::SetUp();
        loadKit({"ui_chat"}, {"adobeblack"});
    }
};

TEST_F(ChatPictures, AllChannelsWithTheNameMenuOpen) {
    const auto d = open();
    ASSERT_TRUE(d->stage());
    const std::string voice = "{\"text\":\"来帮忙\",\"soundaddr\":\"" + starling::utils::Base64::encode("http://voice/1") +
                              "\",\"time\":9000}";
    chatDialog::AddChat(8, "剑客", "大家好，今晚一起打首领", "");
    chatDialog::AddChat(3, "", "恭喜获得 <i>剑,1001</i>", "");
    chatDialog::AddChat(2, "路人", voice, "");
    chatDialog::AddChat(1, "密友", "悄悄话", "勇者");
    // The list lays its rows out a tenth of a second after a change.
    stage.frames(8, 16);
    stage.frames(8, 16);
    d->Opencheck("剑客");
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("chat_all_channels"));
}

TEST_F(ChatPictures, TheSettingsWindow) {
    const auto d = open();
    setFlags(true, true, false, false);
    d->getButton(54)->onClick();
    const auto s = ui::chatsystem::chatSetDialog::getme();
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(s->parent()); }, [&] { stage.frame(); });
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("chat_settings"));
}

}  // namespace
