// The new-player guide over a town frame: 1,000 frames of a town scene (30 creatures around the
// main player, the main screen shown with its function icons 11 and 29). A frame is the map
// view's update, the stage's enter-frame work, one drawing pass on the software renderer and one
// turn of the main loop (the guide's timer).
//
// BM_TownFramesWithGuide has the guide's plain step drawn at icon 11 and its arrow bobbing,
// BM_TownFramesWithForcedStep a forced step there (the window walk and the unchanged test on
// every tick, the mask and the arrow on the guide layer), both against
// BM_TownFramesWithoutGuide, the same frames with no guide: goals within 1.05 and 1.1.
//
// BM_NewFunctionFrames has the new-function display built (icon 29 announced, its flight held
// back) over the same frames, against BM_NineImagesPlain, the same nine pictures put on the stage
// directly: goal within 1.2.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "HudScene.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"
#include "rt/DynamicObject.h"
#include "rt/MainLoop.h"
#include "ui/control.h"
#include "ui/guide/guildManager.h"
#include "ui/guide/guildPluge.h"

namespace {

constexpr int kTownCreatures = 30;
constexpr int kFrames = 1000;

// A guide row of the main screen for quest `task`.
ui::guildManager::Row step(int task, const char* type, const char* index, const char* force, const char* isicon = "0") {
    auto r = rt::DynamicObject::make();
    const std::pair<const char*, std::string> cells[] = {
        {"taskid", std::to_string(task)}, {"guideType", "1"}, {"dialog", "control"}, {"daley", "0"},
        {"compType", type}, {"compIndex", index}, {"arrow", "top"}, {"text", "点这里"}, {"isforce", force},
        {"complete", "0"}, {"isicon", isicon}, {"param1", "godfurnace"}, {"param2", "godfurnacename"}};
    for (const auto& [k, v] : cells) r->set(k, rt::Value(v));
    return r;
}

enum class Guided { None, Plain, Forced, NewFunction };

// The town scene, with the display's pictures among its packages.
benchsupport::Scene& townScene() {
    return benchsupport::hudScene(kTownCreatures, {"ui_base", "ui_control", "ui_guider_addTex"});
}

// The town with the main screen shown and its icon 11 laid out.
const std::shared_ptr<ui::control>& town() {
    static const std::shared_ptr<ui::control> hud = [] {
        auto& s = townScene();
        auto h = ui::control::getme();
        h->setVisible(true);
        h->setIconConfig({"192", "90&-8&410&100&630&209&539", "3", "5", "11=1=main_icon11=opendialog*shenyidialog_t",
                          "29=2=main_icon29=opendialog*godfurnaceDialog"});
        h->setOpenIcons({"19", "11", "29"});
        // The scene's guide layer over the UI layers, with its button, as the started game has it.
        const auto game = Game::getme();
        game->buildGuideLayer();
        std::dynamic_pointer_cast<starling::display::Sprite>(s.starling->root())->addChild(game->GuideLayer);
        // The display's pictures, as the content server's package gives them.
        auto assets = starling::utils::AssetManager::getme();
        assets->enqueue(std::string("assets/") + starling::utils::SystemUtil::platDir() + "/textures/ui_guider_addTex.vmpk");
        assets->loadQueue(rt::Function());
        // Warm: the screen's atlases load, every creature has drawn its pictures.
        for (int i = 0; i < 200 || (!h->nComplete && i < 2000); ++i) {
            benchsupport::hudFrame(s);
            rt::MainLoop::instance().turn();
        }
        return h;
    }();
    return hud;
}

void frames(benchmark::State& state, Guided guided) {
    auto& s = townScene();
    const auto& hud = town();
    const auto icon = hud->getIcon(11);
    if (!hud->nComplete || !hud->stage() || !icon) return state.SkipWithError("the main screen or its icon is not shown");
    const auto& g = ui::guildManager::Instance();
    g->closeForceGuide();
    static int quest = 1;
    if (guided != Guided::None) {
        ++quest;
        if (guided == Guided::Plain) g->guilddata = {step(quest, "MainIcon", "11", "0")};
        if (guided == Guided::Forced) g->guilddata = {step(quest, "MainIcon", "11", "1")};
        if (guided == Guided::NewFunction) g->guilddata = {step(quest, "openfun_1", "29#11", "0", "1")};
        if (g->count == 0) g->setCurTask(1);  // the first main quest has no guide
        g->setCurTask(quest);
    }
    auto frame = [&] {
        if (guided == Guided::NewFunction) g->autojjfly_wait = 1000;  // the flight held back
        benchsupport::hudFrame(s);
        rt::MainLoop::instance().turn();
    };
    for (int i = 0; i < 10; ++i) frame();
    const auto arrow = ui::guildPluge::self();
    const bool drawn = guided == Guided::NewFunction ? bool(g->icon_click && g->icon_p->stage())
                                                     : arrow && arrow->stage() && ui::guildManager::isGuiding;
    if (drawn != (guided != Guided::None)) return state.SkipWithError("the guide is not drawn as asked");
    for (auto _ : state)
        for (int i = 0; i < kFrames; ++i) frame();
    state.counters["creatures"] = double(s.creatures.size());
}

void BM_TownFramesWithoutGuide(benchmark::State& state) { frames(state, Guided::None); }
void BM_TownFramesWithGuide(benchmark::State& state) { frames(state, Guided::Plain); }
void BM_TownFramesWithForcedStep(benchmark::State& state) { frames(state, Guided::Forced); }
void BM_NewFunctionFrames(benchmark::State& state) { frames(state, Guided::NewFunction); }

// The display's nine pictures (and its two texts' plates) put on the stage directly, at the
// display's places, over the same frames.
void BM_NineImagesPlain(benchmark::State& state) {
    auto& s = townScene();
    const auto& hud = town();
    ui::guildManager::Instance()->closeForceGuide();
    const auto atlas = starling::utils::AssetManager::getme()->getTextureAtlas(ui::guildManager::kFunTexture);
    const auto icon = hud->getIcon(29);
    if (!atlas || !icon) return state.SkipWithError("no pictures");
    const auto layer = std::make_shared<starling::display::Sprite>();
    std::dynamic_pointer_cast<starling::display::Sprite>(s.starling->root())->addChild(layer);
    const double W = Kelb_Main::StageWidth, H = Kelb_Main::StageHeight;
    const auto put = [&](std::shared_ptr<starling::textures::Texture> t, double x, double y) {
        auto i = std::make_shared<starling::display::Image>(std::move(t));
        i->setPosition(x, y);
        layer->addChild(i);
    };
    put(atlas->getTexture("guider_main_icon_di_1"), W / 2 - 80, H / 2);
    put(atlas->getTexture("guider_main_icon_di_mc_1"), W / 2 - 198, H / 2 - 228);
    put(atlas->getTexture("guider_main_godfurnace_1"), W / 2 - 44, H / 2 - 94);
    put(atlas->getTexture("guider_main_godfurnacename_1"), W / 2 + 106, H / 2 - 64);
    put(atlas->getTexture("guider_main_addnewFunIcon_1"), W / 2 - 150, H / 2 - 245);
    put(atlas->getTexture("guider_main_des_di_1"), W / 2 - 210, H / 2 + 58);
    put(atlas->getTexture("guider_main_des_di_1"), W / 2 - 210, H / 2 + 58);
    put(atlas->getTexture("guider_main_icon_di_1"), W / 2 - 80, H / 2 + 138);
    put(icon->upState(), W / 2 - 28, H / 2 - 28);
    auto frame = [&] {
        benchsupport::hudFrame(s);
        rt::MainLoop::instance().turn();
    };
    for (int i = 0; i < 10; ++i) frame();
    for (auto _ : state)
        for (int i = 0; i < kFrames; ++i) frame();
    layer->removeFromParent();
}

}  // namespace

BENCHMARK(BM_TownFramesWithoutGuide)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TownFramesWithGuide)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TownFramesWithForcedStep)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NineImagesPlain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NewFunctionFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TownFramesWithoutGuide)->Unit(benchmark::kMillisecond)->Iterations(3);
