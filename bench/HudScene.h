// The main screen over the map view's creature scene (CreatureScene.h), for the benchmarks that
// measure a frame with the screen shown: the kit's layout "control" and its atlases "ui_base" and
// "ui_control" in the scene's application folder, the UI layers over the map view as the game
// has them, and the stage's timers installed. Needs VOMIRA_SOURCE_DIR.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CreatureScene.h"
#include "Kelb_Main.h"
#include "assetkit/AtlasWriter.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/LayoutWriter.h"
#include "assetkit/VmpkWriter.h"
#include "component/K3UIManager.h"
#include "rt/FileUtil.h"
#include "rt/Settings.h"
#include "starling/display/Sprite.h"
#include "starling/utils/StageTimer.h"

namespace benchsupport {

// The kit's layout text (JSON) of the window `name` (assets/ui/<name>.json).
inline std::string kitLayout(const std::string& name) {
    const std::string source =
        rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/" + name + ".json", 1 << 24);
    const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
    return std::string(bytes.begin(), bytes.end());
}

// The kit's layout text of the main screen.
inline const std::string& hudLayout() {
    static const std::string text = kitLayout("control");
    return text;
}

// The kit's atlas as the texture package a dialog loads.
inline std::vector<uint8_t> atlasPackage(const std::string& name) {
    const auto atlas = assetkit::AtlasWriter::build(assetkit::AtlasWriter::fromSource(
        rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/textures/" + name + ".json", 1 << 22)));
    return assetkit::VmpkWriter::write({{{name + ".png", assetkit::ImageWriter::png(atlas.image), atlas.xml}}, false});
}

// The stage's timers installed and the UI layers over the map view, as the game has them.
inline void addUiLayers(Scene& scene) {
    starling::utils::StageTimer::install(*scene.starling);
    const auto root = std::dynamic_pointer_cast<starling::display::Sprite>(scene.starling->root());
    std::shared_ptr<starling::display::Sprite> layers[3];
    for (auto& l : layers) root->addChild(l = std::make_shared<starling::display::Sprite>());
    component::K3UIManager::InitUI(layers[0], Kelb_Main::StageWidth, Kelb_Main::StageHeight, layers[1], layers[2]);
}

// The scene with `creatures` creatures (the first call sets it and the atlases), the main
// screen's layout and the atlases' packages in its application folder and the UI layers over the
// map view. The screen is built by its first user and shown or hidden.
inline Scene& hudScene(int creatures = kPlayers + kMonsters + kNpcs,
                       const std::vector<std::string>& atlases = {"ui_base", "ui_control"}) {
    static Scene* s = [creatures, &atlases] {
        auto* scene = new Scene([&atlases](const KitWorld& world) {
            // A run whose frames are not a player's: no frame-rate probe.
            rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"hud": {"frameRateProbe": false}})"));
            std::filesystem::create_directories(world.folder + "/app/assets/ui");
            std::ofstream(world.folder + "/app/assets/ui/control.Xml", std::ios::binary) << hudLayout();
            for (const auto& a : atlases) world.writeFile("textures/" + a + ".vmpk", atlasPackage(a));
        });  // kept to the end of the run
        addUiLayers(*scene);
        scene->populate(creatures);
        return scene;
    }();
    return *s;
}

// One frame of the scene: the map view's update, the stage's enter-frame work and one drawing
// pass on the software renderer.
inline void hudFrame(Scene& s) {
    s.frame();
    s.starling->advanceTime(0.017);
    s.starling->render();
    SDL_RenderFlush(s.starling->context()->renderer());
}

}  // namespace benchsupport
