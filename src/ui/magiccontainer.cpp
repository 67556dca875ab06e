#include "ui/magiccontainer.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "MsgDefines/AvatarMsgs/AvatarUseItemEncoder.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "creatures/MainPlayer.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "starling/core/Starling.h"
#include "starling/native/Stage.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/skill/MsgDef/stSkillSetCmd.h"
#include "ui/skill/StructDef/stSkillLvl.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui {

using starling::utils::AssetManager;

namespace {

constexpr int kMotionMagic = 4;

std::shared_ptr<rt::EventDispatcher> nativeStage() {
    auto* s = starling::core::Starling::current();
    return s ? std::static_pointer_cast<rt::EventDispatcher>(s->nativeStage()) : nullptr;
}

}  // namespace

const std::string& magiccontainer::sectorName(int n) {
    static const auto names = [] {
        std::array<std::string, kSectorFrames> a;
        for (int i = 0; i < kSectorFrames; ++i) a[static_cast<size_t>(i)] = "control_circle_" + std::to_string(i);
        return a;
    }();
    return names[static_cast<size_t>(std::clamp(n, 0, kSectorFrames - 1))];
}

magiccontainer::magiccontainer(std::shared_ptr<component::K3Button> btn, std::shared_ptr<component::K3Animation> ani)
    : mButton(std::move(btn)), mAni(std::move(ani)) {
    if (!mButton || !mAni) rt::throwNullReference();
    image = std::make_shared<starling::display::Image>();
    mButton->addActionListener(rt::fn(this, &magiccontainer::onMagic), 0);
    mAni->setPosition((mButton->width() - mAni->width()) * 0.5, (mButton->height() - mAni->height()) * 0.5);
    mAni->setTouchable(false);
    mAni->stop();
    const auto overlay = mButton->overlay();
    overlay->addChild(image);
    overlay->addChild(mAni);
    image->setPosition((mButton->width() - imageWidth) * 0.5, (mButton->height() - imageHeight) * 0.5);
    lab_str = std::make_shared<component::K3Label>();
    lab_str->setWidth(80);
    lab_str->setPosition(0, 70);
    lab_str->setHeight(22);
    lab_str->setFontsize(18);
    lab_str->setTextColor(0xFFFFFF);
    lab_str->setHVAlign("bottomright");
    lab_str->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
    overlay->addChild(lab_str);
}

void magiccontainer::setCount(int n) { lab_str->setText(std::to_string(n)); }

starling::display::DisplayObjectContainer* magiccontainer::parent() const { return mButton->parent(); }
int magiccontainer::x() const { return static_cast<int>(mButton->x()); }
int magiccontainer::y() const { return static_cast<int>(mButton->y()); }
void magiccontainer::setPosotion(int px, int py) { mButton->setPosition(px, py); }
int magiccontainer::skillid() const { return skill ? skill->skillid : 0; }
bool magiccontainer::isVisible() const { return mButton->visible(); }

// ---- what the slot shows ----

void magiccontainer::clearIcon() {
    if ((skill || itbase) && iconImage) {
        iconImage->removeFromParent();
        iconImage->setTexture(nullptr);
    }
}

void magiccontainer::showIcon(const std::shared_ptr<starling::textures::Texture>& texture) {
    if (!iconImage) iconImage = std::make_shared<starling::display::Image>();
    iconImage->setTexture(texture);
    mButton->overlay()->addChildAt(iconImage, 0);
    iconImage->setPosition(mButton->width() * 0.5 - iconImage->width() * 0.5,
                           mButton->height() * 0.5 - iconImage->height() * 0.5);
}

void magiccontainer::setSkillLvl(const Skill& s) {
    if (!s) clearIcon();
    lab_str->setVisible(false);
    skill = s;
    type_b = false;
    itbase = nullptr;
    if (s && control::nowSkillID() == 1000 && s->skillid == control::defaultSkillID())
        control::setNowSkillID(s->skillid);
    updateHighlight();
    if (!s) return;
    const auto texture = AssetManager::getme()->getTexture("main_skillC_" + std::to_string(s->skillid) + "_1");
    if (!texture) return;
    showIcon(texture);
}

void magiccontainer::setItembase(const ItemBase& item) {
    lab_str->setVisible(true);
    if (!item) {
        clearIcon();
        lab_str->setVisible(false);
    }
    itbase = item;
    type_b = true;
    skill = nullptr;
    if (mAni->running()) {
        mAni->stop();
        mAni->setVisible(false);
    }
    if (!item) return;
    const auto assets = AssetManager::getme();
    auto texture = assets->getTextureInAtlas("itemicons", "itemicon_" + std::to_string(item->icon));
    if (!texture) texture = assets->getTextureInAtlas("itemicons", "itemicon_0");
    if (!texture) return;
    showIcon(texture);
}

