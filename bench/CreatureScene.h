// The map view's 300-creature scene of the creature frame benchmark, for the benchmarks that
// measure a frame of it: 200 players in dress, weapon and wing with their plates, 80 monsters
// that walk and fight and 20 NPCs around the main player, in the kit's packages of the sample
// world, on the fake clock (17 ms a frame), the frame budget raised (1 fps) so one frame updates
// and draws them all. Needs VOMIRA_SOURCE_DIR.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "KitWorld.h"
#include "MsgProc_Guild.h"
#include "assetkit/AtlasWriter.h"
#include "assetkit/CreaturePackageWriter.h"
#include "assetkit/GlobalTextWriter.h"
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
#include "rt/FileUtil.h"
#include "rt/MainLoop.h"
#include "rt/Xml.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/rendering/Context.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/guild/StructDef/stGSALLGuild.h"

namespace benchsupport {

constexpr int kPlayers = 200, kMonsters = 80, kNpcs = 20;
constexpr int kCentre = 30;

struct Scene {
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    std::shared_ptr<gamemap> map;
    std::vector<std::shared_ptr<creatures::BaseCreature>> creatures;
    // The game's clock moves 17 ms a frame, so motions advance as at 60 fps.
    std::shared_ptr<rt::FakeClock> clock = std::make_shared<rt::FakeClock>(100000);
    // The roots, with the monsters', NPCs' and spell effects' packages of the sample world.
    benchsupport::KitWorld world{clock};
    int tick = 0;

    // prepare runs before the game starts, to put more into the application folder.
    explicit Scene(const std::function<void(const KitWorld&)>& prepare = {}) {
        if (prepare) prepare(world);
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
        auto place = [&](const std::shared_ptr<creatures::BaseCreature>& c, int type) {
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
            place(p, creatures::enumCreature::TYPE_PLAYER);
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
            place(m, creatures::enumCreature::TYPE_MONSTER);
        }
        for (int i = 0; i < npcs; ++i) {
            auto npc = std::make_shared<creatures::NPC>();
            npc->set_m_nDress(i % 2 ? 6 : 5);
            place(npc, creatures::enumCreature::TYPE_NPC);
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
            if (c.nState() != creatures::enumCreature::STATE_STAND || c.isNPC()) continue;
            if (c.isMonster() && (i + tick) % 2 == 0) {
                c.SetMotionFrame(creatures::enumCreature::STATE_FIGHT);
                continue;
            }
            const int home = kCentre - 8 + static_cast<int>(i % 17);
            c.set_m_nNewMapX(c.m_nMapX == home ? home + 1 : home);
            c.set_m_nDir(c.m_nMapX == home ? 2 : 6);
            c.SetMotionFrame(creatures::enumCreature::STATE_WALK);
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

inline Scene& scene() {
    static Scene* s = new Scene;  // kept to the end of the run
    return *s;
}

}  // namespace benchsupport
