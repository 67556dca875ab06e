/*
 * Applies creature-family messages to the creatures, the map and the user settings. ProcessMsg
 * lets the message table choose the reaction, which decodes the bytes and, for a message about one
 * creature, looks that creature up by the id in it. The change is then applied at once or queued
 * on the creature with pushDelayMsg. A message handed to OnMove, OnBeaten, OnLifeState or
 * pushDelayMsg is left to the creature; on the other paths of those reactions it is cleared or put
 * back into the pool here.
 */
#include "MsgProc_Cret.h"

#include "MsgProc.h"

#include <cstdlib>

#include "network/FieldName.h"
#include "CreatureManager.h"
#include "MsgDefines/AvatarMsgs/AvatarMapMoveDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterBeatenDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterIconDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterInSightCreationDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterInSightDecreationDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterMoveDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterstMapCreateMonster.h"
#include "MsgDefines/AvatarMsgs/AvaterstMapCreatePlayer.h"
#include "MsgDefines/AvatarMsgs/AvatorSpellDecoder.h"
#include "MsgDefines/AvatarMsgs/CretLifestateChangeDecoder.h"
#include "MsgDefines/AvatarMsgs/stMapCreatePet.h"
#include "MsgDefines/AvatarMsgs/stNewCreatureChangeFeature.h"
#include "creatures/MainPlayer.h"
#include "rt/TimerQueue.h"
#include "ui/control.h"
#include "ui/guild/guildDialog.h"
#include "ui/minimap/minimapDialog.h"

#include "Game.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvatarMsgs/InitGameStageDecoder.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "gamemap.h"
#include "sdk/ljSdk.h"
#include "StructDefines/stMapItem.h"
#include "network/MessageTables.h"
#include "network/StructBase.h"
#include "network/UnhandledMessages.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/setting/auxiliaryDialog.h"

// Both paths answer 0, so the caller cannot tell from the result whether the id had a reaction.
int MsgProc_Cret::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
    const network::MessageTable& table = network::MessageTables::cret();
    if (table.dispatch(ncmd, pbuf)) return 0;
    // A message without a reaction is still read with its class, so that a malformed one is
    // dropped and reported as such, and then noted.
    if (const network::MessageTable::Row* row = table.find(ncmd); row && row->message) {
        row->message->create(pbuf)->Clear();
    }
    // A decode that throws leaves before this point, so an id is noted only if its message could
    // be read or has no class to read it with.
    network::UnhandledMessages::note("MsgProc_Cret", ncmd);
    return 0;
}

void MsgProc_Cret::onStageEntry(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto stage = std::make_shared<MsgDefines::AvatarMsgs::InitGameStageDecoder>(pbuf);
    const rt::Value created = stage->GetValue("dwPlayerCreateTime");
    sdk::ljSdk::ljObj()->set("extra", created);
    anes::deviceInfo::deviceInfo::roleData()->set("extra", created);
    // Noted before the map change starts, so that a call to MsgProc::stageOfThisConnection during
    // ChangeMap already sees this connection.
    MsgProc::noteStage();
    gamemap::getme()->ChangeMap(stage);
    Game::gc();
}

// The content is not read; the arrival alone is the signal. The flag is set first, so the three
// calls after it run with the stage already marked as ready.
void MsgProc_Cret::onStageReady(const std::shared_ptr<rt::ByteArray>&) {
    MsgDefines::AvaterStageReadyEncoder::boisready = true;
    gamemap::getme()->refindPath();
    gamemap::getme()->testNpcPoint();
    StructDefines::stMapItem::CheckMapItem();
}

void MsgProc_Cret::onMapItemAdd(const std::shared_ptr<rt::ByteArray>& pbuf) {
    StructDefines::stMapItem::onMsg(std::make_shared<MsgDefines::AvatarMsgs::MapItemEventAdd>(pbuf));
}

void MsgProc_Cret::onMapItemDel(const std::shared_ptr<rt::ByteArray>& pbuf) {
    StructDefines::stMapItem::onMsg(std::make_shared<MsgDefines::AvatarMsgs::MapItemEventDel>(pbuf));
}

void MsgProc_Cret::onUserSettings(const std::shared_ptr<rt::ByteArray>& pbuf) {
    using ui::setting::MsgDef::stUserSettingsEndecoder;
    // Set before decoding, so even a message that then fails to decode counts as received.
    stUserSettingsEndecoder::boReceived = true;
    // Decoded into a local object first: for a new character the shared settinginfo must not be
    // overwritten by what the message carries.
    stUserSettingsEndecoder received(pbuf);
    if (received.GetValue("boNewHuman").toBoolean()) {
        ui::setting::auxiliaryDialog::getme()->DefaultSettings();
    } else {
        // The first decoding has moved the read position, so the buffer is rewound before the
        // shared object reads the same bytes. Outside PROG_GAME the settings are only stored
        // there, not loaded into the dialog.
        pbuf->setPosition(0);
        stUserSettingsEndecoder::settinginfo()->read(pbuf);
        if (Kelb_Main::g_gameProc == Kelb_Main::PROG_GAME) {
            ui::setting::auxiliaryDialog::getme()->LoadSettings(stUserSettingsEndecoder::settinginfo());
        }
    }
    received.Clear();
}