// ---- the cool-down display ----

void magiccontainer::startcolding() {
    const auto stage = nativeStage();
    if (!stage || m_timer) return;
    m_timer = type_b ? rt::fn(this, &magiccontainer::_onitemtimer) : rt::fn(this, &magiccontainer::_ontimer);
    stage->addEventListener(rt::Event::ENTER_FRAME, *m_timer);
}

void magiccontainer::stopcolding() {
    if (!m_timer) return;
    if (const auto stage = nativeStage()) stage->removeEventListener(rt::Event::ENTER_FRAME, *m_timer);
    m_timer.reset();
}

void magiccontainer::drawsector(int angle) {
    const int n = static_cast<int>(std::floor(angle / 5.0 + 0.5));
    if (n == m_nSector) return;
    m_nSector = std::clamp(n, 0, kSectorFrames - 1);
    image->setTexture(AssetManager::getme()->getTextureInAtlas("ui_control", sectorName(m_nSector)));
}

void magiccontainer::clearSector() {
    if (m_nSector < 0) return;
    m_nSector = -1;
    image->setTexture(nullptr);
}

namespace {

// The angle run of a cool-down, truncated; a start the clock has not reached yet (or one long
// past) is held to the circle, so no value outside an int is converted.
int coolAngle(int32_t now, int start, int cold) {
    return static_cast<int>(std::clamp(360.0 * static_cast<double>(rt::timerSpan(start, now)) / cold, 0.0, 360.0));
}

}  // namespace

bool magiccontainer::updateHighlight() {
    const bool wanted =
        skill && (skill->boContinuousCasting() || skill->isopen() || skill->skillid == control::nowSkillID());
    if (wanted) {
        if (!mAni->running()) {
            mAni->start();
            mAni->setVisible(true);
        }
    } else if (mAni->running()) {
        mAni->stop();
        mAni->setVisible(false);
    }
    return wanted;
}

void magiccontainer::_ontimer(rt::Event&) {
    const int32_t now = rt::getTimer();
    bool busy = false;
    if (skill && skill->isColdIng()) {
        if (skill->m_boColdlock) drawsector(0);
        else if (skill->m_nColdTime >= 1) drawsector(coolAngle(now, skill->m_nStartTime, skill->m_nColdTime));
        busy = true;
    } else {
        clearSector();
    }
    if (skill && skill->m_nShineTime != 0) {
        // The shine's end is a getTimer() reading: the time to it is taken across the wrap.
        if (const int32_t toEnd = rt::timerSpan(now, skill->m_nShineTime); toEnd > 0) {
            const double a = static_cast<double>(toEnd % kBlinkMs) / kBlinkMs;
            mAni->setAlpha(a);
            mButton->setAlpha(a);
        } else {
            skill->m_nShineTime = 0;
            mAni->setAlpha(1);
            mButton->setAlpha(1);
        }
        busy = true;
    }
    if (updateHighlight()) return;
    if (!busy) stopcolding();
}

void magiccontainer::_onitemtimer(rt::Event&) {
    if (itbase && itbase->isColdIng()) {
        if (itbase->m_nColdTime < 1) return;
        drawsector(coolAngle(rt::getTimer(), itbase->m_nStartTime, itbase->m_nColdTime));
        return;
    }
    clearSector();
    stopcolding();
}

// ---- the tap ----

void magiccontainer::onMagic(rt::Event&) {
    // A cooling attack skill or a cooling item: nothing at all, the closing step neither.
    static constexpr int kCoolTested[] = {2001, 2002, 2005, 2006, 3001, 3002, 1002};
    if (skill && skill->isColdIng() && std::find(std::begin(kCoolTested), std::end(kCoolTested), skill->skillid) !=
                                           std::end(kCoolTested))
        return;
    if (!skill && itbase && itbase->isColdIng()) return;
    const auto hud = control::getme();
    hud->guardedOpen([&] {
        if (skill) {
            castSkill();
        } else if (itbase) {
            useItem();
        } else if (!isnoOpenflag) {
            hud->setBGpanelVisible(true, 1);
            const auto hero = character::characterDialog::getme();
            hero->setVisible(true);
            hero->setTabSelect(1);
            hero->quickSetOpen();
        }
    });
    if (isnoOpenflag && skill) {
        if (skill->isColdIng()) {
            tipmsg::setServerGlobalStringMsg("技能CD中！", 6, nullptr);
        } else {
            lua::LuaScript::sendLuaPack("ZhuZaiSkillcontrol", "control`57", 1, false, false);
        }
    }
}

