/*
 * Runs a guild window with three tabs: a guild list, a single ally and a list of applications.
 * Selecting a tab sends its request, and OnScriptMsg passes the reply to the matching show
 * function by its leading number. Both lists are kept whole and cut into pages here, so turning a
 * page does not ask the server again. Rows are built once, at load for the first tab and when the
 * toolkit creates the page for the other two, and are then refilled.
 */
#include "ui/alliance/allianceDialog.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "rt/Function.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/sprintf.h"
#include "ui/alliance/alliancecell.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/sbk/KfyzPaging.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::alliance {

using starling::events::Event;
using starling::utils::BdfManager;

namespace {

// Whether the tap came from the button: the event's own target or its touch's.
bool fromButton(rt::Event& e, const std::shared_ptr<component::K3Button>& btn) {
    if (!btn) return false;
    if (e.targetPtr() == btn.get()) return true;
    const auto touch = std::dynamic_pointer_cast<starling::events::Touch>(e.data.sharedObject());
    return touch && touch->target().get() == btn.get();
}

// The entries of a list reply from field `from` on, empty ones left out.
std::vector<std::string> entriesFrom(const std::vector<std::string>& fields, size_t from) {
    std::vector<std::string> out;
    for (size_t i = from; i < fields.size(); ++i)
        if (!fields[i].empty()) out.push_back(fields[i]);
    return out;
}

// Rounds up, and an empty list still counts as one page. Exactly GUILD_MAX entries make 1 page and
// one more makes 2.
int pagesOf(size_t count) {
    const size_t max = static_cast<size_t>(allianceDialog::GUILD_MAX);
    return count == 0 ? 1 : static_cast<int>((count + max - 1) / max);
}

}  // namespace

allianceDialog::allianceDialog() : SingletonDialog("ui_alliance", kFromLayout) {}

void allianceDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    needSpaceClose = true;
    if (auto des = getLabel(kDes)) {
        des->setHVAlign("topleft");
        des->setWordWrap(true);
        des->setAutoSize("vertical");
        des->setHtmlText(BdfManager::globalText("alliance_str", 3));
    }
    if (auto b = getButton(kDesBtn)) b->addActionListener(rt::fn(this, &allianceDialog::onDes));
    addEventListener(Event::TRIGGERED, rt::fn(this, &allianceDialog::onHideDes));
    for (const int id : {kPrevBtn, kNextBtn})
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, &allianceDialog::onPage));
    const auto tab = getTab(kTab);
    if (tab) {
        tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &allianceDialog::onTabComponentCreated));
        tab->addEventListener(Event::TABSELECTED, rt::fn(this, &allianceDialog::onTabChanged));
    }
    // The first tab's rows are made before its request goes out below, so the reply finds rows to
    // fill.
    initAlliance();
    initTabBtn({kTabAlliance, kTabAlly, kTabApply}, 54, 6);
    initNativeLabels({7, 8, 9, 10, 11, 25, 26, 27});
    // The toolkit showed the first page before the window listened: that page is asked for now.
    if (tab && tab->selectindex() >= 0) {
        rt::Event shown(Event::TABSELECTED);
        onTabChanged(shown);
    }
}

// Makes a full page of hidden rows from one template, stacked GUILD_H apart. Without a holder the
// rows are still returned, attached to nothing.
std::vector<std::shared_ptr<alliancecell>> allianceDialog::makeRows(const std::shared_ptr<component::K3Panel>& holder,
                                                                    int type) {
    std::vector<std::shared_ptr<alliancecell>> rows;
    const auto tpl = getPanel(kRowTemplate);
    for (int i = 0; i < GUILD_MAX; ++i) {
        auto row = std::make_shared<alliancecell>(tpl, type);
        row->setPosition(0, i * GUILD_H);
        row->setVisible(false);
        if (holder) holder->addChild(row);
        rows.push_back(row);
    }
    return rows;
}

void allianceDialog::initAlliance() { m_allGuilds = makeRows(getPanel(kAllianceRows), alliancecell::TYPE_ALLIANCE); }

void allianceDialog::initAlly(const std::shared_ptr<component::K3Panel>& holder) {
    // A repeated page-created event keeps the row that already exists instead of adding a second
    // one.
    if (m_ally) return;
    m_ally = std::make_shared<alliancecell>(getPanel(kRowTemplate), alliancecell::TYPE_ALLY);
    m_ally->setPosition(0, 0);
    m_ally->setVisible(false);
    if (holder) holder->addChild(m_ally);
}

