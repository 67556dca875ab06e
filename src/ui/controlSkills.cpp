// The skill wheel of the main screen: its slots, the drag and the snap, the equipment-skill slot
// and the fly-in of a newly learned skill.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Game.h"
#include "StructDefines/stItemBase.h"
#include "creatures/MainPlayer.h"
#include "magicsystem/stMagicBase.h"
#include "mydb_gamecfg.h"
#include "component/RecentList.h"
#include "rt/TimerQueue.h"
#include "starling/core/Starling.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/utils/BaseFunctions.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/magiccontainer.h"
#include "ui/skill/MsgDef/AvatarDelSkillShortCutsEnDeCoder.h"
#include "ui/skill/MsgDef/stSkillSetCmd.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace ui {

namespace {

// These ids are handed to getPanel, getButton, getAnimation and getLabel. Each lookup can come
// back empty while the screen has no layout, so callers test the result first.
constexpr int kBarPanel = 7;
constexpr int kSlotButton = 12;
constexpr int kSlotAnimation = 138;
constexpr int kWheelCentre = 424;
constexpr int kEndDown = 321;
constexpr int kEndUp = 322;
constexpr int kBarPage = 274;
constexpr int kAddSkillPanel = 170;
constexpr int kAddSkillName = 174;
constexpr int kAddSkillIcon = 175;
// Relative to the bar panel, because the button is added as its child. The negative x puts it left
// of the bar's origin.
constexpr int kEqSlotX = -95;
constexpr int kEqSlotY = 175;

// The nearest integer, halves going up.
int nearest(double v) { return static_cast<int>(std::floor(v + 0.5)); }

bool isEquipmentSpell(int id) { return id == 1020 || id == 2020 || id == 3020; }

}  // namespace

// ---- the slots ----

void control::initMagicContainer(int nmax) {
    // A screen without its layout (not built yet, or closed) has no bar: no slot is made.
    const auto tplButton = getButton(kSlotButton);
    const auto tplAni = getAnimation(kSlotAnimation);
    const auto bar = getPanel(kBarPanel);
    if (!tplButton || !tplAni || !bar) return;
    // The list only grows. A call with a smaller nmax keeps the slots that are already there.
    if (nmax > static_cast<int>(magicContainer.size())) magicContainer.resize(static_cast<size_t>(std::max(nmax, 0)));
    for (int i = 0; i < nmax; ++i) {
        auto& slot = magicContainer[static_cast<size_t>(i)];
        // Existing slots are skipped, so a repeated call fills gaps only and does not add a second
        // touch listener to a button.
        if (slot) continue;
        std::shared_ptr<component::K3Button> btn = tplButton;
        // Slot 0 uses the layout's own button and animation. The others are clones, so they must
        // be added to the bar here.
        if (i == 0) {
            slot = std::make_shared<magiccontainer>(tplButton, tplAni);
        } else {
            btn = std::make_shared<component::K3Button>(nullptr, "", "atlas");
            btn->clone(tplButton);
            auto ani = std::make_shared<component::K3Animation>();
            ani->clone(tplAni);
            slot = std::make_shared<magiccontainer>(btn, ani);
            bar->addChild(btn);
        }
        btn->addEventListener(starling::events::Event::TOUCH, rt::fn(this, &control::onMagicBtnTouch));
    }
    // 360 is the rest position, with slot 0 first in view. The rotation has to be set before the
    // refresh, which works out the visible slots from m_nMagicRotation.
    setMagicBtnRotation(360);
    refreshMagicBtnShow(false);
}

// Empties a slot of both skill and item. Unlike the two overloads below, it does not make a
// missing slot.
void control::setMagicBtn(int btnidx, std::nullptr_t) {
    if (btnidx < 0 || static_cast<size_t>(btnidx) >= magicContainer.size()) return;
    if (const auto& slot = magicContainer[static_cast<size_t>(btnidx)]) {
        slot->setSkillLvl(nullptr);
        slot->setItembase(nullptr);
    }
}

