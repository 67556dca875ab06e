// The avatar handler's money, vital value, ability and experience messages.
#include <cstdint>
#include <memory>

#include "CreatureManager.h"
#include "network/FieldName.h"
#include "Game.h"
#include "MsgDefines/AvatarMsgs/AvatarBaseAbilityDecoder.h"
#include "MsgDefines/AvatarMsgs/AvatorAbilityDecoder.h"
#include "MsgDefines/AvatarMsgs/ExperienceUpDecoder.h"
#include "MsgDefines/AvatarMsgs/GoldChangeDecoder.h"
#include "MsgDefines/AvatarMsgs/LifeOrMagicChangeDecoder.h"
#include "MsgDefines/AvatarMsgs/OriginalBindCoinChangeDecoder.h"
#include "MsgDefines/AvatarMsgs/OriginalCoinChangeDecoder.h"
#include "MsgDefines/AvatarMsgs/stCretBaseAbility.h"
#include "MsgDefines/AvatarMsgs/stCretBindGoldChangeCmd.h"
#include "MsgDefines/AvatarMsgs/stCretChuanNeiGongAddExp.h"
#include "MsgDefines/AvatarMsgs/stCretChuanNeigongzhifasong.h"
#include "MsgDefines/AvatarMsgs/stCretGetAbility.h"
#include "MsgDefines/AvatarMsgs/stCretNGValueChange.h"
#include "MsgProc_Cret.h"
#include "creatures/MainPlayer.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "starling/utils/BaseFunctions.h"
#include "ui/StrongEqManager.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/expaddedialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/GoldRefEvent.h"
#include "ui/skill/MsgDef/AvatarSpellChangeDecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace {

using namespace MsgDefines::AvatarMsgs;
using creatures::BaseCreature;
using ui::character::characterDialog;

// Place number handed to the tip call for both limit notices.
constexpr int kLimitNoticeLoc = 6;
// The kinds that GoldandExpShowChange is given in this file. Gold and bound gold share kind 1.
constexpr int kGainGold = 1;
constexpr int kGainExp = 2;
constexpr int kGainNeigong = 3;

// Windows that show money redraw on this event.
void refreshMoney() { ui::control::getme()->dispatchEventWith(ui::mall::GoldRefEvent::REF_GOLDEVENT); }

// A gain number on the HUD, only once the HUD exists.
void showGain(int nType, int value) {
    // Losses and zero are not shown: a change of -50 moves the amount but puts no number on the
    // HUD.
    if (value <= 0) return;
    if (auto hud = ui::control::instance()) hud->GoldandExpShowChange(nType, value);
}

// The character window's records, and its attribute page when the window exists.
void refreshCharacterWindow() {
    const auto& mp = Game::mainPlayer();
    // The records are handed over even while the window does not exist; only the redraw of its
    // page needs the window.
    characterDialog::SetAbility(mp->baseability, mp->ability);
    if (auto d = characterDialog::instance()) d->RefAbilityMsg();
}

// The same and the HUD's bars after the own HP or MP changed.
void refreshOwnVitals() {
    refreshCharacterWindow();
    const auto& mp = Game::mainPlayer();
    // The values are read back from the main player, so HealthChange has to run before this
    // helper, or the bars would show the old numbers.
    ui::control::getme()->setHpMpValue(mp->m_nHp(), mp->m_nMaxHp(), mp->m_nMp(), mp->m_nMaxMp(), false);
}

// The result is a double, which holds whole numbers exactly up to 2 to the power of 53.
double readInt64(network::StructBase& m, std::string_view field) {
    return starling::utils::BaseFunctions::ReadInt64(m.GetValue(field).asBytes(), false);
}

}  // namespace

// ---- money ----

