// The HUD's target frame in its three looks, the target menu and the PK mode with its map lock.
#include <cmath>
#include <string>

#include "CreatureManager.h"
#include "Game.h"
#include "MsgDefines/AvatarMsgs/stCretPkModelEnDecoder.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "creatures/enumCreature.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui {

namespace {

using creatures::enumCreature;

constexpr int kPkModeMenu = 162;
constexpr int kPkMarker = 169;
constexpr int kTargetMenu = 180;
constexpr size_t kBossIconsShown = 5;

// Modes 4 and 5 are left out, so setPkModel ignores them. The same five values are listed in
// selectPKModel, and the two lists have to change together.
bool shownMode(int m) { return m == 0 || m == 1 || m == 2 || m == 3 || m == 6; }

// The target's HP bar in a look: its picture, its size when it differs in width, its place.
void placeBar(component::K3ProgressBar& bar, const char* picture, double w, double h, double x, double y) {
    bar.setBgImage(picture, "1");
    // Width alone tells the looks apart: the player's bar is 136 by 25, and both 155-wide bars are
    // 11 high. A new look that shares a width but not a height would keep the old height.
    if (bar.width() != w) bar.setSize(static_cast<int>(w), static_cast<int>(h));
    bar.setPosition(x, y);
}

}  // namespace

// ---- the target frame ----

std::string control::hpText(int hp, int maxhp) {
    // The maximum picks the form. Below 100000 both numbers are written in full; from there on the
    // maximum is cut to whole ten-thousands, and the current value too once it reaches 100000. So
    // 99999 of 250000 gives "99999/25W" and 129999 of 250000 gives "12W/25W", the remainder being
    // dropped.
    constexpr int kBig = 100000;
    const auto w = [](int v) { return std::to_string(v / 10000) + "W"; };
    if (maxhp < kBig) return std::to_string(hp) + "/" + std::to_string(maxhp);
    if (hp < kBig) return std::to_string(hp) + "/" + w(maxhp);
    return w(hp) + "/" + w(maxhp);
}

// Writes the text alone; the bar's fill is set by setHPNumber.
void control::setHPText(int hp, int maxhp) {
    if (auto label = getLabel(154)) label->setText(hpText(hp, maxhp));
}

void control::setHPNumber(int nNowhp, int nMaxhp) {
    if (auto bar = getProgressbar(152)) showFraction(*bar, nNowhp, nMaxhp);
    setHPText(nNowhp, nMaxhp);
}

// The flag is the visibility itself: true shows the HP text and the level, false hides them.
void control::settargetnumHide(bool b) {
    for (int id : {154, 151})
        if (auto label = getLabel(id)) label->setVisible(b);
}

// setUserName goes first because it chooses the look and sizes the bar that setHPNumber then
// fills.
void control::UpTargetdate() {
    const auto target = Target();
    if (!target) return;
    setUserName(target->m_szName());
    setHPNumber(target->m_nHp(), target->m_nMaxHp());
}

