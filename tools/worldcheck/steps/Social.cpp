// The mail, the rankings, the team, the chat, the trade and the friends.
#include "steps/Steps.h"

#include <SDL.h>

#include <iostream>
#include <memory>
#include <string>

#include "Context.h"
#include "Game.h"
#include "component/K3Edit.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "rt/Clock.h"
#include "starling/events/Event.h"
#include "steps/Shared.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/business/businessDialog.h"
#include "ui/chatsystem/chatControlPanel.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/chatsystem/chatMessage.h"
#include "ui/control.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/friend/newroleinfocell.h"
#include "ui/lua/LuaScript.h"
#include "ui/mail/mailDialog.h"
#include "ui/mail/mailpanel.h"
#include "ui/rank/RankCenterLstCell.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/team/TeammDialog.h"

namespace {

// The social menu's friends and team buttons.
constexpr int kFriendsBtn = 192;
constexpr int kTeamBtn = 131;

class MailStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void MailStep::poll(Context& ctx) {
    using ui::mail::mailDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return ctx.fail("mail (phase " + std::to_string(windowPhase_) + " timed out)");
    auto d = mailDialog::instance();
    const auto first = d && d->m_clistbox ? std::dynamic_pointer_cast<ui::mail::mailpanel>(d->m_clistbox->getcom(0)) : nullptr;
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0: {
        // As a player opens it: the social menu, then its mail button.
        const auto hud = ui::control::instance();
        const auto social = hud ? hud->getButton(16) : nullptr;
        const auto button = hud ? hud->getButton(245) : nullptr;
        if (!social || !button) return ctx.fail("mail (no buttons 16 and 245 on the main screen)");
        if (!ctx.tapAt(*social, "the social button")) return;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    case 4: {
        // The social menu open, its mail button then tapped.
        const auto button = ui::control::getme()->getButton(245);
        if (!button || !button->stage() || !reachable(*button)) return;
        if (!ctx.tapAt(*button, "the mail button")) return;
        windowPhase_ = 5;
        windowAt_ = now;
        return;
    }
    case 5:
        if (!mailDialog::instance() || !ui::control::showBGPanel) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!d || !d->nComplete || !first || !first->stage() || !reachable(*first)) return;
        if (!ctx.tapAt(*first, "the first mail")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2:
        // The picture once the list shows its rows (laid out a moment after they change).
        if (d->m_nOpenID != first->m_dwMailID || !d->getButton(12)->visible() || !first->stage()) return;
        if (!ctx.windowShot(*d)) return ctx.fail("mail (no picture written)");
        if (!ctx.tapAt(*d->getButton(12), "the take button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    default:
        if (first->m_bIsAccessory || first->m_bUnread || first->m_stateIcon->getImageURL() != "mail_state2") return;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

class RankingsStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void RankingsStep::poll(Context& ctx) {
    using ui::rank::rankCenterDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return ctx.fail("rankings (phase " + std::to_string(windowPhase_) + " timed out)");
    auto d = rankCenterDialog::instance();
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0: {
        // The rankings button of the top icons; opening asks the first tab's first page.
        const auto hud = ui::control::instance();
        const auto button = hud ? hud->getButton(113) : nullptr;
        if (!button) return ctx.fail("rankings (no button 113 on the main screen)");
        if (!ctx.tapAt(*button, "the rankings button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3:
        if (!rankCenterDialog::instance() || !ui::control::showBGPanel) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d || !d->nComplete || d->isWaiting || d->m_cells.empty() || !d->m_cells[0]->visible() ||
            !reachable(*d->m_cells[0]))
            return;
        if (!ctx.tapAt(*d->m_cells[0], "the first place")) return;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    case 4:
        if (!d->getPanel(52)->visible()) return ctx.fail("rankings (no equipment view offered)");
        if (!ctx.windowShot(*d)) return ctx.fail("rankings (no picture written)");
        if (!ctx.tapAt(*d->getButton(60), "the next page button")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    default:
        if (d->isWaiting || d->m_curPage != 2 || !d->m_cells[0]->visible()) return;
        if (d->m_cells[0]->m_iRank != 8) return ctx.fail("rankings (page 2 begins at place " + std::to_string(d->m_cells[0]->m_iRank + 1) + ")");
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

class TeamStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    MenuTap open_{kTeamBtn, "the team button", kSocialMenu};
};

void TeamStep::poll(Context& ctx) {
    using ui::team::TeammDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return ctx.fail("team (phase " + std::to_string(windowPhase_) + " timed out)");
    auto d = TeammDialog::instance();
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        // The social menu's team button, then a tap on create.
        if (!open_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!d || !d->nComplete || !d->getButton(58) || !d->getButton(58)->visible()) return;
        if (!ctx.tapAt(*d->getButton(58), "the create button")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    default: {
        // The hero's card, as captain, once the server has answered.
        const auto cards = d ? d->cards() : std::vector<std::shared_ptr<ui::team::singlePlayerCard>>{};
        if (cards.empty() || !cards[0]->dat.isMaster || !d->getButton(55)->visible()) return;
        if (cards[0]->dat.szname != Game::_mainPlayer()->m_szName()) return ctx.fail("team (the first card is not the hero's)");
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
    }
}

// The Enter key slides the chat window in; a line typed on the world tab and sent with the Enter
// key comes back from the server into the world list.
class ChatStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void ChatStep::poll(Context& ctx) {
    using ui::chatsystem::chatDialog;
    constexpr const char* kLine = "世界你好";
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return ctx.fail("chat (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto enter = [] { pushKey(SDLK_RETURN); };
    const auto d = chatDialog::instance();
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        enter();
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d || !d->visible() || !d->parent() || d->x() != 0) return;
        const auto tabs = d->getTab(4);
        const auto input = d->getEdit(30);
        if (!tabs || !input) return ctx.fail("chat (no tabs or input)");
        const auto* world = tabs->record(2);
        if (!world || !world->button) return ctx.fail("chat (no world tab)");
        if (!ctx.tapAt(*world->button, "the world tab")) return;
        windowPhase_ = 10;
        windowAt_ = now;
        return;
    }
    case 10: {
        if (chatDialog::m_nNowType != 8) return ctx.fail("chat (the world tab is not selected)");
        const auto input = d->getEdit(30);
        if (!input) return ctx.fail("chat (no input)");
        input->setText(kLine);
        enter();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        const auto list = d ? d->getListBox(17) : nullptr;
        if (!list) return;
        bool echoed = false;
        for (const auto& c : list->getAllChild())
            if (auto line = std::dynamic_pointer_cast<ui::chatsystem::chatMessage>(c))
                echoed = echoed || (line->richText().find(kLine) != std::string::npos && line->parent());
        // Shown once the list has laid the line out in view; the picture three frames later.
        if (!echoed || list->refreshTime() != 0) return;
        if (windowPhase_ < 5) {
            ++windowPhase_;
            return;
        }
        if (!ctx.windowShot(*d, 4)) return;
        std::cout << "check: chat echo in list 17\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d, "the chat", d->getButton(1).get());
        return;
    }
    }
}

// The chat step's line is the newest row of the main screen's strip; "@clearchat" typed in the
// chat empties the window, its store and the strip, and is never sent.
class ChatStripStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void ChatStripStep::poll(Context& ctx) {
    using ui::chatsystem::chatDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("chat strip (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    const auto strip = hud ? hud->m_cChatListbox : nullptr;
    if (!strip) return ctx.fail("chat strip (no strip)");
    const auto d = chatDialog::instance();
    if (!d) return ctx.fail("chat strip (no chat window)");
    const auto enter = [] { pushKey(SDLK_RETURN); };
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0: {
        const auto last = strip->comCount() > 0
                              ? std::dynamic_pointer_cast<ui::chatsystem::chatControlPanel>(strip->getcom(strip->comCount() - 1))
                              : nullptr;
        if (!last || last->word().find("世界你好") == std::string::npos)
            return ctx.fail("chat strip (the chat step's line is not the newest row)");
        std::cout << "check: chat strip newest row is the echo\n" << std::flush;
        if (!d->visible()) enter();
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        // Once the window has slid in.
        if (!d->visible() || !d->parent() || d->x() != 0) return;
        const auto input = d->getEdit(30);
        if (!input) return ctx.fail("chat strip (no input)");
        input->setText("@clearchat");
        enter();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default:
        if (strip->comCount() != 0 || !chatDialog::slot(0).empty() || !d->getListBox(10) ||
            d->getListBox(10)->comCount() != 0)
            return;
        std::cout << "check: chat strip cleared\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d, "the chat", d->getButton(1).get());
        return;
    }
}

// A trade with the passer-by, who asks on the trade service's dev call: the question accepted,
// the first bag item offered, lock and confirm; the server's completion closes the window and
// takes the item out of the bag.
class TradeStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    uint64_t tradeItem_ = 0;  // the bag item the trade step offered
    int64_t windowAt_ = 0;
};

void TradeStep::poll(Context& ctx) {
    using ui::business::businessDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return ctx.fail("trade (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    if (!hud) return ctx.fail("trade (no main screen)");
    const auto w = businessDialog::instance();
    const auto inBag = [](uint64_t id) {
        for (const auto& item : ui::bag::m_cAllItemMap->items())
            if (item->itemIdKey() == id) return true;
        return false;
    };
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("tradeservice_ask");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!hud->m_boShowDeal) return;
        const auto icon = hud->getButton(389);
        if (!icon) return ctx.fail("trade (no trade icon 389)");
        if (!ctx.tapAt(*icon, "the trade icon")) return;
        windowPhase_ = 10;
        windowAt_ = now;
        return;
    }
    case 10:
        // The question with the tap's release, confirmed by its button once it shows.
        if (const auto yes = questionConfirm(); !yes || !ctx.tapAt(*yes, "the question's confirm button")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2: {
        if (!w || !w->isVisible() || !w->stage() || !w->nComplete) return;
        const auto& cells = w->bagCells();
        if (cells.empty() || !cells[0]->hasItem()) return ctx.fail("trade (no item in the trade's bag grid)");
        if (!reachable(*cells[0])) return;
        tradeItem_ = cells[0]->m_cItem()->itemIdKey();
        if (!ctx.tapAt(*cells[0], "the first bag item")) return;
        std::cout << "check: trade offers " << tradeItem_ << "\n" << std::flush;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3:
        if (!w) return ctx.fail("trade (the window went)");
        if (!w->m_bReceived || !w->m_cMyItem[0]->hasItem() || !w->m_cOherItem[0]->hasItem()) return;
        windowPhase_ = 4;
        return;
    case 4:
    case 5:
    case 6:
        // The picture three frames after both offers, once the cells are drawn.
        if (!w) return ctx.fail("trade (the window went)");
        ++windowPhase_;
        return;
    case 7: {
        if (!w) return ctx.fail("trade (the window went)");
        if (!ctx.coveredShot(*w, *w->m_cCoverCanvas, 12)) return ctx.fail("trade (no picture written)");
        if (!ctx.tapAt(*w->getButton(18), "the lock button")) return;
        windowPhase_ = 8;
        windowAt_ = now;
        return;
    }
    case 8:
        if (!w) return ctx.fail("trade (the window went)");
        if (!w->m_cMyLock->visible() || !w->m_cOtherLock->visible()) return;
        if (!ctx.tapAt(*w->getButton(19), "the confirm button")) return;
        windowPhase_ = 9;
        windowAt_ = now;
        return;
    default:
        if (w || inBag(tradeItem_)) return;
        std::cout << "check: trade item " << tradeItem_ << " gone\n" << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

class FriendsStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    MenuTap open_{kFriendsBtn, "the friends button", kSocialMenu};
    // Friends: the name of the friend removed.
    std::string friendsRemoved_;
};

void FriendsStep::poll(Context& ctx) {
    using ui::friend_::newfriendsDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("friends (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = newfriendsDialog::instance();
    if (windowPhase_ > 1 && !d) return ctx.fail("friends (the window went)");
    switch (windowPhase_) {
    case 0:
        if (!open_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d || !d->nComplete || d->friendsLst().size() < 2 || d->cells().size() < 2 || !d->cells()[1]->visible()) return;
        // The second friend selected, its removal confirmed.
        friendsRemoved_ = d->cells()[1]->f_name;
        if (!ctx.tapAt(*d->cells()[1], "the second friend")) return;
        windowPhase_ = 10;
        windowAt_ = now;
        return;
    }
    case 10:
        if (!ctx.tapAt(*d->getButton(26), "the remove button")) return;
        windowPhase_ = 11;
        windowAt_ = now;
        return;
    case 11:
        // The question with the tap's release, confirmed by its button once it shows.
        if (const auto yes = questionConfirm(); !yes || !ctx.tapAt(*yes, "the question's confirm button")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2: {
        const auto& list = d->friendsLst();
        const bool gone = std::none_of(list.begin(), list.end(), [&](const auto& f) {
            return f && f->GetValue("szName").toString() == friendsRemoved_;
        });
        if (list.empty() || !gone || d->cells()[1]->f_name == friendsRemoved_) return;
        windowPhase_ = 3;
        return;
    }
    case 3:
    case 4:
        // The picture two frames later, once the rows are drawn.
        ++windowPhase_;
        return;
    default:
        if (!ctx.windowShot(*d)) return ctx.fail("friends (no picture written)");
        std::cout << "check: friends removed " << friendsRemoved_ << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

}  // namespace

namespace steps {

std::unique_ptr<Step> mail() { return std::make_unique<MailStep>(); }
std::unique_ptr<Step> rankings() { return std::make_unique<RankingsStep>(); }
std::unique_ptr<Step> team() { return std::make_unique<TeamStep>(); }
std::unique_ptr<Step> chat() { return std::make_unique<ChatStep>(); }
std::unique_ptr<Step> chatStrip() { return std::make_unique<ChatStripStep>(); }
std::unique_ptr<Step> trade() { return std::make_unique<TradeStep>(); }
std::unique_ptr<Step> friends() { return std::make_unique<FriendsStep>(); }

}  // namespace steps
