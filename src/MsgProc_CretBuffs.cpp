// The creature family's pick-up answers, buff and next-hit messages and extended features.
#include <algorithm>

#include "Game.h"
#include "MsgDefines/AvatarMsgs/AvatarPickItemEndecoder.h"
#include "MsgDefines/AvatarMsgs/AvatorNextHitEffectDecoder.h"
#include "MsgDefines/AvatarMsgs/stCretFeatureEx.h"
#include "MsgProc_Cret.h"
#include "StructDefines/stBuffInfo.h"
#include "StructDefines/stMapItem.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "magicsystem/stBuffInfoData.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/HashMap.h"
#include "ui/control.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace {

using MsgDefines::AvatarMsgs::AvatarPickItemEndecoder;
using StructDefines::stMapItem;
using starling::utils::HashMap;

// Milliseconds, added to rt::getTimer() when another owner holds the item.
constexpr int kRetryAfterOtherOwnerMs = 20000;
// Stands for "no effect armed" in m_nNextHitEffectID. Action 0 ignores this id and action 2 writes
// it back, so it can't serve as a real effect id here.
constexpr int kNoNextHit = 1000;
constexpr uint32_t kTreasureBoxBase = 88;

// Throws when there is no own character, so callers use the result without a null check.
const std::shared_ptr<creatures::MainPlayer>& player() {
    const auto& p = Game::mainPlayer();
    if (!p) rt::throwNullReference();
    return p;
}

// The first ground item whose id text (the two-word form) is `id`.
std::shared_ptr<stMapItem> findItem(const std::string& id) {
    for (const rt::Value& cell : gamemap::getme()->m_ItemList->values()) {
        const auto group = cell.instanceAs<HashMap>();
        if (!group) continue;
        for (const rt::Value& v : group->values()) {
            auto item = v.instanceAs<stMapItem>();
            if (item && item->szI64IDstr() == id) return item;
        }
    }
    return nullptr;
}

// A vanished item: off its cell (and the cell off the map when it empties), out of the
// player's touch and auto-pick-up lists, back to the pool.
void removeVanished(AvatarPickItemEndecoder& m) {
    const auto& list = gamemap::getme()->m_ItemList;
    // Cells are keyed by the text "x_y": wX 12 and wY 7 give "12_7".
    const rt::Value key(std::to_string(m.GetInt("wX")) + "_" + std::to_string(m.GetInt("wY")));
    const auto group = list->get(key).instanceAs<HashMap>();
    if (!group) return;
    // The groups are keyed by form 1 of i64Id, unlike the text form 2 that findItem compares. The
    // shared pointer keeps the item alive through the clean-up below.
    const auto item = group->remove(m.GetValue("i64Id", 1)).instanceAs<stMapItem>();
    if (group->isEmpty()) list->remove(key);
    if (!item) return;
    const auto& p = player();
    if (p->m_pMouseMapClickItem.lock() == item) p->m_pMouseMapClickItem.reset();
    for (auto& waiting : p->m_AutoPickMap) {
        if (auto it = std::find(waiting.begin(), waiting.end(), item); it != waiting.end()) {
            waiting.erase(it);
            // Leaving at once matters: erase has invalidated the iterator. Only the first list
            // holding the item loses it.
            break;
        }
    }
    // Comes last, after the player's references to the item are gone.
    stMapItem::DisposeMapItem(item);
}

}  // namespace

void MsgProc_Cret::onPickItem(const std::shared_ptr<rt::ByteArray>& pbuf) {
    AvatarPickItemEndecoder m(pbuf);
    switch (m.GetInt("btErrorCode")) {
    case AvatarPickItemEndecoder::PICK_SUCCESS: {
        player()->m_boAutoPickError = false;
        std::string shown;
        // The name and count come from the item's ground record, as the message is asked only for
        // the id. An item named A with count 3 shows "Ax3"; without a record the text passed on
        // stays empty.
        if (const auto item = findItem(m.GetValue("i64Id", 2).toString()))
            shown = item->nName + "x" + std::to_string(item->nCount);
        ui::control::getme()->setGoldandExpTip(shown);
        break;
    }
    case AvatarPickItemEndecoder::PICK_NOOWNER:
        ui::tipmsg::setServerGlobalStringMsg("物品不是你的!", 6);
        // The sum is formed in 64 bits, so a high timer value can't overflow int before toInt32
        // narrows it.
        if (const auto item = findItem(m.GetValue("i64Id", 2).toString()))
            item->nextpicktime = rt::toInt32(int64_t{rt::getTimer()} + kRetryAfterOtherOwnerMs);
        break;
    case AvatarPickItemEndecoder::PICK_NOBAG:
        ui::tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText("bossTreasure", 3), 6);
        // Stays set until a later pick-up succeeds.
        player()->m_boAutoPickError = true;
        break;
    case AvatarPickItemEndecoder::PICK_NOITEM:
        removeVanished(m);
        break;
    default:
        break;
    }
    m.Clear();
}

