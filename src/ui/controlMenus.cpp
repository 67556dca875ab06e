// The main screen's menus: the dark cover behind windows and their closing, the menu buttons
// that open the feature windows, the battle button's swipe, the function bar that rises and
// falls back, the target menu, the joystick and the other screen handlers.
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "component/K3Dialog.h"
#include "component/K3JoyStick.h"
#include "component/K3Label.h"
#include "component/K3UIManager.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/core/Starling.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/XilianDialog.h"
#include "ui/achievement/achievementdialog.h"
#include "ui/active/ActiveTipDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/alliance/allianceDialog.h"
#include "ui/bag.h"
#include "ui/bossTreasure/BossTreasureDialog.h"
#include "ui/business/MsgDef/TradeRequestEnDecoder.h"
#include "ui/business/businessDialog.h"
#include "ui/character/characterDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/control.h"
#include "ui/copy/Dailydecision.h"
#include "ui/copy/expFbDialog.h"
#include "ui/equipSyn/equipSynDialog.h"
#include "ui/exploitDialog.h"
#include "ui/forging/forgingDialog.h"
#include "ui/friend/MsgDef/stRelationAdd.h"
#include "ui/friend/addfriendsDialog.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/guild/GuildFireTipDialog.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInter.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/godfurnace/godfurnaceDialog.h"
#include "ui/mail/MsgDef/stMailQueryEncoder.h"
#include "ui/mail/mailDialog.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/moshi/Moshi.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/PracticeBody/PracticeBodyDialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/sbk/KfyzTeamTip.h"
#include "ui/sbk/sbkdialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/setting/auxiliaryDialog.h"
#include "ui/team/TeamStaticOp.h"
#include "ui/team/asktointvGroup.h"
#include "ui/team/TeammDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/vip/vipDialog.h"

namespace ui {

using starling::events::TouchEvent;
using starling::events::TouchPhase;
using starling::utils::BdfManager;

namespace {

// These numbers are the ids under which getPanel() finds the pop-up menus. onStrengthen and
// onSocial hide each other's menu, so opening one of the two closes the other.
constexpr int kForgingMenu = 186;
constexpr int kSocialMenu = 190;
constexpr int kTargetMenu = 180;

// A coordinate computed in floating point, truncated toward zero and kept inside int.
int truncInt(double v) {
    // NaN is the one value that differs from itself. It has to be caught here because clamp would
    // pass it on, and casting NaN or an out-of-range double to int is undefined. So 12.9 gives 12,
    // -12.9 gives -12 and NaN gives 0.
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), double{INT_MIN}, double{INT_MAX}));
}

std::string text(std::string_view section, int id) { return BdfManager::globalText(section, id); }

void notice(const std::string& msg) { tipmsg::setServerGlobalStringMsg(msg, 6); }

// Gives null for an event that is not a touch event. The handlers test for that before they ask
// for a touch.
const TouchEvent* touchEventOf(const rt::Event& e) { return dynamic_cast<const TouchEvent*>(&e); }

// The own character; its absence is the null reference the game would raise.
creatures::MainPlayer& me() {
    // Under guarded() this error ends as an alert. In handlers that don't use guarded() it travels
    // on to whoever dispatched the event.
    const auto& mp = Game::mainPlayer();
    if (!mp) throw rt::Error("the own character is not there", 1009);
    return *mp;
}

// The windows the menus open by their class name. Naming them here links them into every program
// that has the main screen and puts their names in the registry from the start, not only once
// something has built them.
[[maybe_unused]] const auto kOpenedByName =
    std::make_tuple(&godfurnace::godfurnaceDialog::getme, &moshi::Moshi::getme, &mail::mailDialog::getme,
                    &mall::ChongZhiDialog::getme, &friend_::addfriendsDialog::getme);

// A window class of the registry by its name (for windows whose feature brings the class). Looked
// up before the cover goes up, so that a class that is not there leaves no cover behind.
const component::K3UIManager::DialogClass& windowClass(const std::string& name) {
    const auto* cls = component::K3UIManager::dialogClass(name);
    if (!cls) throw rt::Error("no window class \"" + name + "\"", 1009);
    return *cls;
}

// Places the window in the middle of the stage for its width and height.
void centre(component::K3Dialog& d, double width, double height) {
    // On a stage 1000 wide, a window of 801 lands at 500 - 400.5 = 99.5, cut to 99. A window wider
    // than the stage gets a negative position and sticks out equally on both sides: 1200 wide
    // gives -100.
    d.setPosition(truncInt(Kelb_Main::StageWidth * 0.5 - width * 0.5),
                  truncInt(Kelb_Main::StageHeight * 0.5 - height * 0.5));
}

void centre(component::K3Dialog& d) { centre(d, d.width(), d.height()); }

// Hands the opening to the script side. The backquote parts the command from the window's name, so
// the name must not contain one.
void runCommand(const std::string& window) { lua::LuaScript::script("opendialog`" + window); }

template <class T>
void send(T& msg) {
    // The message is taken by reference and cleared once sent, so a caller has to set its fields
    // again before sending the same object a second time.
    msg.send();
    msg.Clear();
}

}  // namespace

