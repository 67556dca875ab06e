/*
 * Runs the hero summon window as a loop of requests and replies: LoadokInit() wires the layout's
 * controls and asks for the hero data, OnScriptMsg() sorts the replies, and showMarsInfo() stores
 * them and then clicks a tab in code. That click settles the action button and the hero display,
 * just as a player's press does. cur_heroId is the hero the next summon names, cur_heroIndex the
 * tab position of the hero that is out, and m_iCurLoc the position on display, which late model
 * loads are checked against.
 */
#include "ui/herosummon/herosummondialog.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/text/TextOptions.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/SystemUtil.h"
#include "ui/control.h"
#include "ui/guide/guildManager.h"
#include "ui/lua/LuaScript.h"

namespace ui::herosummon {

using starling::events::Event;
using starling::utils::AssetManager;
using starling::utils::BdfManager;

namespace {

constexpr int kMainPanel = 1;
constexpr int kModelPanel = 3;
constexpr int kFirstTab = 5;
constexpr int kLastTab = 9;
constexpr int kUseMarker = 10;
constexpr int kAttackPanel = 16;
constexpr int kSummonBtn = 28;
constexpr int kCloseBtn = 40;
constexpr int kUseAnimation = 52;
constexpr int kGuidePanel = 55;
constexpr int kGuideBar = 58;
constexpr int kInfoLabel = 60;
constexpr int kTipPanel = 66;
constexpr int kCountDown = 71;
constexpr int kBuyBtn = 73;
constexpr int kRecallBtn = 74;
constexpr int kTipBtn = 75;
constexpr int kDescLabel = 76;
constexpr int kPeriod = 30;
constexpr int kMaxEquipment = 5;
constexpr int kDigitStep = 30;

std::string text(std::string_view section, int id) { return BdfManager::globalText(section, id); }

bool isRow(const rt::Value& row) { return !row.isUndefined() && !row.isNull(); }

// A missing row value reads as an empty string, so callers test empty() instead of undefined and
// null.
std::string field(const rt::Value& row, const char* name) {
    const rt::Value v = row.get(name);
    return v.isUndefined() || v.isNull() ? std::string() : v.toString();
}

int toInt(const std::string& s) { return starling::utils::ReplyFields::read32(s); }

// The package file, the atlas lookup and the m_loadedHero list share this name; position 2 gives
// "hero_2".
std::string atlasOf(int position) { return "hero_" + std::to_string(position); }

}  // namespace

herosummondialog::herosummondialog() : SingletonDialog("herosummondialog", kFromLayout) {}

// ask("2,2,60013") sends "herosummondialog`2,2,60013".
void herosummondialog::ask(const std::string& args) {
    lua::LuaScript::sendLuaPack(kFunction, DialogName() + "`" + args, 1, false, false);
}

// ---- building ----

void herosummondialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    // Each control is looked up and tested before use, here and below, so a layout without one
    // loses only that control's part.
    for (int id : {kInfoLabel, 23, 24, 25, 26}) {
        if (auto l = getLabel(id)) {
            l->setHVAlign("topleft");
            l->setAutoSize(starling::text::AutoSize::HORIZONTAL);
        }
    }
    if (auto b = getButton(kCloseBtn)) b->addActionListener(rt::fn(this, &herosummondialog::onCloseBtn));
    for (int id = kFirstTab; id <= kLastTab; ++id)
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, &herosummondialog::onTABbtn));
    if (auto b = getButton(kSummonBtn)) b->addActionListener(rt::fn(this, &herosummondialog::onSummon));
    if (auto tip = getPanel(kTipPanel)) {
        tip->setVisible(false);
        // The highest child index draws the tip over its siblings.
        if (auto parent = tip->parent()) parent->setChildIndex(tip, parent->numChildren() - 1);
        tip->addEventListener(Event::TRIGGERED, rt::fn(this, &herosummondialog::onHideTip));
    }
    // A press on the main panel closes the tip too; onHideTip() leaves out the press that opens
    // it.
    if (auto main = getPanel(kMainPanel)) main->addEventListener(Event::TRIGGERED, rt::fn(this, &herosummondialog::onHideTip));
    if (auto b = getButton(kTipBtn)) b->addEventListener(Event::TRIGGERED, rt::fn(this, &herosummondialog::onShowTip));

    _bossMc = std::make_shared<component::K3Animation>();
    _bossMc->setDelay(120);
    _bossMc->setScaleX(1.4);
    _bossMc->setScaleY(1.4);
    _bossMc->setPosition(-150, -100);
    _bossMc->setTouchable(false);
    _bossMc->needSetSuperAltes = false;
    if (auto holder = getPanel(kModelPanel)) holder->addChild(_bossMc);

    if (auto b = getButton(kBuyBtn)) b->setVisible(false);
    eq_items.clear();
    // A panel that is not found stays in the list as null, so that index i keeps meaning panel 30
    // + i; heroinfoshow() tests for it.
    for (int id = 30; id <= 34; ++id) eq_items.push_back(getPanel(id));
    m_desArray = rt::split(text("bosss", 0), "~");
    // A lone empty piece counts as no descriptions at all, and onTABbtn() then leaves the
    // description label alone.
    if (m_desArray.size() == 1 && m_desArray[0].empty()) m_desArray.clear();
    if (auto p = getPanel(kGuidePanel)) p->setVisible(false);
    if (auto bar = getProgressbar(kGuideBar)) {
        // The range matches the 100 steps that onGuideFrame() counts down.
        bar->setMaxValue(100);
        bar->setValue(0);
        bar->setShowtext(false);
    }
    initNativeLabels({67, 68});
    if (auto l = getLabel(68)) {
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->setAutoSize(starling::text::AutoSize::VERTICAL);
        l->setHtmlText(text("herosummon", 1));
    }
    if (auto b = getButton(kBuyBtn)) b->addActionListener(rt::fn(this, &herosummondialog::onBuy));
    if (auto b = getButton(kRecallBtn)) b->addActionListener(rt::fn(this, &herosummondialog::onRecall));
    // Until the first state the minutes count from the clock's start.
    if (!m_clock.running()) m_clock.startAt(0, 0);
    // This listener sits on the stage service and not on the window, so dispose() has to take it
    // off with the same object and method.
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &herosummondialog::onEnterFrames), 0, -1);
    if (auto p = getPanel(kUseMarker)) p->setTouchable(false);
    if (auto a = getAnimation(kUseAnimation)) {
        a->setTouchable(false);
        // Index 0 puts the animation behind its siblings.
        if (auto parent = a->parent()) parent->setChildIndex(a, 0);
    }
    // Asked last, when the model, the equipment panels and the descriptions that the reply's path
    // uses are in place.
    ask("1,1");
}

