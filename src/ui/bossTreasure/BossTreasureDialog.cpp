/*
 * Keeps the boss treasure received from the server and runs the window that shows it and digs for
 * it. setBossInfo stores the fields statically, so they can arrive before a window exists;
 * initBossInfo turns them into the figure and the reward cells. The figure waits for the shared
 * atlas, which LoadokInit holds and Close or dispose releases. A dig goes from onDig through the
 * animation's end in onAniStop to the server, and the answer comes back through OnScriptMsg to
 * onGotTreasure.
 */
#include "ui/bossTreasure/BossTreasureDialog.h"

#include <cmath>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/SessionScope.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/bossChallenge/BossStandAtlas.h"
#include "ui/bossTreasure/BossTGotDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::bossTreasure {

namespace {

using bossChallenge::BossStandAtlas;
using starling::utils::BdfManager;

constexpr int kBackground = 1, kCloseBtn = 3, kDigBtn = 4, kRewards = 5, kFigure = 6, kTipBtn = 7, kTip = 8;
constexpr int kTipLabel = 9, kDigAnimation = 10;
// The cover behind the got window.
constexpr double kGotCover = 14;

// A field read as an integer; what has no digits reads 0.
int intOf(const std::string& s) { return starling::utils::ReplyFields::read32(s, starling::utils::ReplyFields::Rule::Leading); }

// A table cell as a number, or none when the row leaves it empty.
std::optional<double> numberOf(const rt::Value& row, const char* col) {
    // A missing cell, an empty one and one that does not parse to a finite number all count as
    // none, so the caller's fallback applies to each.
    const rt::Value v = row.get(col);
    if (v.isNullish()) return std::nullopt;
    const std::string t = v.toString();
    if (t.empty()) return std::nullopt;
    const double n = rt::parseFloat(t);
    if (!std::isfinite(n)) return std::nullopt;
    return n;
}

}  // namespace

BossTreasureDialog::BossTreasureDialog() : SingletonDialog("bossTreasure", kFromLayout) {}

void BossTreasureDialog::setBossInfo(const std::vector<std::string>& fields) {
    // Cleared first, so a short reply also removes the earlier treasure. "35+12+7+5=1", split at
    // the plus signs, leaves "12", "7" and "5=1".
    s_bossInfo.clear();
    if (fields.size() >= 2) s_bossInfo.assign(fields.begin() + 1, fields.end());
    const auto d = instance();
    if (d && d->visible()) d->initBossInfo();
}

std::string BossTreasureDialog::getBossMId() {
    if (s_bossInfo.empty()) return {};
    // The fields "12" and "7" give "12_7"; with the monster alone the key ends in the underscore.
    return s_bossInfo[0] + "_" + (s_bossInfo.size() > 1 ? s_bossInfo[1] : std::string());
}

// ---- setup ----

void BossTreasureDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    // showItems builds the cells when this list is empty, and onFiguresReady takes an empty list
    // to mean that nothing was filled yet.
    m_items.clear();
    const auto figure = getPanel(kFigure);
    m_cBossMgc = std::make_shared<component::K3Animation>();
    m_cBossMgc->setDelay(300);
    m_cBossMgc->setTouchable(false);
    m_cBossMgc->setAtlas(BossStandAtlas::kName);
    m_cBossMgc->needSetSuperAltes = false;
    if (figure) {
        figure->addChild(m_cBossMgc);
        // The bottom centre of the figure panel, the point on which showBossMgc places a row's
        // anchor.
        m_fixationX = figure->width() * 0.5;
        m_fixationY = figure->height();
    }
    if (const auto dig = getAnimation(kDigAnimation)) {
        dig->setVisible(false);
        // onAniStop is handed over once here; onDig later only shows and starts the animation.
        dig->playOnce(true, rt::fn(this, &BossTreasureDialog::onAniStop));
    }
    if (const auto l = getLabel(kTipLabel)) {
        l->setWordWrap(true);
        l->setHVAlign("topleft");
        l->setAutoSize("vertical");
        l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
        l->setHtmlText(BdfManager::globalText("bossTreasure", 1));
    }
    if (const auto b = getButton(kCloseBtn)) b->addActionListener(rt::fn(this, &BossTreasureDialog::onCloseBtn));
    if (const auto b = getButton(kDigBtn)) b->addActionListener(rt::fn(this, &BossTreasureDialog::onDig));
    if (const auto b = getButton(kTipBtn)) b->addActionListener(rt::fn(this, &BossTreasureDialog::onShowTip));
    // A tap on the background or on the description itself hides the description.
    for (const int id : {kBackground, kTip})
        if (const auto p = getPanel(id)) p->addEventListener("triggered", rt::fn(this, &BossTreasureDialog::onHideTip));
    // The figures: at once when another window holds them already, else once loaded.
    BossStandAtlas::hold(sharedAs<rt::Object>(), rt::fn(this, &BossTreasureDialog::onFiguresReady));
}

