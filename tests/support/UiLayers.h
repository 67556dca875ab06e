// The UI manager's three layers ("uiRoot", "topRoot", "overRoot") on a root, for the tests that
// show windows.
#pragma once

#include <memory>
#include <vector>

#include "component/K3UIManager.h"
#include "starling/display/Sprite.h"

namespace testsupport {

inline std::vector<std::shared_ptr<starling::display::Sprite>> installUiLayers(starling::display::Sprite& root,
                                                                              int width = 1366, int height = 768) {
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    for (const char* l : {"uiRoot", "topRoot", "overRoot"}) {
        auto s = std::make_shared<starling::display::Sprite>();
        s->setName(l);
        root.addChild(s);
        layers.push_back(s);
    }
    component::K3UIManager::InitUI(layers[0], width, height, layers[1], layers[2]);
    return layers;
}

}  // namespace testsupport