// ---- the dark cover and the closing of windows ----

void control::setBGpanelVisible(bool b, double _alpha) {
    // The cover is built on the first call, even one that hides it, and then kept. Its rectangle
    // has the stage size of that moment.
    if (!_coverCanvas) {
        _coverCanvas = std::make_shared<starling::display::Canvas>();
        _coverCanvas->beginFill(0x000000, 0.7);
        _coverCanvas->drawRectangle(0, 0, Kelb_Main::StageWidth, Kelb_Main::StageHeight);
        _coverCanvas->endFill();
    }
    // This alpha multiplies with the 0.7 of the fill: an _alpha of 1 darkens by 70 percent, 0.5 by
    // 35.
    _coverCanvas->setAlpha(_alpha);
    // __onClosepanel reads this flag and leaves the function bar alone while the cover is up.
    showBGPanel = b;
    if (!b) {
        // Restarts the bar's idle time, so the time spent in a window does not count as idling and
        // the bar does not drop the moment the window closes.
        m_nCloseTime = rt::getTimer();
        // Passing false detaches the canvas without disposing of it, since the next call shows the
        // same object again.
        _coverCanvas->removeFromParent(false);
        return;
    }
    const auto& settings = setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    // The settings pointer can be null, in which case the cover comes up without a sound.
    if (settings && settings->boEfMusic())
        starling::utils::AssetManager::getme()->PlayEffectSound("sound_sys_dialog", 0, std::nullopt, false);
    // Appending puts the cover on top of the children this control has at this moment.
    addChild(_coverCanvas);
    // The same object and method give a listener that can be found again. The check below relies
    // on this, so that showing the cover repeatedly does not register the handler repeatedly and
    // close windows more than once per tap.
    const rt::Function listener = rt::fn(this, &control::onclosewww);
    if (!_coverCanvas->hasEventListener(starling::events::Event::TOUCH, listener))
        _coverCanvas->addEventListener(starling::events::Event::TOUCH, listener);
    // Starts the idle check for the function bar. It finds showBGPanel set and waits until the
    // cover goes.
    resetchangepanel();
}

void control::onclosewww(rt::Event& e) {
    const auto* te = touchEventOf(e);
    const auto t = te && _coverCanvas ? te->getTouch(_coverCanvas.get()) : nullptr;
    // Acts on the release of a touch on the cover. The press, moves and hovering pass through here
    // without effect.
    if (!t || t->phase() != TouchPhase::ENDED) return;
    // A window's own onClose may close others: walk a copy and skip what is closed by then.
    std::vector<std::string> names;
    for (const auto& [name, value] : component::K3Dialog::SpaceCloseOpenLst()) names.push_back(name);
    for (const auto& name : names) {
        const auto d = component::K3UIManager::creategetmeDialog(name);
        if (!d || d->closed()) continue;
        // The window's own onClose runs first, while it still counts as open. ClosethisDialog then
        // takes down the cover and the item panel and calls Close().
        d->onClose();
        ClosethisDialog(d);
    }
}

void control::ClosethisDialog(const std::shared_ptr<component::K3Dialog>& dialog) {
    // The cover and the item panel go even when dialog is null, so a caller without a window can
    // use this to clear the screen.
    setBGpanelVisible(false, 1);
    if (const auto panel = item::itemshowpanel::instance(); panel && panel->isVisible()) panel->setVisible(false);
    if (dialog) dialog->Close();
}

void control::onBack(rt::Event&) { onBack(); }

void control::onBack() {
    if (m_backStack.empty()) return;
    // The action is copied and taken off the stack before it runs. It may then push a new entry or
    // call onBack() again without meeting itself or being popped by mistake.
    const rt::Function action = m_backStack.back();
    m_backStack.pop_back();
    // An empty action still uses up its entry, and the two panels below stay as they are.
    if (!action) return;
    action();
    if (const auto panel = item::itemshowpanel::instance(); panel && panel->isVisible()) panel->setVisible(false);
    if (const auto daily = copy::Dailydecision::instance(); daily && daily->isVisible()) daily->setVisible(false);
}

// Closes the buff list when a touch lands outside it. A null target counts as outside: the parent
// walk does nothing and the list is hidden.
void control::onUiRootTouch(const std::shared_ptr<starling::display::DisplayObject>& target) {
    auto list = getPanel(kBuffList);
    if (!list || !list->isVisible()) return;
    // The list's own button opens and closes it itself.
    for (auto* o = target.get(); o; o = o->parent()) {
        // The touched object may be a part nested inside the button, so the walk goes up through
        // the parents. Without this exception the list would be hidden here and then toggled open
        // again by its own button.
        const auto* btn = dynamic_cast<const component::K3Button*>(o);
        if (btn && btn->ID() == kBuffListBtn) return;
    }
    if (target && (target.get() == list.get() || list->contains(target.get()))) return;
    hideBuffList();
}

