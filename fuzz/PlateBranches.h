// The avatar handler's pick-up answers (0x02A0), buff and next-hit messages (0x0298) and
// extended features (0x0204) on a small game: the main player with a buff and an armed next hit,
// four ground items on two cells (one touched, two waiting for automatic pick-up) and a player
// carrying the map's treasure box, drawn after each message.
// Checks: only RangeError 2006 comes out; the box record holds a count above 0; every kept buff
// is stored under its own id and listed once by the HUD; no cell of the ground items is left
// without items, and a touched or waiting item is one still on the ground.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgDefines/AvatarMsgs/MapItemEventAdd.h"
#include "MsgProc_Cret.h"
#include "StructDefines/stBuffInfo.h"
#include "StructDefines/stMapItem.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "gamemap.h"
#include "rt/Clock.h"
#include "rt/FakeClock.h"
#include "ui/BuffListCell.h"
#include "ui/control.h"

namespace fuzzsupport {

class PlateBranches {
public:
    static bool handles(int id) { return id == 0x02A0 || id == 0x0298 || id == 0x0204; }

    void run(int id, const uint8_t* body, size_t size) {
        setUp();
        try {
            MsgProc_Cret::ProcessMsg(id, message(id, body, size));
        } catch (const rt::Error& e) {
            check(e.errorID() == 2006);
        }
        carrier_->setNameColor();
        carrier_->setShowTbox();
        carrier_->setShowTopIcon();
        carrier_->setShowWineIcon();
        checkState();
    }

private:
    void setUp() {
        if (!clock_) {
            quietSession();
            clock_ = std::make_shared<rt::FakeClock>(100000);
            rt::Clock::install(clock_);
            Game::create();
            map_ = gamemap::getme();
            carrier_ = std::make_shared<creatures::Player>();
            carrier_->set_szTmpID("8");
            carrier_->set_m_nType(1);
        }
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        clock_->advance(1000);
        const auto& mp = Game::mainPlayer();
        mp->set_szTmpID("1000");
        map_->clearItemlist();
        for (auto& list : mp->m_AutoPickMap) list.clear();
        mp->m_BuffMap->clear();
        {
            // The buff rows of the last run go with their list rows.
            const auto hud = ui::control::getme();
            const auto list = hud->getListBox(392);
            for (const auto& [type, cell] : hud->m_buffListCells) {
                if (list) list->Removecom(cell);
                cell->dispose();
            }
            hud->m_buffListCells.clear();
        }
        auto buff = std::make_shared<StructDefines::stBuffInfo>();
        buff->nBuffID = 30;
        mp->m_BuffMap->put(rt::Value(30), rt::Value(buff));
        ui::control::getme()->addBuff(30, 60, 1);
        mp->m_nNextHitEffectID = 30;
        map_->m_tmpItm = gamemap::TreasureBox{"8", 1, 75, rt::getTimer()};
        for (uint8_t n = 1; n <= 4; ++n) {
            // wX, wY, the id's low and high words, base id, count, effect, quality, owner.
            std::vector<uint8_t> b{static_cast<uint8_t>(n <= 2 ? 3 : 4), 0, static_cast<uint8_t>(n <= 2 ? 3 : 4), 0, n};
            b.resize(33, 0);
            StructDefines::stMapItem::AddMapItem(
                std::make_shared<MsgDefines::AvatarMsgs::MapItemEventAdd>(message(0x02B8, b.data(), b.size())));
        }
        auto first = map_->m_ItemList->get(rt::Value("3_3")).instanceAs<starling::utils::HashMap>();
        check(first && first->size() == 2);
        const auto items = first->values();
        mp->m_pMouseMapClickItem = items[0].instanceAs<StructDefines::stMapItem>();
        mp->m_AutoPickMap[0] = {items[0].instanceAs<StructDefines::stMapItem>(),
                                items[1].instanceAs<StructDefines::stMapItem>()};
    }

    void checkState() {
        const auto& mp = Game::mainPlayer();
        if (map_->m_tmpItm) check(map_->m_tmpItm->dwcount > 0);
        std::set<std::string> listed;
        for (const auto& [type, cell] : ui::control::getme()->m_buffListCells)
            check(listed.insert(type).second && cell && !cell->isDisposed());
        for (const rt::Value& key : mp->m_BuffMap->keys()) {
            auto buff = mp->m_BuffMap->get(key).instanceAs<StructDefines::stBuffInfo>();
            check(buff && rt::Value(buff->nBuffID).toString() == key.toString());
        }
        std::set<const StructDefines::stMapItem*> onGround;
        for (const rt::Value& cell : map_->m_ItemList->values()) {
            auto group = cell.instanceAs<starling::utils::HashMap>();
            check(group && !group->isEmpty());
            for (const rt::Value& v : group->values()) onGround.insert(v.instanceAs<StructDefines::stMapItem>().get());
        }
        if (auto touched = mp->m_pMouseMapClickItem.lock()) check(onGround.count(touched.get()) == 1);
        for (const auto& list : mp->m_AutoPickMap)
            for (const auto& item : list) check(onGround.count(item.get()) == 1);
    }

    std::shared_ptr<rt::FakeClock> clock_;
    std::shared_ptr<gamemap> map_;
    std::shared_ptr<creatures::Player> carrier_;
};

}  // namespace fuzzsupport
