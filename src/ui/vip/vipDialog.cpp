/*
 * Runs the VIP window from the server's state message, which sets the player's level and from it
 * the level on show; the arrows then move the shown level alone. Each change of the shown level
 * goes through setCurVipLv, which redraws arrows, cards and rewards, and setitem leaves the drawn
 * level in m_cReword for the claim button. That button's look comes from m_cBtnArr, which a state
 * message replaces, so a successful claim is followed by a new state request. The privilege table
 * follows the player's level, not the shown one.
 */
#include "ui/vip/vipDialog.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3Tab.h"
#include "component/LabelFit.h"
#include "creatures/MainPlayer.h"
#include "rt/Text.h"
#include "rt/Value.h"
#include "starling/events/Event.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/sprintf.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/topup/openRecharge.h"
#include "ui/vip/privilegepanel.h"
#include "StructDefines/stItem.h"

namespace ui::vip {

using component::K3Panel;
using starling::events::Event;
using starling::utils::BdfManager;

namespace {

// Takes both the state request and the claim; the number after the backtick tells them apart, 1
// for the state and 2 for a claim with its level.
constexpr const char* kStateFunction = "vip_dengjijianglilingqu";
constexpr int kRewardCell = 91;
constexpr int kRewardStep = 110;

std::string text(std::string_view section, int id) { return BdfManager::globalText(section, id); }
std::string numberImage(int level) { return "vip_numH_" + std::to_string(level); }

}  // namespace

vipDialog::vipDialog() : SingletonDialog("vip", kFromLayout) {}

// ---- building ----

void vipDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    needSpaceClose = true;
    if (auto tab = getTab(kTab))
        tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &vipDialog::onTabComponentCreated));
    m_cExp = getProgressbar(kBar);
    setProgressbar(0, 100);
    for (int id : kCards) {
        const auto card = getPanel(id);
        if (!card) continue;
        card->addEventListener(Event::TRIGGERED, rt::fn(this, &vipDialog::__onShowtriggred));
        // The layout position has to be stored before unSelectPanel moves the card. A card without
        // an entry in m_pos is left alone by both selectpanel and unSelectPanel.
        m_pos[id] = {card->x(), card->y()};
        unSelectPanel(id);
    }
    m_cLbtn = getButton(kLeftBtn);
    if (m_cLbtn) m_cLbtn->addActionListener(rt::fn(this, &vipDialog::__onLclick));
    m_cRbtn = getButton(kRightBtn);
    if (m_cRbtn) m_cRbtn->addActionListener(rt::fn(this, &vipDialog::__onRclick));
    m_cBtn = getButton(kClaimBtn);
    if (m_cBtn) m_cBtn->addActionListener(rt::fn(this, &vipDialog::__onLingqu));
    if (auto l = getLabel(kMissingLabel)) {
        l->setHAlign("left");
        l->setAutoSize("horizontal");
    }
    // Fills the window until a state message arrives, with level 0 and 1000 points missing. It
    // selects card 26 and redraws the arrows, so it has to follow the card loop and the button
    // lookups above.
    initNowVip(0, 1000);
    if (auto l = getLabel(kBuffLink)) {
        l->addEventListener(Event::TRIGGERED, rt::fn(this, &vipDialog::__onClickbuff));
        l->setHtmlText("<u>" + l->text() + "</u>");
    }
    if (auto b = getButton(kRechargeBtn)) b->addActionListener(rt::fn(this, &vipDialog::onCharge));
    initTabBtn({kTabBtn1, kTabBtn2}, 6, 0);
    if (auto p = getPanel(kShownLevel)) p->setScale(1.15);
    initNativeLabels({15, 17, 55, 56, 57, 59});
}

void vipDialog::dispose() {
    if (isDisposed()) return;
    if (auto p = getPanel(kRewardStrip)) p->removeChildren(0, -1, true);
    if (auto p = getPanel(kColumns)) p->removeChildren(0, -1, true);
    m_pos.clear();
    m_cLbtn.reset();
    m_cRbtn.reset();
    m_cBtn.reset();
    m_cExp.reset();
    SingletonDialog::dispose();
}

void vipDialog::onClose() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
}

// ---- the server's replies ----

void vipDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    const starling::utils::ReplyFields p(args[0]);
    switch (p.int32(0)) {
        case 1: {
            // Without level, points and the points needed there is no state to show.
            if (p.size() < 4) return;
            using starling::utils::clampToInt32;
            m_nNowVipLevel = clampToInt32(p.number(1));
            // One level past the player's own, where setshowBtn stops the right arrow; it is set
            // before initNowVip because that redraws the arrows. The sum is made in 64 bits so
            // that a level at the int limit does not overflow.
            m_cMaxLevel = clampToInt32(int64_t{m_nNowVipLevel} + 1);
            const int64_t points = p.number(2);
            const int64_t needed = p.number(3);
            initNowVip(m_nNowVipLevel, clampToInt32(starling::utils::subSat(needed, points)));
            addprivilege();
            setProgressbar(static_cast<double>(points), static_cast<double>(needed));
            m_cBtnArr.assign(p.fields().begin() + 4, p.fields().end());
            // initNowVip has drawn the button from the previous states, so it is set again now
            // that the new ones are stored. For "1+3+250+1000+2+2+0" the level is 3, 750 points
            // are missing, and the shown level 3 reads the third state, 0, which opens the button.
            setBtnshow();
            break;
        }
        case 2:
            // Greys the button at once; m_cBtnArr still holds the old state until the request
            // below is answered.
            setRewardBtn(2);
            tipmsg::setServerGlobalStringMsg(text("system", 208), 6,
                                             std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
            sendState();
            break;
        case 3:
            isWaitingLua = false;
            break;
        default:
            break;
    }
}

void vipDialog::sendState() { lua::LuaScript::sendLuaPack(kStateFunction, "vipDialog`1,0", 1, false, false); }

// ---- the level on show ----

void vipDialog::initNowVip(int level, int missing) {
    // At level 12 the next level stays 12, as there is no picture number beyond it to show; the
    // whole group is hidden below in that case.
    m_nNextVipLevel = static_cast<int>(std::min<int64_t>(int64_t{level} + 1, kMaxLevel));
    m_nNowVipLevel = level;
    selectpanel(26);
    if (auto p = getPanel(kOwnLevel)) p->setBgImage(numberImage(level), "1");
    const auto group = getPanel(kMissingGroup);
    if (group) group->setX(level != 0 ? 308 : 120);
    if (auto l = getLabel(kMissingLabel)) {
        l->setHtmlText(starling::utils::sprintf(text("vip", 0), std::to_string(missing)));
        // The label must be fitted to its new text first, because the next level's picture is
        // placed at the label's right edge.
        component::fitToText(*l);
        if (auto next = getPanel(kNextLevel)) {
            next->setBgImage(numberImage(m_nNextVipLevel), "1");
            next->setX(l->x() + l->width());
        }
    }
    if (group) group->setVisible(level < kMaxLevel);
    // A level the player has tapped to claim wins over the own level, so the state message after a
    // claim does not jump away from it. Otherwise the own level is shown, and level 1 for a player
    // at 0.
    m_nShowVipLevel = m_iGetVipLv != -1 ? m_iGetVipLv : std::max(level, 1);
    setCurVipLv(m_nShowVipLevel);
}

void vipDialog::setCurVipLv(int level) {
    setshowBtn(level);
    setpanel(level);
    setitem(level);
}

void vipDialog::setshowBtn(int n) {
    auto look = [](const std::shared_ptr<component::K3Button>& b, const char* image, bool on) {
        if (!b) return;
        b->setBgImage(image, "1");
        b->setTouchable(on);
    };
    // The disabled arrows are what keep the shown level in range, since the click handlers do not
    // check it. A player at level 3 has m_cMaxLevel 4 and can look as far as level 4. Level 1 is
    // tested first, so the right arrow stays open there even while m_cMaxLevel is 0 or 1.
    if (n <= 1) {
        look(m_cLbtn, "vip_LBbtn", false);
        look(m_cRbtn, "vip_Rbtn", true);
    } else if (n > kMaxLevel - 1 || n >= m_cMaxLevel) {
        look(m_cLbtn, "vip_Lbtn", true);
        look(m_cRbtn, "vip_RBbtn", false);
    } else {
        look(m_cLbtn, "vip_Lbtn", true);
        look(m_cRbtn, "vip_Rbtn", true);
    }
}

