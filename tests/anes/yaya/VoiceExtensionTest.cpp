// The voice extension: its native side on the host (names, the messages of an initialisation,
// embedded data, recognition without text, playing and the microphone) and its script side
// YaYaVoiceSDK (callback events, bad messages, the paths without a context).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "anes/yaya/CallbackEvent.h"
#include "anes/yaya/YaYaVoiceSDK.h"
#include "anes/yaya/native/YayaExtension.h"
#include "rt/Error.h"
#include "rt/ExtensionContext.h"
#include "rt/ExtensionHost.h"
#include "rt/FrameDriver.h"
#include "rt/Json.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/StatusEvent.h"
#include "support/TempDir.h"

namespace {

using anes::yaya::CallbackEvent;
using anes::yaya::YaYaVoiceSDK;
using anes::yaya::native::YayaExtension;
using anes::yaya::native::YvRoomViewController;

constexpr const char* kId = "com.tarnvomir.yaya.ane";

class Voice : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TMPDIR", dir.path().c_str(), 1);
        use("{}");
    }
    void TearDown() override {
        rt::PlatformProfile::reset();
        rt::Settings::setCurrent(rt::Settings());
    }
    void use(const std::string& settings, rt::PlatformKind kind = rt::PlatformKind::Android) {
        auto json = rt::Settings::loadFromText(settings).json();
        json["profile"] = rt::PlatformProfile::kindName(kind);
        rt::Settings::setCurrent(rt::Settings(json));
        rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(rt::Settings::current()));
        extension = std::make_shared<YayaExtension>();
        rt::ExtensionHost::instance().registerSubstitute(extension);
        YaYaVoiceSDK::reset();
    }
    // The singleton, with its callback events recorded as "type code data".
    std::shared_ptr<YaYaVoiceSDK> voice() {
        auto v = YaYaVoiceSDK::getInstance();
        v->addEventListener("EVENT_TYPE_ANECallback", rt::fn(v.get(), [this](CallbackEvent& e) {
            heard.push_back(e.callbackType() + " " + std::to_string(e.code()) + " " + e.data().toString());
        }));
        return v;
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            rt::ExtensionHost::instance().drainBackground();
            driver.turn();
        }
    }
    size_t recordings() const {
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) n += e.path().extension() == ".amr";
        return n;
    }

    testsupport::TempDir dir;
    rt::FrameDriver driver;
    std::shared_ptr<YayaExtension> extension;
    std::vector<std::string> heard;
};

TEST_F(Voice, AnInitialisationSetsUpLogsInAndSaysSo) {
    auto c = rt::ExtensionContext::createExtensionContext(kId);
    for (const char* n : {"tarnyayanewIntent", "tarnyayainit", "tarnyayalogin", "tarnyayaloginBinding",
                          "tarnyayalogout", "tarnyayasetMicMode", "tarnyayaopenMic", "tarnyayacloseMic",
                          "tarnyayacancelrecord", "tarnyayarecord", "tarnyayastoprecord",
                          "tarnyayastopAudio", "tarnyayaplayAudio"})
        EXPECT_TRUE(c->hasFunction(n)) << n;
    c->call("tarnyayarecord", 1);  // no controller yet: nothing
    EXPECT_FALSE(extension->controller());
    c->dispose();
    auto v = voice();  // the script side's context takes the events from here on
    v->init("1234567", false, R"({"uid":"u","nickname":"n"})", "room");
    EXPECT_FALSE(v->inited);
    settle();
    EXPECT_TRUE(v->inited);
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "yaya NSLOG 0 ", "yaya NSLOG 0 room", R"(yaya NSLOG 0 {"uid":"u","nickname":"n"})",
                         "SDKINITED 0 ", R"(Login 0 {"yunvaid":"1000001","modetype":"0"})"}));
    EXPECT_EQ(extension->controller()->yunvaId, 1000001u);

    heard.clear();
    v->loginBinding("", "u2", "nick");  // an empty room is sent as "null"
    settle();
    EXPECT_EQ(heard.at(0), R"(loginparams 0 {"uid":"u2","nickname":"nick"})");
    EXPECT_EQ(extension->controller()->m_roomdID, "null");
    v->logout();
    settle();
    EXPECT_EQ(heard.back(), "LogOut 0 ");
}

