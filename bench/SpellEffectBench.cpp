// One frame of the spell effects with 500 of them live, from the kit's packages of the sample
// world, textures warm, pool warm, the frame budget raised (1 fps) so one drawMagic pass draws
// them all: 200 flights (each flies, explodes and is replaced by a new one from the pool when it
// ends), 150 beams between creatures (looping) and 150 ground effects (lasting).
// BM_SpellEffects measures UpdateMagic and one full drawMagic pass; BM_PlainImages moves 500
// plain images and sets each its next frame's texture, the reference (goal: within 3x). The
// counter "allocs" is the heap allocations per frame in steady state (goal 0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CountedNew.h"
#include "KitWorld.h"
#include "CreatureManager.h"
#include "Game.h"
#include "assetkit/CreaturePackageWriter.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "magicsystem/MagicManager.h"
#include "magicsystem/stMagicInfo.h"
#include "rt/FakeClock.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "rt/MainLoop.h"
#include "rt/Xml.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/XmltoObject.h"

namespace {

namespace fs = std::filesystem;
using magicsystem::MagicManager;
using magicsystem::stMagicInfo;

constexpr int kFlights = 200, kBeams = 150, kGround = 150;

constexpr const char* kTable = R"(<magicinfo>
  <magicFly><id_1 frame="6" interval="60" blend="add" dir="1"/></magicFly>
  <magicBomb><id_1 frame="8" interval="60"/></magicBomb>
  <magicGround><id_1 sframe="3" frame="6" eframe="3" interval="100" blend="add"/></magicGround>
  <magicLock><id_5 frame="6" interval="80" blend="add"/></magicLock>
  <magicStart/><magicLast/></magicinfo>)";

struct Scene {
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    std::shared_ptr<rt::FakeClock> clock = std::make_shared<rt::FakeClock>(100000);
    benchsupport::KitWorld world{clock};
    std::vector<std::shared_ptr<starling::display::Image>> images;
    std::vector<std::shared_ptr<starling::textures::Texture>> frames;
    int tick = 0;

    Scene() {
        native = std::make_shared<starling::native::Stage>(1366, 768);
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt, "software");
        rt::MainLoop::instance().turn();
        starling->start();
        rt::MainLoop::instance().setFrameRate(1);
        MagicManager::setSections(starling::utils::XmltoObject(rt::Xml::parse(kTable)));
        Game::create();
        const auto& mp = Game::mainPlayer();
        mp->set_szTmpID("1000");
        mp->m_nDrawX = 600;
        mp->m_nDrawY = 400;
        CreatureManager::Add(mp);
        // Beams bind pairs of creatures.
        for (int i = 0; i < 2 * kBeams; ++i) {
            auto c = std::make_shared<creatures::Monster>();
            c->set_szTmpID(std::to_string(2000 + i));
            c->m_nDrawX = 100 + (i % 20) * 56;
            c->m_nDrawY = 100 + (i / 20) * 40;
            CreatureManager::Add(c);
        }
        auto root = std::dynamic_pointer_cast<starling::display::Sprite>(starling->root());
        const auto& magic = MagicManager::getme();
        for (const auto& layer : {std::static_pointer_cast<starling::display::DisplayObject>(magic->g_GroundMagicSprite),
                                  std::static_pointer_cast<starling::display::DisplayObject>(magic)})
            root->addChild(layer);
    }

    // Tops the flights up to kFlights: each from the main player toward a far cell.
    void flights() {
        const auto& magic = MagicManager::getme();
        int live = 0;
        for (const auto& e : magic->m_vMagicList) live += e->nMagicId == 1 && e->nType != stMagicInfo::TYPE_FINISH;
        for (int i = live; i < kFlights; ++i) {
            const int k = tick * 7 + i;
            magic->CreateMagic(1, "1000", "", 10 + k % 30, 50 + k % 7, 0, 0, k % 8);
        }
    }
    void effects() {
        const auto& magic = MagicManager::getme();
        magic->Clear();
        for (int i = 0; i < kBeams; ++i) {
            if (auto b = magic->CreateLockMagic(5, std::to_string(2000 + 2 * i), std::to_string(2001 + 2 * i), 3, 3,
                                                0, 0, 2)) {
                b->m_DefineDelay = 1 << 30;
                b->m_DefineStartTime = rt::getTimer();
            }
        }
        for (int i = 0; i < kGround; ++i) magic->CreateGroundMagic(1, i % 25, i / 25, 1000000, i);
        flights();
    }
    void effectFrame() {
        clock->advance(17);
        ++tick;
        starling->nThisFrameTimeBeginAt = rt::getTimer();
        flights();
        const auto& magic = MagicManager::getme();
        magic->UpdateMagic(rt::getTimer());
        magic->drawMagic();
    }

    // The reference: as many images, each moved and given its next frame.
    void imageFrame() {
        clock->advance(17);
        ++tick;
        for (size_t i = 0; i < images.size(); ++i) {
            auto& img = *images[i];
            const double r = static_cast<double>(i % 8) * 0.785;
            img.setX(img.x() + 18.7 * std::sin(r));
            img.setY(img.y() - 18.7 * std::cos(r));
            if (img.x() > 1400 || img.x() < -40 || img.y() > 800 || img.y() < -40) img.setPosition(600, 400);
            img.setRotation(r);
            img.setTexture(frames[(static_cast<size_t>(tick) + i) % frames.size()]);
        }
    }
};

