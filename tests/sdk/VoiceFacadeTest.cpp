// The voice facade over the voice extension's substitute: starting on a map change, the voice
// message handed to the chat, failures as system lines, the end of a clip, the game's sounds
// stopped and the map's music restarted, and nothing on the desktop.
#include "PhoneFixture.h"

#include <filesystem>

#include "anes/yaya/native/YayaExtension.h"
#include "gamemap.h"
#include "starling/media/SoundChannel.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/Base64.h"
#include "starling/utils/K3Sound.h"
#include "support/chat/SentChat.h"
#include "ui/chatsystem/chatDialog.h"

namespace {

using namespace phonetest;
using sdk::yaya::yayasdk;
using ui::chatsystem::chatDialog;

// Answers come back only when settle() runs, so the tests check the state right after a facade
// call and again after settling. A call's immediate effects and the effects of its answer are thus
// checked apart.
class VoiceFacade : public PhoneTest {
protected:
    void SetUp() override {
        PhoneTest::SetUp();
        sent = testsupport::catchSentChat();
    }
    void TearDown() override {
        // This hook outlives the fixture object, so a value left in it would carry over into the
        // next test.
        network::Struct::m_cSendFun = nullptr;
        PhoneTest::TearDown();
    }
    std::shared_ptr<std::vector<testsupport::SentChatLine>> sent;
    // The map change's start of the voice chat, answered.
    void startOnMapChange() {
        // These values come back in the tarnyayainit call: the id as uid, the name as nickname,
        // the address as the fourth argument.
        Kelb_Main::dwUserOnlyId2 = "1a_2";
        Kelb_Main::szIp = "10.0.0.5";
        Game::mainPlayer()->set_m_szName("Knight");
        yayasdk::init(Kelb_Main::dwUserOnlyId2, Game::mainPlayer()->m_szName(), Kelb_Main::szIp);
        // Delivers the answers, so inited and logined are meaningful only after this.
        settle();
    }
    // A stored sound that is playing (its channel, as a play made it).
    std::shared_ptr<starling::utils::K3Sound> playingSound(const std::string& name) {
        auto sound = std::make_shared<starling::utils::K3Sound>();
        // The channel is the sign the tests read: stopping the sound leaves m_soundchannel null.
        sound->m_soundchannel = std::make_shared<starling::media::SoundChannel>(
            -1, 0, false, std::make_shared<starling::media::SoundTransform>());
        starling::utils::AssetManager::getme()->addSound(name, sound);
        return sound;
    }
    static size_t recordings(const std::string& folder) {
        size_t n = 0;
        // Adds 1 for each .amr entry directly in the folder; subfolders are not searched.
        for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.path().extension() == ".amr";
        return n;
    }
};

TEST_F(VoiceFacade, AMapChangeStartsTheVoiceChatOnceAndLogsIn) {
    startOnMapChange();
    EXPECT_TRUE(yayasdk::inited);
    EXPECT_TRUE(yayasdk::logined);
    const auto init = callsOf(kVoice, "tarnyayainit");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].args.at(0).toString(), "1234567");
    EXPECT_FALSE(init[0].args.at(1).asBool());
    EXPECT_EQ(init[0].args.at(2).toString(), R"({"uid":"1a_2","nickname":"Knight"})");
    EXPECT_EQ(init[0].args.at(3).toString(), "10.0.0.5");

    // Before the first answer a second start calls the service again, with one listener.
    use("{}");
    yayasdk::init("u", "n", "r");
    yayasdk::init("u", "n", "r");
    // Two, not three: the start made by startOnMapChange is no longer counted after use().
    EXPECT_EQ(callsOf(kVoice, "tarnyayainit").size(), 2u);
    EXPECT_EQ(anes::yaya::YaYaVoiceSDK::getInstance()->hasEventListener("EVENT_TYPE_ANECallback"), true);
    // Drops the SDKINITED trace of the first start, so that only the two pending answers are
    // counted below. If each init added its own listener, the two answers would give four traces.
    log.clear();
    settle();
    size_t heard = 0;
    for (const auto& t : log.traces()) heard += t.find("received callback event:") == 0 && t.find("SDKINITED") != std::string::npos;
    EXPECT_EQ(heard, 2u);  // two answers, each heard once
    yayasdk::init("u", "n", "r");  // started: nothing more
    EXPECT_EQ(callsOf(kVoice, "tarnyayainit").size(), 2u);
}

