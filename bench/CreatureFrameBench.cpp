// One frame of the map view with 300 creatures moving around the main player: 200 players in
// dress, weapon and wing, 80 monsters that walk and fight and 20 NPCs, all in the kit's packages
// of the sample world, textures warm, the frame budget raised (1 fps) so one frame updates and draws them all.
// BM_MapViewFrame measures the CPU time of the map view's update (every creature's update and
// one full drawing pass); BM_MapViewFrameWithoutCreatures is the same frame with the main player
// alone, the reference to subtract (goal: the difference under 4 ms, a quarter of a 60 fps
// frame). The counter "allocs" is the heap allocations per frame in steady state (goal 0);
// BM_SoftwareRender renders the stage with the creatures on the software renderer, beside it,
// and flushes the renderer's batch so the pixels are paid for inside the frame.
// The players carry a name, a guild line, a title and a head-top icon; BM_NamedPlayersFrame is
// a frame and its render, with the counter "compositions": the plates' text compositions per
// frame in steady state (goal 0), against BM_SoftwareRender.
#include <benchmark/benchmark.h>

#include <SDL.h>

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
#include "Kelb_Main.h"
#include "MsgProc_Guild.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/AtlasWriter.h"
#include "assetkit/CreaturePackageWriter.h"
#include "assetkit/MapWriter.h"
#include "assetkit/PlayerPackageWriter.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "creatures/Player.h"
#include "gamemap.h"
#include "map/stMapData.h"
#include "rt/ByteArray.h"
#include "rt/FakeClock.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "starling/rendering/Context.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/guild/StructDef/stGSALLGuild.h"
#include "rt/Xml.h"

namespace {

namespace fs = std::filesystem;
using creatures::BaseCreature;
using E = creatures::enumCreature;

constexpr int kPlayers = 200, kMonsters = 80, kNpcs = 20;
constexpr int kCentre = 30;

struct Scene {
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    std::shared_ptr<gamemap> map;
    std::vector<std::shared_ptr<BaseCreature>> creatures;
    // The game's clock moves 17 ms a frame, so motions advance as at 60 fps.
    std::shared_ptr<rt::FakeClock> clock = std::make_shared<rt::FakeClock>(100000);
    // The roots, with the monsters', NPCs' and spell effects' packages of the sample world.
    benchsupport::KitWorld world{clock};
    int tick = 0;