// ---- the creatures ----

namespace {

using namespace MsgDefines::AvatarMsgs;
using creatures::BaseCreature;

// A feature change may move a creature into or out of a guild: an open guild window asks for
// the guild's data (once per window).
void refreshOpenGuildWindow() {
    if (auto g = ui::guild::guildDialog::instance(); g && g->isVisible()) g->requireGuildData();
}

}  // namespace

// The id is read unsigned: 0x80000001 is looked up as 2147483649, not as a negative number. The
// result is null when the creature is not known, and callers test for that.
std::shared_ptr<BaseCreature> MsgProc_Cret::creatureOf(network::StructBase& m, std::string_view field) {
    return CreatureManager::Get(BaseCreature::tmpIdText(m.GetUint(field)));
}

// Compares the objects themselves, not their ids. A missing creature or a missing main player
// gives false, so two nulls do not count as a match.
bool MsgProc_Cret::isOwn(const std::shared_ptr<BaseCreature>& c) {
    const auto& p = Game::_mainPlayer();
    return c && p && c.get() == p.get();
}

void MsgProc_Cret::onInSight(const std::shared_ptr<rt::ByteArray>& pbuf) {
    CreatureManager::onGetAddCreatureMsg(network::StructBase::getMsg<AvaterInSightCreationDecoder>(pbuf));
}

void MsgProc_Cret::onCreatePlayer(const std::shared_ptr<rt::ByteArray>& pbuf) {
    CreatureManager::onGetAddCreatureMsg(std::make_shared<AvaterstMapCreatePlayer>(pbuf));
}

void MsgProc_Cret::onCreateMonster(const std::shared_ptr<rt::ByteArray>& pbuf) {
    CreatureManager::onGetAddCreatureMsg(std::make_shared<AvaterstMapCreateMonster>(pbuf));
}

void MsgProc_Cret::onCreatePet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    CreatureManager::onGetAddCreatureMsg(std::make_shared<stMapCreatePet>(pbuf));
}

void MsgProc_Cret::onOutOfSight(const std::shared_ptr<rt::ByteArray>& pbuf) {
    CreatureManager::onGetRemoveCreatureMsg(network::StructBase::getMsg<AvaterInSightDecreationDecoder>(pbuf));
}

void MsgProc_Cret::onFeatureChange(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto m = std::make_shared<stNewCreatureChangeFeature>(pbuf);
    if (auto c = creatureOf(*m, "dwTmpId")) {
        c->newFeatureChanged(m->feature);
        // Asked only when the creature was found, whereas onIcon asks in either case.
        refreshOpenGuildWindow();
    }
    m->Clear();
}

void MsgProc_Cret::onIcon(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto m = std::make_shared<AvaterIconDecoder>(pbuf);
    if (auto c = creatureOf(*m, "dwTmpId")) c->featureChanged(m->feature);
    // Whether or not the creature is in sight.
    refreshOpenGuildWindow();
    m->Clear();
}

void MsgProc_Cret::onSpaceMove(const std::shared_ptr<rt::ByteArray>& pbuf) {
    // These names are built once, on the first call, and reused for later messages.
    static const network::FieldName kDir("dir");
    static const network::FieldName kNcurx("ncurx");
    static const network::FieldName kNcury("ncury");
    static const network::FieldName kSpacemovetype("spacemovetype");
    auto m = std::make_shared<AvatarMapMoveDecoder>(pbuf);
    auto c = creatureOf(*m, "dwTmpId");
    if (!c) {
        m->Clear();
        return;
    }
    const auto map = gamemap::getme();
    c->set_m_nDir(m->GetInt(kDir));
    c->set_m_nNewMapX(m->GetInt(kNcurx));
    c->set_m_nNewMapY(m->GetInt(kNcury));
    c->m_nMapX = c->m_nNewMapX();
    // The creature leaves the draw list while m_nMapY still holds the old value and joins again
    // with the new one. In a jump from (10, 20) to (50, 60) it is removed at (50, 20) and added at
    // (50, 60), so the removal can rely on the old Y but not on the old X.
    map->RemoveDrawCreature(c);
    c->m_nMapY = c->m_nNewMapY();
    map->AddDrawCreature(c);
    const bool own = isOwn(c);
    const int type = m->GetInt(kSpacemovetype);
    // Only the own character's path and auto-fight follow its own jump.
    if (own && type >= 0 && type <= 2) {
        map->ClearMapRoadPoint();
        if (map->m_nMapID == 1202) Game::mainPlayer()->SetAutoAttack(2000);
    }
    if (own) {
        map->m_boRedrawAll = map->m_boNeedToDraw = true;
        if (auto mini = ui::minimap::minimapDialog::instance(); mini && mini->visible()) mini->drawPalyer();
        const auto& p = Game::mainPlayer();
        ui::control::getme()->setMapLocation(map->m_szMapName, p->m_nMapX, p->m_nMapY);
        // Ground items ten or more cells away go, and with them the rest of their group.
        for (const rt::Value& g : map->m_ItemList->values()) {
            auto group = g.instanceAs<starling::utils::HashMap>();
            if (!group) continue;
            bool bosubmapclear = false;
            for (const rt::Value& v : group->values()) {
                auto item = v.instanceAs<StructDefines::stMapItem>();
                if (!item) continue;
                // Each axis is tested by itself. After a jump to (100, 100) an item at (109, 109)
                // is still near, while one at (110, 100) is disposed of.
                if (std::abs(item->nTitleX - c->m_nNewMapX()) >= 10 || std::abs(item->nTitleY - c->m_nNewMapY()) >= 10) {
                    StructDefines::stMapItem::DisposeMapItem(item);
                    bosubmapclear = true;
                }
            }
            // Emptied only after the walk, so each far item has been disposed of before the group
            // lets go of it.
            if (bosubmapclear) group->clear();
        }
        p->RefreshMapItem();
        // The flag works once: this jump schedules testNpcPoint a second later, and the next one
        // does not unless the flag is set again.
        if (auto hud = ui::control::getme(); hud->fly_xfy) {
            rt::setTimeout(rt::fn(map.get(), &gamemap::testNpcPoint), 1000);
            hud->fly_xfy = false;
        }
    }
    m->Clear();
}