void BossTreasureDialog::onFiguresReady() {
    // Loading may finish after the window is gone, when its panels must no longer be touched.
    if (isDisposed()) return;
    m_cBossAtlas = BossStandAtlas::atlas();
    if (m_items.empty()) initBossInfo();
}

// ---- filling ----

void BossTreasureDialog::initBossInfo() {
    // Monster, map and rewards are all needed; with fewer fields the window is left as it is.
    if (s_bossInfo.size() < 3) return;
    showBossMgc(intOf(s_bossInfo[0]), intOf(s_bossInfo[1]));
    showItems(s_bossInfo[2]);
}

void BossTreasureDialog::showBossMgc(int monsterId, int mapId) {
    // The lock keeps the atlas alive while a frame is read from it below. Without an atlas, or
    // with an id that reads 0, the figure is not touched.
    const auto atlas = m_cBossAtlas.lock();
    if (!atlas || !m_cBossMgc || monsterId == 0 || mapId == 0) return;
    const rt::Value row = mydb_gamecfg::mydb_monster_info_get(std::to_string(monsterId), std::to_string(mapId));
    if (!row.isObject()) return;
    // The table's scale is reduced by the offset, so 2.0 draws at 1.8; a row without a scale uses
    // the default of 1.5 unreduced.
    const double scale = numberOf(row, "scale").has_value() ? *numberOf(row, "scale") - SCALE_OFFSET : DEFALUT_SCALE;
    m_cBossMgc->setScaleX(scale);
    m_cBossMgc->setScaleY(scale);
    const std::string stand = "stand_" + std::to_string(row.get("dressid").toInt());
    const auto ax = numberOf(row, "anchorX"), ay = numberOf(row, "anchorY");
    // Both anchors are needed. Otherwise the first standing frame is centred in the panel: a panel
    // 400 wide and a frame 200 wide at scale 1.5 give x = 200 - 150 = 50.
    if (!ax || !ay) {
        const auto figure = getPanel(kFigure);
        const auto frame = atlas->getTexture(stand + "_1");
        if (figure && frame) {
            m_cBossMgc->setX(figure->width() * 0.5 - frame->frameWidth() * 0.5 * scale);
            m_cBossMgc->setY(figure->height() * 0.5 - frame->frameHeight() * 0.5 * scale);
        }
    } else {
        // The anchor is in unscaled figure pixels, hence the factor: with the fixed point at x
        // 200, scale 1.8 and anchorX 100, the figure goes to x 20.
        m_cBossMgc->setX(m_fixationX - scale * *ax);
        m_cBossMgc->setY(m_fixationY - scale * *ay);
    }
    m_cBossMgc->setBgImage(stand, "2", false);
    m_cBossMgc->start();
}

void BossTreasureDialog::showItems(const std::string& list) {
    const auto holder = getPanel(kRewards);
    // The six cells are made at the first filling and reused by later ones.
    if (m_items.empty()) {
        for (const auto& pos : ITEM_POS) {
            auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
            cell->isShowOpera = false;
            cell->setPosition(pos.x, pos.y);
            if (holder) holder->addChild(cell);
            m_items.push_back(cell);
        }
    }
    const auto entries = rt::split(list, "-");
    for (size_t i = 0; i < m_items.size(); ++i) {
        // "1001=2-1002=1" fills two cells and hides the other four; entries beyond the sixth are
        // not shown.
        const bool shown = i < entries.size();
        m_items[i]->setVisible(shown);
        if (!shown) continue;
        const auto parts = rt::split(entries[i], "=");
        m_items[i]->setItemIdandCount(intOf(starling::utils::ReplyFields::at(parts, 0)), intOf(starling::utils::ReplyFields::at(parts, 1)), 0, 0, 0);
    }
}