// ---- the count-down ----

int herosummondialog::minutesLeft() const {
    // With timeP 47 and 5 whole minutes elapsed this gives 30 - 5 - 47 % 30 = 8. From 13 minutes
    // on it stays at 0 until the next data reply restarts the clock.
    const int64_t elapsed = m_clock.elapsedSeconds() / 60;
    // The cap comes before the cast, so a very long elapsed time cannot overflow the int or the
    // subtraction below.
    const int minutes = static_cast<int>(std::min<int64_t>(elapsed, 1000000));
    return std::max(0, kPeriod - minutes - timeP % kPeriod);
}

void herosummondialog::refreshCountDown() {
    if (auto l = getLabel(kCountDown)) l->setText(text("system", 153) + std::to_string(minutesLeft()) + text("system", 154));
}

// After a refresh step is 59, and 60 more calls bring it to -1, so the label is rewritten on every
// 61st call, about once a second at 60 frames a second. The text itself changes only by the
// minute.
void herosummondialog::onEnterFrames() {
    if (step < 0) {
        step = FPS;
        refreshCountDown();
    }
    --step;
}

// ---- the server's replies ----

void herosummondialog::OnScriptMsg(const std::vector<std::string>& arr) {
    // Only the first string of the message is read; its first "+" piece picks the case, and an
    // unknown number changes nothing.
    const std::vector<std::string> res = rt::split(arr.empty() ? std::string() : arr[0], "+");
    switch (res.empty() ? 0 : toInt(res[0])) {
        case 1: showMarsInfo(res); break;
        case 2:
            ask("1,1");
            // The recall button shows at once; the reply to the request above later settles the
            // buttons again through the tab click.
            showmainbtn(3);
            break;
        case 4:
            // A recall answered with anything but "1" leaves the buttons as they are.
            if (res.size() > 1 && res[1] == "1") showmainbtn(1);
            break;
        case 5:
            if (auto b = getButton(kBuyBtn)) b->setVisible(false);
            // Until the data asked for here arrives, a press on summon names the bought hero.
            cur_heroId = kFifthHero;
            ask("1,1");
            showmainbtn(1);
            break;
        default: break;
    }
}