namespace {

// The slot of that row, made (with those before it) when the row is below the made rows.
std::shared_ptr<magiccontainer> slotFor(control& hud, int btnidx) {
    if (btnidx < 0) return nullptr;
    const auto row = static_cast<size_t>(btnidx);
    // Row n asks for n + 1 slots, so the rows before it are made too. Rows from kMadeSlots on are
    // not made here. The result can still be null when the layout is absent, and the callers then
    // drop the assignment.
    if ((row >= hud.magicContainer.size() || !hud.magicContainer[row]) && btnidx < control::kMadeSlots)
        hud.initMagicContainer(btnidx + 1);
    return row < hud.magicContainer.size() ? hud.magicContainer[row] : nullptr;
}

}  // namespace

void control::setMagicBtn(int btnidx, const std::shared_ptr<skill::StructDef::stSkillLvl>& skill) {
    if (const auto slot = slotFor(*this, btnidx)) slot->setSkillLvl(skill);
}

void control::setMagicBtn(int btnidx, const std::shared_ptr<StructDefines::stItemBase>& item) {
    if (const auto slot = slotFor(*this, btnidx)) slot->setItembase(item);
}

void control::clearMagicBtn() {
    for (int i = 0; i < 4; ++i) setMagicBtn(i, nullptr);
}

// Copies the shortcut table into the slots, using each key as the row. Rows without a key in the
// table keep what they hold.
void control::initMagicBtn() {
    const auto& shortcuts = character::characterDialog::m_cShortMagicArr;
    if (shortcuts->isEmpty()) return;
    for (const auto& e : shortcuts->sortkeys()) {
        // The finite and range tests must come before the cast, because converting NaN or an
        // out-of-range value to int is undefined.
        if (!std::isfinite(e.id) || e.id < 0 || e.id >= kMagicRows) continue;
        const int row = static_cast<int>(e.id);
        // The type of the stored value decides whether the row shows a skill or an item. A value
        // of neither type empties the row.
        if (auto skill = e.value.instanceAs<skill::StructDef::stSkillLvl>()) setMagicBtn(row, skill);
        else if (auto item = e.value.instanceAs<StructDefines::stItemBase>()) setMagicBtn(row, item);
        else setMagicBtn(row, nullptr);
    }
}

void control::coldMagicContainer() {
    ++m_nColdRedraws;
    for (const auto& slot : magicContainer)
        if (slot) slot->startcolding();
    // The equipment slot is not part of magicContainer, so the loop above does not reach it.
    if (EQmagicBtn && EQmagicContainer) EQmagicContainer->startcolding();
}

void control::freshQuickItem() {
    ++m_nQuickItemFreshes;
    for (size_t i = 0; i < magicContainer.size(); ++i) {
        const auto slot = magicContainer[i];
        if (!slot || !slot->ContainerType() || !slot->Itembaseinfo()) continue;
        const int id = slot->Itembaseinfo()->id;
        const int n = bag::getItemCount(id, true);
        // With none of the item left, a shortcut message with emShortCuts 0 is sent for that row.
        // The slot itself is not changed here. Otherwise just the shown count is updated.
        if (n < 1) {
            skill::MsgDef::AvatarDelSkillShortCutsEnDeCoder msg;
            msg.shortcuts->setI64Id(starling::utils::BaseFunctions::IntToInt64(static_cast<uint32_t>(id)));
            msg.shortcuts->setEmShortCuts(0);
            msg.shortcuts->setBtRow(static_cast<int>(i));
            msg.shortcuts->setBtCol(0);
            msg.send();
            msg.Clear();
        } else {
            slot->setCount(n);
        }
    }
}

// ---- the wheel ----

std::pair<double, double> control::wheelCentre() const {
    const auto c = getPanel(kWheelCentre);
    if (!c) return {0, 0};
    return {c->x() + c->width() / 2, c->y() + c->height() / 2};
}