// ---- digging ----

void BossTreasureDialog::onDig(rt::Event&) {
    // One dig at a time: presses during the animation are ignored.
    if (m_bIsShowAni) return;
    // Checked before anything starts, so a full bag costs neither the animation nor a request.
    if (bag::isBagFull()) {
        tipmsg::setServerGlobalStringMsg(BdfManager::globalText("bossTreasure", 0), 6);
        return;
    }
    const auto dig = getAnimation(kDigAnimation);
    // Leaving before the flag is set matters: without an animation nothing would ever clear it
    // again.
    if (!dig) return;
    m_bIsShowAni = true;
    dig->setVisible(true);
    dig->start();
}

void BossTreasureDialog::onAniStop() {
    // An end reported with no dig running sends nothing, so each dig makes at most one request.
    if (!m_bIsShowAni) return;
    m_bIsShowAni = false;
    lua::LuaScript::sendLuaPack("bosswabao", std::string(kRoute) + "`1", 1, false, false);
}

void BossTreasureDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    const auto fields = rt::split(args[0], "+");
    // Answers that do not start with 1 are ignored.
    if (rt::stringToNumber(starling::utils::ReplyFields::at(fields, 0)) == 1) onGotTreasure(fields);
}

void BossTreasureDialog::onGotTreasure(const std::vector<std::string>& fields) {
    // The window goes first; the reply's fields are copies and outlive it.
    const auto hud = control::getme();
    try {
        hud->ClosethisDialog(sharedAs<component::K3Dialog>());
        if (fields.size() < 2) {
            tipmsg::setServerGlobalStringMsg(BdfManager::globalText("bossTreasure", 2), 6);
            return;
        }
        hud->setBGpanelVisible(true, kGotCover);
        const auto got = BossTGotDialog::getme();
        got->setVisible(true);
        // From "1+5=20" only "5=20" is passed on; setGotInfo splits it at the equals sign.
        got->setGotInfo(fields[1]);
    } catch (const std::exception&) {
        alertdialogmanager::setAlertDialog(nullptr, BdfManager::globalText("system", 213));
        // The cover may already be up when the got window fails, so it is taken away again and
        // does not stay over the screen.
        hud->setBGpanelVisible(false, kGotCover);
    }
}

// ---- the description ----

void BossTreasureDialog::onShowTip(rt::Event&) {
    if (const auto p = getPanel(kTip)) p->setVisible(true);
}

void BossTreasureDialog::onHideTip(rt::Event&) {
    if (const auto p = getPanel(kTip)) p->setVisible(false);
}

// ---- closing ----

void BossTreasureDialog::onCloseBtn(rt::Event&) { onClose(); }

void BossTreasureDialog::onClose() { control::getme()->ClosethisDialog(sharedAs<component::K3Dialog>()); }

void BossTreasureDialog::Close() {
    // dispose releases the hold too, which covers a window disposed without Close.
    BossStandAtlas::release(this);
    SingletonDialog::Close();
}

void BossTreasureDialog::dispose() {
    if (isDisposed()) return;
    // The figure draws from the shared atlas, so it goes before the hold on that atlas is
    // released.
    if (m_cBossMgc) m_cBossMgc->dispose();
    m_cBossMgc.reset();
    m_cBossAtlas.reset();
    for (const auto& cell : m_items) {
        cell->removeFromParent();
        cell->dispose();
    }
    m_items.clear();
    BossStandAtlas::release(this);
    SingletonDialog::dispose();
}

namespace {

// The boss of the role's last treasure.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::bossTreasure::BossTreasureDialog boss", [] {
        // The list is static and outlives the windows; without this clearing the next session
        // would still find the earlier boss.
        BossTreasureDialog::s_bossInfo.clear();
    });

}  // namespace

}  // namespace ui::bossTreasure