void allianceDialog::initApplyList(const std::shared_ptr<component::K3Panel>& holder) {
    // The rows double as the sign that this page was set up, so a repeated event does not stack a
    // second set on the first.
    if (!m_applyGuilds.empty()) return;
    m_applyGuilds = makeRows(holder, alliancecell::TYPE_APPLY);
}

void allianceDialog::onTabComponentCreated(rt::Event& e) {
    const auto page = std::dynamic_pointer_cast<component::K3Panel>(e.data.sharedObject());
    if (!page) return;
    // Rows go into their own panel when the layout has it, otherwise straight onto the new page.
    const auto holder = [&](int id) {
        auto p = getPanel(id);
        return p ? p : page;
    };
    // Page 0 needs nothing here, since initAlliance made its rows at load.
    if (page->tabidx() == 1) {
        initAlly(holder(kAllyRow));
    } else if (page->tabidx() == 2) {
        initApplyList(holder(kApplyRows));
    }
}

void allianceDialog::onTabChanged(rt::Event&) {
    const auto tab = getTab(kTab);
    if (!tab) return;
    // Stored before the request is sent, because setPageOf and onPage use it to tell which list is
    // on screen.
    m_curTab = tab->selectindex();
    // The ally tab holds a single row, so it has no use for the page bar.
    if (auto paging = getPanel(kPaging)) paging->setVisible(m_curTab != 1);
    switch (m_curTab) {
    case 0:
        askAlliance();
        break;
    case 1:
        askAlly();
        break;
    case 2: {
        askApplyList();
        // Opening the applications clears the reminder in two places: this window's dot and the
        // panel held by control, which may not exist yet.
        showRed(false);
        if (const auto hud = control::instance())
            if (auto dot = hud->getPanel(control::kAlliancePanel)) dot->setVisible(false);
        break;
    }
    default:
        break;
    }
}

void allianceDialog::askAlliance() { lua::LuaScript::sendLuaPack("KuaFuBoss_getGuildtab", "allianceDialog`1,1", 1, false, false); }
void allianceDialog::askAlly() { lua::LuaScript::sendLuaPack("KuaFuBoss_getGuildtab", "allianceDialog`2,2", 1, false, false); }
void allianceDialog::askApplyList() { lua::LuaScript::sendLuaPack("KuaFuBoss_applyList", "allianceDialog`3", 1, false, false); }

void allianceDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    const auto fields = rt::split(args[0], "+");
    const auto number = starling::utils::ReplyFields::read(fields[0], starling::utils::ReplyFields::Rule::Leading);
    if (!number) return;
    switch (*number) {
    case 1:
        showAlliance(fields);
        break;
    case 2:
        showAlly(fields);
        break;
    case 3:
        showApplyList(fields);
        break;
    case 4:
        // Reply 4 is used as a signal alone: its fields are not read, and the ally is asked for
        // afresh.
        askAlly();
        break;
    case 5: {
        // Answer 1 clicks the ally tab's button, while answer 2 reloads the applications without
        // changing the tab.
        const std::string answer = starling::utils::ReplyFields::at(fields, 1);
        if (answer == "1") {
            if (auto b = getTabButton(kTabAlly)) b->onClick();
        } else if (answer == "2") {
            askApplyList();
        }
        break;
    }
    default:
        break;
    }
}

void allianceDialog::setHeadline(const std::vector<std::string>& fields) {
    if (auto l = getLabel(kHeadline))
        l->setText(starling::utils::sprintf(BdfManager::globalText("alliance_str", 1), rt::Value(starling::utils::ReplyFields::at(fields, 1))));
}

void allianceDialog::showAlliance(const std::vector<std::string>& fields) {
    setHeadline(fields);
    // Fields 0 and 1 hold the reply number and the headline value, so guilds start at 2. The
    // applications reply has no headline value and its entries start at 1.
    m_allDatas = entriesFrom(fields, 2);
    // A new list starts at page 1, because the page shown before may not exist in it.
    m_curAllPage = 1;
    m_maxAllPage = pagesOf(m_allDatas.size());
    setPageOf(false, m_curAllPage, m_maxAllPage);
}

void allianceDialog::showApplyList(const std::vector<std::string>& fields) {
    m_applyDatas = entriesFrom(fields, 1);
    m_curApplyPage = 1;
    m_maxApplyPage = pagesOf(m_applyDatas.size());
    setPageOf(true, m_curApplyPage, m_maxApplyPage);
}