void herosummondialog::showMarsInfo(const std::vector<std::string>& res) {
    // A reply cut short reads as empty pieces instead of running past the end of the list.
    auto piece = [&](size_t i) { return i < res.size() ? res[i] : std::string(); };
    if (auto l = getLabel(kInfoLabel)) l->setText(piece(1));
    // timeP is the server's figure at the moment of this reply, so the clock restarts with it and
    // both are set before the label is redrawn.
    m_clock.start(0);
    timeP = toInt(piece(2));
    refreshCountDown();
    // -1 matches no tab position, so with no hero out onTABbtn() never offers recall.
    cur_heroIndex = -1;
    cur_heroId = toInt(piece(3));
    const bool noneOut = cur_heroId == 0;
    if (!noneOut) {
        const auto it = std::find(heroIds.begin(), heroIds.end(), cur_heroId);
        // The position is the list index plus one: 60013 gives 3. An id that is not in the list
        // gives 0.
        cur_heroIndex = it == heroIds.end() ? 0 : static_cast<int>(it - heroIds.begin()) + 1;
        // A hero of no tab (0) takes the marker away, and the position with it.
        showUseType(cur_heroIndex);
    }
    // Hero pieces start at index 4; "60012-1" is hero 60012 with state "1". A hero without a row
    // or a button id is passed over and cannot become the selected one either.
    for (size_t i = 4; i < res.size(); ++i) {
        const std::vector<std::string> hs = rt::split(res[i], "-");
        const std::string heroId = hs[0];
        const std::string state = hs.size() > 1 ? hs[1] : std::string();
        const rt::Value row = mydb_gamecfg::mydb_herosummon_getByHeroId(heroId);
        if (!isRow(row)) continue;
        const std::string btnId = field(row, "btnId");
        if (btnId.empty()) continue;
        const int id = toInt(heroId);
        // With no hero out the selection starts at 0 and climbs to the highest hero that may be
        // summoned: states 60011-1, 60012-0, 60013-1 select 60013.
        if (noneOut && state == "1" && id > cur_heroId) cur_heroId = id;
        if (auto b = getButton(toInt(btnId))) {
            const std::string rowId = field(row, "id");
            const bool on = state == "1";
            b->setBgImage(on ? "summon_btnBg1" : "summon_btnBg2", "1,21");
            b->setFgImage((on ? "summon_btnText" : "summon_btnTextG") + rowId, "1,21");
            // Keyed by button id, because that is what onTABbtn() has at hand when it looks the
            // state up.
            m_marsState[toInt(btnId)] = state;
        }
    }
    // No row or no tab for the hero: nothing is pressed and no action shows, so no action can
    // name a hero that has no tab.
    const rt::Value row = mydb_gamecfg::mydb_herosummon_getByHeroId(std::to_string(cur_heroId));
    const auto tab = isRow(row) ? getButton(toInt(field(row, "btnId"))) : nullptr;
    if (!tab) {
        showmainbtn(4);
        return;
    }
    // Clicked last: onTABbtn() reads cur_heroIndex and m_marsState, which must already hold this
    // reply's values.
    tab->onClick();
}

