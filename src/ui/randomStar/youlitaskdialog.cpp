/*
 * Leads the travel quest through accepting, continuing and handing in, with the buttons chosen by
 * the main screen's status. showbtns makes that choice, at the end of LoadokInit and whenever it
 * is called later, and passes the record of a quest under way or completed to setTaskInfo, which
 * copies and draws it. Accepting and handing in send requests to the server, while continuing runs
 * a command cut from the quest's go-to text.
 */
#include "ui/randomStar/youlitaskdialog.h"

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

namespace {

void send(const char* function, const std::string& args) { lua::LuaScript::sendLuaPack(function, args, 1, false, false); }

}  // namespace

youlitaskdialog::youlitaskdialog() : NpcBoundDialog("ui_youlidialog", kFromLayout, Slide::FromLeft) {}

int youlitaskdialog::anchorNpcId() const { return questMsg::npcdialog::m_ylTaskNpc.npcId; }

void youlitaskdialog::LoadokInit() {
    K3Dialog::LoadokInit();
    closebtn = requireControl<component::K3Button>(10, "button");
    gettask = requireControl<component::K3Button>(6, "button");
    continuetask = requireControl<component::K3Button>(9, "button");
    getrewardbtn = requireControl<component::K3Button>(11, "button");
    getyuanrewbtn = requireControl<component::K3Button>(7, "button");
    requireControl<component::K3Animation>(16, "animation")->setTouchable(false);
    m_lab = requireControl<component::K3Label>(3, "label");
    m_lab->setWordWrap(true);
    m_lab->setHVAlign("topleft");
    m_lab->m_TextField()->format().setLeading(6);
    m_lab->setAutoSize("vertical");
    closebtn->addActionListener(rt::fn(this, &youlitaskdialog::onClosewin), 0);
    gettask->addActionListener(rt::fn(this, &youlitaskdialog::onGettask), 0);
    continuetask->addActionListener(rt::fn(this, &youlitaskdialog::onContinue), 0);
    getrewardbtn->addActionListener(rt::fn(this, &youlitaskdialog::ongetrewards), 0);
    getyuanrewbtn->addActionListener(rt::fn(this, &youlitaskdialog::ongetyuanrewards), 0);
    showbtns();
}

void youlitaskdialog::showbtns() {
    // gettask is null until LoadokInit has run, and LoadokInit calls this again itself.
    if (!gettask) return;
    const auto mark = requireControl<component::K3Label>(8, "label");
    const auto done = requireControl<component::K3Animation>(16, "animation");
    // All four buttons start hidden, so each branch below names only what it shows.
    for (const auto& b : {gettask, continuetask, getrewardbtn, getyuanrewbtn}) b->setVisible(false);
    mark->setVisible(false);
    done->setVisible(false);
    const auto hud = ui::control::instance();
    // 0 stands in for a missing main screen. The two branches that draw the record use hud
    // unchecked, so neither of their status constants may be 0.
    const int status = hud ? hud->cur_YLTaskStatus : 0;
    if (status == questMsg::npcdialog::_QUESTCOMPLETED_) {
        getrewardbtn->setVisible(true);
        getyuanrewbtn->setVisible(true);
        mark->setVisible(true);
        done->setVisible(true);
        setTaskInfo(hud->cur_YLTaskInfo.rtaskinfo);
    } else if (status == questMsg::npcdialog::_QUESTDOING_) {
        continuetask->setVisible(true);
        setTaskInfo(hud->cur_YLTaskInfo.rtaskinfo);
    } else {
        gettask->setVisible(true);
    }
}

void youlitaskdialog::setTaskInfo(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& info) {
    if (!info) return;
    // The window's own record needs no new copy and is just drawn again. Any other is cloned in
    // full before m_taskInfo is replaced, so later changes to the caller's record do not reach the
    // window.
    if (info != m_taskInfo) {
        auto copy = std::make_shared<questMsg::StructDef::stQuestInfo>();
        copy->cloneValue(*info);
        m_taskInfo = copy;
    }
    // Before the layout is built, only the copy is kept.
    if (m_lab)
        showQuestTask(*m_lab, *requireControl<component::K3Panel>(4, "panel"), questMsg::npcdialog::m_ylTaskNpc.npcName, *m_taskInfo);
}

void youlitaskdialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    // As in the weekly window, "2+5" counts as 2 and slides the window out.
    if (starling::utils::ReplyFields::read(starling::utils::ReplyFields::at(rt::split(arr[0], "+"), 0), starling::utils::ReplyFields::Rule::Leading) == 2) setVisible(false);
}

// "event:findpoint`3`120`45' more" gives "findpoint`3`120`45". The command is taken as it stands,
// without the number checks that routeOf makes for the ring quest.
std::optional<std::string> youlitaskdialog::targetCommand(std::string_view gotoText) {
    constexpr std::string_view kEvent = "event:";
    const size_t at = gotoText.find(kEvent);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view rest = gotoText.substr(at + kEvent.size());
    // With no closing quote, find returns npos and the command runs to the end of the text.
    return std::string(rest.substr(0, rest.find('\'')));
}

void youlitaskdialog::onClosewin(rt::Event&) { setVisible(false); }

void youlitaskdialog::onGettask(rt::Event&) { send(kAccept, ""); }

void youlitaskdialog::onContinue(rt::Event&) {
    const auto hud = ui::control::instance();
    if (!hud) return;
    const auto command = targetCommand(hud->cur_YLTaskInfo.goto_);
    // Without a command the window stays open, so the press has no effect.
    if (!command) return;
    // Runs whichever map the role is on, unlike the ring window, which skips the command on the
    // target map.
    lua::LuaScript::excuteScript(*command, false);
    setVisible(false);
}

void youlitaskdialog::ongetrewards(rt::Event&) { send(kHandIn, "1,youlitaskdialog`2"); }

// Differs from ongetrewards only in the leading 0 in place of 1, which tells the server which of
// the two hand-in buttons was pressed.
void youlitaskdialog::ongetyuanrewards(rt::Event&) { send(kHandIn, "0,youlitaskdialog`2"); }

}  // namespace ui::randomStar
