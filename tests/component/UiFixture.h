// Widgets on the headless stage: a 400 x 300 stage, the stage timer service installed, fresh
// folder roots, and the kit's atlases "ui_base", "ui_miniui" and "ui_test" loaded as texture
// packages on request.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3Component.h"
#include "rt/PlatformProfile.h"
#include "starling/display/Quad.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/StageTimer.h"
#include "support/KitAssets.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"

namespace uitest {

class Ui : public ::testing::Test {
protected:
    void SetUp() override { dir.installRoots(); }
    void TearDown() override { rt::PlatformProfile::reset(); }

    void loadAtlases() { testsupport::loadKitAssets(stage, dir, {"ui_base", "ui_miniui", "ui_test"}, {}, true); }

    // A component of the declared size at (x, y) with a solid child of that size, so that
    // touches hit it.
    template <class T = component::K3Component>
    std::shared_ptr<T> solid(double x, double y, int w, int h) {
        auto c = std::make_shared<T>();
        c->setPosition(int(x), int(y));
        c->setSize(w, h);
        c->addSuperChild(std::make_shared<starling::display::Quad>(w, h, 0x808080));
        return c;
    }
    std::shared_ptr<starling::display::Sprite> root() { return stage.root(); }

    testsupport::TempDir dir;
    testsupport::HeadlessStage stage{400, 300};
    std::shared_ptr<starling::utils::StageTimer> timer = starling::utils::StageTimer::install(stage.starling());
};

}  // namespace uitest