// ---- marker, tabs and the action buttons ----

void herosummondialog::showUseType(int type) {
    const auto marker = getPanel(kUseMarker);
    const auto anim = getAnimation(kUseAnimation);
    if (type == 0) {
        if (marker) marker->setVisible(false);
        if (anim) anim->setVisible(false);
        if (auto b = getButton(kRecallBtn)) b->setVisible(false);
        cur_heroIndex = -1;
        if (auto b = getButton(kSummonBtn)) b->setVisible(true);
    } else if (type >= 1 && type <= 5) {
        // Position 1 is button 5, position 5 is button 9.
        const auto tab = getButton(4 + type);
        if (!tab) return;
        if (marker) {
            marker->setPosition(static_cast<int>(tab->x()), static_cast<int>(tab->y()));
            marker->setVisible(true);
        }
        if (anim) {
            anim->setVisible(true);
            // Lines up the lower edges: a tab at y 100 with height 60 puts an animation of height
            // 80 at y 80.
            anim->setY(tab->y() + tab->height() - anim->height());
        }
    }
}

void herosummondialog::onTABbtn(rt::Event& e) {
    const auto pressed = e.currentTargetAs<component::K3Button>();
    if (!pressed) return;
    // The weak pointer gives null before the first press or once the old tab is gone. Pressing the
    // same tab again ends with it selected, since the old one is cleared before the new one is
    // set.
    if (auto prev = m_curTabBtn.lock()) prev->setSelected(false);
    pressed->setSelected(true);
    m_curTabBtn = pressed;
    const int id = pressed->ID();
    int position = 1;
    if (id >= kFirstTab && id < kLastTab) {
        position = id - kFirstTab + 1;
        // From here on a summon names this tab's hero: button 7 is position 3, hero 60013.
        cur_heroId = heroIds[position - 1];
        if (auto b = getButton(kBuyBtn)) b->setVisible(false);
    } else if (id == kLastTab) {
        position = 5;
        cur_heroId = kFifthHero;
    }
    if (!m_desArray.empty())
        if (auto l = getLabel(kDescLabel))
            l->setHtmlText(static_cast<size_t>(position - 1) < m_desArray.size() ? m_desArray[position - 1] : std::string());
    const auto state = m_marsState.find(id);
    // The order decides the button. The hero that is out gets recall even if its state is "1";
    // then state "1" gets summon; of the rest only the last tab can be bought.
    if (cur_heroIndex == position) {
        showmainbtn(3);
    } else if (state != m_marsState.end() && state->second == "1") {
        showmainbtn(1);
    } else {
        showmainbtn(id == kLastTab ? 2 : 4);
    }
    heroinfoshow(position);
}

void herosummondialog::showmainbtn(int mode) {
    // Hiding all three first leaves at most one action button visible, whatever was shown before.
    for (int id : {kSummonBtn, kBuyBtn, kRecallBtn})
        if (auto b = getButton(id)) b->setVisible(false);
    const int shown = mode == 1 ? kSummonBtn : mode == 2 ? kBuyBtn : mode == 3 ? kRecallBtn : 0;
    if (shown)
        if (auto b = getButton(shown)) b->setVisible(true);
}

void herosummondialog::onSummon(rt::Event&) {
    const auto& guide = guildManager::Instance();
    // Only a guide that points into this very window takes the slow path. No request is sent on it
    // here; onGuideFrame() sends it once the bar is full.
    if (guildManager::isGuiding && guide && guide->Cur_GuideDialog == "herosummondialog") {
        for (int id : {kMainPanel, kTipPanel})
            if (auto p = getPanel(id)) p->setVisible(false);
        if (auto b = getButton(kTipBtn)) b->setVisible(false);
        if (auto p = getPanel(kGuidePanel)) p->setVisible(true);
        control::getme()->setBGpanelVisible(false, 1);
        guideRunning_ = true;
        addEventListener(Event::ENTER_FRAME, rt::fn(this, &herosummondialog::onGuideFrame));
        return;
    }
    ask("2,2," + std::to_string(cur_heroId));
}

