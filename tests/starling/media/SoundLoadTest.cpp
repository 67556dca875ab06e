// A sound loaded from an address: the file comes through the HTTP loader and is decoded whole.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SoundFixtures.h"
#include "devserver/HttpServer.h"
#include "rt/Event.h"
#include "rt/FrameDriver.h"
#include "rt/IOErrorEvent.h"
#include "rt/URLRequest.h"
#include "starling/media/Sound.h"
#include "support/TempDir.h"
#include "support/Wait.h"

namespace {

// Serves a temporary folder over HTTP with one real MP3 and one text file that only has an MP3's
// name, so a test can pick success or failure by path.
class SoundLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        soundtest::Tone tone;
        tone.frames = 10000;
        std::vector<uint8_t> mp3 = soundtest::mp3Of(dir, tone);
        // The unnamed stream closes at the end of the statement, so the whole file is on disk
        // before the server starts.
        std::ofstream(dir.path() + "/tone.mp3", std::ios::binary)
            .write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
        std::ofstream(dir.path() + "/noise.mp3") << "this is not a sound";
        http.serveFolder(dir.path());
        http.start();
    }

    // Loads the address and turns the loop until the sound ends its load; answers the events seen.
    std::vector<std::string> load(const std::shared_ptr<starling::media::Sound>& sound,
                                  const std::string& path) {
        std::vector<std::string> events;
        // Failure is listened for as well as success, so either outcome ends the wait below.
        for (auto type : {rt::Event::COMPLETE, rt::Event::IO_ERROR})
            sound->addEventListener(type, rt::fn([&events](rt::Event& e) { events.push_back(e.type()); }));
        sound->load(std::make_shared<rt::URLRequest>(http.url(path)));
        EXPECT_TRUE(sound->isLoading());
        testsupport::waitFor(driver, [&] { return !events.empty(); });
        return events;
    }

    // Members are destroyed in reverse order, so the server goes before the folder it serves.
    testsupport::TempDir dir;
    devserver::HttpServer http;
    rt::FrameDriver driver;
};

TEST_F(SoundLoadTest, AFileFromAnAddressDecodesAndCompletes) {
    auto sound = std::make_shared<starling::media::Sound>();
    EXPECT_EQ(load(sound, "/tone.mp3"), std::vector<std::string>{"complete"});
    // MP3 stores blocks of 1152 samples at this rate, and 10000 is no multiple of that. The exact
    // count therefore holds only if the encoder's padding is left out of the decoded sound.
    EXPECT_EQ(sound->frames(), 10000u);
    EXPECT_FALSE(sound->isLoading());
}

TEST_F(SoundLoadTest, AMissingFileOrBytesThatAreNoSoundEndInIOError) {
    // The first path has no file behind it; the second is served normally and fails only in
    // decoding. Both must end in the same single event.
    for (const char* path : {"/missing.mp3", "/noise.mp3"}) {
        auto sound = std::make_shared<starling::media::Sound>();
        EXPECT_EQ(load(sound, path), std::vector<std::string>{"ioError"}) << path;
        EXPECT_EQ(sound->frames(), 0u) << path;
    }
}

TEST_F(SoundLoadTest, CloseDropsARunningLoad) {
    auto sound = std::make_shared<starling::media::Sound>();
    bool ended = false;
    sound->addEventListener(rt::Event::COMPLETE, rt::fn([&](rt::Event&) { ended = true; }));
    sound->load(std::make_shared<rt::URLRequest>(http.url("/tone.mp3")));
    // No turn of the loop has run since the load began, so its end cannot have been reported yet.
    sound->close();
    // There is no event to wait for here, so the loop gets 50 turns and at least 50 ms of real
    // time in which a late completion would show itself.
    for (int i = 0; i < 50; ++i) {
        driver.turn(16);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(ended);
    EXPECT_FALSE(sound->isLoading());
}

}  // namespace
