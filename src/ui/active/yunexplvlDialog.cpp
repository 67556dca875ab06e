/*
 * Requests the current offer, writes the reply into the labels and keeps its remaining time on
 * screen. LoadokInit sets up the controls before it sends the first request and hooks the frame
 * tick. OnScriptMsg restarts the count-down with each offer, and onFrames redraws the time from
 * that same count-down.
 */
#include "ui/active/yunexplvlDialog.h"

#include <cmath>

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "rt/Value.h"
#include "starling/core/Starling.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/TimeText.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

namespace {

int intOf(const std::string& s) { return starling::utils::ReplyFields::read32(s); }

// A number text as a Number: exact to 2^53, 0 when it is no number.
double numberOf(const std::string& s) {
    const double d = rt::stringToNumber(rt::trim(s));
    return std::isnan(d) ? 0 : d;
}


}  // namespace

void yunexplvlDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    needSpaceClose = true;
    // OnScriptMsg uses this button and the labels below without null checks, so the layout must
    // hold them under these ids.
    requireControl<component::K3Button>(kRefineBtn, "button")
        ->addActionListener(rt::fn(this, &yunexplvlDialog::_onclickgetexp));
    for (int id : {kLevelLabel, kGradeLabel}) requireControl<component::K3Label>(id, "label");
    requireControl<component::K3Label>(kExpLabel, "label")
        ->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    for (int id : {kTimeLabel, kPriceLabel}) {
        auto l = requireControl<component::K3Label>(id, "label");
        l->setHVAlign("left");
        l->setAutoSize("horizontal");
    }
    lua::LuaScript::sendLuaPack(kFunction, kAsk, 1, false, false);
    m_countDown.tickEachFrame(rt::fn(this, &yunexplvlDialog::onFrames));
}

void yunexplvlDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    std::vector<std::string> f = rt::split(args[0], "+");
    // Fields past the end read as the empty text.
    if (f.size() < 5) f.resize(5);
    switch (intOf(f[0])) {
    case 1: {
        const std::string& grade = f[1];
        getLabel(kGradeLabel)->setText(grade);
        // The record id falls as the grade rises, from 183 for grade 1 to 180 for grade 4; another
        // grade leaves the button's id as it was.
        if (grade == "4")
            getButton(kRefineBtn)->setRecordID(180);
        else if (grade == "3")
            getButton(kRefineBtn)->setRecordID(181);
        else if (grade == "2")
            getButton(kRefineBtn)->setRecordID(182);
        else if (grade == "1")
            getButton(kRefineBtn)->setRecordID(183);
        getLabel(kExpLabel)->setText(f[2]);
        getLabel(kPriceLabel)->setText(f[3]);
        getLabel(kLevelLabel)->setText(getlvl(numberOf(f[2])));
        remtime = starling::utils::ReplyFields::readAmount(f[4]);
        m_countDown.start(remtime);
        const auto& hero = Game::_mainPlayer();
        const int64_t money = hero ? static_cast<int64_t>(hero->m_dwMoney()) : 0;
        // An unreadable price counts as 0 and a missing hero as having no money, so without a hero
        // a positive price is red.
        getLabel(kPriceLabel)->setTextColor(money < starling::utils::ReplyFields::read(f[3]).value_or(0) ? kShort : kCovered);
        return;
    }
    case 2:
        lua::LuaScript::sendLuaPack(kFunction, kAsk, 1, false, false);
        return;
    default:
        return;
    }
}

void yunexplvlDialog::onFrames() {
    // From 60, sixty calls bring steps down to 0 and return; the 61st makes it -1 and redraws.
    if (--steps >= 0) return;
    steps = kSteps;
    redrawTime();
}

void yunexplvlDialog::redrawTime() {
    const auto label = getLabel(kTimeLabel);
    if (!label) return;
    label->setText(timeText(m_countDown.left()));
}

std::string yunexplvlDialog::timeText(int64_t left) { return starling::utils::TimeText::clock(left); }

std::string yunexplvlDialog::getlvl(double e) {
    const auto& hero = Game::_mainPlayer();
    if (!hero) return "0";
    int level = hero->m_nLevel();
    // Without baseability both stay 0, so the experience goes straight towards the next level.
    double max = 0, now = 0;
    if (hero->baseability) {
        max = starling::utils::BaseFunctions::ReadInt64(hero->baseability->GetValue("i64MaxExp").asBytes());
        now = starling::utils::BaseFunctions::ReadInt64(hero->baseability->GetValue("i64NowExp").asBytes());
    }
    // q is what remains after the current level is filled. With max 1000, now 700 and e 500 it is
    // 200, so the level rises by one; if that level's exp is 300, q becomes -100 and the loop
    // ends. With e 250 it is -50 and the level stays.
    double q = e - max + now;
    // Each pass takes at least 1 from q or ends, and a level past the table's rows ends it.
    while (q > 0) {
        ++level;
        const int x = mydb_gamecfg::mydb_playerAb_get(level).get("exp").toInt();
        q -= x;
        if (x < 1) break;
    }
    return std::to_string(level);
}

void yunexplvlDialog::_onclickgetexp(rt::Event&) { lua::LuaScript::sendLuaPack(kFunction, kBuy, 1, false, false); }

// Called by both onClose and dispose, so a window disposed without being closed still stops its
// count-down.
void yunexplvlDialog::stopFrames() {
    m_countDown.stop();
}

void yunexplvlDialog::onClose() {
    stopFrames();
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
}

void yunexplvlDialog::dispose() {
    if (isDisposed()) return;
    stopFrames();
    SingletonDialog::dispose();
}

}  // namespace ui::active
