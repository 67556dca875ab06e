/*
 * Runs the window in which a player without a guild browses guilds, applies to them or founds one.
 * User actions send requests, and the handler's calls bring the answers back; the rows, pager and
 * marks change mostly on an answer, not on the click. The guild page and the application list
 * arrive separately, so the latter is kept and applied again to each new page. A successful
 * creation closes the window and either opens the guild window at once or leaves a short-lived
 * static flag for the guild id that is still to come.
 */
#include "ui/guild/guild2Dialog.h"

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/SessionScope.h"
#include "creatures/MainPlayer.h"
#include "rt/TimerQueue.h"
#include "starling/events/Event.h"
#include "ui/control.h"
#include "ui/guild/MsgDef/stCreatGlobalGuild.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuild.h"
#include "ui/guild/MsgDef/stGlobalGuildCancelAskJoin.h"
#include "ui/guild/MsgDef/stGlobalGuildGetAskJoinList.h"
#include "ui/guild/MsgDef/stGlobalGuildGetList.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/guildinfocell.h"
#include "ui/login/createhero.h"

namespace ui::guild {

using starling::events::Event;

namespace {

constexpr int kRows = 18;
constexpr int kRowTemplate = 32;
constexpr int kCreate = 23;
constexpr int kCreatePanel = 24;
constexpr int kNameEdit = 26;
constexpr int kConfirm = 29;
constexpr int kCancel = 30;
constexpr int kPrev = 49;
constexpr int kNext = 50;
constexpr int kPageLabel = 53;
constexpr int kNameMaxChar = 7;

// Clears only after sending, since Clear empties the fields that send needs.
template <class M>
void sendOnce(M& m) {
    m.send();
    m.Clear();
}

// Answers an empty name while there is no main player.
std::string mainPlayerName() {
    const auto& me = Game::mainPlayer();
    return me ? me->m_szName() : std::string();
}

}  // namespace

guild2Dialog::guild2Dialog() : SingletonDialog("guild2Dialog", kFromLayout) {}

const std::vector<int>& guild2Dialog::nativeLabelIds() {
    static const std::vector<int> ids = {57, 58, 59, 60, 61, 27, 43, 42, 53};
    return ids;
}

void guild2Dialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    needSpaceClose = true;
    requireControl<component::K3Panel>(kCreatePanel, "panel")->setVisible(false);
    requireControl<component::K3Panel>(kRows, "panel");
    requireControl<component::K3Panel>(kRowTemplate, "panel");
    requireControl<component::K3Label>(kPageLabel, "label");
    requireControl<component::K3Button>(kCreate, "button")->addActionListener(rt::fn(this, &guild2Dialog::onCreateGuild));
    requireControl<component::K3Button>(kConfirm, "button")->addActionListener(rt::fn(this, &guild2Dialog::onsureCreate));
    requireControl<component::K3Button>(kPrev, "button")->addActionListener(rt::fn(this, &guild2Dialog::prevPage));
    requireControl<component::K3Button>(kNext, "button")->addActionListener(rt::fn(this, &guild2Dialog::nextPage));
    requireControl<component::K3Button>(kCancel, "button")->addActionListener(rt::fn(this, &guild2Dialog::onCancelButton));
    // The rows are built before the two requests below go out, so the answers have rows to fill.
    initCells();
    onGetguildLst();
    getHasinvLst();
    const auto edit = requireControl<component::K3Edit>(kNameEdit, "edit");
    edit->setMaxChar(kNameMaxChar);
    edit->setFontName("msyh");
    edit->setFilter(true);
    initNativeLabels(nativeLabelIds());
}

// ---- rows ----

void guild2Dialog::initCells() {
    // Clones the template into a fixed set of rows that later pages refill. With a height of 98
    // and a gap of 4 the step is 102, which puts the rows at 7, 109, 211, 313 and 415.
    const auto tpl = getPanel(kRowTemplate);
    const auto holder = getPanel(kRows);
    if (!tpl || !holder) return;
    for (int i = 0; i < PAGE_CELL_MAX; ++i) {
        auto row = std::static_pointer_cast<guildinfo2cell>(guildinfo2cell::make());
        row->clone(tpl);
        row->setPosition(0, TOP_GAP + i * (CELL_HEIGHT + CELL_GAP));
        // The window owns its rows, so a strong pointer in their callbacks would form a cycle and
        // keep both alive.
        const std::weak_ptr<guild2Dialog> window = sharedAs<guild2Dialog>();
        row->handle1 = [window](const std::string& name) {
            if (const auto w = window.lock()) w->onhandleaskjoin(name);
        };
        row->handle2 = [window](const std::string& name) {
            if (const auto w = window.lock()) w->ondishandlejoin(name);
        };
        row->addEventListener(Event::TRIGGERED, rt::fn(this, &guild2Dialog::onTriggered));
        holder->addChild(row);
        row->addlistener();
        m_cells.push_back(row);
    }
}

