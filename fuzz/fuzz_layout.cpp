// Builds arbitrary bytes into a dialog as its layout: the first byte picks how the layout
// arrives (0: the server's JSON text; 1: the file "assets/ui/<name>.Xml", JSON or XML; 2: an
// object already parsed into the asset manager's store), the rest is the layout. A dialog built
// is drawn once on an offscreen stage with the software renderer before it closes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "OffscreenStarling.h"
#include "component/K3ContentPanel.h"
#include "component/K3Dialog.h"
#include "component/K3UIManager.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/Settings.h"
#include "starling/display/Stage.h"
#include "starling/utils/AssetManager.h"

namespace {

const std::string& appFolder() {
    static const std::string folder = [] {
        std::string pattern = fuzzsupport::scratchFolder("vomira_fuzz_layout");
        rt::FileRoots::set({pattern + "/app", pattern + "/storage", pattern + "/documents"});
        std::filesystem::create_directories(pattern + "/app/assets/ui");
        // Few controls a dialog: duplicate ids can list one control many times.
        rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"ui": {"maxLayoutControls": 500}})"));
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        return pattern + "/app";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& app = appFolder();
    starling::core::Starling& stage = fuzzsupport::offscreenStarling(320, 240);
    if (size == 0) return 0;
    const int mode = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    static int round = 0;
    // A new name each time: the loader remembers files it read.
    const std::string name = "fuzz" + std::to_string(++round);
    auto assets = starling::utils::AssetManager::getme();
    std::shared_ptr<component::K3Dialog> dialog;
    try {
        if (mode == 0) {
            dialog = component::K3UIManager::createdialog(name, nullptr, rt::Value(text));
        } else if (mode == 1) {
            std::ofstream(app + "/assets/ui/" + name + ".Xml", std::ios::binary) << text;
            dialog = component::K3UIManager::createdialog(name);
        } else {
            assets->addObject(name, rt::JSON::parse(text));
            dialog = component::K3UIManager::createdialog(name);
        }
        if (dialog) {
            for (const auto& [id, c] : dialog->ContentPanel()->m_ALlChildren) (void)dialog->getButton(id);
            stage.stage()->addChild(dialog);
            stage.render();
            dialog->Close();
        }
    } catch (const rt::Error&) {
        // Malformed layouts are refused with an error.
    }
    if (dialog) dialog->removeFromParent();
    if (mode == 1) std::filesystem::remove(app + "/assets/ui/" + name + ".Xml");
    assets->removeObject(name);
    assets->removeXml(name);
    assets->removeByteArray(name, true);
    return 0;
}