void allianceDialog::showAlly(const std::vector<std::string>& fields) {
    setHeadline(fields);
    // The row is made when the ally tab's page is created; a reply before that changes the
    // headline alone.
    if (!m_ally) return;
    if (fields.size() > 2) {
        m_ally->setInfo(fields[2]);
        m_ally->setVisible(true);
    } else {
        // A reply without an ally entry clears the row as well as hiding it, so the previous
        // ally's data does not stay in it.
        m_ally->reset();
        m_ally->setVisible(false);
    }
}

// onPage calls this for tabs 0 and 2 alone, so a tab other than 0 means the applications here.
void allianceDialog::setPage(int cur, int max) { setPageOf(m_curTab != 0, cur, max); }

void allianceDialog::setPageOf(bool applications, int cur, int max) {
    if (max < cur) return;
    // The page bar belongs to the page shown: a list that came for another tab fills its rows only.
    if (applications == (m_curTab == 2)) sbk::showPaging(*this, kPage, kPrevBtn, kNextBtn, cur, max, "alliance");
    const auto& rows = applications ? m_applyGuilds : m_allGuilds;
    const auto& datas = applications ? m_applyDatas : m_allDatas;
    // Pages count from 1, so page 3 starts at entry 2 * GUILD_MAX. The loop below also stops at
    // the end of the data, which leaves the last page shorter.
    const size_t first = static_cast<size_t>(cur - 1) * GUILD_MAX;
    std::vector<std::string> page;
    for (size_t i = first; i < first + GUILD_MAX && i < datas.size(); ++i) page.push_back(datas[i]);
    sbk::fillRows(rows, page);
}

void allianceDialog::onPage(rt::Event& e) {
    // Both buttons share this handler, so the direction comes from where the tap started; a tap
    // from neither is ignored.
    const bool next = fromButton(e, getButton(kNextBtn));
    if (!next && !fromButton(e, getButton(kPrevBtn))) return;
    const int step = next ? 1 : -1;
    // Each list has its own page number. The ally tab matches neither branch, so nothing moves
    // there.
    if (m_curTab == 2) {
        m_curApplyPage += step;
        setPage(m_curApplyPage, m_maxApplyPage);
    } else if (m_curTab == 0) {
        m_curAllPage += step;
        setPage(m_curAllPage, m_maxAllPage);
    }
}

void allianceDialog::onDes(rt::Event&) {
    if (auto p = getPanel(kDesPanel)) p->setVisible(true);
}

void allianceDialog::onHideDes(rt::Event& e) {
    const auto btn = getButton(kDesBtn);
    // Without this exception, a tap on the description button could hide the panel that onDes has
    // just shown.
    if (fromButton(e, btn)) return;
    if (auto p = getPanel(kDesPanel)) p->setVisible(false);
}

void allianceDialog::showRed(bool on) {
    if (auto dot = getPanel(kRedDot)) dot->setVisible(on);
}

// Not a plain query: a call that returns true also starts the cool-down, so call it once for each
// action. Calls made during the wait return false, show text 240 and do not start another timer.
bool allianceDialog::isCanAlliance() {
    if (m_bCanAlliance) {
        m_bCanAlliance = false;
        // Bound to this window: a window closed meanwhile is left alone.
        rt::setTimeout(rt::fn(this, &allianceDialog::endCoolDown), kCoolDownMs);
        return true;
    }
    tipmsg::setServerGlobalStringMsg(BdfManager::globalText("system", 240), 6, nullptr);
    return false;
}

void allianceDialog::onClose() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<allianceDialog>()));
}

void allianceDialog::clearRows(std::vector<std::shared_ptr<alliancecell>>& rows, int holder) {
    // The rows are moved out first, so the member list is already empty while they are taken apart
    // and no other method can reach a disposed row through it. The clear is needed because a
    // moved-from vector is not guaranteed to be empty.
    const auto taken = std::move(rows);
    rows.clear();
    for (const auto& row : taken) {
        // Each row is detached before it is disposed, so its parent is not left holding a disposed
        // child.
        if (auto* parent = row->parent()) parent->removeChild(row.get());
        row->dispose();
    }
    if (auto p = getPanel(holder)) p->removeChildren(0, -1, true);
}

void allianceDialog::dispose() {
    if (isDisposed()) return;
    // The rows go before the base class is disposed, while getPanel can still find their holders.
    clearRows(m_allGuilds, kAllianceRows);
    clearRows(m_applyGuilds, kApplyRows);
    if (m_ally) {
        if (auto* parent = m_ally->parent()) parent->removeChild(m_ally.get());
        m_ally.reset();
    }
    SingletonDialog::dispose();
}

}  // namespace ui::alliance