// The message comes from the pool and has to end up either with the creature or back in the pool.
// An accepted own step with btMoveType 0 only raises m_nStepsAccepted and goes back; with type 1
// or 2 it is queued, as is any accepted step of another creature.
void MsgProc_Cret::onMove(const std::shared_ptr<rt::ByteArray>& pbuf) {
    static const network::FieldName kMoveerrorcode("moveerrorcode");
    static const network::FieldName kBtMoveType("btMoveType");
    auto m = network::StructBase::getMsg<AvaterMoveDecoder>(pbuf);
    auto c = creatureOf(*m, "dwTmpId");
    if (!c) {
        network::StructBase::putMsg(m);
        return;
    }
    const bool refused = m->GetInt(kMoveerrorcode) != 0;
    if (isOwn(c)) {
        const auto& own = Game::_mainPlayer();
        // The conditional yields the counter itself, not a copy, so the increment changes the
        // player's field.
        ++(refused ? own->m_nStepsRefused : own->m_nStepsAccepted);
    }
    if (refused) {
        // A refusal does not wait behind queued messages; it takes effect at once, for the own
        // character and others alike.
        c->OnMove(m);
        return;
    }
    const int type = m->GetInt(kBtMoveType);
    if (!isOwn(c) || type == 1 || type == 2) {
        c->pushDelayMsg(m);
        return;
    }
    network::StructBase::putMsg(m);
}

void MsgProc_Cret::onSpell(const std::shared_ptr<rt::ByteArray>& pbuf) {
    static const network::FieldName kNMagicId("nMagicId");
    auto m = std::make_shared<AvatorSpellDecoder>(pbuf);
    const int nTempID = m->GetInt(kNMagicId);
    // For nMagicId 4007 the creature in dwTargetId reacts, for other ids the one in dwTempId.
    if (auto c = creatureOf(*m, nTempID == 4007 ? "dwTargetId" : "dwTempId")) c->OnSpell(m);
    // OnSpell may have cleared the message already. If it has not, or no creature was found, it is
    // cleared here, so OnSpell cannot keep its content for later.
    if (!m->isCleared()) m->Clear();
}

void MsgProc_Cret::onBeaten(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto m = std::make_shared<AvaterBeatenDecoder>(pbuf);
    if (auto c = creatureOf(*m, "dwTmpId")) {
        c->OnBeaten(m);
        return;
    }
    m->Clear();
}

// State 0 overtakes the queue, other states wait in it. With a move, a life state and another move
// pending, an arriving 0 removes the pending life state, leaves both moves and is applied at once.
// Without the removal the older state would be applied afterwards and undo the newer one.
void MsgProc_Cret::onLifeState(const std::shared_ptr<rt::ByteArray>& pbuf) {
    static const network::FieldName kCurLifeState("curLifeState");
    auto m = std::make_shared<CretLifestateChangeDecoder>(pbuf);
    auto c = creatureOf(*m, "dwTempID");
    if (!c) {
        m->Clear();
        return;
    }
    if (m->GetInt(kCurLifeState) == 0) {
        auto& q = c->m_MsgList;
        for (auto it = q.end(); it != q.begin();) {
            --it;
            if (auto life = std::dynamic_pointer_cast<CretLifestateChangeDecoder>(*it)) {
                life->Clear();
                // erase returns the element after the gap, and the decrement at the top of the
                // loop then steps to the one before it, so no entry is skipped or visited twice.
                it = q.erase(it);
            }
        }
        c->OnLifeState(m);
        return;
    }
    c->pushDelayMsg(m);
}