// The name comes from the caller, while state, level, HP and portrait are read from the current
// Target(). The frame is dressed for one of three looks: player, boss, or anything else. Each look
// has to set every position it depends on, because the controls are shared and keep what the
// previous target left.
void control::setUserName(const std::string& strname) {
    const auto target = Target();
    if (!target) return;
    const auto frame = m_cTargetPanel;
    if (target->nState() == enumCreature::STATE_DIE || target->nState() == enumCreature::STATE_DEAD) {
        frame->setVisible(false);
        return;
    }
    const auto portraitPanel = getPanel(149), part = getPanel(150);
    const auto level = getLabel(151), name = getLabel(153), hp = getLabel(154);
    const auto bar = getProgressbar(152);
    // Checked before anything is changed, so a missing control leaves the frame as it was instead
    // of half updated.
    if (!portraitPanel || !part || !level || !name || !hp || !bar) return;
    // Hidden for every target first; the boss look alone turns the drops on again.
    if (bossicons) bossicons->setVisible(false);
    frame->setVisible(true);
    name->setText(strname);
    // In this mode players and pets get a fixed name in place of their own, and other creatures
    // keep theirs. It must happen before the layout below, which measures the width of the text
    // actually shown.
    if (isDBQB) {
        if (target->isPlayer()) name->setText("神秘人");
        else if (target->isPet()) name->setText("神   兽");
    }
    level->setText(std::to_string(target->m_nLevel()));
    // With a maximum of 0 the previous text stays.
    if (target->m_nMaxHp() != 0) setHPText(target->m_nHp(), target->m_nMaxHp());

    std::string portrait;
    if (target->isPlayer()) {
        const auto player = std::dynamic_pointer_cast<creatures::Player>(target);
        // A target that reports itself a player but is no Player object has no sex or job to build
        // a portrait from, so the frame is hidden again.
        if (!player) {
            frame->setVisible(false);
            return;
        }
        // The picture name joins sex and job: a male with job 2 gives "bigman_2".
        portrait = (player->m_nSex == enumCreature::SEX_MALE ? "bigman_" : "bigwoman_") + std::to_string(player->m_nJob);
    } else {
        portrait = std::to_string(target->m_nDress());
    }
    const auto& mp = Game::mainPlayer();
    // NPCs get no level or HP text. Others get them when isNoColl accepts the target, or when
    // there is no main player to ask.
    const bool numbers = target->nType() != enumCreature::TYPE_NPC && (!mp || mp->isNoColl(target));
    settargetnumHide(numbers);

    if (target->nType() == enumCreature::TYPE_PLAYER) {
        frame->setBgImage("main_other_info", "1");
        placeBar(*bar, "main_otherhp", 136, 25, 31, 33);
        portraitPanel->setVisible(true);
        portraitPanel->setPosition(171, 9);
        hp->setPosition(36, 35);
        hp->setSize(135, 21);
        part->setPosition(224, 0);
        part->setVisible(true);
        // Right-aligned so that the name ends at x 162: a text 60 wide starts at 102.
        name->setPosition(162 - name->gettextBounds().width, 4);
    } else if (target->isMonster() && mydb_gamecfg::mydb_isBoss_get(target->m_dwCretTypeId())) {
        showBossDrops(mydb_gamecfg::mydb_monster_data_get(target->m_dwCretTypeId()));
        if (bossicons) bossicons->setVisible(true);
        frame->setBgImage("main_other_info2", "1");
        placeBar(*bar, "main_otherhp11", 155, 11, 108, 38);
        portraitPanel->setVisible(true);
        portraitPanel->setPosition(9, 9);
        part->setPosition(-5, 0);
        part->setVisible(true);
        name->setPosition(108, 7);
        hp->setPosition(107, 33);
        hp->setSize(152, 21);
        // Replaces the plain dress number set above; bosses have their own portrait names.
        portrait = "boss_" + std::to_string(target->m_nDress());
    } else {
        frame->setBgImage("main_other_info1", "1");
        placeBar(*bar, "main_otherhp1", 155, 11, 39, 34);
        portraitPanel->setVisible(false);
        // Centred in a width of 230: a text 90 wide starts at 70.
        name->setPosition((230 - name->gettextBounds().width) * 0.5, 2);
        part->setPosition(224, 0);
        part->setVisible(numbers);
        hp->setPosition(38, 30);
        hp->setSize(155, 21);
        // The portrait panel is hidden in this look, so no portrait is loaded.
        return;
    }
    showPortrait(149, m_cTargetFaceImage, portrait);
}

// The boss's drops as up to five item cells, rebuilt only when the list differs from the one
// shown; a new list closes the activity panel.
void control::showBossDrops(const rt::Value& row) {
    if (!row.isObject() || !bossicons) return;
    const std::string drops = row.get("dropid").toString();
    // setUserName may run again and again for the same boss; comparing the raw list avoids
    // building the cells each time.
    if (m_bossDropsShown == drops) return;
    m_bossDropsShown = drops;
    if (auto activity = getPanel(kActivityPanel); activity && activity->visible()) {
        rt::Event e("activityMove");
        __onActivityMove(e);
    }
    bossicons->removeChildren(0, -1, true);
    const auto entries = rt::split(drops, "#");
    for (size_t i = 0; i < entries.size() && i < kBossIconsShown; ++i) {
        auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
        cell->setItemIdandCount(rt::parseIntLenient(entries[i], 10), 0, 0, 0, 0);
        cell->setScale(0.4);
        // The cells stand 32 apart, at x 0 to 128 for a full row of five.
        cell->setPosition(32.0 * static_cast<double>(i), 0);
        bossicons->addChild(cell);
    }
}

void control::onClickIcon(rt::Event&) {
    const auto target = Target();
    if (!target || !target->isPlayer()) return;
    setCheckname(target, "");
    Opencheck(false);
}