void guild2Dialog::resetCells() {
    for (const auto& row : m_cells) row->resetInfo();
}

void guild2Dialog::clearCells() {
    // Moves the rows out first, so that anything that runs while they are disposed finds m_cells
    // already empty.
    const auto rows = std::move(m_cells);
    m_cells.clear();
    m_curCell.reset();
    for (const auto& row : rows) {
        row->removeFromParent(false);
        row->dispose();
    }
}

void guild2Dialog::onTriggered(rt::Event& e) {
    const auto row = e.currentTargetAs<guildinfo2cell>();
    // Keeps at most one row selected: a row without a guild is ignored, a second click on the
    // selected row changes nothing, and a new choice first releases the old one.
    if (!row || row->isEmpty()) return;
    const auto before = m_curCell.lock();
    if (before == row) return;
    if (before) before->setSelected(false);
    m_curCell = row;
    row->setSelected(true);
}

// ---- pages ----

void guild2Dialog::onGetguildLst() {
    // Asks for the page in m_curPage, counted from 1. Callers set the page first; isWaiting then
    // holds the pager until showGuildLst lowers it.
    MsgDef::stGlobalGuildGetList m;
    m.SetValue("btType", 0);
    m.SetValue("dwPageNum", m_curPage);
    sendOnce(m);
    isWaiting = true;
}

void guild2Dialog::prevPage(rt::Event&) {
    if (isWaiting || m_curPage <= 1) return;
    // The page number moves now, but the label and the buttons follow only when the answer
    // arrives.
    --m_curPage;
    onGetguildLst();
}

void guild2Dialog::nextPage(rt::Event&) {
    // m_maxPage starts at 1, so there is no next page before the first answer.
    if (isWaiting || m_curPage >= m_maxPage) return;
    ++m_curPage;
    onGetguildLst();
}

// Takes the answer to a page request: releases the pager, then refills the rows. It also hides the
// creation panel if that is open.
void guild2Dialog::showGuildLst(const GuildList& lst, int maxpage) {
    isWaiting = false;
    m_maxPage = maxpage;
    // Emptying all rows first keeps guilds of the previous page out of a short one: with three
    // guilds, the last two rows stay blank.
    resetCells();
    showCurPage();
    if (const auto panel = getPanel(kCreatePanel)) panel->setVisible(false);
    // Guilds beyond the number of rows are left out.
    const size_t n = std::min(lst.size(), m_cells.size());
    for (size_t i = 0; i < n; ++i) m_cells[i]->setinfo(lst[i]);
    // Comes after setinfo, so that the marks are made for the guilds now in the rows.
    showJoinList();
}

void guild2Dialog::showCurPage() {
    const auto prev = getButton(kPrev);
    const auto next = getButton(kNext);
    const auto label = getLabel(kPageLabel);
    if (!prev || !next || !label) return;
    // On page 1 of 3 the left button is grey and dead and the right one live; on page 3 it is the
    // reverse. With a single page, or none, both are off.
    prev->setBgImage(m_curPage < 2 ? "guild_prevPageG" : "guild_prevPage", "1", false);
    prev->setTouchable(m_curPage > 1);
    next->setBgImage(m_curPage >= m_maxPage ? "guild_nextPageG" : "guild_nextPage", "1", false);
    next->setTouchable(m_curPage < m_maxPage);
    label->setText(std::to_string(m_curPage));
}

// ---- applications ----

void guild2Dialog::getHasinvLst() {
    MsgDef::stGlobalGuildGetAskJoinList m;
    sendOnce(m);
}

void guild2Dialog::ongetJionLstSuccess(const GuildList& lst) {
    // Puts a new list in place of the old one and leaves the old untouched, so a showJoinList
    // still walking it is not disturbed.
    m_joinList = std::make_shared<GuildList>(lst);
    showJoinList();
}

