// The chat's console commands: only a whole, exact command runs on the client; the switches and
// their system lines, the command file, clearing the chat; and the strip rows' heights.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ChatFixture.h"
#include "rt/FileUtil.h"
#include "CreatureManager.h"
#include "creatures/Player.h"
#include "rt/Charset.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "starling/utils/SystemUtil.h"
#include "support/game/HudReplies.h"
#include "support/Wait.h"
#include "ui/chatsystem/chatControlPanel.h"
#include "ui/control.h"
#include "ui/mall/ChongZhiDialog.h"

namespace {

using chattest::Chat;
using starling::utils::SystemUtil;
using ui::chatsystem::chatDialog;

// Commands enter through chatDialog::SendChat like ordinary chat, and the tests tell the outcomes
// apart by where traces appear: sentChat() for text that left as chat, slot(0) for lines filed
// locally, and the kept script calls for server commands. The switches, settings and platform
// profile are shared statics, so TearDown restores them; otherwise an Android profile or an open
// test log would leak into the next test.
class ChatConsole : public Chat {
protected:
    void TearDown() override {
        SystemUtil::openTestLog = false;
        ui::mall::ChongZhiDialog::chargetest = false;
        ui::lua::LuaScript::keepSentCalls(false);
        rt::PlatformProfile::reset();
        rt::Settings::setCurrent(rt::Settings());
        SystemUtil::reset();
        Chat::TearDown();
    }
    // Turns the developer's commands on or off in the current settings.
    static void developerCommands(bool on) {
        // The current settings are copied, one key is changed and the whole set is put back, so a
        // profile set by onAndroid survives and the two helpers can be combined in either order.
        auto json = rt::Settings::current().json();
        json["chat"]["developerCommands"] = on;
        rt::Settings::setCurrent(rt::Settings(json));
    }
    static void onAndroid() {
        auto json = rt::Settings::current().json();
        json["profile"] = rt::PlatformProfile::kindName(rt::PlatformKind::Android);
        rt::Settings::setCurrent(rt::Settings(json));
        // The profile is worked out from the current settings, so these must be replaced first;
        // SystemUtil is reset last so that it does not go on with the previous platform.
        rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(rt::Settings::current()));
        SystemUtil::reset();
    }
    // The system lines filed since `from`.
    static std::vector<std::string> systemLines(size_t from = 0) {
        // `from` is an index into slot 0, so it holds only while that slot is neither cleared nor
        // trimmed. The slot keeps 100 lines; past that, old indexes point at later lines.
        std::vector<std::string> out;
        const auto& all = chatDialog::slot(0);
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].type == 3) out.push_back(all[i].msg);
        return out;
    }
};

TEST_F(ChatConsole, OnlyAWholeExactCommandStaysOnTheClient) {
    // Each text is a near miss: other letter case, a blank before or after, an added argument, a
    // bare sign or an unknown word. The sent text must equal the typed one, so nothing may be
    // trimmed on the way.
    const char* sentAsChat[] = {"@GC", "@gc ", " @gc", "@gc now", "@Log", "@clearchat 1", "@", "@unknown"};
    for (const char* t : sentAsChat) {
        SCOPED_TRACE(t);
        sent.clear();
        chatDialog::SendChat(t);
        const auto lines = sentChat();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, t);
    }
    // These seven work without the developer setting, which this test never turns on. "@log" runs
    // once and so leaves the log open until TearDown.
    for (const char* t : {"@gc", "@packmsg", "@fps", "@ping", "@childcount", "@log", "@clearchat"}) {
        SCOPED_TRACE(t);
        sent.clear();
        chatDialog::SendChat(t);
        EXPECT_TRUE(sentChat().empty());
    }
    // "@packmsg" shows nothing either.
    const size_t before = chatDialog::slot(0).size();
    chatDialog::SendChat("@packmsg");
    EXPECT_EQ(chatDialog::slot(0).size(), before);
}