void MsgProc_Cret::onNextHitEffect(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDefines::AvatarMsgs::AvatorNextHitEffectDecoder m(pbuf);
    const int id = m.GetInt("dwMagicID");
    const double time = m.GetUint("dwTime");
    const int value = m.GetInt("nValue");
    // Fetched before the switch, so every action, even an unknown one, throws without an own
    // character.
    const auto& p = player();
    const rt::Value key(id);
    switch (m.GetInt("btBuffOrAction")) {
    case 0:
        if (id != kNoNextHit) p->m_nNextHitEffectID = id;
        break;
    case 1: {
        // A buff already present keeps its record and is overwritten in place, so the map holds
        // one record per id.
        auto buff = p->m_BuffMap->get(key).instanceAs<StructDefines::stBuffInfo>();
        if (!buff) {
            buff = std::make_shared<StructDefines::stBuffInfo>();
            buff->nBuffID = id;
            p->m_BuffMap->put(rt::Value(buff->nBuffID), rt::Value(buff));
        }
        buff->nBuffIcon = buff->nBuffID;
        buff->nBuffLevel = m.GetInt("btLevel");
        // Cleared first, since a reused record would otherwise keep the text of its earlier level
        // when the table has no row.
        buff->szBuffMsg.clear();
        // Rows are looked up by "id_level": buff 12 at level 3 reads "12_3". Without a row, or
        // with a zero bufficon, the buff id remains the icon.
        if (const auto row = mydb_gamecfg::mydb_magicbuff_tbl_map_get(std::to_string(buff->nBuffID) + "_" +
                                                                     std::to_string(buff->nBuffLevel))) {
            if (row->bufficon != 0) buff->nBuffIcon = row->bufficon;
            buff->szBuffMsg = row->bufftips;
        }
        buff->nBuffTime = static_cast<int>(m.GetUint("dwTime"));
        buff->nBuffResidue = value;
        // The record stores a time of 0 as -1, while the HUD call below still receives 0.
        if (buff->nBuffTime == 0) buff->nBuffTime = -1;
        buff->nBuffStartTime = rt::getTimer();
        ui::control::getme()->addBuff(id, time, value);
        break;
    }
    case 2:
        if (auto buff = p->m_BuffMap->remove(key).instanceAs<StructDefines::stBuffInfo>()) {
            // The record is already out of the map; zeroing it reaches whoever still shares it.
            buff->nBuffTime = buff->nBuffStartTime = buff->nBuffResidue = 0;
        }
        // Runs whether or not a buff was found, but leaves a different armed effect alone.
        if (p->m_nNextHitEffectID == id) p->m_nNextHitEffectID = kNoNextHit;
        ui::control::getme()->removeBuff(id);
        break;
    case 3:
        // An unknown id creates no record, though the HUD is still told. A known one keeps its
        // icon, level and text.
        if (auto buff = p->m_BuffMap->get(key).instanceAs<StructDefines::stBuffInfo>()) {
            buff->nBuffTime = static_cast<int>(m.GetUint("dwTime"));
            buff->nBuffStartTime = rt::getTimer();
            buff->nBuffResidue = value;
        }
        ui::control::getme()->refreshBuff(id, time, value);
        break;
    default:
        break;
    }
    m.Clear();
}

void MsgProc_Cret::onFeatureEx(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDefines::AvatarMsgs::stCretFeatureEx m(pbuf);
    const std::string carrier = creatures::BaseCreature::tmpIdText(m.GetUint("dwTmpId"));
    uint32_t count = 0, time = 0;
    // If several entries have the box's base id, the last one wins. With none, count stays 0,
    // which is handled like an entry whose count is 0.
    for (const auto& item : m.FeatureExArr) {
        if (item->GetUint("dwbaseId") != kTreasureBoxBase) continue;
        time = item->GetUint("dwTmpTime");
        count = item->GetUint("dwCount");
    }
    // A reference, so the assignment and reset below change the map's own record.
    auto& box = gamemap::getme()->m_tmpItm;
    if (count > 0) {
        // There is one record for the map, so a box on a new carrier replaces the previous
        // carrier's. The timer value stored with it marks when this message was handled.
        box = gamemap::TreasureBox{carrier, count, time, rt::getTimer()};
    } else if (box && box->dwid == carrier) {
        // Only news about the carrier itself takes its box away.
        box.reset();
    }
    m.Clear();
}
