/*
 * Connects the entry buttons of four event windows to their actions. Each window has a constant
 * table row that names its server calls and lists which button belongs to which tabs and what kind
 * of action it triggers. initEntry picks the buttons of the shown tab and attaches the handler for
 * their kind. The handlers then send the row's call, or check a treasure window's condition, and
 * close the event window where the action requires it.
 */
#include "ui/active/YunEntryPage.h"

#include <algorithm>

#include "component/K3Button.h"
#include "rt/Convert.h"
#include "starling/events/Event.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunHundredSerDialog.h"
#include "ui/active/YunMergeSerDialog.h"
#include "ui/active/YunWonderfulDailog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasuredialog.h"

namespace ui::active {

namespace {

void sendCall(const std::string& fn, const std::string& args) {
    // An empty name marks a call the window doesn't have, so nothing is sent for it.
    if (!fn.empty()) lua::LuaScript::sendLuaPack(fn, args, 1, false, false);
}

// The revelry page's treasure button and links (the page itself is the revelry page's).
void addRevelry(std::vector<YunEntryButton>& b, int tab) {
    b.push_back({{tab}, 153, YunEntryKind::Treasure});
    b.push_back({{tab}, 154, YunEntryKind::Treasure});
    b.push_back({{tab}, 155, YunEntryKind::Treasure2});
}

}  // namespace

const YunEntryRow& YunEntryRow::wonderful() {
    // The fields are the enter call, whether entering closes the window, the party call, the
    // merchant call and the buttons, each as tabs, button id and kind.
    static const YunEntryRow r{"", false, "Wonderful_shuaguai_enter", "",
                               {{{14}, 102, YunEntryKind::PartyGo}, {{16}, 24, YunEntryKind::Treasure}}};
    return r;
}

const YunEntryRow& YunEntryRow::festival() {
    // Built in a lambda so the revelry buttons can be appended before the row becomes constant;
    // this runs once, on first use.
    static const YunEntryRow r = [] {
        YunEntryRow r{"jierishuaguai_enter", true, "", "JieRishengmishangrenMove",
                      {{{2}, 24, YunEntryKind::Enter},
                       {{6, 7, 8}, 55, YunEntryKind::Enter},
                       {{14}, 172, YunEntryKind::MerchantGo},
                       {{28}, 116, YunEntryKind::Treasure}}};
        addRevelry(r.buttons, 11);
        return r;
    }();
    return r;
}

const YunEntryRow& YunEntryRow::hundredSer() {
    static const YunEntryRow r = [] {
        YunEntryRow r{"BaiFushuaguai_enter", true, "", "",
                      {{{2}, 24, YunEntryKind::Enter}, {{5}, 116, YunEntryKind::Treasure}}};
        addRevelry(r.buttons, 9);
        return r;
    }();
    return r;
}

const YunEntryRow& YunEntryRow::mergeSer() {
    // With enterCloses false the window stays open after a press: on tab 7 only button 55 is
    // connected, and it sends "hefushuaguai_enter" with the current cell's id.
    static const YunEntryRow r{"hefushuaguai_enter", false, "", "",
                               {{{2}, 24, YunEntryKind::Enter},
                                {{7}, 55, YunEntryKind::Enter},
                                {{8}, 57, YunEntryKind::Enter},
                                {{9}, 58, YunEntryKind::Enter}}};
    return r;
}

template <class W>
rt::Function YunEntryPage<W>::handler(YunEntryKind kind) {
    switch (kind) {
    case YunEntryKind::Enter:
        return rt::fn(this, &YunEntryPage::onEnterBtn);
    case YunEntryKind::PartyGo:
        return rt::fn(this, &YunEntryPage::onPartyGo);
    case YunEntryKind::MerchantGo:
        return rt::fn(this, &YunEntryPage::onMerchantGo);
    case YunEntryKind::Treasure:
        return rt::fn(this, &YunEntryPage::onTreasure);
    case YunEntryKind::Treasure2:
        return rt::fn(this, &YunEntryPage::onTreasure2);
    }
    return {};
}

template <class W>
void YunEntryPage<W>::initEntry(const std::string& tabId) {
    const int tab = rt::parseIntLenient(tabId, 10);
    for (const auto& b : m_row.buttons) {
        // The loop goes on after a match because a tab can own several buttons, as the revelry tab
        // does with 153, 154 and 155.
        if (std::find(b.tabs.begin(), b.tabs.end(), tab) == b.tabs.end()) continue;
        const auto btn = m_window.getButton(b.button);
        if (!btn) continue;
        const rt::Function h = handler(b.kind);
        // initEntry can run again for the same tab, and one button can serve several tabs (55 for
        // 6, 7 and 8), so the listener is added only if absent; otherwise one press could send its
        // call twice.
        if (!btn->hasEventListener(starling::events::Event::TRIGGERED, h)) btn->addActionListener(h, 0);
    }
}

// ---- handlers ----

template <class W>
void YunEntryPage<W>::onEnterBtn(rt::Event&) {
    // Holds a reference so that onClose can't destroy the window while this handler is still
    // running.
    const auto hold = m_window.template sharedAs<W>();
    const std::string fn = m_row.enterFn;
    // The cell id is read before the window closes; with no current cell the call goes out with
    // empty arguments.
    sendCall(fn, m_window.m_cCurCell ? m_window.m_cCurCell->getId() : std::string());
    if (m_row.enterCloses) m_window.onClose();
}

template <class W>
void YunEntryPage<W>::onPartyGo() {
    // The name is copied first, so nothing is read from the row or the window once onClose has
    // run.
    const std::string fn = m_row.partyFn;
    m_window.onClose();
    sendCall(fn, "");
}

template <class W>
void YunEntryPage<W>::onMerchantGo(rt::Event&) {
    const std::string fn = m_row.merchantFn;
    m_window.onClose();
    sendCall(fn, "");
}

template <class W>
void YunEntryPage<W>::treasureJump(bool (*checkOpen)()) {
    // A failed check leaves the event window open and the cover down.
    if (!checkOpen()) return;
    m_window.onClose();
    control::getme()->setBGpanelVisible(true, 1);
}

template <class W>
void YunEntryPage<W>::onTreasure(rt::Event&) {
    treasureJump(&treasure::treasuredialog::checkOpen);
}

template <class W>
void YunEntryPage<W>::onTreasure2(rt::Event&) {
    treasureJump(&treasure::treasure2dialog::checkOpen);
}

// The template bodies are in this source file, so each window type needs its own instantiation
// here; a new one without it would fail to link.
template class YunEntryPage<YunWonderfulDailog>;
template class YunEntryPage<YunFestivalDialog>;
template class YunEntryPage<YunHundredSerDialog>;
template class YunEntryPage<YunMergeSerDialog>;

}  // namespace ui::active