TEST_F(ChatConsole, SwitchesReportTheirNewState) {
    developerCommands(true);
    chatDialog::SendChat("@log");
    EXPECT_TRUE(SystemUtil::openTestLog);
    chatDialog::SendChat("@log");
    EXPECT_FALSE(SystemUtil::openTestLog);
    // Off Android the switch stays as it was and only a system line answers.
    chatDialog::SendChat("@chargetest");  // the desktop
    EXPECT_FALSE(ui::mall::ChongZhiDialog::chargetest);
    EXPECT_EQ(systemLines(), (std::vector<std::string>{"测试日志开启", "测试日志关闭", "IOS请使用沙箱账号测试"}));
    onAndroid();
    // Taken after the three lines checked above, so the next comparison sees just the Android
    // ones.
    const size_t from = chatDialog::slot(0).size();
    chatDialog::SendChat("@chargetest");
    EXPECT_TRUE(ui::mall::ChongZhiDialog::chargetest);
    chatDialog::SendChat("@chargetest");
    EXPECT_FALSE(ui::mall::ChongZhiDialog::chargetest);
    EXPECT_EQ(systemLines(from), (std::vector<std::string>{"测试充值模式开启:每次只充1元", "测试充值模式关闭"}));
    chatDialog::SendChat("@childcount");
    ASSERT_FALSE(chatDialog::slot(0).empty());
    // rfind with position 0 is a starts-with test; the count after the prefix depends on the stage
    // and is left out.
    EXPECT_EQ(chatDialog::slot(0).back().msg.rfind("所有精灵数:", 0), 0u);
}

