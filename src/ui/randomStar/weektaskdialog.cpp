/*
 * Shows a completed weekly quest and sends its hand-in. LoadokInit ends with showbtns, which reads
 * the main screen's status and, for a completed quest, passes the record on through setTaskInfo to
 * showQuestTask. The window keeps no copy of the record, so each showbtns call takes it afresh
 * from the main screen.
 */
#include "ui/randomStar/weektaskdialog.h"

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "questMsg/npcdialog.h"
#include "rt/Text.h"
#include "starling/text/TextField.h"
#include "starling/utils/ReplyFields.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/randomStar/QuestTaskView.h"

namespace ui::randomStar {

weektaskdialog::weektaskdialog() : NpcBoundDialog("ui_weektaskdialog", kFromLayout, Slide::FromLeft) {}

int weektaskdialog::anchorNpcId() const { return questMsg::npcdialog::m_weekTaskNpc.npcId; }

void weektaskdialog::LoadokInit() {
    K3Dialog::LoadokInit();
    closebtn = requireControl<component::K3Button>(10, "button");
    getrewardbtn = requireControl<component::K3Button>(11, "button");
    requireControl<component::K3Animation>(16, "animation")->setTouchable(false);
    m_lab = requireControl<component::K3Label>(3, "label");
    m_lab->setWordWrap(true);
    m_lab->setHVAlign("topleft");
    m_lab->m_TextField()->format().setLeading(6);
    m_lab->setAutoSize("vertical");
    closebtn->addActionListener(rt::fn(this, &weektaskdialog::onClosewin), 0);
    getrewardbtn->addActionListener(rt::fn(this, &weektaskdialog::ongetrewards), 0);
    // Comes last because it may draw the quest at once, which needs m_lab set.
    showbtns();
}

void weektaskdialog::showbtns() {
    // A null button means that the layout is not built yet; LoadokInit calls this again when it
    // is.
    if (!getrewardbtn) return;
    // Everything is hidden before the status is checked, so the early return leaves nothing over
    // from an earlier completed quest.
    getrewardbtn->setVisible(false);
    requireControl<component::K3Label>(8, "label")->setVisible(false);
    const auto done = requireControl<component::K3Animation>(16, "animation");
    done->setVisible(false);
    const auto hud = ui::control::instance();
    if (!hud || hud->cur_WEEKTaskStatus != questMsg::npcdialog::_QUESTCOMPLETED_) return;
    getrewardbtn->setVisible(true);
    done->setVisible(true);
    setTaskInfo(hud->cur_WEEKTaskInfo.rtaskinfo);
}

void weektaskdialog::setTaskInfo(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& info) {
    if (!info || !m_lab) return;
    showQuestTask(*m_lab, *requireControl<component::K3Panel>(4, "panel"), questMsg::npcdialog::m_weekTaskNpc.npcName, *info);
}

void weektaskdialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    // Only the part before the first "+" counts: "2+5" closes the window, "1+2" does not.
    if (starling::utils::ReplyFields::read(starling::utils::ReplyFields::at(rt::split(arr[0], "+"), 0), starling::utils::ReplyFields::Rule::Leading) == 2) setVisible(false);
}

void weektaskdialog::onClosewin(rt::Event&) { setVisible(false); }

// The window stays open until the answer arrives in OnScriptMsg.
void weektaskdialog::ongetrewards(rt::Event&) { lua::LuaScript::sendLuaPack(kHandIn, kHandInArgs, 1, false, false); }

}  // namespace ui::randomStar