TEST_F(Voice, DataThatIsAnObjectOrArrayIsEmbeddedAnythingElseIsAText) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a":"b"})", R"({"callbackType":"t","code":"0","data":{"a":"b"}})"},
        {"[1,2]", R"({"callbackType":"t","code":"0","data":[1,2]})"},
        {"5", R"({"callbackType":"t","code":"0","data":"5"})"},
        {"plain \"words\"", R"({"callbackType":"t","code":"0","data":"plain \"words\""})"},
        {"{broken", R"({"callbackType":"t","code":"0","data":"{broken"})"},
        {"", R"({"callbackType":"t","code":"0","data":""})"},
    };
    for (const auto& [data, message] : cases) EXPECT_EQ(YvRoomViewController::callbackMessage("t", "0", data), message);
}

TEST_F(Voice, AnUploadWithoutTextIsAFailureAndDeletesTheRecording) {
    use(R"({"yaya":{"record":{"result":3,"error":"quiet","url":"http://v/1.amr"}}})");
    auto v = voice();
    v->init("1", false, "", "");
    settle();
    heard.clear();
    v->record(8);
    EXPECT_EQ(recordings(), 1u);
    v->stoprecord();
    v->stoprecord();  // not recording any more: no second answer
    settle();
    EXPECT_EQ(heard, std::vector<std::string>{"voice_message 1 (result=3, errMsg=quiet)"});
    EXPECT_EQ(recordings(), 0u);
    EXPECT_EQ(extension->controller()->messageUnique(), 1u);
}

TEST_F(Voice, PlayingTheClipThatPlaysStopsItAndTheMicrophoneStopsPlaying) {
    use(R"({"yaya":{"play":{"ends":false}}})");
    auto v = voice();
    v->init("1", false, "", "");
    settle();
    const auto& c = *extension->controller();
    v->playAudio("", "http://v/1.amr");
    EXPECT_TRUE(c.isPlaying());
    v->playAudio("http://v/1.amr", "");  // the same clip, by its path: stopped
    EXPECT_FALSE(c.isPlaying());
    EXPECT_EQ(c._playingAudioSequenceId, "");
    v->playAudio("", "http://v/1.amr");
    v->playAudio("", "http://v/2.amr");  // another clip starts
    EXPECT_TRUE(c.isPlaying());
    EXPECT_EQ(c._playingAudioSequenceId, "http://v/2.amr");
    v->openMic();
    EXPECT_FALSE(c.isPlaying());
    EXPECT_TRUE(c.bisHoldMic);
    v->closeMic();
    EXPECT_FALSE(c.bisHoldMic);
    settle();
    for (const auto& h : heard) EXPECT_EQ(h.find("playend"), std::string::npos) << h;
}

TEST_F(Voice, TheScriptSideReadsEachCallbackMessage) {
    auto v = voice();
    const auto status = [&](const std::string& code) {
        rt::StatusEvent e(rt::StatusEvent::STATUS, false, false, code, "");
        v->onStatus(e);
    };
    status(R"({"callbackType":"voice_message","code":"0","data":{"text":"x"}})");
    status(R"({"callbackType":"playend","code":"-3","data":""})");
    status(R"({"callbackType":"Login","code":"abc","data":"m"})");
    EXPECT_EQ(heard, (std::vector<std::string>{R"(voice_message 0 {"text":"x"})", "playend -3 ",
                                               "Login 0 m"}));
    EXPECT_THROW(status("not json"), rt::SyntaxError);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_FALSE(v->inited);
    status(R"({"callbackType":"SDKINITED","code":"1","data":""})");
    EXPECT_TRUE(v->inited);  // whatever its code
}

TEST_F(Voice, WithoutAContextTheOperationsDoNothing) {
    use("{}", rt::PlatformKind::Desktop);
    auto v = voice();
    EXPECT_FALSE(v->hasContext());
    v->newIntent();
    v->init("1", false, "", "");
    v->login("r", "u", "n");
    v->record(1);
    v->playAudio("a", "b");
    settle();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(rt::ExtensionHost::instance().calls(kId).empty());
}

}  // namespace