// Toggles the menu, so a second call closes it. With b false it is first put back at its fixed
// place; with b true it stays where it is.
void control::Opencheck(bool b) {
    const auto menu = getPanel(kTargetMenu);
    if (!menu) return;
    if (!b) menu->setPosition(18, 60);
    menu->setVisible(!menu->visible());
    const auto target = Target();
    // Undoes the toggle when the target is the main player, who gets no menu on himself.
    if (target && target == std::static_pointer_cast<creatures::BaseCreature>(Game::mainPlayer())) menu->setVisible(false);
}

void control::setTargetCreature() {
    if (const auto& mp = Game::mainPlayer()) mp->set_m_pHitTarget(CreatureManager::GetNearByTarget(1000));
}

// ---- the PK mode ----

void control::__selectAttackMode(int nType) {
    // Sends the wish and shows a tip naming the mode. The shown mode and the button's pictures are
    // not touched here; setPkModel does that.
    auto msg = std::make_shared<MsgDefines::AvatarMsgs::stCretPkModelEnDecoder>();
    msg->SetValue("btPkModel", nType);
    msg->send();
    msg->Clear();
    using starling::utils::BdfManager;
    tipmsg::setServerGlobalStringMsg(BdfManager::globalText("system", 89) + BdfManager::globalText("pkmode", nType) +
                                         BdfManager::globalText("system", 90),
                                     6);
}

void control::setPkModel(int PKModel) {
    if (!shownMode(PKModel)) return;
    m_nPkModelShown = PKModel;
    // The mode from before the lock is back, so the restore is over and the next lock may save a
    // new mode. This stands before the button check so that it also happens without a button.
    if (!m_haveBindingPkModel && PKModel == m_prevPkModel) m_pkRestorePending = false;
    if (!m_cPkModeBtn) return;
    m_cPkModeBtn->setBgImage("main_pkmode" + std::to_string(PKModel), "1");
    m_cPkModeBtn->setFgImage("main_pkmodeName" + std::to_string(PKModel), "1");
}

void control::__onPkModeClick(rt::Event&) {
    if (m_haveBindingPkModel) return;
    const auto menu = getPanel(kPkModeMenu);
    if (!menu) return;
    menu->setVisible(!menu->visible());
    if (!menu->visible()) return;
    const auto marker = getPanel(kPkMarker);
    const auto& mp = Game::mainPlayer();
    if (!marker || !mp) return;
    for (const auto& btn : m_cPKbtnGrop) {
        // Each menu button carries its mode as extend data; the marker goes to the one that equals
        // the player's current mode.
        if (!btn || btn->getExtendData().toInt() != mp->m_nPKModel) continue;
        marker->setPosition(rt::Value(btn->width() / 2 - marker->width() / 2).toInt(),
                            rt::Value(btn->height() / 2 - marker->height() / 2 + btn->y()).toInt());
        break;
    }
}

void control::__onSelectPKmode(rt::Event& e) {
    const auto btn = e.currentTargetAs<component::K3Button>();
    if (!btn) return;
    __selectAttackMode(btn->getExtendData().toInt());
    if (auto menu = getPanel(kPkModeMenu)) menu->setVisible(false);
}

// Presses the mode's own menu button. The buttons have consecutive ids from 164 in the order of
// the table, so mode 6, at index 4, is button 168. An unlisted mode does nothing.
void control::selectPKModel(int m) {
    static constexpr int kModes[] = {0, 1, 2, 3, 6};
    for (size_t i = 0; i < std::size(kModes); ++i) {
        if (kModes[i] != m) continue;
        if (auto btn = getButton(164 + static_cast<int>(i))) btn->onClick();
        return;
    }
}

void control::bindingPkModel(int m) {
    if (m_cPkModeBtn) m_cPkModeBtn->setTouchable(false);
    // The mode to return to is saved only when no lock or restore is under way; otherwise the
    // imposed mode could be saved as the player's own. With mode 1 in use, locking 3, unlocking
    // and locking 2 before 1 has come back still keeps 1.
    if (!m_haveBindingPkModel && !m_pkRestorePending) {
        const auto& mp = Game::mainPlayer();
        m_prevPkModel = mp ? mp->m_nPKModel : 0;
    }
    m_haveBindingPkModel = true;
    if (auto menu = getPanel(kPkModeMenu)) menu->setVisible(false);
    selectPKModel(m);
}

void control::unBindingPkModel() {
    if (!m_haveBindingPkModel) return;
    // The lock is dropped and the restore marked before the button is pressed, because setPkModel
    // ends the restore only when no lock is held.
    m_haveBindingPkModel = false;
    m_pkRestorePending = true;
    if (m_cPkModeBtn) m_cPkModeBtn->setTouchable(true);
    selectPKModel(m_prevPkModel);
}

}  // namespace ui