void vipDialog::setpanel(int n) {
    // The server's level is not limited to kMaxLevel on its way here, so it is clamped to the
    // levels that have pictures. Level 4 gives the cards "vip_lvbg4_1" to "vip_lvbg4_3".
    const std::string k = std::to_string(std::clamp(n, 1, kMaxLevel));
    for (int i = 0; i < 3; ++i)
        if (auto card = getPanel(kCards[i])) card->setBgImage("vip_lvbg" + k + "_" + std::to_string(i + 1), "1");
}

void vipDialog::setitem(int n) {
    const int k = std::clamp(n, 1, kMaxLevel);
    if (auto p = getPanel(kShownLevel)) {
        p->setBgImage(numberImage(k), "1");
        const auto tx = starling::utils::AssetManager::getme()->getTexture(numberImage(k) + "_1");
        const auto frame = getPanel(kShownLevelFrame);
        // Centres the number by its drawn width, scale included: a picture 100 wide at scale 1.15
        // in a frame 200 wide goes to (200 - 115) / 2 = 42.5. Without the texture the panel keeps
        // its place.
        if (tx && frame) p->setX((frame->width() - tx->width() * p->scaleX()) / 2);
    }
    if (auto strip = getPanel(kRewardStrip)) {
        strip->removeChildren(0, -1, true);
        // The rewards depend on the job: job 2 at level 4 reads entry 4 of "vipReward2". Without a
        // main player job 0 is used.
        const int job = Game::mainPlayer() ? Game::mainPlayer()->m_nJob : 0;
        // A level without its list shows an empty strip.
        const auto list = BdfManager::getGlobalString("vipReward" + std::to_string(job), k);
        if (list && !list->empty()) {
            const std::vector<std::string> entries = rt::split(*list, ",");
            for (size_t i = 0; i < entries.size(); ++i) {
                auto frame = std::make_shared<K3Panel>();
                frame->setSize(kRewardCell, kRewardCell);
                frame->setBgImage("vip_itemBg", "1");
                // Frames of 91 every 110 pixels leave gaps of 19; the third one starts at 220.
                frame->setPosition(static_cast<int>(kRewardStep * i), 0);
                auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
                cell->setPosition(4, 4);
                cell->setNonpareilByIdx(entries[i]);
                if (const auto& rec = cell->getStitem()) rec->btBinding = 1;
                frame->addChild(cell);
                strip->addChild(frame);
            }
        }
    }
    // The clamped level is stored before setBtnshow, which reads it to pick the state; __onLingqu
    // sends the same value.
    m_cReword = k;
    setBtnshow();
    // The link shows only while the player's own level is on show. At own level 0 it stays hidden,
    // because k is at least 1.
    if (auto l = getLabel(kBuffLink)) l->setVisible(k == m_nNowVipLevel);
}

void vipDialog::setBtnshow() {
    // Level 1 is element 0. A level below 1 would wrap to a huge index here, so the test below
    // checks m_cReword itself too. When the list is too short or the state is empty, the button
    // keeps its present look.
    const size_t i = static_cast<size_t>(m_cReword - 1);
    if (m_cReword >= 1 && i < m_cBtnArr.size() && !m_cBtnArr[i].empty()) setRewardBtn(starling::utils::ReplyFields::read32(m_cBtnArr[i]));
}

void vipDialog::setRewardBtn(int state) {
    if (!m_cBtn) return;
    // Only state 0 can be tapped. States 0 and 1 share the same text and differ in picture and
    // colour; state 2 has a text of its own.
    const bool open = state == 0;
    m_cBtn->setBgImage(open ? "vip_btn1" : "vip_btnGray", "1");
    m_cBtn->setTouchable(open);
    m_cBtn->setText(text("btnText", state == 2 ? 1 : 9));
    m_cBtn->setTextColor(open ? 0xFFFFCC : 0x999999);
}

void vipDialog::setProgressbar(double value, double max) {
    if (m_cExp) {
        m_cExp->setMaxValue(max);
        m_cExp->setValue(value);
    }
    if (auto l = getLabel(kBarLabel)) l->setText(rt::Value(value).toString() + "/" + rt::Value(max).toString());
}

// ---- the privilege table ----