void MsgProc_Cret::onGold(const std::shared_ptr<rt::ByteArray>& pbuf) {
    // The field names are static, so they are built on the first message and reused by later ones.
    static const network::FieldName kBoMax("boMax");
    static const network::FieldName kNGold("nGold");
    static const network::FieldName kNChanged("nChanged");
    GoldChangeDecoder m(pbuf);
    // With boMax set, the message is only a notice: the stored gold stays as it is and no gain is
    // shown.
    if (m.GetValue(kBoMax).toBoolean()) {
        ui::tipmsg::setServerGlobalStringMsg("金币已达上携带上限！", kLimitNoticeLoc);
    } else {
        Game::mainPlayer()->set_m_dwGold(m.GetUint(kNGold));
        showGain(kGainGold, m.GetInt(kNChanged));
    }
    m.Clear();
    // Runs in both cases and after the amount is stored, because the listening windows redraw
    // during or after this event.
    refreshMoney();
}

void MsgProc_Cret::onBindGold(const std::shared_ptr<rt::ByteArray>& pbuf) {
    static const network::FieldName kBoMax("boMax");
    static const network::FieldName kDwBindGold("dwBindGold");
    static const network::FieldName kNChanged("nChanged");
    stCretBindGoldChangeCmd m(pbuf);
    if (m.GetValue(kBoMax).toBoolean()) {
        ui::tipmsg::setServerGlobalStringMsg("绑定金币已达上携带上限！", kLimitNoticeLoc);
    } else {
        Game::mainPlayer()->set_m_dwBindGold(m.GetUint(kDwBindGold));
    }
    // Unlike in onGold, this follows both branches, so a positive nChanged is shown next to the
    // limit notice too.
    showGain(kGainGold, m.GetInt(kNChanged));
    m.Clear();
    refreshMoney();
}

void MsgProc_Cret::onCoin(const std::shared_ptr<rt::ByteArray>& pbuf) {
    static const network::FieldName kDwZhuGold("dwZhuGold");
    OriginalCoinChangeDecoder m(pbuf);
    Game::mainPlayer()->set_m_dwMoney(m.GetUint(kDwZhuGold));
    m.Clear();
    refreshMoney();
}

void MsgProc_Cret::onBindCoin(const std::shared_ptr<rt::ByteArray>& pbuf) {
    static const network::FieldName kDwGiftZhuGold("dwGiftZhuGold");
    OriginalBindCoinChangeDecoder m(pbuf);
    // The same member is filled from dwGiftsGold in onBaseAbility; the two messages name the field
    // differently.
    Game::mainPlayer()->set_m_dwBindMoney(m.GetUint(kDwGiftZhuGold));
    m.Clear();
    refreshMoney();
}

// ---- inner power, HP and MP ----

void MsgProc_Cret::onNeigong(const std::shared_ptr<rt::ByteArray>& pbuf) {
    stCretChuanNeigongzhifasong m(pbuf);
    // The cast gives null for an unknown creature and for one that is not a player, so both are
    // passed over by the one test.
    if (auto p = std::dynamic_pointer_cast<creatures::Player>(creatureOf(m, "dwTmpId"))) {
        p->NeigongChange(m.nValue(), m.nMaxValue());
    }
    m.Clear();
}

void MsgProc_Cret::onNeigongChange(const std::shared_ptr<rt::ByteArray>& pbuf) {
    stCretNGValueChange m(pbuf);
    if (auto c = creatureOf(m, "dwtmpid")) c->HealthChange(c->m_nHp(), c->m_nMaxHp(), c->m_nMp(), c->m_nMaxMp());
    m.Clear();
}

