/*
 * Loading the layout wires the tab, buttons and panels, sets the fixed texts and sends the query
 * for the holder guild. The answer arrives later in OnScriptMsg, which sets the sign and the name
 * together. The reward page takes a second path: the tab reports page 1 as created, and that leads
 * through initSbkReword to showitems, so its buttons and list panels are not looked up during
 * loading. Claims and travel are plain script calls, and sending them changes nothing in the
 * window.
 */
#include "ui/sbk/sbkdialog.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"

namespace ui::sbk {

namespace {

using starling::events::Event;
using starling::utils::BdfManager;

void send(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

}  // namespace

sbkdialog::sbkdialog() : SingletonDialog("ui_sbkdailog", kFromLayout) {}

void sbkdialog::LoadokInit() {
    K3Dialog::LoadokInit();
    const auto tab = requireControl<component::K3Tab>(kTab, "tab");
    // Must be in place before page 1 is created, because this event is the sole trigger for wiring
    // and filling the reward page.
    tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &sbkdialog::onTabComponentCreated));
    tab->addEventListener(Event::TABSELECTED, rt::fn(this, &sbkdialog::onTab));
    requireControl<component::K3Button>(kCloseBtn, "button")->addActionListener(rt::fn(this, &sbkdialog::onCloseWin), 0);
    requireControl<component::K3Button>(kGoBtn, "button")->addActionListener(rt::fn(this, &sbkdialog::onGototoSBK), 0);
    requireControl<component::K3Panel>(kDescOpener, "panel")->addEventListener(Event::TRIGGERED, rt::fn(this, &sbkdialog::onshowdescription));
    for (int id : {kDescCloser, kDescPanel})
        requireControl<component::K3Panel>(id, "panel")->addEventListener(Event::TRIGGERED, rt::fn(this, &sbkdialog::onhidedescription));
    for (int id : {kGuildName, kSiegeText})
        requireControl<component::K3Label>(id, "label")->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    requireControl<component::K3Label>(kSiegeText, "label")->setText(BdfManager::globalText("sbk", 0));
    (void)requireControl<component::K3Panel>(kHolderSign, "panel");
    // Asked for after the sign and the name label have been looked up, since the reply handler
    // needs both.
    send("gongchengzhan_huanghuiname", "sbkdialog`1");
    setdescription(8);
}

void sbkdialog::setdescription(int type) {
    const auto l = requireControl<component::K3Label>(kDescText, "label");
    l->setHVAlign("topleft");
    l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    l->setWordWrap(true);
    l->setHtmlText(BdfManager::globalText("uidescript", type));
    l->setSize(522, 162);
}

void sbkdialog::onshowdescription(rt::Event&) { requireControl<component::K3Panel>(kDescPanel, "panel")->setVisible(true); }

void sbkdialog::onhidedescription(rt::Event&) { requireControl<component::K3Panel>(kDescPanel, "panel")->setVisible(false); }

// The description is hidden first whatever the index, so it cannot stay open over another page. An
// index other than 0 or 1 leaves the opener as it was.
void sbkdialog::onTab(rt::Event&) {
    requireControl<component::K3Panel>(kDescPanel, "panel")->setVisible(false);
    const int index = requireControl<component::K3Tab>(kTab, "tab")->selectindex();
    if (index == 1) {
        requireControl<component::K3Panel>(kDescOpener, "panel")->setVisible(false);
    } else if (index == 0) {
        requireControl<component::K3Panel>(kDescOpener, "panel")->setVisible(true);
    }
}

void sbkdialog::onTabComponentCreated(rt::Event& e) {
    // Event data that is not a K3Panel casts to null and is ignored, as is the creation of a page
    // other than 1.
    const auto page = std::dynamic_pointer_cast<component::K3Panel>(e.data.sharedObject());
    if (page && page->tabidx() == 1) initSbkReword();
}

// Adds listeners and cells without removing earlier ones, so it has to run once per built page; a
// second run would lay a second set of cells over the first.
void sbkdialog::initSbkReword() {
    for (int id : {21, 20, 22}) requireControl<component::K3Button>(id, "button")->addActionListener(rt::fn(this, &sbkdialog::ongetReward), 0);
    showitems();
}

// With "7=5+8+9=2" as the first list, panel 24 gets item 7 with count 5 at (44, 52), item 8 with
// count 0 at (152, 52) and item 9 with count 2 at (44, 140).
void sbkdialog::showitems() {
    const std::vector<std::string> lists = rt::split(BdfManager::globalText("sbkreward", 0), "#");
    for (size_t k = 0; k < std::size(kListPanels); ++k) {
        // Looked up before the length check, so the panel is required even when the text holds
        // fewer lists.
        const auto panel = requireControl<component::K3Panel>(kListPanels[k], "panel");
        // A list the text lacks makes no cell, nor does an empty entry.
        if (k >= lists.size()) continue;
        // Counts the cells made rather than the entries read, so an empty entry leaves no gap in
        // the grid.
        int i = 0;
        for (const std::string& entry : rt::split(lists[k], "+")) {
            if (entry.empty()) continue;
            const std::vector<std::string> e = rt::split(entry, "=");
            auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
            cell->isShowOpera = false;
            cell->setItemIdandCount(rt::Value(e[0]).toInt(), e.size() > 1 ? rt::Value(e[1]).toInt() : 0, 0, 0, 0);
            cell->setPosition((i % 2) * GAP_H + MARGIN_LEFT, (i / 2) * GAP_V + MARGIN_TOP);
            panel->addChild(cell);
            ++i;
        }
    }
}

void sbkdialog::ongetReward(rt::Event& e) {
    const auto b = e.currentTargetAs<component::K3Button>();
    // One handler serves the three buttons and tells them apart by id. An event without a button
    // gives 0 and sends nothing. The arguments do not rise with the ids (20 sends 3, 21 sends 2,
    // 22 sends 4), so they cannot be computed from an offset.
    switch (b ? b->ID() : 0) {
    case 20:
        send("chengzhu_sys", "3");
        break;
    case 21:
        send("chengzhu_sys", "2");
        break;
    case 22:
        send("chengzhu_sys", "4");
        break;
    default:
        break;
    }
}

void sbkdialog::onGototoSBK(rt::Event&) { send("xfxmove", kTravelArgs); }

void sbkdialog::onCloseWin(rt::Event&) { control::getme()->ClosethisDialog(sharedAs<K3Dialog>()); }

void sbkdialog::OnScriptMsg(const std::vector<std::string>& arr) {
    // A reply can come after the window was disposed, when its controls must no longer be touched.
    if (isDisposed()) return;
    const std::vector<std::string> res = rt::split(arr.empty() ? std::string() : arr[0], "+");
    if (rt::parseIntLenient(res[0], 10) != 1) return;
    // The size is tested first, so field 1 is read only when it is there. "1+Wolves" counts as
    // named; "1" and "1+" do not.
    const bool named = res.size() > 1 && !res[1].empty() && res[1] != BdfManager::globalText("system", 182);
    const auto sign = requireControl<component::K3Panel>(kHolderSign, "panel");
    const auto label = requireControl<component::K3Label>(kGuildName, "label");
    // Sign and label change together in both cases, so a name from an earlier reply does not
    // remain once there is no holder.
    sign->setBgImage(named ? "sbk_guildBg" : "sbk_word2", "1", false);
    // The guild's name as the server gave it, shown as plain text.
    label->setText(named ? res[1] : std::string());
}

}  // namespace ui::sbk
