/*
 * Runs the paged team list and the team creation form as a chain of requests and later replies.
 * gotoPage asks for a page and setTeams shows it; the first page also asks for the applied teams,
 * whose list is kept and used to mark the rows of later pages. Applying and opening the form both
 * wait for a script answer, which OnScriptMsg routes to sendApply or intoCreate. The rows are made
 * once in initTeams and refilled for each page.
 */
#include "ui/sbk/KfyzTeamDialog.h"

#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "rt/Convert.h"
#include "rt/Function.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/display/Canvas.h"
#include "starling/events/Touch.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/login/createhero.h"
#include "ui/lua/LuaScript.h"
#include "ui/sbk/KfyzPaging.h"
#include "ui/sbk/KfyzTeam.h"
#include "ui/sbk/MsgDef/stCreatMinGlobalGuild.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildGetAskJoinList.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildGetAskJoinListRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildGetList.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildGetListRet.h"
#include "ui/sbk/MsgDef/stSingleMinGuildinfo.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::sbk {

namespace {

using starling::utils::BdfManager;

void notice(const std::string& text) { tipmsg::setServerGlobalStringMsg(text, 6, nullptr); }

// The button may be the event's own target or the target of the touch carried in the event's data,
// so both are compared by pointer.
bool fromButton(rt::Event& e, const std::shared_ptr<component::K3Button>& btn) {
    if (!btn) return false;
    if (e.targetPtr() == btn.get()) return true;
    const auto touch = std::dynamic_pointer_cast<starling::events::Touch>(e.data.sharedObject());
    return touch && touch->target().get() == btn.get();
}

// Whether the script allows: "1".
bool allowed(const std::string& state) { return state == "1"; }

}  // namespace

KfyzTeamDialog::KfyzTeamDialog() : SingletonDialog("kfyzTeam", kFromLayout) {}

void KfyzTeamDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    // Both page arrows share onPage, which tells them apart by the pressed button.
    const std::pair<int, void (KfyzTeamDialog::*)(rt::Event&)> buttons[] = {
        {kCreateBtn, &KfyzTeamDialog::onCreateTeam}, {kCancelBtn, &KfyzTeamDialog::onCancel},
        {kConfirmBtn, &KfyzTeamDialog::onCreate},    {kPrevBtn, &KfyzTeamDialog::onPage},
        {kNextBtn, &KfyzTeamDialog::onPage},
    };
    for (const auto& [id, handler] : buttons)
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, handler));
    m_cNameEdit = getEdit(kNameEdit);
    if (m_cNameEdit) {
        m_cNameEdit->setMaxChar(MAX_CHAR);
        m_cNameEdit->setFontName("msyh");
        m_cNameEdit->setTextAlign("center");
        m_cNameEdit->setFilter(true);
    }
    initCanvas();
    initTeams();
    initNativeLabels({6, 7, 8, 9, 10, 21, 26});
}

void KfyzTeamDialog::initCanvas() {
    m_cCoverCanvas = std::make_shared<starling::display::Canvas>();
    m_cCoverCanvas->beginFill(0x000000, 0.5);
    m_cCoverCanvas->drawRectangle(0, 0, Kelb_Main::StageWidth, Kelb_Main::StageHeight);
    m_cCoverCanvas->endFill();
    // Shifts the cover back to the stage's corner, given a centred window: on a 1000 wide stage a
    // 600 wide window starts at 200, so the cover sits at -200.
    m_cCoverCanvas->setPosition(-(Kelb_Main::StageWidth - width()) / 2, -(Kelb_Main::StageHeight - height()) / 2);
    // Index 0 puts the cover behind the window's other children.
    addChildAt(m_cCoverCanvas, 0);
}

void KfyzTeamDialog::initTeams() {
    const auto holder = getPanel(kRows);
    const auto tpl = getPanel(kRowTemplate);
    for (int i = 0; i < TEAM_MAX; ++i) {
        auto row = std::make_shared<KfyzTeam>(tpl);
        row->setApplyHandle(rt::fn(this, &KfyzTeamDialog::onTeamApply));
        // With TEAM_H at 88 the four rows lie at 0, 88, 176 and 264.
        row->setPosition(TEAM_X, i * TEAM_H);
        if (holder) holder->addChild(row);
        m_teams.push_back(row);
    }
    // The rows stay hidden, as their constructor left them, until the reply to this request
    // reaches setTeams.
    gotoPage(m_iPage);
}