namespace {

// Makes the skill the current one, rebuilding the bar when it changes.
void select(int id) {
    if (control::nowSkillID() == id) return;
    control::setNowSkillID(id);
    control::getme()->initMagicBtn();
}

}  // namespace

void magiccontainer::castSkill() {
    const auto& mp = Game::mainPlayer();
    if (!mp) rt::throwNullReference();
    const int id = skill->skillid;
    const auto hit = [&] { return mp->m_pHitTarget(); };
    auto walkToHit = [&] {
        if (mp->nState() != 3 && mp->nState() != 4) mp->walkto(hit()->m_nMapX, hit()->m_nMapY, false);
    };
    switch (id) {
        case 1001:
        case 1003:
            mp->sendfight(id, mp, true, id);
            control::setEffectiveID(id);
            break;
        case 1004:
        case 1005:
        case 2004: {
            const auto own = character::characterDialog::m_cMagicArr->get(rt::Value(id))
                                 .instanceAs<skill::StructDef::stSkillLvl>();
            if (!own) break;
            skill::MsgDef::stSkillSetCmd msg;
            msg.SetValue("dwMagicId", rt::Value(id));
            msg.SetValue("boLocked", rt::Value(false));
            msg.SetValue("boContinuousCasting", rt::Value(!own->boContinuousCasting()));
            msg.send();
            msg.Clear();
            break;
        }
        case 2001:
        case 2002:
        case 2005:
        case 2006:
        case 3001:
        case 3002:
            select(id);
            if (!hit()) mp->AutoAttack();
            if (hit()) mp->SetMotionState(kMotionMagic, id, hit(), true, false);
            break;
        case 3004: {
            select(id);
            if (!hit()) mp->AutoAttack();
            std::shared_ptr<creatures::BaseCreature> patient = hit();
            if (!patient) patient = mp;
            if (patient->m_nHp() < patient->m_nMaxHp())
                mp->SetMotionState(kMotionMagic, 3004, patient, true, false);
            else
                tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText("system", 172), 6,
                                                 control::getme());
            break;
        }
        case 1002:
            if (const auto target = control::Target()) {
                mp->set_m_nDir(starling::utils::BaseFunctions::CalcTitleDir(mp->m_nMapX, mp->m_nMapY, target->m_nMapX,
                                                                            target->m_nMapY));
                mp->SetMotionState(kMotionMagic, 1002, target, false, false);
            } else {
                mp->SetMotionState(kMotionMagic, 1002, hit(), false, false);
            }
            break;
        case 2007:
            select(id);
            if (!hit()) {
                mp->AutoAttack();
            } else if (mp->MagicTargetIsInRange(hit(), 2)) {
                mp->SetMotionState(kMotionMagic, 2007, hit(), true, false);
            } else {
                walkToHit();
            }
            break;
        case 2008:
            if (!hit()) mp->SetMotionState(kMotionMagic, 2008, nullptr, false, false);
            else if (mp->MagicTargetIsInRange(hit(), 2)) mp->SetMotionState(kMotionMagic, 2008, hit(), false, false);
            else walkToHit();
            break;
        case 2003:
        case 3005:
            mp->SetMotionState(kMotionMagic, id, nullptr, false, false);
            break;
        case 3003: {
            if (!hit()) mp->AutoAttack();
            std::shared_ptr<creatures::BaseCreature> target = hit();
            if (!target) target = mp;
            mp->SetMotionState(kMotionMagic, 3003, target, false, false);
            break;
        }
        default:  // 1020, 2020, 3020 are cast through the server; others do nothing
            break;
    }
}

void magiccontainer::useItem() {
    const auto item = bag::getbasestItem(itbase->id);
    if (!item) return;
    const auto& mp = Game::mainPlayer();
    if (!mp) rt::throwNullReference();
    MsgDefines::AvatarMsgs::AvatarUseItemEncoder msg;
    msg.SetValue("i64id", rt::Value(item->i64ItemID()));
    const rt::Value tmpId(rt::parseInt(mp->m_strTmpID(), 10));
    msg.SetValue("dwCretOwnerTempId", tmpId);
    msg.SetValue("dwCretTmpId", tmpId);
    msg.send();
    msg.Clear();
    itbase->SetColdTime(kItemColdMs);
    startcolding();
}

}  // namespace ui
