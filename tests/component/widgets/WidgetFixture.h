// Widgets on the headless stage with the kit's widget atlas "ui_widgets" (and "ui_base",
// "ui_miniui") loaded, and a finger that presses, moves and releases on the fake clock.
#pragma once

#include <memory>
#include <string>

#include "component/UiFixture.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"
#include "support/KitAssets.h"
#include "support/starling/Finger.h"

namespace uitest {

class Widgets : public Ui {
protected:
    void SetUp() override {
        Ui::SetUp();
        testsupport::loadKitAssets(stage, dir, {"ui_base", "ui_miniui", "ui_widgets"}, {}, true);
    }
    static std::shared_ptr<starling::textures::Texture> tex(const std::string& name) {
        return starling::utils::AssetManager::getme()->getTextureInAtlas("ui_widgets", name);
    }
    // Puts the widget on the stage at (x, y) in the widget atlas.
    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> w, int x, int y) {
        w->setAtlas("ui_widgets");
        w->setPosition(x, y);
        root()->addChild(w);
        return w;
    }

    testsupport::Finger finger{stage};
};

}  // namespace uitest