TEST_F(VoiceFacade, ARecordedMessageReachesTheChatIntactAndLeavesNoFile) {
    // The quotes, the backslash, the non-ASCII text and the space in the address would show any
    // missing escaping on the way to the chat.
    use(R"({"yaya":{"record":{"text":"说 \"hi\" \\ there","url":"http://voice.example/a b.amr","durationMs":3400}}})");
    startOnMapChange();
    auto music = playingSound("bg_music");
    // Taken as a baseline, since the checks are about one further start and not the total.
    const int starts = gamemap::getme()->bgSoundStarts();
    yayasdk::record(8);
    EXPECT_FALSE(music->m_soundchannel);  // the game's sounds stopped first
    EXPECT_EQ(recordings(dir.path()), 1u);
    yayasdk::stoprecord();
    // The music restarts on the stop itself, before the upload's answer has been delivered.
    EXPECT_EQ(gamemap::getme()->bgSoundStarts(), starts + 1);
    settle();
    ASSERT_EQ((*sent).size(), 1u);
    // Parsed instead of compared as text, so the order of the fields does not matter.
    const rt::Value payload = rt::JSON::parse((*sent)[0].text);
    EXPECT_EQ(payload.get("text").toString(), "说 \"hi\" \\ there");
    // Only the address travels as Base64; the text is compared as it stands.
    EXPECT_EQ(starling::utils::Base64::decode(payload.get("soundaddr").toString()), "http://voice.example/a b.amr");
    EXPECT_EQ(payload.get("time").toString(), "3400");
    // The file counted during the recording is gone once the upload has succeeded.
    EXPECT_EQ(recordings(dir.path()), 0u);
    EXPECT_EQ(callsOf(kVoice, "tarnyayarecord").at(0).args.at(0).toInt(), 8);
}

TEST_F(VoiceFacade, ACancelGivesNoMessageAndLeavesNoFile) {
    startOnMapChange();
    yayasdk::record(4);
    yayasdk::cancelrecord();
    settle();
    EXPECT_TRUE((*sent).empty());
    // A cancel is not reported as a failure either: no system line appears.
    EXPECT_TRUE(chatDialog::slot(0).empty());
    EXPECT_EQ(recordings(dir.path()), 0u);
    yayasdk::cancelrecord();  // nothing is recording: nothing happens
    yayasdk::stoprecord();
    settle();
    EXPECT_TRUE((*sent).empty());
}

TEST_F(VoiceFacade, AFailedUploadIsASystemLineAndKeepsTheRecording) {
    use(R"({"yaya":{"record":{"result":-5,"error":"net down","url":""}}})");
    startOnMapChange();
    yayasdk::record(8);
    yayasdk::stoprecord();
    settle();
    ASSERT_EQ(chatDialog::slot(0).size(), 1u);
    // Type 3 with an empty sender marks a system line, not a player's message.
    EXPECT_EQ(chatDialog::slot(0)[0].type, 3);
    EXPECT_EQ(chatDialog::slot(0)[0].sender, "");
    EXPECT_EQ(chatDialog::slot(0)[0].msg, "result = -5, errMsg = net down");
    // Unlike after a successful upload, the file stays in the folder.
    EXPECT_EQ(recordings(dir.path()), 1u);
    EXPECT_TRUE((*sent).empty());
}

TEST_F(VoiceFacade, TheEndOfAClipResetsTheChatAndRestartsTheMapMusic) {
    // The clip ends with an error, -3, which still has to reset the chat and restart the music.
    use(R"({"yaya":{"play":{"result":-3}}})");
    startOnMapChange();
    auto effect = playingSound("fx");
    // Set by hand because the test calls playAudio directly, not through the chat.
    chatDialog::isPlayingAudio = true;
    const int starts = gamemap::getme()->bgSoundStarts();
    yayasdk::playAudio("http://voice.example/b.amr");
    // An effect is stopped as well, not just the sound stored as bg_music.
    EXPECT_FALSE(effect->m_soundchannel);
    const auto play = callsOf(kVoice, "tarnyayaplayAudio");
    ASSERT_EQ(play.size(), 1u);
    EXPECT_EQ(play[0].args.at(0).toString(), "http://voice.example/b.amr");
    settle();
    EXPECT_FALSE(chatDialog::isPlayingAudio);
    EXPECT_EQ(gamemap::getme()->bgSoundStarts(), starts + 1);
    EXPECT_TRUE(traced(R"(received status event: [StatusEvent type="status" bubbles=false cancelable=false eventPhase=2 code="{"callbackType":"playend","code":"-3","data":""}" level=""])"));
}

TEST_F(VoiceFacade, BeforeTheLoginAnswerRecordingStillStopsTheSoundsButRecordsNothing) {
    // Initialisation succeeds but the login is answered with result 7, which gives inited without
    // logined.
    use(R"({"yaya":{"login":{"result":7,"message":"bad room"}}})");
    startOnMapChange();
    EXPECT_TRUE(yayasdk::inited);
    EXPECT_FALSE(yayasdk::logined);
    auto music = playingSound("bg_music");
    yayasdk::record(8);
    yayasdk::openMic();
    EXPECT_FALSE(music->m_soundchannel);
    // Neither call reaches the extension without a login, although the sounds have already been
    // stopped.
    EXPECT_TRUE(callsOf(kVoice, "tarnyayarecord").empty());
    EXPECT_TRUE(callsOf(kVoice, "tarnyayaopenMic").empty());
}

TEST_F(VoiceFacade, NothingStartsOnTheDesktop) {
    // The platform has to be set before the start, because init is what must do nothing here.
    use("{}", rt::PlatformKind::Desktop);
    startOnMapChange();
    EXPECT_FALSE(yayasdk::inited);
    // Looks at every call to the voice extension, not just tarnyayainit.
    EXPECT_TRUE(rt::ExtensionHost::instance().calls(kVoice).empty());
}

}  // namespace