// New HP and MP of any creature in view. The order matters: the values are stored first, then the
// own bars and the target panel are redrawn from them.
void MsgProc_Cret::onLifeOrMagic(const std::shared_ptr<rt::ByteArray>& pbuf) {
    static const network::FieldName kNNowHP("nNowHP");
    static const network::FieldName kNMaxHP("nMaxHP");
    static const network::FieldName kNNowMP("nNowMP");
    static const network::FieldName kNMaxMP("nMaxMP");
    static const network::FieldName kNChangeHP("nChangeHP");
    static const network::FieldName kBtIsInFight("btIsInFight");
    LifeOrMagicChangeDecoder m(pbuf);
    const auto c = creatureOf(m, "dwtempid");
    if (!c) {
        m.Clear();
        return;
    }
    const int hp = m.GetInt(kNNowHP);
    const int maxhp = m.GetInt(kNMaxHP);
    const int mp = m.GetInt(kNNowMP);
    const int maxmp = m.GetInt(kNMaxMP);
    // A creature whose MP stands at 1 takes the new values before its change number is shown; the
    // others take them only at the call further down, which runs for all.
    if (c->m_nMp() == 1) c->HealthChange(hp, maxhp, mp, maxmp);
    const int chp = m.GetInt(kNChangeHP);
    // Bit value 2 of btIsInFight asks for the number: 2 and 3 show it, 1 does not. A change of 0
    // shows none either.
    if ((m.GetInt(kBtIsInFight) & 2) != 0 && chp != 0) {
        // Numbers over other creatures are held back until 100 ms have passed since
        // m_lastHealthChangeTime; the own character's are not limited.
        if (rt::msSince(static_cast<int32_t>(c->m_lastHealthChangeTime)) >= 100 || isOwn(c)) {
            // The sign is turned round, so an nChangeHP of 30 is passed as -30. The negation is
            // done in 64 bits because the smallest int has no positive counterpart.
            c->HealthShowChange(static_cast<int>(-int64_t{chp}), "0", 0, 0);
        }
    }
    c->HealthChange(hp, maxhp, mp, maxmp);
    if (isOwn(c)) refreshOwnVitals();
    // The target panel is redrawn only when it is visible and shows this very creature.
    if (auto hud = ui::control::instance(); hud && hud->m_cTargetPanel->visible() && ui::control::Target() == c) {
        hud->UpTargetdate();
    }
    m.Clear();
}

void MsgProc_Cret::onSpellMp(const std::shared_ptr<rt::ByteArray>& pbuf) {
    static const network::FieldName kNMp("nMp");
    static const network::FieldName kNMaxMp("nMaxMp");
    ui::skill::MsgDef::AvatarSpellChangeDecoder m(pbuf);
    if (auto c = creatureOf(m, "dwTempId")) {
        // The message has no HP, so the creature's present HP values are passed back unchanged
        // beside the new MP.
        c->HealthChange(c->m_nHp(), c->m_nMaxHp(), m.GetInt(kNMp), m.GetInt(kNMaxMp));
        if (isOwn(c)) refreshOwnVitals();
    }
    m.Clear();
}

// ---- abilities and experience ----

void MsgProc_Cret::onAbility(const std::shared_ptr<rt::ByteArray>& pbuf) {
    static const network::FieldName kNMaxHP("nMaxHP");
    static const network::FieldName kNMaxMP("nMaxMP");
    AvatorAbilityDecoder m(pbuf);
    // In this file's player code mp is the main player, not magic points.
    const auto& mp = Game::mainPlayer();
    // The gains are shown against the attributes from before the message.
    ui::StrongEqManager::Instance()->showParamsAdd(*m.ability);
    mp->setability(*m.ability);
    // The message brings new maxima only; the current HP and MP are kept.
    mp->HealthChange(mp->m_nHp(), m.ability->GetInt(kNMaxHP), mp->m_nMp(), m.ability->GetInt(kNMaxMP));
    // Copied before the refresh, so the character window is not drawn with the old fight values.
    mp->getstAbility()->clone(m.fightability->data(), 0);
    refreshOwnVitals();
    m.Clear();
}

