// What the client's start reads, made by the resource kit into a temporary application folder:
// the start picture "background.jpg", the door frames "kaimentx_1…9.jpg" (each of its own colour),
// the packages "ui_login", "ui_base", "login_dlbg", "login_dlbgc", "ui_bgimg" and
// "ui_cloud_1…10", the bitmap font "adobeblack" (also under "4096/") and "assets/config/" with the
// global text table. Then a native stage of the window size (offscreen) on the fake clock, with
// no Starling yet: the main class makes its own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "assetkit/AssetKit.h"
#include "rt/FrameDriver.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/WorkerDomain.h"
#include "starling/native/Stage.h"
#include "starling/utils/SystemUtil.h"
#include "support/LoginScreen.h"
#include "support/TempDir.h"

namespace starttest {

// The door frame colours, one per frame, so a frame on screen tells which it is.
inline std::string doorColour(int i) {
    static const char* colours[] = {"#100000", "#200000", "#300000", "#400000", "#500000",
                                    "#600000", "#700000", "#800000", "#900000"};
    return colours[(i - 1) % 9];
}

inline void kit(std::vector<std::string> command) {
    std::ostringstream o, e;
    ASSERT_EQ(assetkit::AssetKit::run(command, o, e), 0) << e.str();
}

// The kit writes outside the application folder; what it wrote is copied in.
inline void copyInto(const std::string& from, const std::string& to) {
    std::filesystem::create_directories(std::filesystem::path(to).parent_path());
    std::filesystem::copy(from, to,
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
}

// The textures folder of the application folder.
inline std::string texturesDir(const testsupport::TempDir& dir, const std::string& file = "") {
    return dir.file("app/assets/res_and/textures/" + file);
}

// A picture of one colour with a white band at its top left, w x h, written as JPEG or PNG by
// the output's extension.
inline void writePicture(const testsupport::TempDir& dir, const std::string& out, int w, int h,
                         const std::string& colour) {
    const std::string s =
        dir.write("src/" + std::filesystem::path(out).filename().string() + ".json",
                  R"({"width":)" + std::to_string(w) + R"(,"height":)" + std::to_string(h) + R"(,"background":")" +
                      colour + R"(","rects":[{"x":0,"y":0,"width":8,"height":4,"color":"#ffffff"}]})");
    const std::string made = dir.file("kit/pictures/" + std::filesystem::path(out).filename().string());
    std::filesystem::create_directories(dir.file("kit/pictures"));
    kit({"picture", s, made});
    copyInto(made, out);
}

// A package <name>.vmpk in the textures folder whose atlas and one texture are both called name.
inline void writePackage(const testsupport::TempDir& dir, const std::string& name, int w, int h,
                         const std::string& colour) {
    const std::string s = dir.write("src/" + name + ".atlas.json",
                                    R"({"name":")" + name + R"(","imagePath":")" + name +
                                        R"(.png","width":)" + std::to_string(std::max(256, w + 2)) + R"(,"padding":1,"sprites":[{"name":")" + name +
                                        R"(","width":)" + std::to_string(w) + R"(,"height":)" + std::to_string(h) +
                                        R"(,"background":")" + colour + R"("}]})");
    kit({"atlas", s, dir.file("kit/packages"), "--vmpk"});
    copyInto(dir.file("kit/packages/" + name + ".vmpk"), texturesDir(dir, name + ".vmpk"));
}

class StartWorld {
public:
    explicit StartWorld(const std::string& extraSettings = "") {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        useSettings(extraSettings);
        dir.installRoots();
        Kelb_Main::renderMode = "software";
    }
    ~StartWorld() {
        rt::WorkerDomain::terminateAll(5000);
        starling::utils::SystemUtil::reset();
        rt::PlatformProfile::reset();
        rt::Settings::setCurrent(rt::Settings());
    }

    void useSettings(const std::string& extra) {
        std::string json = R"({"applicationID":"com.vomira.kelb.boltra","versionNumber":"1.0.0","name":"Vomira")";
        if (!extra.empty()) json += "," + extra;
        json += "}";
        rt::Settings::setCurrent(rt::Settings::loadFromText(json));
        rt::PlatformProfile::reset();
        starling::utils::SystemUtil::reset();
    }

    std::string textures(const std::string& file = "") const { return texturesDir(dir, file); }
    void picture(const std::string& out, int w, int h, const std::string& colour) {
        writePicture(dir, out, w, h, colour);
    }
    void package(const std::string& name, int w, int h, const std::string& colour) {
        writePackage(dir, name, w, h, colour);
    }
    std::string src(const std::string& rel, const std::string& json) { return dir.write("src/" + rel, json); }

    // Everything of the start; parts can be taken away afterwards.
    void makeAll() {
        const char* source = std::getenv("VOMIRA_SOURCE_DIR");
        ASSERT_TRUE(source);
        picture(textures("background.jpg"), 683, 384, "#204060");
        for (int i = 1; i <= 9; ++i) picture(textures("kaimentx_" + std::to_string(i) + ".jpg"), 64, 36, doorColour(i));
        package("ui_login", 32, 32, "#808000");
        kit({"atlas", std::string(source) + "/assets/textures/ui_base.json", dir.file("kit/packages"), "--vmpk"});
        copyInto(dir.file("kit/packages/ui_base.vmpk"), textures("ui_base.vmpk"));
        package("login_dlbg", 128, 64, "#305070");
        package("login_dlbgc", 128, 64, "#507030");
        package("ui_bgimg", 128, 64, "#703050");
        for (int n = 1; n <= 10; ++n) package("ui_cloud_" + std::to_string(n), 16, 16, "#f0f0f0");
        kit({"bmfont", std::string(source) + "/assets/fonts/adobeblack.json", dir.file("kit/fonts")});
        for (const char* fonts : {"app/assets/fonts", "app/assets/fonts/4096"})
            for (const char* f : {"adobeblack_0.png", "adobeblack.fnt"})
                copyInto(dir.file(std::string("kit/fonts/") + f), dir.file(std::string(fonts) + "/" + f));
        const std::string texts = src("string.json", R"({"basecreature_colorState":{"1":"16777215","2":"65280",)"
                                                     R"("3":"8421504","4":"16711680"},)"
                                                     R"("maskingword":{"0":"badword","3":"worse"}})");
        kit({"strings", texts, dir.file("kit/string")});
        copyInto(dir.file("kit/string"), dir.file("app/assets/config/string"));
        testsupport::writeLoginLayouts(dir);
    }

    // The native stage (the window) of that size; the main class makes Starling on it.
    void openStage(int w = 683, int h = 384) {
        stage = std::make_shared<starling::native::Stage>(w, h, "start");
        starling::native::Stage::installPresentHook();
    }
    // The main class as the launcher hands it over: made, given its load parameters, put on
    // the stage.
    const std::shared_ptr<Kelb_Main>& start(const rt::Value& parameters = rt::Value::newObject()) {
        const auto& main = Kelb_Main::getme();
        main->loaderParameters = parameters;
        stage->addChild(main);
        return main;
    }
    void frame(int64_t ms = 16) { driver.turn(ms); }
    bool runUntil(const std::function<bool()>& done, int maxTurns = 2000) { return driver.runUntil(done, maxTurns); }

    testsupport::TempDir dir;
    rt::FrameDriver driver;
    std::shared_ptr<starling::native::Stage> stage;
};

}  // namespace starttest