// Places the buttons on an ellipse around the wheel centre and updates the end markers. Button
// visibility is left to refreshMagicBtnShow.
void control::setMagicBtnRotation(int nratation) {
    int rot = nratation % 360;
    // % keeps the sign, so this folds the angle into 1 to 360: 0 becomes 360, -45 becomes 315 and
    // 725 becomes 5.
    if (rot <= 0) rot += 360;
    m_nMagicRotation = rot;
    const auto [cx, cy] = wheelCentre();
    for (size_t i = 0; i < magicContainer.size(); ++i) {
        const auto& slot = magicContainer[i];
        if (!slot) continue;
        // At phi 0 a button sits at centre y plus kWheelRadiusY, at 90 degrees it sits left of the
        // centre. With y growing downwards, a larger rotation therefore turns the wheel clockwise,
        // the same sense as wheelAngle.
        const double phi = (kSlotGap * static_cast<double>(i) + rot + kSlotBase) * std::numbers::pi / 180;
        const auto& b = slot->button();
        // Half the button's size is taken off so that its middle, not its corner, lies on the
        // ellipse.
        slot->setPosotion(static_cast<int>(cx - b->width() / 2 - kWheelRadiusX * std::sin(phi)),
                          static_cast<int>(cy - b->height() / 2 + kWheelRadiusY * std::cos(phi)));
    }
    if (magicContainer.empty() || !magicContainer.front() || !magicContainer.back()) return;
    // The down end is recognised by an exact pixel position. It depends on the centre panel,
    // kWheelRadiusX, kSlotBase, the button width and the cut to int above, so a change to one of
    // these can move it.
    if (magicContainer.front()->x() == -3) m_magicEndState = "down";
    else if (magicContainer.back()->x() <= 160) m_magicEndState = "up";
    else m_magicEndState = "center";
    const auto down = getPanel(kEndDown), up = getPanel(kEndUp);
    // Each marker is hidden only at the opposite end, so in the "center" state both show.
    if (down) down->setVisible(m_magicEndState != "up");
    if (up) up->setVisible(m_magicEndState != "down");
}

void control::refreshMagicBtnShow(bool boshowall) {
    // Each kSlotGap below 360 moves the window on by one slot: rotation 360 gives first = 0, and
    // 360 - 2 * kSlotGap gives first = 2.
    const int first = nearest((360.0 - m_nMagicRotation) / kSlotGap);
    for (size_t i = 0; i < magicContainer.size(); ++i) {
        if (!magicContainer[i]) continue;
        const int n = static_cast<int>(i);
        magicContainer[i]->button()->setVisible(boshowall || (n >= first && n < first + kSlotsInView));
    }
}

// Starts a turn that brings slot nPosition to the front of the view. onTimer does the turning,
// frame by frame.
void control::autoSetMagicButton(int nPosition) {
    m_nDestRotation = 360 - kSlotGap * nPosition;
    addEventListener(rt::Event::ENTER_FRAME, rt::fn(this, &control::onTimer));
}

void control::onTimer(rt::Event&) {
    // The min and max stop a step at the target instead of passing it, so the last step may be
    // shorter than kTurnStep. Once the two values are equal, the listener goes and the slots
    // outside the view are hidden again.
    if (m_nDestRotation > m_nMagicRotation) {
        setMagicBtnRotation(static_cast<int>(std::min<double>(m_nMagicRotation + kTurnStep, m_nDestRotation)));
    } else if (m_nDestRotation < m_nMagicRotation) {
        setMagicBtnRotation(static_cast<int>(std::max<double>(m_nMagicRotation - kTurnStep, m_nDestRotation)));
    } else {
        removeEventListener(rt::Event::ENTER_FRAME, rt::fn(this, &control::onTimer));
        refreshMagicBtnShow(false);
    }
}

