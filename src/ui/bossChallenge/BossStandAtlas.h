// The boss figures' atlas "bossStandTex" (package "uishow/bossStandTex.vmpk"), shared by the
// windows that draw bosses. Each window holds it while it draws from it: the first holder's
// request loads the package (one load at a time), every holder hears when it is there, and
// the last holder to let go removes and disposes it. A load that ends with nobody holding
// leaves no atlas behind.
#pragma once

#include <memory>
#include <string>

#include "rt/Function.h"
#include "rt/Object.h"

namespace starling::textures {
class TextureAtlas;
}

namespace ui::bossChallenge {

class BossStandAtlas {
public:
    BossStandAtlas() = delete;

    static constexpr const char* kName = "bossStandTex";

    // holder takes a share; onReady (no arguments) runs once the atlas is in memory, at once
    // when it already is. A holder that holds again only changes its onReady.
    static void hold(const std::shared_ptr<rt::Object>& holder, const rt::Function& onReady);
    // holder gives its share back; the last share removes and disposes the atlas.
    static void release(const rt::Object* holder);
    // The atlas when in memory, else null.
    static std::shared_ptr<starling::textures::TextureAtlas> atlas();
    // Holders still alive.
    static int holders();
    static bool loading();
    static std::string packagePath();

private:
    static void onProgress(double ratio);
    static void prune();
    static void disposeWhenUnheld();
};

}  // namespace ui::bossChallenge