    Scene() {
        const auto source = assetkit::PlayerPackageWriter::fromSource(
            rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/creatures/packages/players.json", 1 << 20));
        // The head-top marks, the plates' texts and the guild of every player.
        for (const auto& p : assetkit::CreaturePackageWriter::fromSource(
                 rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/packages/headch.json", 1 << 20)))
            world.writeFile(p.file, assetkit::CreaturePackageWriter::write(p));
        starling::utils::AssetManager::getme()->addByteArray(
            "texts", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(assetkit::GlobalTextWriter::fromSource(
                         rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/texts/plates.json", 1 << 20)))));
        starling::utils::BdfManager::setGlobalString("texts");
        auto guild = std::make_shared<ui::guild::StructDef::stGSALLGuild>();
        guild->SetValue("szGuildName", rt::Value("Dragons"));
        MsgProc_Guild::m_allGuildhash()->put(rt::Value(7), rt::Value(guild));
        for (const auto& p : source.packages)
            world.writeFile(assetkit::PlayerPackageWriter::path(source, p),
                            assetkit::PlayerPackageWriter::package(source, p));
        native = std::make_shared<starling::native::Stage>(Kelb_Main::StageWidth, Kelb_Main::StageHeight);
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt, "software");
        rt::MainLoop::instance().turn();
        starling->start();
        rt::MainLoop::instance().setFrameRate(1);
        // The always-loaded atlas of bars, rings and shadows.
        const auto marks = assetkit::AtlasWriter::build(assetkit::AtlasWriter::fromSource(
            rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/textures/creature_atlas.json", 1 << 22)));
        starling::utils::AssetManager::getme()->addTextureAtlas(
            "creature_atlas", std::make_shared<starling::textures::TextureAtlas>(
                                  starling::textures::Texture::fromPixels(marks.image.width, marks.image.height, marks.image.rgba),
                                  rt::Xml::parse(marks.xml)));
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        map = gamemap::getme();
        std::dynamic_pointer_cast<starling::display::Sprite>(starling->root())->addChild(map);
        std::string src = "map 101\nfile 3\nname m\ngrid\n";
        for (int y = 0; y < 60; ++y) src += std::string(60, '.') + "\n";
        const auto m = assetkit::MapWriter::fromSource(src);
        map->m_nMapID = 101;
        map->m_nMapFileID = 3;
        rt::ByteArray data(assetkit::MapWriter::dataFile(m));
        map->m_Mapdata = map::stMapData::fromFile("mapdata", data);
        const auto& mp = Game::mainPlayer();
        mp->set_szTmpID("1000");
        mp->m_nMapX = mp->m_nMapY = kCentre;
        mp->set_m_nNewMapX(kCentre);
        mp->set_m_nNewMapY(kCentre);
        CreatureManager::Add(mp);
        map->AddDrawCreature(mp);
    }

    // The creatures on the cells around the main player, each kind with its look: two thirds
    // players, the rest monsters and a fifteenth NPCs (200, 80 and 20 of 300).
    void populate(int total = kPlayers + kMonsters + kNpcs) {
        const int players = total * 2 / 3, monsters = total * 4 / 15, npcs = total - players - monsters;
        int n = 0;
        auto place = [&](const std::shared_ptr<BaseCreature>& c, int type) {
            c->set_m_nType(type);
            c->set_szTmpID(std::to_string(2000 + n));
            c->m_nMapX = kCentre - 8 + n % 17;
            c->m_nMapY = kCentre - 8 + (n / 17) % 17;
            c->set_m_nNewMapX(c->m_nMapX);
            c->set_m_nNewMapY(c->m_nMapY);
            c->set_m_nDir(n % 8);
            CreatureManager::Add(c);
            map->AddDrawCreature(c);
            creatures.push_back(c);
            ++n;
        };
        for (int i = 0; i < players; ++i) {
            auto p = std::make_shared<creatures::Player>();
            p->m_nSex = 1 + i % 2;
            p->m_nJob = 1 + i % 3;
            p->set_m_nDress(0);
            p->set_m_nWeaponID(20001);
            p->set_m_nWingID(1);
            place(p, E::TYPE_PLAYER);
            p->set_m_szName("p" + std::to_string(i));
            p->m_nGuildID = 7;
            p->changeGuildName();
            p->set_m_nExploitlevel(p->m_nJob * 100 + 1 + i % 2);
            p->set_m_nVipLevel(0x8);
            p->setVIPLevel();
        }
        // The kit's two monsters (dress 10 and 20) and two NPCs (5 and 6).
        for (int i = 0; i < monsters; ++i) {
            auto m = std::make_shared<creatures::Monster>();
            m->set_m_nDress(i % 2 ? 20 : 10);
            place(m, E::TYPE_MONSTER);
        }
        for (int i = 0; i < npcs; ++i) {
            auto npc = std::make_shared<creatures::NPC>();
            npc->set_m_nDress(i % 2 ? 6 : 5);
            place(npc, E::TYPE_NPC);
        }
    }
    void clear() {
        for (auto& c : creatures) c->dispose();
        creatures.clear();
    }

    // Keeps the creatures busy: idle ones step to the next cell and back, monsters attack.
    void move() {
        ++tick;
        for (size_t i = 0; i < creatures.size(); ++i) {
            auto& c = *creatures[i];
            if (c.nState() != E::STATE_STAND || c.isNPC()) continue;
            if (c.isMonster() && (i + tick) % 2 == 0) {
                c.SetMotionFrame(E::STATE_FIGHT);
                continue;
            }
            const int home = kCentre - 8 + static_cast<int>(i % 17);
            c.set_m_nNewMapX(c.m_nMapX == home ? home + 1 : home);
            c.set_m_nDir(c.m_nMapX == home ? 2 : 6);
            c.SetMotionFrame(E::STATE_WALK);
        }
    }
    void frame() {
        clock->advance(17);
        starling->nThisFrameTimeBeginAt = rt::getTimer();
        // The frames where the map view updates its creatures (it skips every other one).
        starling->boFreeDraw = true;
        move();
        map->update();
    }
};

Scene& scene() {
    static Scene* s = new Scene;  // kept to the end of the run
    return *s;
}

void runFrames(benchmark::State& state, bool withCreatures) {
    Scene& s = scene();
    s.clear();
    if (withCreatures) s.populate();
    // Warm: the packages load, every creature has drawn its pictures.
    for (int i = 0; i < 200; ++i) {
        s.frame();
        rt::MainLoop::instance().turn();
    }
    const long before = benchsupport::g_allocs.load();
    for (auto _ : state) s.frame();
    state.counters["allocs"] =
        benchmark::Counter(double(benchsupport::g_allocs.load() - before) / double(state.iterations()));
    state.counters["creatures"] = double(s.creatures.size());
    int textured = 0;
    for (const auto& c : s.creatures) textured += c->m_DressImage->texture() != nullptr;
    state.counters["textured"] = textured;
}

void BM_MapViewFrame(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_MapViewFrame)->Unit(benchmark::kMillisecond);

void BM_MapViewFrameWithoutCreatures(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_MapViewFrameWithoutCreatures)->Unit(benchmark::kMillisecond);

// The same frame with 100, 1,000 and 10,000 creatures; "perCreature" is the frame's CPU time
// divided by the creatures (goal: at 10,000 within 1.5x of the figure at 100).
void BM_MapViewFramePerCreature(benchmark::State& state) {
    Scene& s = scene();
    s.clear();
    const int n = static_cast<int>(state.range(0));
    s.populate(n);
    for (int i = 0; i < (n > 1000 ? 40 : 200); ++i) {
        s.frame();
        rt::MainLoop::instance().turn();
    }
    for (auto _ : state) s.frame();
    state.counters["creatures"] = double(s.creatures.size());
    state.counters["perCreature"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    s.clear();
}
BENCHMARK(BM_MapViewFramePerCreature)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SoftwareRender(benchmark::State& state) {
    Scene& s = scene();
    if (s.creatures.empty()) {
        s.populate();
        for (int i = 0; i < 200; ++i) {
            s.frame();
            rt::MainLoop::instance().turn();
        }
    }
    SDL_Renderer* renderer = s.starling->context()->renderer();
    for (auto _ : state) {
        s.starling->render();
        SDL_RenderFlush(renderer);
    }
}
BENCHMARK(BM_SoftwareRender)->Unit(benchmark::kMillisecond);

// The plates' text compositions so far.
long plateCompositions(const Scene& s) {
    long n = 0;
    for (const auto& c : s.creatures) {
        auto p = std::dynamic_pointer_cast<creatures::Player>(c);
        if (!p) continue;
        n += p->m_NameTF()->compositions();
        if (p->hasGuildNameTF()) n += p->m_GuildNameTF()->compositions();
        if (p->hasExploitNameTF()) n += p->m_ExploitNameTF()->compositions();
    }
    return n;
}

void BM_NamedPlayersFrame(benchmark::State& state) {
    Scene& s = scene();
    s.clear();
    s.populate();
    for (int i = 0; i < 200; ++i) {
        s.frame();
        s.starling->render();
        rt::MainLoop::instance().turn();
    }
    const long before = plateCompositions(s);
    SDL_Renderer* renderer = s.starling->context()->renderer();
    for (auto _ : state) {
        s.frame();
        s.starling->render();
        SDL_RenderFlush(renderer);
    }
    state.counters["compositions"] =
        benchmark::Counter(double(plateCompositions(s) - before) / double(state.iterations()));
    int icons = 0;
    for (const auto& c : s.creatures)
        if (auto p = std::dynamic_pointer_cast<creatures::Player>(c)) icons += p->headtopIcon() != nullptr;
    state.counters["icons"] = icons;
}
BENCHMARK(BM_NamedPlayersFrame)->Unit(benchmark::kMillisecond);

}  // namespace
