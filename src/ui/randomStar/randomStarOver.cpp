/*
 * Hands in a finished ring and tidies up afterwards. setinfo fills the texts from the main
 * screen's ring record, a finish button sends its option, and the success answer makes OnScriptMsg
 * run sptask at once and closeAfterFinish from a timer. Those two are static and look up the main
 * screen and the windows anew, so they do not rely on this object outliving the delay.
 */
#include "ui/randomStar/randomStarOver.h"

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "questMsg/npcdialog.h"
#include "questMsg/questpanel.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/randomStar/randomStarDialog.h"

namespace ui::randomStar {

namespace {

void send(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

// The option leads the argument text: finish(2) sends "2,randomStarOver`1".
void finish(int option) { send("huanrenwu_wanchengrenwu", std::to_string(option) + ",randomStarOver`1"); }

}  // namespace

randomStarOver::randomStarOver() : NpcBoundDialog("randomStarOver", kFromLayout, Slide::FromLeft) {}

int randomStarOver::anchorNpcId() const { return questMsg::npcdialog::m_huanTaskNpc.npcId; }

void randomStarOver::LoadokInit() {
    K3Dialog::LoadokInit();
    m_lab2 = requireControl<component::K3Label>(7, "label");
    m_lab3 = requireControl<component::K3Label>(10, "label");
    for (const auto& l : {m_lab2, m_lab3}) {
        l->setHVAlign("topleft");
        l->setAutoSize("horizontal");
    }
    const auto text = requireControl<component::K3Label>(27, "label");
    text->setHVAlign("topleft");
    text->m_TextField()->format().setLeading(6);
    text->setAutoSize("horizontal");
    m_btn1 = requireControl<component::K3Button>(24, "button");
    m_btn2 = requireControl<component::K3Button>(15, "button");
    m_btn3 = requireControl<component::K3Button>(16, "button");
    requireControl<component::K3Animation>(23, "animation")->setTouchable(false);
    m_btn1->addActionListener(rt::fn(this, &randomStarOver::onTouch1), 0);
    m_btn2->addActionListener(rt::fn(this, &randomStarOver::onTouch2), 0);
    m_btn3->addActionListener(rt::fn(this, &randomStarOver::onTouch3), 0);
    requireControl<component::K3Button>(21, "button")->addActionListener(rt::fn(this, &randomStarOver::onTouch4), 0);
}

void randomStarOver::setinfo() {
    whenLaidOut([this] {
        // Read when the callback runs, not when setinfo is called, so a call held until the layout
        // is built shows the record as it stands then.
        const auto hud = ui::control::instance();
        if (!hud) return;
        const auto& info = hud->cur_HuanTaskInfo;
        if (!info.rewards.empty()) {
            // rewardCounts returns two entries even for a text without counts, so both indexes
            // below are valid.
            const std::vector<std::string> counts = randomStarDialog::rewardCounts(info.rewards);
            m_lab2->setText(counts[0]);
            m_lab3->setText(counts[1]);
        }
        const std::string& name = questMsg::npcdialog::m_huanTaskNpc.npcName;
        if (info.rtaskinfo)
            requireControl<component::K3Label>(27, "label")->setHtmlText((name.empty() ? std::string() : name + "<br>") + info.rtaskinfo->dis);
    });
}

void randomStarOver::OnScriptMsg(const std::vector<std::string>& arr) {
    const std::vector<std::string> f = rt::split(arr.empty() ? std::string() : arr[0], "+");
    // "1+2" passes; "1", "1+3" and "2+2" do not. The second field is compared as text, so "1+02"
    // fails too.
    if (f.size() < 2 || rt::parseIntLenient(f[0], 10) != 1 || f[1] != "2") return;
    sptask();
    // Runs whether or not this window is still there.
    rt::setTimeout([] { closeAfterFinish(); }, kCloseDelayMs);
}

void randomStarOver::sptask() {
    const auto hud = ui::control::instance();
    if (!hud || !hud->m_cQuestPanel) return;
    // Looks at the main quest as it stands when the answer arrives; closeAfterFinish reads the
    // status again after the delay and may find another.
    if (hud->getNowQuestID() == kHandOverQuest && hud->getNowQueststatus() == 2) hud->m_cQuestPanel->useRunticText();
}

void randomStarOver::closeAfterFinish() {
    const auto hud = ui::control::instance();
    if (!hud) return;
    const auto hide = [] {
        if (const auto over = instance()) over->setVisible(false);
    };
    // A completed main quest takes precedence: this window hides, while the ring window is not
    // reopened and no ring data is asked for.
    if (hud->getNowQueststatus() == 2) {
        hide();
        return;
    }
    const auto& info = hud->cur_HuanTaskInfo;
    // After ring 3 of 10 the ring window comes back; after 10 of 10 it does not.
    if (info.circle < info.totalcircle) randomStarDialog::getme()->setVisible(true);
    // Only a ring window that exists takes the continue layout: one built here would stay hidden.
    if (hud->cur_HuanTaskStatus == 1 || hud->cur_HuanTaskStatus == questMsg::npcdialog::_QUESTCANADD_)
        if (const auto ring = randomStarDialog::instance()) ring->showContinue();
    send("huanrenwu_dakaimianban", "");
    send("huanrenwu_huoquhuanshu", "control`4");
    hide();
}

void randomStarOver::onTouch1(rt::Event&) { setVisible(false); }
// The finish buttons leave the window open; closeAfterFinish hides it once the server has
// confirmed.
void randomStarOver::onTouch2(rt::Event&) { finish(1); }
void randomStarOver::onTouch3(rt::Event&) { finish(2); }
void randomStarOver::onTouch4(rt::Event&) { finish(3); }

}  // namespace ui::randomStar