// Tells a swipe from a tap by the vertical distance between press and release. Screen y grows
// downward: pressed at 300 and released at 420 gives 120, released at 180 gives -120. At kSwipePx
// or beyond it is a swipe down or up, anything between is a tap.
void control::onBattleTouch(rt::Event& e) {
    const auto* te = touchEventOf(e);
    const auto button = getButton(8);
    const auto t = te && button ? te->getTouch(button.get()) : nullptr;
    if (!t) return;
    if (t->phase() == TouchPhase::BEGAN) {
        touchBeganY = truncInt(t->globalY());
        return;
    }
    if (t->phase() != TouchPhase::ENDED) return;
    touchEnddY = truncInt(t->globalY());
    // Widened to 64 bits because both ends may be clamped to the int limits, and INT_MAX - INT_MIN
    // does not fit an int.
    const int64_t diff = int64_t{touchEnddY} - touchBeganY;
    auto& mp = me();
    if (diff >= kSwipePx) {
        mp.setAutoSelectTarget(0);
        if (auto p = getPanel(430)) p->fadeInToOut(25);
        mp.AutoAttack();
    } else if (diff <= -kSwipePx) {
        mp.setAutoSelectTarget(1);
        if (auto p = getPanel(429)) p->fadeInToOut(25);
        // When isCantAtt() is false, a swipe up drops the current target and ends here: there is
        // no attack, no AutoTargetting(), and m_boAutoBattle stays as it was. Otherwise it goes on
        // like the other gestures.
        if (!mp.isCantAtt()) {
            mp.set_m_pHitTarget(nullptr);
            setTarget(nullptr);
            touchBeganY = touchEnddY = 0;
            return;
        }
        mp.AutoAttack();
    } else {
        mp.AutoAttack();
    }
    // Read after AutoAttack(), so the test sees the state that call left behind. The states
    // listed, an unready stage or a running map change skip the targeting, but m_boAutoBattle is
    // set in any case.
    const int state = mp.nState();
    if (state != 11 && state != 6 && state != 3 && state != 4 && MsgDefines::AvaterStageReadyEncoder::boisready &&
        !gamemap::boIsChangeMap)
        mp.AutoTargetting();
    mp.m_boAutoBattle = true;
    touchBeganY = touchEnddY = 0;
}

// ---- feature opening ----

bool control::isCanOpen(const std::string& serkey, const std::string& msg) {
    // The keys are compared as text, so a feature is open when its exact string, such as "29", is
    // in the list. The message appears on refusal, so callers can simply return.
    if (std::find(openBtnindexLst.begin(), openBtnindexLst.end(), serkey) != openBtnindexLst.end()) return true;
    notice(msg);
    return false;
}

void control::getLevel(int value) {
    // Takes the new level rather than returning one: writes it to label 64, if the layout has it,
    // and sets up the magic buttons again for it.
    if (const auto label = getLabel(64)) label->setText(std::to_string(value));
    initMagicBtn();
}

namespace {

// Runs the opening; any error shows the alert "system" 213 and takes the cover away.
void guarded(control& hud, const std::function<void()>& body, bool traceError = false) {
    // A body that returns early counts as success, so it must do its checks before raising the
    // cover. Only an exception derived from std::exception leads to the alert.
    try {
        body();
    } catch (const std::exception& e) {
        if (traceError) rt::trace(e.what());
        alertdialogmanager::setAlertDialog(nullptr, text("system", 213), "", {}, "", {}, 1, 0, "", true);
        // The body may have failed after the cover went up. Left in place, it would darken the
        // screen with no window above it.
        hud.setBGpanelVisible(false, 1);
    }
}

void hideMenu(const control& hud, int id) {
    // A missing panel is skipped, so handlers can hide a menu without knowing whether the layout
    // has it.
    if (const auto p = hud.getPanel(id)) p->setVisible(false);
}

// The window shown behind the cover; centred when asked.
template <class D>
std::shared_ptr<D> showCovered(control& hud, bool centred = false) {
    // The cover goes up before the window is fetched. Opening checks therefore belong before this
    // call, as in onRankshow.
    hud.setBGpanelVisible(true, 1);
    auto d = D::getme();
    if (centred) centre(*d);
    d->setVisible(true);
    return d;
}

}  // namespace

// Gives callers outside this source the same error handling as the menu handlers. The error text
// is not traced here, unlike in onBag.
void control::guardedOpen(const std::function<void()>& body) { guarded(*this, body); }

void control::onBag(rt::Event&) {
    guarded(*this, [this] {
        setBGpanelVisible(true, 1);
        const auto b = bag::getme();
        // The bag is centred by getAllwidth() instead of width(), so the horizontal position
        // follows that total.
        centre(*b, b->getAllwidth(), b->height());
        b->setVisible(true);
        lua::LuaScript::sendLuaPack("SuiShengShangDian");
    }, true);
    // Stands outside the guarded part, so the flag is cleared even when the opening failed.
    if (getBuyDrug()) setBuyDrug(false);
}

