// The map view's creature rows and display options, the shield check, and its housekeeping: the
// warehouse request, closing the dialogs on a change, the background music and leaving a map.
#include <algorithm>

#include "CreatureManager.h"
#include "Game.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "component/K3UIManager.h"
#include "gamemap.h"

#include "StructDefines/stMapItem.h"
#include "magicsystem/MagicManager.h"
#include "rt/Convert.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "sdk/ljSdk.h"
#include "ui/bagsystem/MsgDef/BagItemListDecoder.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

using starling::display::DisplayObject;
using starling::display::Sprite;

namespace {

// The crowd limit: on a row of more than 17 creatures, the oldest of those on the new one's cell
// column goes once k stand there.
void thin(Sprite& row, const creatures::BaseCreature& added, int k) {
    if (row.numChildren() <= 17) return;
    std::vector<std::shared_ptr<creatures::BaseCreature>> same;
    for (int i = 0; i < row.numChildren(); ++i) {
        auto c = std::dynamic_pointer_cast<creatures::BaseCreature>(row.getChildAt(i));
        if (!c || c->m_nMapX != added.m_nMapX) continue;
        same.push_back(std::move(c));
        if (static_cast<int>(same.size()) == k) {
            same.front()->showShadow(false);
            same.front()->removeFromParent(false);
            return;
        }
    }
}

}  // namespace

// ---- rows ----

int gamemap::sortFunction(const DisplayObject& a, const DisplayObject& b) {
    auto rowOf = [](const DisplayObject& d) {
        const auto* s = dynamic_cast<const Sprite*>(&d);
        return s ? s->data.toInt() : 0;
    };
    const int va = rowOf(a), vb = rowOf(b);
    return vb < va ? 1 : (va < vb ? -1 : 0);
}

void gamemap::AddDrawCreature(const std::shared_ptr<creatures::BaseCreature>& c) {
    if (!c) return;
    const int y = c->m_nMapY;
    if (c->nState() == creatures::BaseCreature::STATE_DIE) {
        auto& row = m_YDeathDeepMap[y];
        if (!row) row = std::make_shared<Sprite>();
        c->showShadow(true);
        row->addChild(c);
        thin(*row, *c, 3);
        if (!row->parent()) m_DeadCretatureLayer->addChild(row);
        return;
    }
    auto& row = m_YDeepMap[y];
    if (!row) {
        row = std::make_shared<Sprite>();
        row->data = rt::Value(y);
        m_CretatureLayer->addChild(row);
        m_CretatureLayer->sortChildren(
            [](const std::shared_ptr<DisplayObject>& a, const std::shared_ptr<DisplayObject>& b) {
                return double(sortFunction(*a, *b));
            });
    }
    c->showShadow(true);
    row->addChild(c);
    thin(*row, *c, 4);
}

void gamemap::RemoveDrawCreature(const std::shared_ptr<creatures::BaseCreature>& c) {
    if (!c) return;
    const int y = c->m_nMapY;
    if (auto it = m_YDeathDeepMap.find(y); it != m_YDeathDeepMap.end()) {
        const auto& row = it->second;
        if (c->parent() == row.get()) {
            row->removeChild(c);
            if (row->numChildren() == 0 && row->parent()) row->removeFromParent(false);
        }
    }
    auto it = m_YDeepMap.find(y);
    if (it == m_YDeepMap.end()) return;
    const auto row = it->second;
    if (c->parent() == row.get()) row->removeChild(c);
    if (row->numChildren() > 0) return;
    row->removeFromParent(false);
    m_YDeepMap.erase(it);
}

void gamemap::ClearDrawCreature() {
    for (auto& [y, row] : m_YDeathDeepMap) row->removeChildren();
    m_DeadCretatureLayer->removeChildren();
    m_CretatureLayer->removeChildren();
    for (auto& [y, row] : m_YDeepMap) row->removeChildren();
    m_YDeepMap.clear();
}

// ---- display options ----

void gamemap::setDisplayOption(bool& field, bool v, bool headTop) {
    if (field == v) return;
    field = v;
    for (const rt::Value& p : CreatureManager::NowProcessPlayer()->values()) {
        if (headTop) {
            if (auto player = p.instanceAs<creatures::Player>()) player->setHideHeadTop();
        } else if (auto c = p.instanceAs<creatures::BaseCreature>()) {
            c->setNameImage();
        }
    }
    if (headTop) return;
    for (const rt::Value& p : CreatureManager::NowProcessCreature()->values())
        if (auto c = p.instanceAs<creatures::BaseCreature>()) c->setNameImage();
}

void gamemap::setHidePlayerName(bool v) { setDisplayOption(_HidePlayerName, v, false); }
void gamemap::setHidePlayerGuild(bool v) { setDisplayOption(m_bHidePlayerGuild, v, false); }
void gamemap::setHidePlayerExploit(bool v) { setDisplayOption(m_bHidePlayerExploit, v, false); }
void gamemap::setHidePlayerHeadTop(bool v) { setDisplayOption(m_bHidePlayerHeadTop, v, true); }