void KfyzTeamDialog::clearTeams() {
    for (const auto& row : m_teams) row->dispose();
    m_teams.clear();
    if (const auto holder = getPanel(kRows)) holder->removeChildren(0, -1, true);
    if (m_cListRet) {
        m_cListRet->Clear();
        m_cListRet.reset();
    }
    // A permission answer arriving after this finds no row in sendApply and sends nothing.
    m_cCurTeam.reset();
}

void KfyzTeamDialog::gotoPage(int page) {
    MsgDef::stGlobalMinGuildGetList m;
    m.SetValue("btType", 0);
    // The page goes out as an unsigned number, so a negative one would wrap to a huge value. The
    // lower bound rests on showPaging, which makes the previous arrow untouchable on page 1.
    m.SetValue("dwPageNum", static_cast<double>(static_cast<uint32_t>(page)));
    m.send();
    m.Clear();
}

void KfyzTeamDialog::onPage(rt::Event& e) {
    if (!m_bIsCan) {
        notice(BdfManager::globalText("system", 240));
        return;
    }
    // m_iPage moves when setTeams shows the reply, not here. A second press before that would ask
    // for the same page again, and the lock holds such quick presses back.
    m_bIsCan = false;
    if (fromButton(e, getButton(kNextBtn))) {
        gotoPage(m_iPage + 1);
    } else if (fromButton(e, getButton(kPrevBtn))) {
        gotoPage(m_iPage - 1);
    }
    // Bound to this window: the lock goes with the window that took it, whatever else closed.
    rt::setTimeout(rt::fn(this, &KfyzTeamDialog::unlockPaging), 500);
}

void KfyzTeamDialog::setTeams(MsgDef::stGlobalMinGuildGetListRet* ret) {
    if (!ret) return;
    const int64_t now = ret->GetUint("nowPage");
    const int64_t pages = ret->GetUint("dwMaxPage");
    // Page 0 is shown as 1, and a number above the int range is capped at INT32_MAX before the
    // cast.
    m_iPage = now == 0 ? 1 : static_cast<int>(std::min<int64_t>(now, INT32_MAX));
    showPaging(*this, kPage, kPrevBtn, kNextBtn, m_iPage, pages);
    // The rows must be filled before they are marked, since showApplied goes by their names and
    // visibility.
    fillRows(m_teams, ret->teams);
    // On the first page the buttons stay hidden until the applied list arrives and setAppliedTeams
    // marks the rows. Later pages use the kept list at once.
    if (m_bIsFirst) {
        getAppliedList();
        m_bIsFirst = false;
    } else {
        showApplied();
    }
}

void KfyzTeamDialog::getAppliedList() {
    MsgDef::stGlobalMinGuildGetAskJoinList m;
    m.send();
    m.Clear();
}

void KfyzTeamDialog::setAppliedTeams(const std::shared_ptr<rt::ByteArray>& pbuf) {
    // Read first: bytes that do not hold a list leave the earlier one and its marks.
    auto list = std::make_shared<MsgDef::stGlobalMinGuildGetAskJoinListRet>(pbuf);
    if (m_cListRet) m_cListRet->Clear();
    m_cListRet = std::move(list);
    showApplied();
}

void KfyzTeamDialog::showApplied() {
    if (!m_cListRet) return;
    for (const auto& row : m_teams)
        if (row->visible()) row->setState(isApplied(row->getName()) ? KfyzTeam::STATE_APPLIED : KfyzTeam::STATE_NORMAL);
}

bool KfyzTeamDialog::isApplied(const std::string& name) const {
    if (!m_cListRet) return false;
    // Teams are matched by exact name, and null entries are skipped.
    for (const auto& t : m_cListRet->teams)
        if (t && t->GetValue("szName").toString() == name) return true;
    return false;
}

