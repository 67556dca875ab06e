#include "ui/bossChallenge/BossStandAtlas.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "component/SessionScope.h"
#include "rt/Log.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"

namespace ui::bossChallenge {

namespace {

using starling::utils::AssetManager;

struct Holder {
    std::weak_ptr<rt::Object> who;
    const rt::Object* key = nullptr;
    rt::Function onReady;
};

std::vector<Holder>& shares() {
    static std::vector<Holder> s;
    return s;
}
bool loading_ = false;

// The shares and the load under way belong to the run's asset manager: a run that starts over
// (its asset manager made anew, a load it had queued dropped) finds no holder and no load.
[[maybe_unused]] const bool kJoined =
    component::SessionScope::join(component::Lifetime::Process, "ui.bossChallenge::BossStandAtlas", [] {
        shares().clear();
        loading_ = false;
    });

}  // namespace

std::string BossStandAtlas::packagePath() {
    return "assets/" + starling::utils::SystemUtil::platDir() + "/uishow/bossStandTex.vmpk";
}

std::shared_ptr<starling::textures::TextureAtlas> BossStandAtlas::atlas() {
    return AssetManager::getme()->getTextureAtlas(kName);
}

void BossStandAtlas::prune() {
    auto& s = shares();
    s.erase(std::remove_if(s.begin(), s.end(), [](const Holder& h) { return h.who.expired(); }), s.end());
}

int BossStandAtlas::holders() {
    prune();
    return static_cast<int>(shares().size());
}

bool BossStandAtlas::loading() { return loading_; }

void BossStandAtlas::hold(const std::shared_ptr<rt::Object>& holder, const rt::Function& onReady) {
    if (!holder) return;
    prune();
    auto& s = shares();
    auto it = std::find_if(s.begin(), s.end(), [&](const Holder& h) { return h.key == holder.get(); });
    if (it == s.end())
        s.push_back({holder, holder.get(), onReady});
    else
        it->onReady = onReady;
    if (atlas()) {
        const rt::Function ready = onReady;
        if (ready) ready();
        return;
    }
    if (loading_) return;
    auto assets = AssetManager::getme();
    assets->enqueue(packagePath());
    loading_ = true;
    try {
        assets->loadQueue(rt::fn([](double ratio) { onProgress(ratio); }));
    } catch (const std::exception& e) {
        // No display to load on: the figures stay away.
        loading_ = false;
        assets->purgeQueue();
        rt::trace("[BossStandAtlas] figures not loaded:", e.what());
    }
}

void BossStandAtlas::onProgress(double ratio) {
    if (ratio < 1) return;
    loading_ = false;
    prune();
    if (shares().empty()) {
        disposeWhenUnheld();
        return;
    }
    if (!atlas()) return;
    // A snapshot: a holder may let go from its own call.
    std::vector<rt::Function> calls;
    for (const auto& h : shares()) calls.push_back(h.onReady);
    for (const auto& f : calls)
        if (f) f();
}

void BossStandAtlas::release(const rt::Object* holder) {
    auto& s = shares();
    s.erase(std::remove_if(s.begin(), s.end(), [&](const Holder& h) { return h.key == holder; }), s.end());
    prune();
    if (shares().empty()) disposeWhenUnheld();
}

void BossStandAtlas::disposeWhenUnheld() {
    // A load still running ends in onProgress, which finds nobody and disposes then.
    if (loading_) return;
    if (atlas()) AssetManager::getme()->removeTextureAtlas(kName, true);
}

}  // namespace ui::bossChallenge