TEST_F(ChatConsole, TheCommandFileRunsItsLinesAsServerCommands) {
    developerCommands(true);
    ui::lua::LuaScript::keepSentCalls(true);
    chatDialog::SendChat("@fix");  // no file: nothing
    EXPECT_TRUE(hudtest::takeSentCalls().empty());
    // The file is written in Cp936, so the Chinese name comes back intact only if the command
    // decodes it that way. In each line the second field is the function and the rest its
    // arguments: a third field of 1 gives "修复(1)", and no third field gives "b()".
    const auto bytes = rt::encodeText("sendluapack`修复`1\nsendluapack`b\nsendluapack`c", rt::Charset::Cp936);
    std::ofstream(dir.file("app/chat.txt"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    chatDialog::SendChat("@fix");
    EXPECT_EQ(hudtest::takeSentCalls(), (std::vector<std::string>{"修复(1)", "b()", "c()"}));
    EXPECT_TRUE(sentChat().empty());
}

// The command file and the payment test switch are the developer's: with the setting off (the
// shipped settings, and no setting at all) both are sent as chat and change nothing.
TEST_F(ChatConsole, TheDeveloperCommandsAreChatWhileTheirSettingIsOff) {
    // The file exists here on purpose: if "@fix" ran, its call would turn up in takeSentCalls
    // below.
    const auto bytes = rt::encodeText("sendluapack`修复`1", rt::Charset::Cp936);
    std::ofstream(dir.file("app/chat.txt"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // On the desktop "@chargetest" never changes the switch, so only on Android does an unchanged
    // switch prove that the command was held back.
    onAndroid();
    ui::lua::LuaScript::keepSentCalls(true);
    // The missing key has to be tried first, because developerCommands(false) writes the key and
    // nothing removes it again.
    for (const bool set : {false, true}) {
        SCOPED_TRACE(set ? "set off" : "no setting");
        if (set) developerCommands(false);
        for (const char* t : {"@fix", "@chargetest"}) {
            SCOPED_TRACE(t);
            sent.clear();
            const size_t lines = chatDialog::slot(0).size();
            chatDialog::SendChat(t);
            const auto chat = sentChat();
            ASSERT_EQ(chat.size(), 1u);
            EXPECT_EQ(chat[0].text, t);
            EXPECT_EQ(chatDialog::slot(0).size(), lines) << "no system line";
        }
        EXPECT_TRUE(hudtest::takeSentCalls().empty()) << "the command file did not run";
        EXPECT_FALSE(ui::mall::ChongZhiDialog::chargetest);
    }
    // The shipped settings leave them off.
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    // Stops the test before a null pointer reaches std::string.
    ASSERT_NE(src, nullptr);
    const rt::Settings shipped = rt::Settings::load(std::string(src) + "/app/settings.json");
    EXPECT_TRUE(shipped.has("chat.developerCommands"));
    // The fallback is true, so a false result can only come from the file itself.
    EXPECT_FALSE(shipped.getBool("chat.developerCommands", true));
}

TEST_F(ChatConsole, ClearChatEmptiesTheWindowTheStoreAndTheStrip) {
    // The open window supplies list 10 and the main screen supplies the strip; one world line then
    // gives the command something to empty.
    auto d = open();
    auto hud = ui::control::getme();
    stage.root()->addChild(hud);
    stage.frames(2, 16);
    ASSERT_TRUE(hud->m_cChatListbox);
    chatDialog::AddChat(8, "甲", "一句", "");
    ASSERT_EQ(hud->m_cChatListbox->comCount(), 1);
    chatDialog::SendChat("@clearchat");
    EXPECT_TRUE(chatDialog::slot(0).empty());
    EXPECT_TRUE(lines(d->getListBox(10)).empty());
    EXPECT_EQ(hud->m_cChatListbox->comCount(), 0);
}

TEST_F(ChatConsole, StripRowsAreSizedByTheirLinesOfText) {
    auto hud = ui::control::getme();
    stage.root()->addChild(hud);
    stage.frames(2, 16);
    ASSERT_TRUE(hud->m_cChatListbox);
    const std::string word = "一二三四五六七八九十";
    struct Case {
        std::string text;
        int height;
        bool visible;
    };
    // Texts of 10, 30 and 70 characters give 28, 52 and 76: one line is 28 high and each further
    // line adds 24. An empty text keeps the one-line height but its row is hidden.
    const Case cases[] = {{word, 28, true}, {word + word + word, 52, true},
                          {word + word + word + word + word + word + word, 76, true}, {"", 28, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        // Clearing first makes row 0 the one just added.
        hud->clearChat();
        hud->onsetChatTip(c.text);
        const auto row = std::dynamic_pointer_cast<ui::chatsystem::chatControlPanel>(hud->m_cChatListbox->getcom(0));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->height(), c.height);
        EXPECT_EQ(row->m_cLabel->height(), c.height);
        EXPECT_EQ(row->visible(), c.visible);
    }
}

}  // namespace

namespace {

TEST_F(ChatConsole, TestPlayersFillTheCellsAroundThePlayer) {
    // The filled square reaches five cells each way, so a player at 100,50 gets x 95 to 105 and y
    // 45 to 55, which is 11 by 11, or 121.
    hero->m_nMapX = 100;
    hero->m_nMapY = 50;
    const auto& registry = CreatureManager::m_CreatureHashById();
    const int before = registry->size();
    chatDialog::SendChat("@testplayer");
    EXPECT_TRUE(sentChat().empty());
    EXPECT_EQ(registry->size(), before + 121);
    // An id is x + y * 100 + 100000, so the corner 95,45 is 104595. The ids stay distinct because
    // the square is far less than 100 cells wide.
    const auto corner = registry->get(rt::Value(std::to_string(95 + 45 * 100 + 100000))).instanceAs<creatures::Player>();
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->m_szName(), "test95_45");
    EXPECT_EQ(corner->m_nMapX, 95);
    EXPECT_EQ(corner->m_nMapY, 45);
    EXPECT_TRUE(registry->get(rt::Value(std::to_string(105 + 55 * 100 + 100000))).instanceAs<creatures::Player>());
    // One column past the right edge: id 105606 must be absent, which the total of 121 alone would
    // not show.
    EXPECT_FALSE(registry->get(rt::Value(std::to_string(106 + 55 * 100 + 100000))).instanceAs<creatures::Player>());
}

}  // namespace

namespace {

// A world of one used atlas with a spare region, and a layout naming an atlas that is not there.
class ChatImagesReport : public shelltest::Shell {};

TEST_F(ChatImagesReport, NamesTheMissingAtlasAndTheUnusedRegion) {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    ASSERT_TRUE(src);
    // The layouts already in the app are removed, so the report can name only what the two
    // installed below bring in.
    std::filesystem::remove_all(dir.file("app/assets/ui"));
    std::ostringstream o, e;
    const std::string out = dir.file("kit/checkui");
    ASSERT_EQ(assetkit::AssetKit::run({"atlas", std::string(src) + "/assets/textures/ui_checkui.json", out}, o, e), 0) << e.str();
    // The packed atlas goes where the client looks for this platform's textures.
    const std::string textures = dir.file("app/assets/" + SystemUtil::platDir() + "/textures");
    std::filesystem::create_directories(textures);
    std::filesystem::copy(out, textures, std::filesystem::copy_options::recursive);
    for (const char* name : {"checkui", "checkui_gone"})
        testsupport::installLayoutSource(dir, name, testsupport::hudKitSource(std::string("assets/checkui/") + name + ".json"));
    const std::string report =
        SystemUtil::documentsDirectory().resolvePath(SystemUtil::userStoragePath() + "/uifiles.txt").nativePath();
    std::filesystem::create_directories(std::filesystem::path(report).parent_path());
    // The old text does two jobs: it shows that the command replaces the file rather than adding
    // to it, and the wait below ends as soon as the content differs from it.
    std::ofstream(report) << "an older report\n";
    chatDialog::SendChat("@checkui");
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return !(rt::readFileText(report, 1 << 16) == "an older report\n"); }, [&] { stage.frame(); });
    // The report is written in Cp936, so its bytes are decoded before they are compared with the
    // UTF-8 text here.
    const auto bytes = rt::readFileBytes(report, 1 << 16);
    EXPECT_EQ(rt::decodeText(bytes.data(), bytes.size(), rt::Charset::Cp936),
              "UI:未找到 ui_checkgone\n资源未调用:ui_checkui chk_spare\n");
}

}  // namespace
