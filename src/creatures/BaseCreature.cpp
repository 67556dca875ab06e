// The creature model: construction, identity, accessors, the motion table cache and disposal.
#include "creatures/BaseCreature.h"

#include <algorithm>
#include <charconv>

#include "CreatureManager.h"
#include "Game.h"
#include "StructDefines/stHealthChange.h"
#include "MsgDefines/AvatarMsgs/AvaterMoveDecoder.h"
#include "MsgDefines/AvatarMsgs/AvatorMagicDecoder.h"
#include "creatures/MainPlayer.h"
#include "creatures/monstertalkpanel.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "starling/utils/AssetManager.h"
#include "starling/text/TextField.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"

namespace creatures {

// Reads entries 1 to 4 of the colour texts into the four state tints. An entry that is absent
// leaves its tint at the value it had.
void enumCreature::readTints() {
    auto tint = [](int n, uint32_t& to) {
        if (auto text = starling::utils::BdfManager::getGlobalString("basecreature_colorState", n))
            to = rt::toUint32(rt::stringToNumber(*text));
    };
    tint(1, NORMALSTATE);
    tint(2, POSIONSTATE);
    tint(3, PETRIFACTIONSTATE);
    tint(4, FIREWARNING);
}

// The outer index is the state number and the inner one the variant. The empty lists at 7 and 8
// keep the later states at their own index.
const std::vector<std::vector<std::string>>& BaseCreature::imagedefine() {
    static const std::vector<std::vector<std::string>> prefixes{
        {"stand_"}, {"walk_"}, {"run_"}, {"fight_qingkan_", "fight_banyue_"},
        {"magic_shangju_", "magic_shangju_"}, {"beaten_"}, {"die_"}, {}, {}, {"beaten_"}, {"hold_"},
        {"run_"}};
    return prefixes;
}

const std::vector<std::string>& BaseCreature::allimagedefine() {
    static const std::vector<std::string> names{"stand", "walk",   "run", "attack", "skill",
                                                "fight_qingkan", "beaten", "die", "beaten", "hold"};
    return names;
}

std::unordered_map<std::string, std::optional<stMotionInfo>>& BaseCreature::motionmap() {
    static std::unordered_map<std::string, std::optional<stMotionInfo>> cache;
    return cache;
}

std::optional<stMotionInfo> BaseCreature::getMotionRow(const std::string& key) {
    auto& cache = motionmap();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const rt::Xml table = starling::utils::AssetManager::getme()->getXml(stMotionInfo::dataname);
    if (table.isNull()) return std::nullopt;
    const rt::XmlList rows = table.child(key);
    std::optional<stMotionInfo> row;
    if (!rows.empty()) row = stMotionInfo(rows.at(0));
    // An absent row is cached as an empty optional too, so the table is searched once per key,
    // whether or not it has the row.
    cache.emplace(key, row);
    return row;
}

std::string BaseCreature::tmpIdText(uint32_t id) { return std::to_string(id); }

uint32_t BaseCreature::tmpIdOf(const std::string& text) {
    uint32_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text has to be one number that fits 32 bits: "12a" stops before the end and
    // "4294967296" is out of range, so both give 0, as does an empty text.
    return ec == std::errc() && end == text.data() + text.size() ? id : 0;
}

BaseCreature::BaseCreature()
    : m_DressImage(std::make_shared<starling::display::Image>()),
      m_shadowImage(std::make_shared<starling::display::Image>()) {
    // A virtual call made in a constructor runs this class's version, not a subclass's override,
    // so a subclass that needs its own motion setup has to do it in its own constructor.
    SetMotionFrame(enumCreature::STATE_STAND, false);
    addChild(m_DressImage);
    _m_nDir = 4;
    // The name text exists from the start; the subclasses' layers attach it (addName).
    m_NameTF();
    setTouchable(false);
}

BaseCreature::BaseCreature(uint32_t tmpId, std::string name) : BaseCreature() {
    m_szTmpID = tmpIdText(tmpId);
    // Written straight to the field, so setNameImage() is not called here.
    _m_szName = std::move(name);
}

BaseCreature::~BaseCreature() {
    // A creature that was never disposed still leaves the cell index, which holds it by address.
    CreatureManager::removeCreatureXY(this, _m_nNewMapX, _m_nNewMapY);
}

bool BaseCreature::isMainPlayer() const {
    const auto& p = Game::_mainPlayer();
    return p && p.get() == this;
}

void BaseCreature::set_m_szName(const std::string& v) {
    if (v == _m_szName) return;
    _m_szName = v;
    setNameImage();
}

void BaseCreature::set_m_nLevel(int v) {
    if (v == _m_nLevel) return;
    _m_nLevel = v;
    setNameImage();
}

// Also derives m_isSummon, by looking the type id up in the list of role models. The flag follows
// each call, so it turns false again when the new id is not in that list.
void BaseCreature::set_m_dwCretTypeId(int v) {
    _m_dwCretTypeId = v;
    const auto& models = mydb_gamecfg::mydb_monster_RoleModel_Array;
    m_isSummon = std::find(models.begin(), models.end(), v) != models.end();
}

// The cell index is keyed by position, so the removal needs the old coordinates and has to come
// before the field changes. Going from (5,7) to (6,8) by setting X and then Y passes through cell
// (6,7) in the index.
void BaseCreature::set_m_nNewMapX(int v) {
    if (v == _m_nNewMapX) return;
    CreatureManager::removeCreatureXY(this, _m_nNewMapX, _m_nNewMapY);
    CreatureManager::addCreatureXY(this, v, _m_nNewMapY);
    _m_nNewMapX = v;
}

// The same exchange for the other axis; it uses the X stored at the time, which is already the new
// one when X was set first.
void BaseCreature::set_m_nNewMapY(int v) {
    if (v == _m_nNewMapY) return;
    CreatureManager::removeCreatureXY(this, _m_nNewMapX, _m_nNewMapY);
    CreatureManager::addCreatureXY(this, _m_nNewMapX, v);
    _m_nNewMapY = v;
}

void BaseCreature::clearMsgList() {
    while (!m_MsgList.empty()) {
        // The message leaves the queue before it is handled, so the loop moves on whatever the
        // message turns out to be.
        auto m = std::move(m_MsgList.front());
        m_MsgList.pop_front();
        // Messages that are null or already cleared are dropped here, so none is cleared or handed
        // to the pool a second time.
        if (!m || m->isCleared()) continue;
        if (std::dynamic_pointer_cast<MsgDefines::AvatarMsgs::AvaterMoveDecoder>(m) ||
            std::dynamic_pointer_cast<MsgDefines::AvatarMsgs::AvatorMagicDecoder>(m)) {
            network::StructBase::putMsg(m);
        } else {
            m->Clear();
        }
    }
}

// Takes the creature out of everything that refers to it first, then releases its own parts. The
// order matters: the registry lookup needs m_szTmpID and the cell index needs the coordinates, so
// both removals come before the fields are reset. A second call returns at once.
void BaseCreature::dispose() {
    if (isDisposed()) return;
    // Holds a reference for the rest of the call, because the registry and the map may drop theirs
    // below. It is null when no shared_ptr owns the creature, and the map removal is then skipped.
    const auto self = std::static_pointer_cast<BaseCreature>(weak_from_this().lock());
    // Another creature being disposed must not stay the main player's hit target; the main
    // player's own disposal skips this.
    if (const auto& p = Game::_mainPlayer(); p && p.get() != this) {
        if (p->m_pHitTarget().get() == this) p->set_m_pHitTarget(nullptr);
    }
    if (ui::control::Target().get() == this) {
        ui::control::setTarget(nullptr);
        if (auto c = ui::control::instance()) c->m_cTargetPanel->setVisible(false);
    }
    // Only the creature registered under the id is taken out.
    if (CreatureManager::registered(m_szTmpID).get() == this) CreatureManager::Remove(m_szTmpID);
    if (auto map = gamemap::ins(); map && self) map->RemoveDrawCreature(self);
    CreatureManager::removeCreatureXY(this, _m_nNewMapX, _m_nNewMapY);
    clearShadow();
    Sprite::dispose();
    m_nFrameInterval.clear();
    // Both number lists hold the same type, so one loop disposes the entries and then empties each
    // list.
    for (auto* list : {&m_HealthShowArray, &m_GoldandExpArray}) {
        for (const auto& n : *list) n->dispose();
        list->clear();
    }
    _m_szName.clear();
    extName.clear();
    m_szTmpID.clear();
    // The name text hangs in the map's name layer and not below this sprite, so it is detached and
    // disposed separately.
    if (_m_NameTF) {
        _m_NameTF->removeFromParent(false);
        _m_NameTF->dispose();
    }
    // The members are public and can be replaced or emptied from outside, hence the null checks
    // here and for the layers.
    for (const auto& img : {m_DressImage, m_shadowImage, m_EffectImage, m_EffectImagein, m_SelectImage,
                            m_HpBmpBg, m_HpBmp})
        if (img) img->dispose();
    for (const auto& layer : {m_BottomEffectLayer, m_TopEffectLayer, m_NameAndHP})
        if (layer) layer->dispose();
    if (ability && !ability->isCleared()) ability->Clear();
    if (databaseability && !databaseability->isCleared()) databaseability->Clear();
    StopAllLastEffect();
    clearMsgList();
    m_nGuildWarID = 0;
    m_bIsSTANDTime = 0;
    // The bubble is made on the first spoken line, so a creature that never spoke has none.
    if (m_cTalkpanel) {
        m_cTalkpanel->Clear();
        m_cTalkpanel->dispose();
        m_cTalkpanel.reset();
    }
    m_bTalkRepaint = false;
}

}  // namespace creatures