void control::onCharacter(rt::Event&) {
    guarded(*this, [this] {
        setBGpanelVisible(true, 1);
        const auto c = character::characterDialog::getme();
        // The demon-ornament tab (the window's controls are set where its layout has them).
        if (const auto tab = c->getButton(365)) {
            // The tab depends on key "40", the same key that lets onMoshi open its window. It is
            // checked at each opening, so a feature unlocked in the meantime shows up the next
            // time.
            const bool open = std::find(openBtnindexLst.begin(), openBtnindexLst.end(), "40") != openBtnindexLst.end();
            tab->setVisible(open);
            if (open) {
                tab->setText("魔饰");
                tab->setBgImage("hero_Btn8", "1", false);
            }
        }
        centre(*c);
        c->setVisible(true);
        // Sets the pair of panels to the starting page at each opening, whichever of them was
        // showing before.
        if (const auto p = c->getPanel(366)) p->setVisible(false);
        if (const auto p = c->getPanel(195)) p->setVisible(true);
    });
}

void control::onStrengthen(rt::Event&) {
    if (gamemap::getme()->checkShield()) return;
    const auto forging = getPanel(kForgingMenu);
    if (forging) forging->setVisible(!forging->isVisible());
    hideMenu(*this, kSocialMenu);
    // When the toggle has just opened the menu, it is moved to the last child index, which is
    // drawn on top. With 5 children that is index 4.
    if (forging && forging->isVisible())
        if (auto* parent = forging->parent()) parent->addChildAt(forging, parent->numChildren() - 1);
}

void control::onSocial(rt::Event&) {
    if (gamemap::getme()->checkShield()) return;
    hideMenu(*this, kForgingMenu);
    if (const auto social = getPanel(kSocialMenu)) social->setVisible(!social->isVisible());
}

void control::onGodShield(rt::Event&) {
    guarded(*this, [this] {
        // The key and the window class are both checked before the cover is raised, so a refusal
        // leaves the screen as it was.
        if (!isCanOpen("29", text("system", 231))) return;
        const auto& window = windowClass("godfurnaceDialog");
        setBGpanelVisible(true, 1);
        const auto d = window.getme();
        centre(*d);
        d->setVisible(true);
        hideMenu(*this, kForgingMenu);
    });
}

void control::onGodWing(rt::Event&) { runCommand("shenyidialog_t"); }

void control::onAutoMonster(rt::Event&) {
    auto& mp = me();
    // The flag is read before SetAutoAttack() runs, so the branch goes by the state at the press.
    // The call below follows in both cases.
    if (mp.m_boAutoHoot()) {
        openAutoTask();
    } else {
        AutoTask_Walkcheck = false;
        ResetAutotaskCD();
    }
    mp.SetAutoAttack(2000);
}

void control::onRankshow(rt::Event&) {
    guarded(*this, [this] {
        // The key is tested first, so a locked feature shows its notice whatever checkShield()
        // would say. A shield refusal adds no notice from here.
        if (!isCanOpen("12", text("rankCenter", 0)) || gamemap::getme()->checkShield()) return;
        showCovered<rank::rankCenterDialog>(*this);
    });
}

void control::onAchievement(rt::Event&) {
    guarded(*this, [this] {
        if (!isCanOpen("14", text("system", 230)) || gamemap::getme()->checkShield()) return;
        showCovered<achievement::achievementdialog>(*this);
    });
}

void control::onGuild(rt::Event&) {
    guarded(*this, [this] {
        if (!isCanOpen("10", text("system", 218))) return;
        // A guild id of 0 means the character has no guild, and guild2Dialog is shown instead of
        // the guild's own window.
        if (me().m_nGuildID != 0) {
            guild::guildDialog::getme()->setVisible(true);
        } else {
            guild::guild2Dialog::getme()->setVisible(true);
        }
        hideMenu(*this, kSocialMenu);
        // Here the cover comes last, after the window was fetched and shown, unlike in
        // showCovered().
        setBGpanelVisible(true, 1);
    });
}

void control::onSetting(rt::Event&) {
    guarded(*this, [this] { showCovered<setting::auxiliaryDialog>(*this, true); });
}

void control::onTeam(rt::Event&) {
    guarded(*this, [this] {
        showCovered<team::TeammDialog>(*this);
        hideMenu(*this, kSocialMenu);
    });
}

void control::onVip(rt::Event&) {
    guarded(*this, [this] {
        if (gamemap::getme()->checkShield()) return;
        showCovered<vip::vipDialog>(*this);
        lua::LuaScript::sendLuaPack("vip_dengjijianglilingqu", "vipDialog`1,0");
    });
}

void control::onForging(rt::Event&) {
    showCovered<forging::forgingDialog>(*this);
    hideMenu(*this, kForgingMenu);
}

void control::onRelation(rt::Event&) {
    guarded(*this, [this] {
        showCovered<friend_::newfriendsDialog>(*this);
        hideMenu(*this, kSocialMenu);
    });
}

void control::onGongxun(rt::Event&) {
    guarded(*this, [this] {
        if (!isCanOpen("25", text("exploit", 0))) return;
        showCovered<exploitDialog>(*this);
        lua::LuaScript::sendLuaPack("shuxingxitong_minabandakai", "exploitDialog`1,10");
        hideMenu(*this, kForgingMenu);
    });
}

