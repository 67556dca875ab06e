// The character panel's fuzz targets: a quiet session with the kit's "hero" layout (or others) in the
// application folder, the UI layers and the game made, in game. The target defines
// VOMIRA_LAYOUT_DIR (the kit's layout folder).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "component/K3UIManager.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"

namespace fuzzsupport {

struct HeroPanelSession {
    // layouts: the kit's layouts the target's windows are built from.
    explicit HeroPanelSession(const std::vector<std::string>& layouts = {"hero"}) {
        quietSession();
        const std::string app = rt::FileRoots::application();
        for (const std::string& name : layouts)
            std::filesystem::copy_file(std::string(VOMIRA_LAYOUT_DIR) + "/" + name + ".json",
                                       app + "/assets/ui/" + name + ".Xml",
                                       std::filesystem::copy_options::overwrite_existing);
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

}  // namespace fuzzsupport