// The full state of the own character: money, base record, level, HP and MP, inner power and PK
// mode. The base record must be read before the window refresh and the level, which both use it.
void MsgProc_Cret::onBaseAbility(const std::shared_ptr<rt::ByteArray>& pbuf) {
    static const network::FieldName kDwGold("dwGold");
    static const network::FieldName kDwBindGold("dwBindGold");
    static const network::FieldName kDwGiftsGold("dwGiftsGold");
    static const network::FieldName kDwZhuGold("dwZhuGold");
    static const network::FieldName kDwBindRmb("dwBindRmb");
    static const network::FieldName kDwJiFenGold("dwJiFenGold");
    static const network::FieldName kDwLevel("dwLevel");
    static const network::FieldName kNNowHp("nNowHp");
    static const network::FieldName kNNowMp("nNowMp");
    AvatarBaseAbilityDecoder m(pbuf);
    const auto& mp = Game::mainPlayer();
    mp->set_m_dwGold(m.GetUint(kDwGold));
    mp->set_m_dwBindGold(m.GetUint(kDwBindGold));
    mp->set_m_dwBindMoney(m.GetUint(kDwGiftsGold));
    // Two amounts of the message make up one member: 300 and 50 are stored as 350.
    mp->set_m_dwMoney(m.GetUint(kDwZhuGold) + m.GetUint(kDwBindRmb));
    mp->baseability->read(m.GetData());
    mp->m_GuildJF = m.GetUint(kDwJiFenGold);
    refreshCharacterWindow();
    // Taken from the record filled above, not from the message directly.
    mp->set_m_nLevel(mp->baseability->GetInt(kDwLevel));
    // Here it is the reverse of onAbility: the current values come from the message, and the
    // maxima are those the player already has.
    mp->HealthChange(m.GetInt(kNNowHp), mp->m_nMaxHp(), m.GetInt(kNNowMp), mp->m_nMaxMp());
    const auto hud = ui::control::getme();
    hud->setHpMpValue(mp->m_nHp(), mp->m_nMaxHp(), mp->m_nMp(), mp->m_nMaxMp(), false);
    hud->setMyBaseAbility();
    // Through the setter, so the own inner-power bar is drawn with the new values.
    const int maxNg = m.GetInt("nNeigongMax");
    // The message gives the amount missing from the maximum: a maximum of 1000 and an nNeigongnum
    // of 300 set the bar to 700.
    mp->NeigongChange(rt::toInt32(maxNg - m.GetNumber("nNeigongnum")), maxNg);
    mp->m_nPKModel = m.GetInt("btPkModel");
    hud->setPkModel(mp->m_nPKModel);
    ui::lua::LuaScript::refreshTravelKey();
    m.Clear();
}

void MsgProc_Cret::onCretBaseAbility(const std::shared_ptr<rt::ByteArray>& pbuf) { stCretBaseAbility(pbuf).Clear(); }

void MsgProc_Cret::onGetAbility(const std::shared_ptr<rt::ByteArray>& pbuf) {
    stCretGetAbility m(pbuf);
    // Applies to whichever creature the message names; no window or bar is refreshed here.
    if (auto c = creatureOf(m, "dwTargetTmpId")) c->setability(*m.ability);
    m.Clear();
}

void MsgProc_Cret::onExperience(const std::shared_ptr<rt::ByteArray>& pbuf) {
    ExperienceUpDecoder m(pbuf);
    // The new total is stored before the HUD is redrawn, and is passed on as the raw field value
    // without conversion.
    Game::mainPlayer()->baseability->SetValue("i64NowExp", m.GetValue("i64Exp"));
    const double add = readInt64(m, "dwAdd");
    if (!ui::control::m_boExpbloodpause) {
        ui::control::getme()->setMyBaseAbility();
    } else {
        // While the bar is paused the dialog receives the gain, not the total.
        ui::expaddedialog::getme()->getExpValue(add);
    }
    // Only 0 is left out. showGain is not used here because it would also drop a negative change.
    if (const int gain = rt::toInt32(add); gain != 0) ui::control::getme()->GoldandExpShowChange(kGainExp, gain);
    m.Clear();
}

void MsgProc_Cret::onNeigongExp(const std::shared_ptr<rt::ByteArray>& pbuf) {
    static const network::FieldName kNNeiGongExp("nNeiGongExp");
    stCretChuanNeiGongAddExp m(pbuf);
    if (auto hud = ui::control::instance()) hud->GoldandExpShowChange(kGainNeigong, m.GetInt(kNNeiGongExp));
    m.Clear();
}