bool gamemap::checkShield() {
    if (std::find(m_shieldFun.begin(), m_shieldFun.end(), std::to_string(m_nMapID)) == m_shieldFun.end())
        return false;
    const auto text = starling::utils::BdfManager::getGlobalString("system", 266);
    ui::tipmsg::setServerGlobalStringMsg(text ? *text : std::string(), 6);
    return true;
}

// ---- housekeeping ----

void gamemap::sendwarehouse() {
    if (!_isware) return;
    _isware = false;
    auto msg = std::make_shared<ui::bagsystem::MsgDef::BagItemListDecoder>();
    msg->SetValue("btPosition", 2);
    msg->send();
    msg->Clear();
}

void gamemap::clearUIvisible() {
    const auto& mp = Game::_mainPlayer();
    if (mp && mp->m_pHitTarget()) {
        if (auto c = ui::control::instance(); c && c->m_cTargetPanel->isVisible())
            c->m_cTargetPanel->setVisible(false);
        mp->set_m_pHitTarget(nullptr);
    }
    // Each open dialog once, in the registry's order; closing one removes it at once.
    for (const rt::Value& v : component::K3UIManager::m_cStaticDialogHashMap()->values()) {
        auto dialog = v.instanceAs<component::K3Dialog>();
        if (!dialog || dialog->closed()) continue;
        if (dialog->DialogName() == "control") continue;
        if (dialog->DialogName() == "chatDialog") {
            if (dialog->isVisible()) dialog->setVisible(false);
            continue;
        }
        if (dialog->isVisible()) ui::control::getme()->ClosethisDialog(dialog);
    }
}

void gamemap::setBgSound(bool on, double volume) {
    starling::utils::AssetManager::getme()->setBgSound(on, volume);
}

void gamemap::playBgSound() {
    ++bgSoundStarts_;
    const rt::Value row = m_MapInfoHashMap_get(m_nMapFileID);
    if (row.isNullish()) return;
    if (!ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boBGMusic()) return;
    const rt::Value music = row.get("music");
    if (music.isNullish() || music.toString().empty()) return;
    bgMusic_ = music.toString();
    starling::utils::AssetManager::getme()->PlayBGSound(bgMusic_, -1);
}

void gamemap::Exit() {
    // A change under way ends here: its package step stops, queued stage messages are dropped
    // and the game state it would enter after its draw never comes.
    if (mapPackage_) mapPackage_->cancel();
    mapPackage_.reset();
    cancelChangeTimers();
    boIsChangeMap = false;
    changemapservarArr().clear();
    boIsReadyToDraw = false;
    m_nMapID = 0;
    // The tile images go with their map; their textures stay pooled for the next game.
    releaseTiles();
    if (m_Mapdata) m_Mapdata->Clear();
    m_nMapFileID = 0;
    m_Mapdata.reset();
    // No map, so no stage of it is ready: nothing waiting for one (a landing at an NPC) runs.
    MsgDefines::AvaterStageReadyEncoder::boisready = false;
    CreatureManager::Clear();
    // The items on the ground go with their map, and no add or remove of it waits: the pool is
    // disposed, then the manager forgets its queue.
    if (Game::_mainPlayer()) clearItemlist();
    StructDefines::stMapItem::ClearMapItemPool();
    StructDefines::stMapItem::resetManager();
    if (const auto& mp = Game::_mainPlayer()) {
        ClearDrawCreature();
        mp->dispose();
        Game::setMainPlayer(nullptr);
    }
    clearMapAnimations();
    ui::character::characterDialog::m_cMagicArr->clear();
    ui::character::characterDialog::m_cShortMagicArr->clear();
    if (const auto hud = ui::control::instance()) {
        hud->clearMagicBtn();
        hud->clearBtnAnis();
        hud->clearBtnRedTips();
    }
    releaseCharacterAtlases();
    ui::control::setNowSkillID(0);
    sdk::ljSdk::setBoEnterServer(false);
}

void gamemap::clearMapAnimations() {
    m_MapAnimaSprite->removeChildren();
    for (const auto& ani : m_MarAnimaArr) {
        ani->Clear();
        ani->dispose();
    }
    m_MarAnimaArr.clear();
    m_SafeAniSprite->removeChildren();
    for (const auto& marker : m_SafeAniArr) marker->Clear();
    m_SafeAniArr.clear();
}

void gamemap::releaseCharacterAtlases() {
    auto assets = starling::utils::AssetManager::getme();
    assets->ClearVNFs();
    for (const char* prefix : {"wing_", "weapon_", "hum_", "mon_", "magic_", "npc_"})
        for (const std::string& name : assets->getTextureAtlasNames(prefix))
            if (name.starts_with(prefix)) assets->removeTextureAtlas(name, true);
}