void herosummondialog::onGuideFrame(rt::Event&) {
    // Frames 1 to 100 take steps from 100 to 0 and the bar from 1 to 100; frame 101 falls through
    // and sends the request.
    if (steps >= 1) {
        --steps;
        if (auto bar = getProgressbar(kGuideBar)) bar->setValue(100 - steps);
        return;
    }
    ask("2,2," + std::to_string(cur_heroId));
    // The counter is refilled and the listener removed before Close(), so a later guided summon
    // starts from an empty count and one listener.
    steps = 100;
    guideRunning_ = false;
    removeEventListener(Event::ENTER_FRAME, rt::fn(this, &herosummondialog::onGuideFrame));
    Close();
}

// Names the fifth hero outright, since no other hero can be bought here.
void herosummondialog::onBuy(rt::Event&) { ask("5,3," + std::to_string(kFifthHero)); }

void herosummondialog::onRecall(rt::Event&) {
    const auto& player = Game::mainPlayer();
    // With no entry in m_LivePets there is nothing to recall, and the press sends nothing.
    if (player && player->m_LivePets->size() > 0) ask("4,4");
}

void herosummondialog::onCloseBtn(rt::Event&) {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
}

void herosummondialog::onHideTip(rt::Event& e) {
    const auto tipBtn = getButton(kTipBtn);
    // A press on the tip button can bubble up to the main panel; without this test it would hide
    // the tip that onShowTip() shows.
    if (tipBtn && e.target() == tipBtn) return;
    if (auto p = getPanel(kTipPanel)) p->setVisible(false);
}

void herosummondialog::onShowTip(rt::Event&) {
    if (auto p = getPanel(kTipPanel)) p->setVisible(true);
}

// ---- the hero display ----

void herosummondialog::heroinfoshow(int position) {
    const rt::Value row = mydb_gamecfg::mydb_herosummon_get(position);
    // A position already on display is left as it is, so a new data reply for the same tab does
    // not reload the model or rebuild the cells.
    if (!isRow(row) || position == m_iCurLoc) return;
    // Set before the load starts, since onHeroLoaded() shows a model only if its position equals
    // this one.
    m_iCurLoc = position;
    loadHero(position);
    removeItems();
    const char* figures[] = {"hp", "attack", "defense", "regeneration"};
    for (int i = 0; i < 4; ++i)
        if (auto l = getLabel(23 + i)) l->setText(field(row, figures[i]));
    // The attack figure appears twice: as text in label 24 and as digit images.
    showATK(field(row, "attack"));
    const std::string equip = field(row, "equipID");
    // The old cells are already gone here, so a hero without equipment shows empty panels.
    if (equip.empty()) return;
    const std::vector<std::string> ids = rt::split(equip, "#");
    for (size_t i = 0; i < ids.size() && i < eq_items.size() && static_cast<int>(i) < kMaxEquipment; ++i) {
        auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
        cell->isShowOpera = false;
        // A count of 1 shows no number on the cell.
        cell->setItemIdandCount(toInt(ids[i]), 1, 0, 0, 0);
        if (eq_items[i]) eq_items[i]->addChild(cell);
        m_items.push_back(cell);
    }
}