void control::onSystemmail(rt::Event&) {
    guarded(*this, [this] {
        // Looked up first so that an unknown class fails before the cover and the mail query.
        const auto& window = windowClass("mailDialog");
        setBGpanelVisible(true, 1);
        window.getme()->setVisible(true);
        // Each opening sends a new query, with no fields set, so the window does not depend on
        // what an earlier visit loaded.
        mail::MsgDef::stMailQueryEncoder query;
        send(query);
        hideMenu(*this, kSocialMenu);
    });
}

void control::onequipsyn(rt::Event&) {
    guarded(*this, [this] {
        showCovered<equipSyn::equipSynDialog>(*this);
        hideMenu(*this, kForgingMenu);
    });
}

void control::onExchange(rt::Event&) {
    // The menu is put away only when checkOpen() returns true. On a refusal it stays open for
    // another choice.
    if (treasure::treasure2dialog::checkOpen()) hideMenu(*this, kForgingMenu);
}

void control::onBossTreasure(rt::Event&) {
    guarded(*this, [this] { showCovered<bossTreasure::BossTreasureDialog>(*this); });
}

void control::onActiveTip(rt::Event&) {
    guarded(*this, [this] {
        // The icon is hidden before RefIconNums() runs, so the refresh sees it as already gone.
        hideMenu(*this, 378);
        RefIconNums();
        // Without event data there is nothing to pass to the window. The icon is gone all the
        // same, and no cover is raised.
        if (m_curTimeTbl.isNullish()) return;
        showCovered<active::ActiveTipDialog>(*this)->setInfo(m_curTimeTbl);
    });
}

void control::onGuildFire(rt::Event&) {
    guarded(*this, [this] {
        hideMenu(*this, 379);
        RefIconNums();
        showCovered<guild::GuildFireTipDialog>(*this);
    });
}

void control::onMinimap(rt::Event&) {
    guarded(*this, [this] { showCovered<minimap::minimapDialog>(*this); });
}

void control::onDeal(rt::Event&) {
    // The trade window is told about the press only when an instance exists. The deal icon goes
    // away either way.
    if (business::businessDialog::instance()) business::businessDialog::getme()->onControlDeal();
    showDeal(false);
}

void control::onHeroSummon(rt::Event&) { runCommand("herosummondialog"); }

void control::onXilian(rt::Event&) {
    if (!isCanOpen("36", text("system", 256))) return;
    // The window is shown here first, then the script is run with the same window name.
    showCovered<XilianDialog>(*this);
    hideMenu(*this, kForgingMenu);
    runCommand("XilianDialog");
}

void control::onConsign(rt::Event&) {
    guarded(*this, [this] {
        if (!isCanOpen("35", text("system", 255))) return;
        showCovered<consignSales::ConsignSalesDialog>(*this);
    });
}

void control::onLianti(rt::Event&) {
    if (!isCanOpen("37", text("system", 262))) return;
    showCovered<PracticeBody::PracticeBodyDialog>(*this);
    hideMenu(*this, kForgingMenu);
    runCommand("PracticeBodyDialog");
    lua::LuaScript::sendLuaPack("LianTiSystem", "PracticeBodyDialog`1,0,0,0");
}

void control::onAlliance(rt::Event&) {
    const auto d = showCovered<alliance::allianceDialog>(*this);
    // The panel's visibility has to be read before hideMenu() below hides it. In the other order
    // showRed() would be given false every time.
    const auto dot = getPanel(kAlliancePanel);
    d->showRed(dot && dot->isVisible());
    hideMenu(*this, kAlliancePanel);
    hideMenu(*this, kForgingMenu);
}

void control::onMoshi(rt::Event&) {
    if (!isCanOpen("40", text("system", 263))) return;
    const auto& window = windowClass("Moshi");
    // Built before the cover goes up: a window that cannot be built leaves no cover behind.
    const auto d = window.getme();
    setBGpanelVisible(true, 1);
    d->setVisible(true);
    hideMenu(*this, kForgingMenu);
}

void control::onBattleTeam(rt::Event&) {
    guarded(*this, [this] {
        hideMenu(*this, 441);
        RefIconNums();
        showCovered<sbk::KfyzTeamTip>(*this)->setInfo(m_sFriendName, m_sTeamName);
    });
}

void control::onCopy(rt::Event&) {
    guarded(*this, [this] { showCovered<copy::expFbDialog>(*this); });
}

void control::openBusinessDialog(rt::Event&) {
    guarded(*this, [this] {
        showCovered<business::businessDialog>(*this);
        hideMenu(*this, kSocialMenu);
    });
}