void guild2Dialog::showJoinList() {
    // No list yet means nothing is known, so the marks stay as they are; an empty list goes on and
    // sends the event below.
    if (!m_joinList) return;
    const auto holder = getPanel(kRows);
    if (!holder) return;
    // Hold the list: a row's listener may not change it, but the window's next answer might.
    const auto list = m_joinList;
    // Goes out ahead of the applied events, so that it cannot undo a mark made in this pass.
    holder->dispatchEventWith(guildinfo2cell::kNoneAppliedEvent, false, rt::Value(std::string()));
    for (const auto& g : *list) {
        if (!g) continue;
        holder->dispatchEventWith(guildinfo2cell::kAppliedEvent, false, rt::Value(g->GetValue("szName").toString()));
    }
}

// Sends the application and leaves the row alone; the mark comes with the list that
// onJionsendSuccess requests once the server has accepted.
void guild2Dialog::onhandleaskjoin(const std::string& sname) {
    MsgDef::stGlobalGuildAskJoinGuild m;
    m.SetValue("szGuildName", sname);
    m.SetValue("szName", mainPlayerName());
    sendOnce(m);
}

void guild2Dialog::onJionsendSuccess() { getHasinvLst(); }

void guild2Dialog::ondishandlejoin(const std::string& sname) {
    MsgDef::stGlobalGuildCancelAskJoin m;
    m.SetValue("szName", mainPlayerName());
    m.SetValue("szGuildName", sname);
    sendOnce(m);
}

// Passes on the name of one guild, where showJoinList sends an empty name ahead of a whole list.
void guild2Dialog::ondisinvtinto(const std::string& gname) {
    if (const auto holder = getPanel(kRows))
        holder->dispatchEventWith(guildinfo2cell::kNoneAppliedEvent, false, rt::Value(gname));
}

// ---- creation ----

void guild2Dialog::onCreateGuild(rt::Event&) {
    if (const auto panel = getPanel(kCreatePanel)) panel->setVisible(true);
}

// The event is not used and may be null, as in the call from onCreateSuccess.
void guild2Dialog::onCancelPanel(rt::Event*) {
    if (const auto edit = getEdit(kNameEdit)) edit->setText("");
    if (const auto panel = getPanel(kCreatePanel)) panel->setVisible(false);
}

void guild2Dialog::onsureCreate(rt::Event&) {
    const auto edit = getEdit(kNameEdit);
    if (!edit) return;
    const std::string typed = edit->text();
    const std::string checked = login::createhero::testNameValid(typed);
    // The name must come through the check unchanged; if the check alters or empties it, nothing
    // is sent and the panel stays open.
    if (checked.empty() || checked != typed) return;
    createToServer(3);
}

// Serves both round trips and takes the name from the edit each time, so the edit has to keep its
// text until the creation itself is sent.
void guild2Dialog::createToServer(int type) {
    const auto edit = getEdit(kNameEdit);
    MsgDef::stCreatGlobalGuild m;
    m.SetValue("btOPType", type);
    m.SetValue("szGuildName", edit ? edit->text() : std::string());
    m.SetValue("szGuildNotice", std::string());
    sendOnce(m);
}

// On a refusal nothing is sent, and the panel keeps the typed name.
void guild2Dialog::testHandle(bool canCreate) {
    if (canCreate) createToServer(0);
}

// The new guild id may be there before or after this answer. If it is there, the guild window
// opens here and the flag stays down; if not, the flag is raised for the update that brings the
// id.
void guild2Dialog::onCreateSuccess() {
    s_isCreate = false;
    onCancelPanel(nullptr);
    const auto hud = control::getme();
    hud->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<guild2Dialog>()));
    const auto& me = Game::mainPlayer();
    if (me && me->m_nGuildID != 0) {
        guildDialog::getme()->setVisible(true);
        hud->setBGpanelVisible(true, 1);
        return;
    }
    // With a window of 1000 ms, an id that arrives after 400 ms still finds the flag up; one after
    // 1500 ms does not.
    s_isCreate = true;
    // The flag alone: the window is gone by then.
    rt::setTimeout([] { s_isCreate = false; }, kCreateWindowMs);
}

// ---- closing ----

void guild2Dialog::closeThis() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<guild2Dialog>()));
}

void guild2Dialog::onClose() { closeThis(); }

void guild2Dialog::dispose() {
    // A repeated call ends here; the first one drops the rows and the list before the base class
    // is disposed.
    if (isDisposed()) return;
    clearCells();
    m_joinList.reset();
    SingletonDialog::dispose();
}

namespace {

// A guild creation of the role under way.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::guild::guild2Dialog creation", [] {
        // The flag is static and outlives the window, so it is tied to the session and not to
        // dispose.
        guild2Dialog::s_isCreate = false;
    });

}  // namespace

}  // namespace ui::guild