Scene& scene() {
    static Scene* s = new Scene;  // kept to the end of the run
    return *s;
}

void BM_SpellEffects(benchmark::State& state) {
    Scene& s = scene();
    s.effects();
    // Warm: the packages load, the pool fills, every effect has drawn its frames.
    for (int i = 0; i < 400; ++i) {
        s.effectFrame();
        rt::MainLoop::instance().turn();
    }
    const long before = benchsupport::g_allocs.load();
    for (auto _ : state) s.effectFrame();
    state.counters["allocs"] =
        benchmark::Counter(double(benchsupport::g_allocs.load() - before) / double(state.iterations()));
    const auto& magic = MagicManager::getme();
    state.counters["effects"] = double(magic->m_vMagicList.size() + magic->m_vGroundMagicList.size());
    int textured = 0;
    for (const auto& e : magic->m_vMagicList) textured += e->m_ImageBmp->texture() != nullptr;
    for (const auto& e : magic->m_vGroundMagicList) textured += e->m_ImageBmp->texture() != nullptr;
    state.counters["textured"] = textured;
    state.counters["pooled"] = double(stMagicInfo::poolSize());
}
BENCHMARK(BM_SpellEffects)->Unit(benchmark::kMicrosecond);

void BM_PlainImages(benchmark::State& state) {
    Scene& s = scene();
    MagicManager::getme()->Clear();
    if (s.frames.empty()) {
        // The flight's frames, as the effects load them.
        for (int f = 1; f <= 6; ++f) {
            std::string name = "fly_00" + std::to_string(f);
            std::shared_ptr<starling::textures::Texture> t;
            for (int i = 0; i < 400 && !t; ++i) {
                t = starling::utils::AssetManager::getme()->loadSyncTexture("assets/res_and/magic/magic_1.vmpk",
                                                                             "magic_1_fly_0", name, true, true, true, true);
                rt::MainLoop::instance().turn();
            }
            if (t) s.frames.push_back(t);
        }
        if (s.frames.empty()) {
            state.SkipWithError("no frames");
            return;
        }
        auto root = std::dynamic_pointer_cast<starling::display::Sprite>(s.starling->root());
        for (int i = 0; i < kFlights + kBeams + kGround; ++i) {
            auto img = std::make_shared<starling::display::Image>();
            img->setBlendMode("add");
            img->setPosition(600, 400);
            root->addChild(img);
            s.images.push_back(img);
        }
    }
    for (int i = 0; i < 50; ++i) s.imageFrame();
    const long before = benchsupport::g_allocs.load();
    for (auto _ : state) s.imageFrame();
    state.counters["allocs"] =
        benchmark::Counter(double(benchsupport::g_allocs.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_PlainImages)->Unit(benchmark::kMicrosecond);

}  // namespace