void KfyzTeamDialog::onTeamApply(const std::shared_ptr<KfyzTeam>& team) {
    if (!team) return;
    // Remembered for the permission answer, which arrives later and does not name the row. The
    // weak pointer does not keep a removed row alive.
    m_cCurTeam = team;
    switch (team->getState()) {
        case KfyzTeam::STATE_APPLIED:
            team->cancel();
            break;
        case KfyzTeam::STATE_FULL:
            break;
        default:
            // Applying needs the script's consent first; the answer comes back as case 2 of
            // OnScriptMsg. Withdrawing, above, is sent at once.
            lua::LuaScript::sendLuaPack("isCanCreateClan", std::string(kRoute) + "`2,1", 1, false, false);
            break;
    }
}

void KfyzTeamDialog::sendApply(const std::string& state) {
    if (!allowed(state)) return;
    if (const auto team = m_cCurTeam.lock()) team->apply();
}

void KfyzTeamDialog::onCreateTeam(rt::Event&) {
    lua::LuaScript::sendLuaPack("isCanCreateClan", std::string(kRoute) + "`1,0", 1, false, false);
}

void KfyzTeamDialog::intoCreate(const std::string& state) {
    if (!allowed(state)) return;
    if (auto p = getPanel(kListView)) p->setVisible(false);
    if (auto p = getPanel(kCreateView)) p->setVisible(true);
    // The form opens with an empty field, so a name typed on an earlier visit does not return.
    if (m_cNameEdit) m_cNameEdit->setText("");
}

void KfyzTeamDialog::onCancel(rt::Event&) {
    if (auto p = getPanel(kListView)) p->setVisible(true);
    if (auto p = getPanel(kCreateView)) p->setVisible(false);
    if (m_cNameEdit) m_cNameEdit->setText("");
}

void KfyzTeamDialog::onCreate(rt::Event&) {
    const std::string name = m_cNameEdit ? m_cNameEdit->text() : std::string();
    if (name.empty()) {
        notice(BdfManager::globalText("kfsbk", 3));
        return;
    }
    // The glyph test names what the font lacks itself.
    const std::string v = login::createhero::testNameValid(name);
    // The name is sent only if the test hands it back unchanged; a shortened or emptied result
    // ends the creation here.
    if (v != name || v.empty()) return;
    if (!checkValid(v)) return;
    MsgDef::stCreatMinGlobalGuild m;
    m.SetValue("btOPType", 0);
    m.SetValue("szGuildName", v);
    m.send();
    m.Clear();
}

bool KfyzTeamDialog::checkValid(const std::string& name) {
    const std::string forbidden = BdfManager::globalText("system", 239);
    size_t at = 0;
    while (at < forbidden.size()) {
        const size_t from = at;
        rt::decodeUtf8(forbidden, at);
        // Moves on by at least one byte even if decoding does not, so the loop ends.
        if (at <= from) at = from + 1;
        // Each forbidden character is searched for as its whole UTF-8 byte run. A one-byte
        // character followed by a three-byte one gives the slices 0 to 1 and 1 to 4.
        if (name.find(std::string_view(forbidden).substr(from, at - from)) != std::string::npos) {
            notice(BdfManager::globalText("system", 238));
            return false;
        }
    }
    return true;
}

void KfyzTeamDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    // "2+1" splits into case 2 and state "1", which lets sendApply go ahead. Without a "+" the
    // state is empty, and allowed refuses it.
    const auto parts = rt::split(arr[0], "+");
    const std::string state = parts.size() > 1 ? parts[1] : std::string();
    switch (rt::parseIntLenient(parts.empty() ? std::string() : parts[0], 10)) {
        case 1:
            intoCreate(state);
            break;
        case 2:
            sendApply(state);
            break;
        default:
            break;
    }
}

void KfyzTeamDialog::onClose() {
    const auto hud = control::getme();
    hud->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<KfyzTeamDialog>()));
    hud->setBGpanelVisible(true, 1);
}

void KfyzTeamDialog::dispose() {
    if (isDisposed()) return;
    if (m_cCoverCanvas) {
        m_cCoverCanvas->dispose();
        m_cCoverCanvas.reset();
    }
    // The rows and the kept list go while the layout can still be searched, because clearTeams
    // looks up the row panel.
    clearTeams();
    m_cNameEdit.reset();
    SingletonDialog::dispose();
}

}  // namespace ui::sbk
