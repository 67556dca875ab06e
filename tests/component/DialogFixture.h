// Dialogs on the headless stage: the UI layers installed in the root, the kit's dialog atlases
// written as texture packages where dialogs load them ("assets/res_and/textures/"), not loaded,
// the kit's layouts written under "assets/ui/", and the kit's toolkit texts installed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assetkit/AssetKit.h"
#include "component/K3Dialog.h"
#include "component/K3UIManager.h"
#include "component/SingletonDialog.h"
#include "Kelb_Main.h"
#include "rt/PlatformProfile.h"
#include "starling/utils/StageTimer.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/UiLayers.h"
#include "support/Wait.h"

namespace uitest {

// The test dialog: the kit's layout "dialogtest", with counts of its hooks.
class testDialog : public component::SingletonDialog<testDialog> {
public:
    testDialog() : SingletonDialog("dialogtest", kFromLayout) {}
    void LoadokInit() override {
        ++loadok;
        K3Dialog::LoadokInit();
    }
    void titleFinish() override { ++titles; }
    int loadok = 0;
    int titles = 0;
};

// Stands in for the main screen under its name, counting EventRate.
class control : public component::SingletonDialog<control> {
public:
    control() : SingletonDialog("") {}
    void EventRate(double rate) override { rates.push_back(rate); }
    std::vector<double> rates;
};

// A 640 x 480 stage (the design size of the alert box here) with the stage timer service.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        dir.installRoots();
        Kelb_Main::StageWidth = 640;
        Kelb_Main::StageHeight = 480;
        layers = testsupport::installUiLayers(*root(), 1366, 768);
        for (const char* a : {"ui_base", "ui_dialogtest", "ui_alert"}) {
            kit({"atlas", source("textures", a, ".json"), dir.file("kit/textures"), "--vmpk"});
        }
        install("kit/textures", "app/assets/res_and/textures");
        for (const char* l : {"dialogtest", "reference"}) layout(l);
        kit({"strings", source("texts", "ui", ".json"), dir.file("kit/string")});
        const std::string texts = dir.read("kit/string");
        auto bytes = std::make_shared<rt::ByteArray>(std::vector<uint8_t>(texts.begin(), texts.end()));
        assets()->addByteArray("string", bytes);
        starling::utils::BdfManager::setGlobalString("string");
    }

    static std::string source(const std::string& folder, const std::string& name, const std::string& ext) {
        const char* src = std::getenv("VOMIRA_SOURCE_DIR");
        EXPECT_TRUE(src);
        return std::string(src ? src : ".") + "/assets/" + folder + "/" + name + ext;
    }
    static void kit(const std::vector<std::string>& command) {
        std::ostringstream o, e;
        ASSERT_EQ(assetkit::AssetKit::run(command, o, e), 0) << e.str();
    }
    // The kit's layout as "assets/ui/<name>.Xml" in the application folder (the kit writes
    // outside it).
    void layout(const std::string& name, const std::vector<std::string>& flags = {}) {
        std::vector<std::string> command{"layout", source("ui", name, ".json"), dir.file("kit/ui")};
        command.insert(command.end(), flags.begin(), flags.end());
        kit(command);
        install("kit/ui", "app/assets/ui");
    }
    void install(const std::string& from, const std::string& to) {
        std::filesystem::create_directories(dir.file(to));
        std::filesystem::copy(dir.file(from), dir.file(to),
                              std::filesystem::copy_options::overwrite_existing |
                                  std::filesystem::copy_options::recursive);
    }
    // The widgets' atlas "ui_widgets" as a texture package where dialogs load it.
    void widgetAtlas() {
        kit({"atlas", source("textures", "ui_widgets", ".json"), dir.file("kit/textures"), "--vmpk"});
        install("kit/textures", "app/assets/res_and/textures");
    }
    // The kit's layout built as a dialog in the widgets' atlas and shown once its atlas is
    // loaded (null, with a failure, when either fails).
    std::shared_ptr<component::K3Dialog> showWidgetLayout(const std::string& name) {
        widgetAtlas();
        layout(name);
        auto d = component::K3UIManager::createdialog(name);
        EXPECT_TRUE(d) << name;
        if (!d) return nullptr;
        d->setVisible(true);
        if (!loadUntil("ui_widgets")) {
            ADD_FAILURE() << "the atlas ui_widgets did not load";
            return nullptr;
        }
        return d;
    }
    static std::shared_ptr<starling::utils::AssetManager> assets() { return starling::utils::AssetManager::getme(); }
    // Frames until the atlas is stored (at most 300).
    bool loadUntil(const std::string& atlas) {
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(assets()->getTextureAtlas(atlas)); }, [&] { stage.frame(); });
        stage.frame();
        return assets()->getTextureAtlas(atlas) != nullptr;
    }

    // The registry and its listener lists outlive a test: every dialog a test left registered
    // is closed while its stage still stands, the test's listeners go, and so do its atlases.
    void TearDown() override {
        component::K3UIManager::handleLst().clear();
        component::K3UIManager::closehandleLst().clear();
        const auto& registry = component::K3UIManager::m_cStaticDialogHashMap();
        for (const auto& v : registry->values())
            if (auto d = v.instanceAs<component::K3Dialog>()) d->Close();
        registry->clear();
        // The atlases belong to this test's render context.
        for (const auto& name : assets()->getTextureAtlasNames()) assets()->removeTextureAtlas(name, true);
        rt::PlatformProfile::reset();
    }
    std::shared_ptr<starling::display::Sprite> root() { return stage.root(); }

    testsupport::TempDir dir;
    testsupport::HeadlessStage stage{640, 480};
    std::shared_ptr<starling::utils::StageTimer> timer = starling::utils::StageTimer::install(stage.starling());
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

}  // namespace uitest