// Angle of a point in radians, clockwise from straight up: right is pi/2, down is pi, left is 3
// pi/2. Just above the left side it jumps to about -pi/2. That is a full turn of difference, which
// the fmod in onMagicBtnTouch takes out.
std::optional<double> control::wheelAngle(double px, double py) const {
    const auto [cx, cy] = wheelCentre();
    const double dx = px - cx, dy = py - cy;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Written as a negation so that a NaN distance is refused as well as zero.
    if (!(d > 0)) return std::nullopt;
    if (dy < 0) {
        const double a = std::acos(-dy / d);
        return dx < 0 ? -a : a;
    }
    const double a = std::acos(dy / d);
    return dx < 0 ? 2 * std::numbers::pi - (std::numbers::pi - a) : std::numbers::pi - a;
}

void control::onMagicBtnTouch(rt::Event& e) {
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&e);
    const auto bar = getPanel(kBarPanel);
    if (!te || !bar) return;
    const auto touch = te->getTouch(bar.get());
    if (!touch) return;
    auto btn = e.currentTargetAs<component::K3Button>();
    if (!btn) btn = e.targetAs<component::K3Button>();
    const std::string& phase = touch->phase();
    // mnTouchState is 1 from press to release. A second press during a drag is ignored.
    if (phase == starling::events::TouchPhase::BEGAN && mnTouchState != 1) {
        if (!btn) return;
        mnTouchState = 1;
        // The drag follows the button's centre rather than the touch point. Later movements are
        // added to this start.
        m_beginBtnX = m_nowBtnX = btn->x() + btn->width() / 2;
        m_beginBtnY = m_nowBtnY = btn->y() + btn->height() / 2;
        // NaN marks a start without an angle, and the moves that follow then turn nothing.
        m_nowAngle = wheelAngle(m_nowBtnX, m_nowBtnY).value_or(std::nan(""));
        m_saveRotation = m_nMagicRotation;
        m_boMoving = false;
    } else if (phase == starling::events::TouchPhase::MOVED && mnTouchState == 1) {
        const auto mv = touch->getMovement(bar->parent());
        m_nowBtnX += mv.x;
        m_nowBtnY += mv.y;
        // The threshold controls just the button's state and the showing of all slots, which are
        // needed because hidden ones turn into view. The rotation below does not wait for it.
        if (!m_boMoving &&
            (std::abs(m_beginBtnX - m_nowBtnX) > kDragPx || std::abs(m_beginBtnY - m_nowBtnY) > kDragPx)) {
            m_boMoving = true;
            if (btn) btn->setState(component::K3Button::ButtonState_UP);
            refreshMagicBtnShow(true);
        }
        // A point at the centre has no angle: that move turns nothing.
        const auto now = wheelAngle(m_nowBtnX, m_nowBtnY);
        if (!now || std::isnan(m_nowAngle)) return;
        // Worked out from the rotation saved at the press, so cutting to int does not add up over
        // many moves. For example, 350 plus a 20 degree drag gives 10, and 10 minus 30 gives -20,
        // then 340.
        double r = std::fmod(m_saveRotation + (*now - m_nowAngle) * 180 / std::numbers::pi, 360.0);
        if (r <= 0) r += 360;
        const double slots = static_cast<double>(magicContainer.size());
        // Keeps the last kSlotsInView slots reachable without turning past them. With two slots
        // more than fit, r must stay above 360 - 2 * kSlotGap. Moves outside the range are
        // dropped, and with no extra slots the wheel does not turn.
        if (r <= 360 && r > 360 - kSlotGap * (slots - kSlotsInView)) setMagicBtnRotation(static_cast<int>(r));
    } else if (phase == starling::events::TouchPhase::ENDED && mnTouchState == 1) {
        m_boMoving = false;
        mnTouchState = 0;
        // Snaps to the closest slot: a wheel left 2.4 gaps below 360 turns back to 2 gaps.
        autoSetMagicButton(nearest((360.0 - m_nMagicRotation) / kSlotGap));
    }
}

// ---- the equipment-skill slot ----