void vipDialog::addprivilege() {
    const auto tab = getTab(kTab);
    // Page 1 of the tab has to be built before its panels can be filled. Both the state message
    // and the creation of the page call this method, so the table gets filled whichever comes
    // first.
    if (!tab || !tab->isInitedAt(1)) return;
    const auto columns = getPanel(kColumns);
    const auto tpl = getPanel(kColumnTemplate);
    if (!columns || !tpl) return;
    columns->removeChildren(0, -1, true);
    double x = 2;
    for (int c = 0; c <= 3; ++c) {
        auto column = privilegepanel::create(tpl);
        column->setMsg(c, m_nNowVipLevel);
        column->setPosition(static_cast<int>(x), 0);
        column->setVisible(true);
        columns->addChild(column);
        // Columns are laid side by side with a gap of 3: at a width of 200 they start at 2, 205,
        // 408 and 611. The title needs the level that setMsg has worked out, so it comes after it.
        x += column->width() + 3;
        if (c >= 1) setTitle(c, column->m_nLevel);
    }
}

void vipDialog::setTitle(int column, int level) {
    if (column == 0 || level == 0 || column >= static_cast<int>(m_lvlLabels.size())) return;
    const auto label = getLabel(m_lvlLabels[static_cast<size_t>(column)]);
    if (!label) return;
    std::string title = "VIP" + std::to_string(level);
    // The player's own level gets an extra text in brackets; at own level 11 that is the title of
    // column 2, as the columns then show 10, 11 and 12.
    if (level == m_nNowVipLevel) title += "(" + text("system", 228) + ")";
    label->setText(title);
}

void vipDialog::onTabComponentCreated(rt::Event& e) {
    const auto page = std::dynamic_pointer_cast<K3Panel>(e.data.sharedObject());
    if (page && page->tabidx() == 1) addprivilege();
}

// ---- the picture cards ----

void vipDialog::selectpanel(int id) {
    if (id == m_curId) return;
    // The card selected before is made small first, so one card at most is large; -1 means none
    // has been selected yet. Tapping the selected card again changes nothing.
    if (m_curId != -1) unSelectPanel(m_curId);
    m_curId = id;
    const auto card = getPanel(id);
    const auto at = m_pos.find(id);
    if (!card || at == m_pos.end()) return;
    card->setScale(SCALE_SELECTED);
    card->setX(at->second.x);
    card->setY(at->second.y);
}

void vipDialog::unSelectPanel(int id) {
    const auto card = getPanel(id);
    const auto at = m_pos.find(id);
    if (!card || at == m_pos.end()) return;
    // The small card keeps its middle and its bottom edge.
    card->setScale(SCALE_UNSELECTED);
    // Worked out from the stored layout position, not the present one, so repeated calls do not
    // push the card further. A card of 200 by 300 moves 20 to the right and 60 down.
    card->setX(at->second.x + (card->width() - card->width() * SCALE_UNSELECTED) / 2);
    card->setY(at->second.y + (card->height() - card->height() * SCALE_UNSELECTED));
}

void vipDialog::__onShowtriggred(rt::Event& e) {
    // The current target is the card the listener was added to, even when the tap landed on one of
    // its children.
    if (const auto card = e.currentTargetAs<K3Panel>()) selectpanel(card->ID());
}

// ---- the player's taps ----

void vipDialog::__onLclick(rt::Event&) {
    if (isWaitingLua) return;
    // No lower limit is needed here: setshowBtn makes this arrow untouchable at level 1, as it
    // does the right one at the upper end.
    --m_nShowVipLevel;
    setCurVipLv(m_nShowVipLevel);
}

void vipDialog::__onRclick(rt::Event&) {
    if (isWaitingLua) return;
    ++m_nShowVipLevel;
    setCurVipLv(m_nShowVipLevel);
}

void vipDialog::__onLingqu(rt::Event&) {
    // Remembered at the tap, before the server has answered, so that initNowVip comes back to this
    // level with the next state. For level 3 the request is "vipDialog`2,3"; the button changes
    // only when command 2 or a new state arrives.
    m_iGetVipLv = m_cReword;
    lua::LuaScript::sendLuaPack(kStateFunction, "vipDialog`2," + std::to_string(m_cReword), 1, false, false);
}

void vipDialog::__onClickbuff(rt::Event&) {
    lua::LuaScript::sendLuaPack("vip_shuangbeilingqu", "", 1, false, false);
    doClick();
}

void vipDialog::onCharge(rt::Event&) {
    topup::openRecharge(std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
}

}  // namespace ui::vip