void control::onSBKdialog(rt::Event&) {
    guarded(*this, [this] {
        // The minimum level is kept as text, and an empty text means no limit. With "50", level 49
        // is turned away and level 50 goes on to the window.
        const std::string level = text("sbkLevel", 1);
        if (!level.empty() && me().m_nLevel() < rt::Value(level).toInt()) {
            // An empty message still refuses the opening, just without a notice.
            const std::string msg = text("sbkLevel", 2);
            if (!msg.empty())
                tipmsg::setServerGlobalStringMsg(msg, 6, std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
            return;
        }
        showCovered<sbk::sbkdialog>(*this);
    });
}

void control::onBossChallenge(rt::Event&) { runCommand("bossChallengeDialog"); }
void control::onActivity(rt::Event&) { runCommand("ui_activeDialog"); }
void control::onlxgjbtn(rt::Event&) { runCommand("offlinedialog"); }
void control::onMergeSer(rt::Event&) { runCommand("YunMergeSerDialog"); }
void control::onCelebration(rt::Event&) { runCommand("YunCelebrationDialog"); }
void control::onDailyTopUp(rt::Event&) { runCommand("DailyTopUpDialog"); }
void control::onFirstTopUp(rt::Event&) { runCommand("FirstTopUpDialog"); }
void control::onYunOpenSer(rt::Event&) { runCommand("ui_yunopenser"); }
void control::onYunexplvl(rt::Event&) { runCommand("yunexplvlDialog"); }
void control::onYunActive(rt::Event&) { runCommand("YunRewardHallDialog"); }
void control::onMallOpen(rt::Event&) { runCommand("malldialog"); }
void control::onTreasure(rt::Event&) { runCommand("ui_treasure"); }

// ---- the function bar ----

namespace {

// A gap is the distance from the top of panel 13 to the bottom of the stage. The two gaps are 56
// apart, which is how far that panel travels, while the rows travel 129, from 38 to -91.
constexpr int kRowLeft = 145;
constexpr int kRowRight = 146;
constexpr int kBarSide = 13;
constexpr int kChatBar = 274;
constexpr int kRaisedRowY = -91;
constexpr int kLoweredRowY = 38;
constexpr int kRaisedGap = 492;
constexpr int kLoweredGap = 436;

}  // namespace

// mustshow raises the bar whatever its position. With sp the bar toggles: a gap of at most 436
// raises it, one of at least 492 lowers it. With both false it can only go down, which is what the
// idle check uses. init keeps the idle check from being started.
void control::changebarpanel(bool mustshow, bool sp, bool init) {
    const auto left = std::static_pointer_cast<component::K3Panel>(required(kRowLeft, Kind::Panel));
    const auto right = std::static_pointer_cast<component::K3Panel>(required(kRowRight, Kind::Panel));
    const auto side = std::static_pointer_cast<component::K3Panel>(required(kBarSide, Kind::Panel));
    const auto chat = std::static_pointer_cast<component::K3Panel>(required(kChatBar, Kind::Panel));
    // The rows go behind their siblings for the length of the move. onBarRowsMoved brings them to
    // the front again afterwards.
    for (const auto& row : {left, right})
        if (auto* parent = row->parent()) parent->setChildIndex(row, 0);
    // Keeps panel 13 flush with the right edge of the stage: a stage of 1000 and a panel 120 wide
    // give x 880.
    const int sideX = truncInt(Kelb_Main::StageWidth - side->width());
    // Works out the gap anew at each call, from where the panel stands now. On a stage 640 high, y
    // 204 gives 436 (lowered) and y 148 gives 492 (raised).
    const auto gap = [&] { return Kelb_Main::StageHeight - side->y(); };
    const auto raise = [&](bool shrinkChat) {
        // onMoveEnd hides a lowered row, so both are made visible before they rise.
        left->setVisible(true);
        right->setVisible(true);
        // Only the left row carries the callback. Both rows move for kBarMoveMs, and the callback
        // handles the two together.
        left->moveto(35, kRaisedRowY, kBarMoveMs, rt::fn(this, &control::onBarRowsMoved));
        right->moveto(574, kRaisedRowY, kBarMoveMs);
        side->moveto(sideX, Kelb_Main::StageHeight - kRaisedGap, kBarMoveMs);
        // The hidden chat bar also serves as the sign that the function bar is up: __onClosepanel
        // looks at it to decide whether there is anything to lower.
        chat->setVisible(false);
        if (shrinkChat) changeChatsize(false);
        hideEQmagic();
    };
    if (mustshow) {
        raise(false);
    } else {
        if (sp) {
            if (gap() <= kLoweredGap) raise(true);
            // Runs on either turn of the toggle and restarts the idle time from this press.
            if (!init) startpanel();
        }
        // A move just started has not changed panel 13 yet: this sees where it was.
        if (gap() >= kRaisedGap) {
            left->moveto(35, kLoweredRowY, kBarMoveMs, rt::fn(this, &control::onBarRowsMoved));
            right->moveto(574, kLoweredRowY, kBarMoveMs);
            side->moveto(sideX, Kelb_Main::StageHeight - kLoweredGap, kBarMoveMs);
            chat->setVisible(true);
            showEQmagic();
        }
    }
    // Both pop-up menus are closed on every call, even one that moved nothing.
    hideMenu(*this, kForgingMenu);
    hideMenu(*this, kSocialMenu);
}

// Runs after a rise as well as a fall, and moves each row to the top of its parent. The right row
// is handled last, so it lies above the left one if they share a parent.
void control::onBarRowsMoved(rt::Value) {
    for (int id : {kRowLeft, kRowRight})
        if (const auto row = getPanel(id))
            if (auto* parent = row->parent()) parent->setChildIndex(row, parent->numChildren() - 1);
}

void control::onMoveEnd(rt::Event& e) {
    const auto row = e.currentTargetAs<starling::display::DisplayObject>();
    // A row that came to rest at 38 is hidden. One that rose to -91 fails the test and stays
    // visible.
    if (row && row->y() == kLoweredRowY) row->setVisible(false);
}

void control::startpanel() {
    // The time is set before the check is registered, so the first check does not measure from an
    // older moment.
    m_nCloseTime = rt::getTimer();
    resetchangepanel();
}

void control::resetchangepanel() {
    // Without a running Starling or its timer service no check is registered, and the bar is not
    // lowered by idling.
    if (auto* s = starling::core::Starling::current(); s && s->stageTimerService())
        s->addStageEnterFrameListener(rt::fn(this, &control::__onClosepanel), kBarCheckMs, -1);
}

void control::__onClosepanel(const std::shared_ptr<starling::core::StageTimerData>&) {
    // No time is taken while the cover is up. setBGpanelVisible(false) sets the start of the idle
    // time when the cover goes.
    if (showBGPanel) return;
    const int now = rt::getTimer();
    if (rt::timerSpan(m_nCloseTime, now) < kBarIdleMs) return;
    const auto chat = getPanel(kChatBar);
    if (chat && !chat->isVisible()) {
        // With all flags false this call can lower the bar but not raise it. The check then
        // removes itself, and the next cover or toggle registers it again.
        changebarpanel(false, false, false);
        if (auto* s = starling::core::Starling::current())
            s->removeStageEnterFrameListener(rt::fn(this, &control::__onClosepanel));
    }
    // Begins a new idle period. If the bar was already down, the check stays registered and looks
    // again after another kBarIdleMs.
    m_nCloseTime = now;
}

void control::__onbarChange(rt::Event& e) {
    const auto* te = touchEventOf(e);
    const auto t = te && m_cBarCenterPanel ? te->getTouch(m_cBarCenterPanel.get()) : nullptr;
    if (!t) {
        // nBcp marks a press that began on this panel. An event without a touch on the panel drops
        // the mark, so a release that follows does not toggle the bar.
        nBcp = 0;
        return;
    }
    if (t->phase() == TouchPhase::HOVER) return;
    if (t->phase() == TouchPhase::BEGAN) {
        nBcp = 1;
        m_cBarCenterPanel->setScale(0.9);
    } else if (t->phase() == TouchPhase::ENDED && nBcp == 1) {
        nBcp = 0;
        m_cBarCenterPanel->setScale(1);
        // Puts the button back at its resting place along with its full size, before the bar
        // starts to move.
        m_cBarCenterPanel->setPosition(350, -104);
        changebarpanel(false, true, false);
        doClick();
    }
}

// ---- the target menu ----

void control::setCheckname(const std::shared_ptr<creatures::BaseCreature>& creature, const std::string& name) {
    // A given name wins over the creature's own. A creature that is not a player, with an empty
    // name, leaves the earlier target name standing.
    if (creature && creature->isPlayer()) m_strTargetName = creature->m_szName();
    if (!name.empty()) m_strTargetName = name;
}

void control::_ontargetOperation(rt::Event& e) {
    const auto btn = e.currentTargetAs<component::K3Button>();
    const int id = btn ? btn->ID() : 0;
    // Works on a copy, so the whole operation keeps one name even if a call below changes
    // m_strTargetName.
    const std::string name = m_strTargetName;
    // With an empty name the cases that need one do nothing, but the menu still closes. An event
    // from something other than a button gives id 0 and ends the same way.
    switch (id) {
        case 181:
            if (!name.empty()) chatsystem::chatDialog::setPrivateChat(name, rt::Value::null());
            break;
        case 182:
            if (!name.empty()) otherEqinfoDialog::getme()->setotherid(name);
            break;
        case 183:
            if (!name.empty()) team::TeamStaticOp::invitePlayer(name);
            break;
        case 184:
            if (!name.empty()) {
                guild::MsgDef::stGlobalGuildInviteInter invite;
                invite.SetValue("szName", name);
                send(invite);
            }
            break;
        case 185:
            if (!name.empty()) {
                friend_::MsgDef::stRelationAdd add;
                // The type separates the uses of this message: 0 here, 1 in addBlacklist().
                add.SetValue("btType", 0);
                add.SetValue("szName", name);
                send(add);
            }
            break;
        case 293: {
            auto& mp = me();
            if (mp.m_nLevel() < kTradeLevel) {
                tipmsg::setServerGlobalStringMsg(text("system", 224), 6, nullptr);
                return;  // the menu stays open
            }
            const auto target = Target();
            // The request carries ids, not names, so it needs the creature itself. The menu's name
            // may have been set without one, so the current target must be a player of exactly
            // that name. Otherwise nothing is sent.
            if (!name.empty() && target && target->isPlayer() && target->m_szName() == name) {
                business::MsgDef::TradeRequestEnDecoder request;
                request.SetValue("dwMeID", mp.szTmpID());
                request.SetValue("dwTargetID", target->szTmpID());
                request.SetValue("btType", 0);
                send(request);
            }
            break;
        }
        case 423:
            // Nothing is sent at this point. The request goes out from addBlacklist(), which the
            // alert calls back.
            alertdialogmanager::setAlertDialog(nullptr, text("system", 243), text("system", 8),
                                               rt::fn(this, &control::addBlacklist), text("system", 9), {}, 1, 0, "",
                                               true);
            break;
        default:
            break;
    }
    hideMenu(*this, kTargetMenu);
}

void control::addBlacklist() {
    friend_::MsgDef::stRelationAdd add;
    add.SetValue("btType", 1);
    add.SetValue("szName", m_strTargetName);
    send(add);
}

// ---- the joystick and the other handlers ----

void control::__showjoystick(rt::Event& e) {
    const auto* te = touchEventOf(e);
    const auto area = getPanel(275);
    const auto t = te && area ? te->getTouch(area.get()) : nullptr;
    if (!t) return;
    auto& mp = me();
    // Comes before the phase is looked at, so any touch in the area stops the click action,
    // including one that turns out to be for the chat button.
    mp.ClickSTOP();
    // The chat button is checked ahead of the stick. A press on it opens the chat handler and must
    // not also pull the stick there.
    if (const auto chat = getButton(51); chat && te->getTouch(chat.get(), TouchPhase::BEGAN)) {
        onCseMsg(e);
        return;
    }
    const auto stick = getComponent(kJoyStick);
    if (!stick) return;
    if (t->phase() == TouchPhase::BEGAN) {
        // The alpha doubles as the state: 1 while held, 0.25 at rest. A second finger in the area
        // therefore does not move a stick already in use.
        if (stick->alpha() == 1) return;  // already held
        randomStar::randomStarDialog::m_boAutoTarget = false;
        mp.endAutoPlayByTouch();
        stick->setAlpha(1);
        // The touch comes in stage coordinates and the stick is placed in those of its area.
        // Subtracting half its size centres it under the finger: a local x of 200 and a width of
        // 120 give 140.
        const auto local = area->globalToLocal({t->globalX(), t->globalY()});
        stick->setPosition(truncInt(local.x - stick->width() * 0.5), truncInt(local.y - stick->height() * 0.5));
    } else if (t->phase() == TouchPhase::ENDED && stick->alpha() == 1) {
        // Back to the resting look and place. The lower alpha also lets the next press take hold
        // of the stick.
        stick->setAlpha(0.25);
        stick->setPosition(76, 82);
    }
}

void control::onCharge(rt::Event&) {
    guarded(*this, [] { lua::LuaScript::script("opendialog`ChongZhiDialog", nullptr, nullptr, 0); });
}

void control::cancelyzbq(rt::Event&) {
    // Pairs each event flag with the script function that leaves the event. The flags are read at
    // the press, and if several are set, each one sends its own call.
    const std::pair<bool, const char*> calls[] = {{isYZBQ, "wulingmenzhu_likai"},
                                                  {isMZRQ, "mozuruqin_exit"},
                                                  {isSGZC, "KuaFuWar_Left"},
                                                  {isYMY, "YanMoYuleave"}};
    for (const auto& [on, function] : calls)
        if (on) lua::LuaScript::sendLuaPack(function, "", 1, false, false);
}

void control::showinSafe(bool safe) {
    // Returns when nothing has changed, so the banner and the message appear on crossing the
    // border and not on every report.
    if (safe == cur_safestage) return;
    // The map list is split once and kept. A text "3#12" gives "3" and "12", which is why the map
    // id is turned into text for the search below.
    if (!wineMaps) wineMaps = rt::split(text("wineleaveSafe", 2), "#");
    const auto banner = getPanel(306);
    if (banner) banner->setBgImage(safe ? "main_alert_safe" : "main_alert_unsafe", "1", false);
    const auto& mp = Game::mainPlayer();
    const auto map = gamemap::ins();
    // The extra message needs a character with m_nHeadwineType above 0 on one of the listed maps.
    // Text 0 is for entering the safe area, text 1 for leaving it.
    if (mp && mp->m_nHeadwineType > 0 && map &&
        std::find(wineMaps->begin(), wineMaps->end(), std::to_string(map->m_nMapID)) != wineMaps->end())
        tipmsg::setServerGlobalStringMsg(text("wineleaveSafe", safe ? 0 : 1), 6, nullptr);
    if (banner) banner->setVisible(true);
    cur_safestage = safe;
    rt::setTimeout(rt::fn(this, &control::hideSafeBanner), kSafeBannerMs);
}

void control::hideSafeBanner() {
    // The timer can fire after the screen was disposed of, so this is tested before any panel is
    // looked up.
    if (isDisposed()) return;
    if (const auto banner = getPanel(306)) banner->setVisible(false);
}

}  // namespace ui