void control::initEqMagicContainer(int skillid, int tmpcd) {
    const auto skill =
        character::characterDialog::m_cMagicArr->get(rt::Value(skillid)).instanceAs<skill::StructDef::stSkillLvl>();
    // Seconds to milliseconds. The value is stored before the early returns, so it survives until
    // a later call builds the button.
    if (tmpcd > 0) EQtmpMagicStart = tmpcd * 1000;
    if (!skill) {
        EQtmpMagicis = skillid;
        return;
    }
    // The button is built once. Later calls just give it the new skill and try to show it.
    if (!EQmagicBtn) {
        const auto tplButton = getButton(kSlotButton);
        const auto tplAni = getAnimation(kSlotAnimation);
        if (!tplButton || !tplAni || !getPanel(kBarPanel)) return;
        auto btn = std::make_shared<component::K3Button>(nullptr, "", "atlas");
        btn->clone(tplButton);
        btn->setPosition(kEqSlotX, kEqSlotY);
        auto ani = std::make_shared<component::K3Animation>();
        ani->clone(tplAni);
        EQmagicBtn = btn;
        EQmagicContainer = std::make_shared<magiccontainer>(btn, ani);
        EQmagicContainer->isnoOpenflag = true;
        btn->setVisible(false);
        if (EQtmpMagicStart != 0) {
            // The stored time is taken off the full cooldown: a tmpcd of 20 gives kEqMagicColdMs -
            // 20000.
            skill->SetColdTime(kEqMagicColdMs - EQtmpMagicStart);
            EQmagicContainer->startcolding();
            EQtmpMagicStart = 0;
        }
        getPanel(kBarPanel)->addChild(btn);
    }
    EQmagicContainer->setSkillLvl(skill);
    showEQmagic();
}

// Shows the button only while its page is visible. It does not hide a button that is already
// showing.
void control::showEQmagic() {
    const auto page = getPanel(kBarPage);
    if (EQmagicBtn && page && page->visible()) EQmagicBtn->setVisible(true);
}

void control::hideEQmagic() {
    if (EQmagicBtn) EQmagicBtn->setVisible(false);
}

void control::destroyEqMagicContainer() {
    if (EQmagicBtn) {
        // The cooldown is stopped while the container is still held. Clearing both pointers lets
        // initEqMagicContainer build a fresh slot.
        if (EQmagicContainer) EQmagicContainer->stopcolding();
        EQmagicBtn->removeFromParent(true);
        EQmagicBtn = nullptr;
        EQmagicContainer = nullptr;
    }
    hideEQmagic();
}

// ---- the new skill ----

void control::showAddskill(int skillid) {
    // Recorded before the checks, so equipment spells and ids without a table entry are kept as
    // well.
    component::keepRecent(m_addedSkillsShown, skillid);
    if (isEquipmentSpell(skillid)) return;
    // The key is the skill id and "_1", such as "1001_1" for 1001.
    const auto magic = mydb_gamecfg::mydb_magic_map_get(std::to_string(skillid) + "_1");
    if (!magic) return;
    const auto panel = getPanel(kAddSkillPanel);
    const auto name = getLabel(kAddSkillName);
    const auto icon = getPanel(kAddSkillIcon);
    if (!panel || !name || !icon) return;
    panel->setVisible(true);
    tmpskill = magic->skillid;
    // Cuts the name at its first underscore. Without one, find returns npos and substr keeps the
    // whole name.
    name->setHtmlText("<font size=\"24\" color=\"#00ccff\">【" + magic->name.substr(0, magic->name.find('_')) +
                      "】</font>");
    const std::string image = "main_skillC_" + std::to_string(tmpskill);
    icon->setBgImage(image, "1");
    _moveskillid = tmpskill;
    _MoveImage->setBgImage(image, "1");
    m_addSkillTimeouts.push_back(rt::setTimeout(rt::fn(this,
                                                       [this] {
                                                           try {
                                                               // std::stod, used on this path, throws on text that
                                                               // holds no number. The catch keeps that from leaving
                                                               // the timer callback.
                                                               hideskillAddpanel();
                                                           } catch (const std::exception&) {
                                                           }
                                                       }),
                                                kAddSkillShownMs));
}