void herosummondialog::loadHero(int position) {
    auto assets = AssetManager::getme();
    // An atlas already in memory is shown at once and not added to m_loadedHero, so this window
    // does not release what it did not load.
    if (assets->getTextureAtlas(atlasOf(position))) {
        showHero(position);
        return;
    }
    if (_bossMc) _bossMc->stop();
    assets->enqueue("assets/" + starling::utils::SystemUtil::platDir() + "/uishow/" + atlasOf(position) + ".vmpk");
    try {
        assets->loadQueue(rt::fn(this, [this, position](double ratio) { onHeroLoaded(position, ratio); }));
    } catch (const std::exception& e) {
        // No display to load on: the model stays empty.
        assets->purgeQueue();
        rt::trace("[herosummondialog] model not loaded:", e.what());
    }
}

void herosummondialog::onHeroLoaded(int position, double ratio) {
    if (ratio < 1) return;
    const std::string name = atlasOf(position);
    // A load that ended without the atlas is neither listed for release nor shown.
    if (!AssetManager::getme()->getTextureAtlas(name)) return;
    // A tab chosen again while its package is loading can report twice; the name is listed once.
    if (std::find(m_loadedHero.begin(), m_loadedHero.end(), name) == m_loadedHero.end()) m_loadedHero.push_back(name);
    // A load for a tab no longer shown keeps its atlas only.
    if (position == m_iCurLoc) showHero(position);
}

void herosummondialog::showHero(int position) {
    if (!_bossMc) return;
    _bossMc->setAtlas(atlasOf(position));
    _bossMc->setBgImage("y" + std::to_string(position), "8", false);
    _bossMc->start();
}

// Reuses the digit panels where it can. From "125" to "138" the first panel is untouched and the
// other two change image; from "1250" to "98" the last two panels go first. Between calls
// digitsShown_ holds one character for each panel in digits_, which the comparison below relies
// on.
void herosummondialog::showATK(const std::string& digits) {
    const auto panel = getPanel(kAttackPanel);
    if (!panel) return;
    // The panels of the last digits stay while the attack panel holds them alone; a digit that
    // changed takes its new image.
    const auto& shown = panel->children();
    bool kept = shown.size() == digits_.size();
    // The panel's children must be these very digits in this order and not disposed; anything else
    // rebuilds the whole row.
    for (size_t i = 0; kept && i < digits_.size(); ++i)
        kept = shown[i] == digits_[i] && !digits_[i]->isDisposed();
    if (!kept) {
        panel->removeChildren(0, -1, true);
        digits_.clear();
        digitsShown_.clear();
    }
    while (digits_.size() > digits.size()) {
        panel->removeChild(digits_.back(), true);
        digits_.pop_back();
    }
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i < digits_.size() && digitsShown_[i] == digits[i]) continue;
        const std::string image = std::string("prop_num_") + digits[i];
        if (i < digits_.size()) {
            digits_[i]->setBgImage(image, "1", false);
            continue;
        }
        auto p = std::make_shared<component::K3Panel>();
        p->setBgImage(image, "1", false);
        // Digits stand 30 apart, so the third one is at x 60.
        p->setX(kDigitStep * static_cast<int>(i));
        panel->addChild(p);
        digits_.push_back(std::move(p));
    }
    digitsShown_ = digits;
}

void herosummondialog::removeItems() {
    for (const auto& cell : m_items) cell->dispose();
    m_items.clear();
}

void herosummondialog::removeHeros() {
    auto assets = AssetManager::getme();
    // The atlas may have been removed elsewhere in the meantime, so it is looked up again before
    // it is released.
    for (const std::string& name : m_loadedHero)
        if (assets->getTextureAtlas(name)) assets->removeTextureAtlas(name, true);
    m_loadedHero.clear();
}

// ---- closing ----

void herosummondialog::dispose() {
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &herosummondialog::onEnterFrames));
    // The model goes before removeHeros(), which frees the atlases its frames come from.
    if (_bossMc) _bossMc->dispose();
    removeItems();
    removeHeros();
    // If the window closes while the guide's bar is filling, this ends the count and the waiting
    // summon is never sent.
    removeEventListener(Event::ENTER_FRAME, rt::fn(this, &herosummondialog::onGuideFrame));
    K3Dialog::dispose();
}

}  // namespace ui::herosummon
