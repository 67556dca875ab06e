/*
 * Runs the window as a cycle of request and reply: loading the layout builds the hidden rows and
 * asks for a page, setPlayers puts the reply into them, and a page turn or an answered request
 * asks again. The current page changes when a reply arrives, not when a button is pressed. The
 * rows send the answers themselves; the window counts those of a refuse-all so that refPage can
 * tell which reply is the last.
 */
#include "ui/sbk/KfyzApplyListDialog.h"

#include <algorithm>

#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "rt/Function.h"
#include "rt/TimerQueue.h"
#include "starling/display/Canvas.h"
#include "starling/events/Touch.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/sbk/KfyzApplyPlayer.h"
#include "ui/sbk/KfyzPaging.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildAskJoinGuildUser.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildAskJoinGuildUserRet.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::sbk {

namespace {

// The button may be the event's own target or the target of a touch carried in the event's data,
// so both are compared; a missing button matches nothing.
bool fromButton(rt::Event& e, const std::shared_ptr<component::K3Button>& btn) {
    if (!btn) return false;
    if (e.targetPtr() == btn.get()) return true;
    const auto touch = std::dynamic_pointer_cast<starling::events::Touch>(e.data.sharedObject());
    return touch && touch->target().get() == btn.get();
}

}  // namespace

KfyzApplyListDialog::KfyzApplyListDialog() : SingletonDialog("kfyzApplyList", kFromLayout) {}

void KfyzApplyListDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    if (auto b = getButton(kRefuseAllBtn)) b->addActionListener(rt::fn(this, &KfyzApplyListDialog::onRefuseAll));
    for (const int id : {kPrevBtn, kNextBtn})
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, &KfyzApplyListDialog::onPage));
    initCanvas();
    initPlayers();
    initNativeLabels({6, 7, 8, 9, 14});
}

void KfyzApplyListDialog::initCanvas() {
    m_cCoverCanvas = std::make_shared<starling::display::Canvas>();
    m_cCoverCanvas->beginFill(0x000000, 0.5);
    m_cCoverCanvas->drawRectangle(0, 0, Kelb_Main::StageWidth, Kelb_Main::StageHeight);
    m_cCoverCanvas->endFill();
    // The cover is a child, so its place is relative to the window: half the size difference to
    // the left and up. For a window 600 wide on a stage of 1000, x is -200.
    m_cCoverCanvas->setPosition(-(Kelb_Main::StageWidth - width()) / 2, -(Kelb_Main::StageHeight - height()) / 2);
    addChildAt(m_cCoverCanvas, 0);
}

void KfyzApplyListDialog::initPlayers() {
    const auto holder = getPanel(kRows);
    const auto tpl = getPanel(kRowTemplate);
    for (int i = 0; i < PLAYER_MAX; ++i) {
        auto row = std::make_shared<KfyzApplyPlayer>(tpl);
        row->setPosition(0, i * PLAYER_H);
        if (holder) holder->addChild(row);
        m_players.push_back(row);
    }
    // Asked last, so that the rows exist when the reply comes to fill them.
    gotoPage(m_iCurPage);
}

void KfyzApplyListDialog::clearPlayers() {
    for (const auto& row : m_players) row->dispose();
    m_players.clear();
}

void KfyzApplyListDialog::gotoPage(int page) {
    MsgDef::stGlobalMinGuildAskJoinGuildUser m;
    m.SetValue("nPage", page);
    m.send();
    m.Clear();
}

void KfyzApplyListDialog::onPage(rt::Event& e) {
    if (!m_bIsCan) {
        tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText("system", 240), 6, nullptr);
        return;
    }
    // True means paging is free. The timer frees it, not the reply, so a lost reply cannot block
    // paging for good.
    m_bIsCan = false;
    if (fromButton(e, getButton(kNextBtn))) {
        gotoPage(m_iCurPage + 1);
    } else if (fromButton(e, getButton(kPrevBtn))) {
        gotoPage(m_iCurPage - 1);
    }
    // Bound to this window: the lock goes with the window that took it, whatever else closed.
    rt::setTimeout(rt::fn(this, &KfyzApplyListDialog::unlockPaging), 500);
}

void KfyzApplyListDialog::setPlayers(MsgDef::stGlobalMinGuildAskJoinGuildUserRet* ret) {
    if (!ret) return;
    const int page = ret->GetInt("nPage");
    const int pages = ret->GetInt("nMaxPage");
    // A reply with page 0 counts as page 1, so the next button then asks for page 2.
    m_iCurPage = page == 0 ? 1 : page;
    showPaging(*this, kPage, kPrevBtn, kNextBtn, m_iCurPage, pages);
    fillRows(m_players, ret->players);
}

void KfyzApplyListDialog::onRefuseAll(rt::Event&) {
    m_iRefuseCount = 0;
    // A snapshot: an answer may change the rows' list.
    const auto rows = m_players;
    // Hidden rows are skipped, yet the index is the row's place. With the first three rows shown,
    // the indexes sent are 1, 2 and 3 and the count ends at 3, so refPage(3) asks for page 1. The
    // match needs the shown rows to stand first in the list.
    for (size_t p = 0; p < rows.size(); ++p) {
        if (!rows[p]->visible()) continue;
        rows[p]->handle(false, static_cast<int>(p) + 1);
        ++m_iRefuseCount;
    }
}

void KfyzApplyListDialog::refPage(int index) {
    if (index == 0 || index == m_iRefuseCount) gotoPage(1);
}

void KfyzApplyListDialog::onClose() {
    const auto hud = control::getme();
    hud->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<KfyzApplyListDialog>()));
    hud->setBGpanelVisible(true, 1);
}

void KfyzApplyListDialog::dispose() {
    if (isDisposed()) return;
    if (m_cCoverCanvas) {
        m_cCoverCanvas->dispose();
        m_cCoverCanvas.reset();
    }
    clearPlayers();
    SingletonDialog::dispose();
}

}  // namespace ui::sbk
