// A test with folder roots in a temporary folder, a headless Starling on the fake clock and the
// asset manager, plus writers of application and storage files made with the resource kit.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assetkit/AtlasWriter.h"
#include "assetkit/BdfWriter.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/PictureWriter.h"
#include "assetkit/VmpkWriter.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Function.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/starling/HeadlessStage.h"

namespace testsupport {

inline std::string bytesText(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

inline std::vector<uint8_t> textBytes(std::string_view s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

inline std::vector<uint8_t> gbk(std::string_view s) { return rt::encodeText(s, rt::Charset::Cp936); }

// A picture of one colour ("#rrggbb").
inline assetkit::Image solid(int w, int h, const std::string& color) {
    return assetkit::PictureWriter::render(assetkit::PictureWriter::fromSource(
        "{\"width\":" + std::to_string(w) + ",\"height\":" + std::to_string(h) +
        ",\"background\":\"" + color + "\"}"));
}

class AssetFixture : public ::testing::Test {
protected:
    using AssetManager = starling::utils::AssetManager;

    void SetUp() override {
        rt::Settings::setCurrent(
            rt::Settings::loadFromText(R"({"applicationID":"com.x.y","versionNumber":"1.0"})"));
        rt::PlatformProfile::reset();
        starling::utils::SystemUtil::reset();
        dir.installRoots();
        stage = std::make_unique<HeadlessStage>();
        assets = AssetManager::getme();
    }
    void TearDown() override {
        AssetManager::setGraphicsMemoryProbe({});
        assets.reset();
        AssetManager::reset();
        stage.reset();
        starling::utils::SystemUtil::reset();
        rt::PlatformProfile::reset();
        rt::Settings::setCurrent(rt::Settings());
    }

    // Writes a file under the application folder / the per-version storage folder.
    std::string app(const std::string& rel, const std::vector<uint8_t>& bytes) const {
        return dir.write("app/" + rel, bytesText(bytes));
    }
    std::string store(const std::string& rel, const std::vector<uint8_t>& bytes) const {
        std::string root = starling::utils::SystemUtil::documentsDirectory()
                               .resolvePath(starling::utils::SystemUtil::userStoragePath())
                               .nativePath();
        std::string rootRel = root.substr(dir.path().size() + 1);
        return dir.write(rootRel + "/" + rel, bytesText(bytes));
    }

    // Loads the queue and runs frames until it reports 1, within the wait budget; answers every
    // progress value.
    std::vector<double> loadAll() {
        auto seen = std::make_shared<std::vector<double>>();
        assets->loadQueue(rt::fn([seen](double p) { seen->push_back(p); }));
        waitWithin(kWaitBudget, [&] { return !seen->empty() && seen->back() >= 1.0; }, [&] { stage->frame(); });
        return *seen;
    }

    TempDir dir;
    std::unique_ptr<HeadlessStage> stage;
    std::shared_ptr<AssetManager> assets;
};

}  // namespace testsupport