void control::onHideaddskillPanel(rt::Event&) { hideskillAddpanel(); }

void control::hideskillAddpanel() {
    const auto panel = getPanel(kAddSkillPanel);
    // The timer and the hide event both end up here. This test makes the second call do nothing.
    if (!panel || !panel->visible()) return;
    panel->setVisible(false);
    // The same ids as the cases in autoOpenSkill. A case added there has no effect from here until
    // its id is listed too.
    static constexpr int kOpened[] = {1001, 1003, 2004, 2002, 3002, 1004, 1005};
    if (std::find(std::begin(kOpened), std::end(kOpened), tmpskill) != std::end(kOpened)) autoOpenSkill(tmpskill);
    auto* s = starling::core::Starling::current();
    // A registered listener means a flight is still running, so no second one starts. The panel is
    // already hidden by then.
    if (!s || s->hasStageEnterFrameListener(rt::fn(this, &control::__onMoveskill))) return;
    if (!_MoveImage->parent()) addChild(_MoveImage);
    const auto at = getStageXY(getPanel(kAddSkillIcon).get());
    // getStageXY gives the position as text, split at the comma: "120,45" becomes x 120 and y 45.
    const auto comma = at.find(',');
    _MoveImage->setPosition(std::stod(at.substr(0, comma)), std::stod(at.substr(comma + 1)));
    movestart();
}

void control::autoOpenSkill(int skillid) {
    switch (skillid) {
        case 1001:
        case 1003:
            if (const auto& mp = Game::mainPlayer()) mp->sendfight(skillid, mp, true, skillid);
            setEffectiveID(skillid);
            break;
        case 1004:
        case 1005:
        case 2004: {
            skill::MsgDef::stSkillSetCmd msg;
            msg.SetValue("dwMagicId", rt::Value(skillid));
            msg.SetValue("boLocked", rt::Value(false));
            msg.SetValue("boContinuousCasting", rt::Value(true));
            msg.send();
            msg.Clear();
            break;
        }
        case 2002:
        case 3002:
            // Skips the change and the refill of the slots when the skill is already the current
            // one.
            if (nowSkillID() != skillid) {
                setNowSkillID(skillid);
                initMagicBtn();
            }
            break;
        default:
            break;
    }
}

void control::movestart() {
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &control::__onMoveskill), kMoveStepMs, -1);
    for (const auto& slot : magicContainer) {
        if (!slot || slot->skillid() != _moveskillid) continue;
        const auto at = getStageXY(slot->button().get());
        const auto comma = at.find(',');
        // Cut to whole numbers, and the same values go to moveto. __onMoveskill compares the
        // image's position with them exactly.
        _moveDesX = static_cast<int>(std::stod(at.substr(0, comma)));
        _moveDesY = static_cast<int>(std::stod(at.substr(comma + 1)));
    }
    // The last flight left the image enlarged, faded out and hidden, so all three are reset.
    _MoveImage->setScale(1);
    _MoveImage->setAlpha(1);
    _MoveImage->setVisible(true);
    _MoveImage->moveto(_moveDesX, _moveDesY, kMoveMs);
}

// Does nothing while the image is on its way. After arrival each call enlarges and fades it by
// 0.1, so it vanishes at roughly twice its size after about ten calls.
void control::__onMoveskill() {
    if (_MoveImage->alpha() <= 0) {
        movestop();
        return;
    }
    if (_MoveImage->x() == _moveDesX && _MoveImage->y() == _moveDesY) {
        _MoveImage->setScaleX(_MoveImage->scaleX() + 0.1);
        _MoveImage->setScaleY(_MoveImage->scaleY() + 0.1);
        _MoveImage->setAlpha(_MoveImage->alpha() - 0.1);
    }
}

void control::movestop() {
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &control::__onMoveskill));
    // The image stays a child of this control, which is why hideskillAddpanel adds it only when it
    // has no parent.
    _MoveImage->setVisible(false);
}

}  // namespace ui
