/*
 * Runs the treasure lottery window: it sends draw and take-out requests, takes the server's
 * answers and keeps the lists, the points and the storage grid in step with treasureData.
 * LoadokInit wires the parts that exist at once, while onTabComponentCreated wires the storage
 * page when it is made. OnScriptMsg changes the cache first and redraws from it afterwards. The
 * grid reuses its cells through two pools, and cur_selectlst holds the chosen 1-based positions
 * between redraws.
 */
#include "ui/treasure/treasuredialog.h"

#include <algorithm>
#include <optional>

#include "Game.h"
#include "Kelb_Main.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Function.h"
#include "rt/Text.h"
#include "rt/Trail.h"
#include "starling/events/Event.h"
#include "starling/text/TextField.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/SheetChildren.h"
#include "ui/StrongEqManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/GoldRefEvent.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/treasure/getiteminfocell.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasureData.h"

namespace ui::treasure {

using component::K3Panel;
using starling::events::Event;
using starling::utils::BdfManager;

namespace {

constexpr const char* kRoute = "treasuredialog`";
constexpr const char* kCellPicture = "treasure__tex_h";
constexpr const char* kItemCellName = "ibo";
constexpr const char* kEmptyCellName = "ima";
constexpr const char* kDrawSound = "sound_sys_treasure";

// route(5) gives "treasuredialog`5"; the numbers used here, 4, 5 and 7, are the commands
// OnScriptMsg handles for those requests.
std::string route(int n) { return kRoute + std::to_string(n); }

void ask(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

// The 64-bit clock: the pauses between requests hold across getTimer()'s wrap.
double now() { return static_cast<double>(rt::nowMs64()); }

// An "<a>=<b>" text split in two; none without "=".
std::optional<std::pair<std::string, std::string>> pairOf(const std::string& text) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return std::make_pair(text.substr(0, eq), text.substr(eq + 1));
}

}  // namespace

treasuredialog::treasuredialog() : SingletonDialog("treasuredialog", kFromLayout) {}

bool treasuredialog::checkOpen() {
    const std::string msg = BdfManager::globalText("system", 257);
    if (!ui::control::getme()->isCanOpen("4", msg)) return false;
    ui::lua::LuaScript::script("opendialog`ui_treasure");
    return true;
}

// ---- building ----

void treasuredialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    if (auto b = getButton(kCloseBtn)) b->addActionListener(rt::fn(this, &treasuredialog::CloseWin));
    if (auto b = getButton(kRechargeBtn)) b->addActionListener(rt::fn([](rt::Event& e) { onCharge(e); }));
    if (auto tab = getTab(kTab)) {
        tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &treasuredialog::onTabComponentCreated));
        tab->addEventListener(Event::TABSELECTED, rt::fn(this, &treasuredialog::onTabSelected));
    }
    if (auto list = getListBox(kOwnList)) {
        list->setTemplateClass<mygetiteminfocell>(getPanel(kOwnRow));
        list->setRowHeight(28);
    }
    if (auto list = getListBox(kServerList)) {
        list->setTemplateClass<getiteminfocell>(getPanel(kServerRow));
        list->setRowHeight(28);
    }
    txtlst.clear();
    // The order pairs the labels for buildShowcase: option 0 fills 27 and 30, option 1 fills 28
    // and 31, option 2 fills 29 and 35. A missing label still takes its place as null, so later
    // pairs do not shift.
    for (int id : {27, 30, 28, 31, 29, 35}) txtlst.push_back(getLabel(id));
    buildShowcase();
    for (int id : {kDraw1Btn, kDraw5Btn, kDraw10Btn})
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, &treasuredialog::onDraw));
    if (auto b = getButton(kExchangeBtn)) b->addActionListener(rt::fn([](rt::Event& e) { onExchange(e); }));
    control::getme()->addEventListener(mall::GoldRefEvent::REF_GOLDEVENT, rt::fn(this, &treasuredialog::onRefGolds));
    if (auto a = getAnimation(kDrawAnimation)) {
        a->setUseNativeStageEnterFrame(true);
        // Hidden until a draw is answered; OnScriptMsg takes a visible animation as one already
        // running.
        a->setVisible(false);
        a->setDelay(200);
        a->playOnce(true);
    }
    for (int id : {kMoneyLabel, kPointsLabel}) {
        if (auto l = getLabel(id)) {
            l->setAutoSize("horizontal");
            l->setHAlign("left");
        }
    }
    RefMoneyShow();
    if (!treasureData::getme()->infolst.empty()) {
        showtreasureInfo();
    } else {
        ask("cangbaoge_getrecord", route(7));
    }
    showPoints();
    if (auto p = getPanel(kCover)) p->setTouchable(false);
    if (auto box = getCheckbox(kNoConfirmBox)) {
        box->addEventListener(Event::TRIGGERED, rt::fn(this, &treasuredialog::onNoConfirm));
        box->setSelected(true);
    }
    if (auto b = getTabButton(kTabPage1))
        if (const auto& caption = b->getTextField()) caption->format().setLeading(-6);
    for (int id : {kTabPage0, kTabPage1}) {
        if (auto b = getTabButton(id)) {
            b->setTextFieldXY(10, -1);
            b->readjustSize(true);
            b->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
        }
    }
    for (int id : {38, 39, 40, 41, 118, 119})
        if (auto l = getLabel(id)) l->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
    ask("cangbaoge_shangxianfasong", "");
}

void treasuredialog::buildShowcase() {
    // The text holds two groups split by "^", one for each panel, and each group lists "<item
    // id>=<count>" entries joined by "+".
    const std::vector<std::string> groups = rt::split(BdfManager::globalText("treasure", 0), "^");
    const int panels[] = {kShowcase1, kShowcase2};
    for (size_t g = 0; g < 2 && g < groups.size(); ++g) {
        const auto panel = getPanel(panels[g]);
        if (!panel) continue;
        int j = 0;
        for (const auto& text : rt::split(groups[g], "+")) {
            const auto item = pairOf(text);
            if (!item) continue;
            auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
            cell->isShowOpera = false;
            cell->setItemIdandCount(rt::parseIntLenient(item->first, 10), rt::parseIntLenient(item->second, 10));
            // Two cells to a row: the fourth, j = 3, lands at x 100, y 96. j counts only entries
            // with a "=", so a malformed one leaves no gap.
            cell->setPosition((j % 2) * 100, (j / 2) * 96);
            panel->addChild(cell);
            ++j;
        }
    }
    const std::vector<std::string> options = rt::split(BdfManager::globalText("treasure", 1), "#");
    for (size_t i = 0; i < 3 && i < options.size(); ++i) {
        const size_t dash = options[i].find('-');
        if (dash == std::string::npos) continue;
        // Option i is cut at its first "-" and fills entries 2i and 2i + 1 of txtlst; for i = 1,
        // "5-50" puts "5" in label 28 and "50" in label 31.
        if (2 * i < txtlst.size() && txtlst[2 * i]) txtlst[2 * i]->setText(options[i].substr(0, dash));
        if (2 * i + 1 < txtlst.size() && txtlst[2 * i + 1]) txtlst[2 * i + 1]->setText(options[i].substr(dash + 1));
    }
}

void treasuredialog::dispose() {
    if (isDisposed()) return;
    // The HUD can outlive this window, so the listener added in LoadokInit is taken off here.
    if (const auto hud = control::instance())
        hud->removeEventListener(mall::GoldRefEvent::REF_GOLDEVENT, rt::fn(this, &treasuredialog::onRefGolds));
    SingletonDialog::dispose();
    // Pooled cells and panels hang in no sheet, so disposing the window's children does not reach
    // them. The pools are emptied into locals first, so nothing disposed below is still found in
    // them.
    auto cells = std::move(itempool);
    auto panels = std::move(itempanelpool);
    itempool.clear();
    itempanelpool.clear();
    for (const auto& c : cells) c->dispose();
    for (const auto& p : panels) p->dispose();
}

// ---- the server's commands ----

void treasuredialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    std::vector<std::string> fields = rt::split(args[0], "+");
    if (fields.empty()) return;
    const double n = rt::parseInt(fields[0], 10);
    const auto& cache = treasureData::getme();
    if (n == 3 || n == 4) {
        if (fields.size() < 2) return;
        treasureData::myjf = rt::parseIntLenient(fields[1], 10);
        showPoints();
        if (n == 3) return;
        // addLst starts at index 2, so the command number and the points go along as the first two
        // fields: "4+350+1001=1+x+1002=1" passes on "4", "350", "1001=1" and "1002=1", and the
        // storage gains two entries.
        std::vector<std::string> wins(fields.begin(), fields.begin() + 2);
        for (size_t i = 2; i < fields.size(); ++i)
            if (pairOf(fields[i])) wins.push_back(fields[i]);
        cache->addLst(wins);
        freshmytinfo();
        const auto a = getAnimation(kDrawAnimation);
        // While the animation still shows, a further answer neither restarts it nor plays the
        // sound again.
        if (a && !a->visible()) {
            a->setVisible(true);
            a->start();
            if (setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boEfMusic())
                starling::utils::AssetManager::getme()->PlayEffectSound(kDrawSound, 0, std::nullopt, false);
        }
    } else if (n == 5) {
        tipmsg::setServerGlobalStringMsg(BdfManager::globalText("system", 204), 6);
        // Delitem takes the command number off fields itself. The selection is emptied before the
        // redraw because the entries behind a removed one move down, and old positions would mark
        // other items.
        cache->Delitem(cur_selectlst, fields);
        cur_selectlst.clear();
        showmytreasure();
    } else if (n == 7) {
        for (size_t i = 1; i < fields.size(); ++i) {
            const auto win = pairOf(fields[i]);
            // The server lists oldest first: the last ends on top.
            if (win) treasureData::addRecord(cache->infolst, win->first + "+" + win->second + "+1");
        }
        // The redraw may fall into the pause in showtreasureInfo; the records are in the cache
        // already and show with the next draw.
        showtreasureInfo();
    }
}

// ---- the lists ----

int treasuredialog::selectedPage() const {
    const auto tab = getTab(kTab);
    return tab ? tab->selectindex() : -1;
}

void treasuredialog::showtreasureInfo() {
    // A call within freshstep of the last full draw is dropped, not put off. rem_time is set only
    // at the end, so a call that finds no list does not start a pause.
    if (rem_time > 0 && now() - rem_time < freshstep) return;
    const auto list = getListBox(kServerList);
    if (!list) return;
    list->Clear();
    for (const auto& entry : treasureData::getme()->infolst) {
        const std::vector<std::string> p = rt::split(entry, "+");
        if (p.size() < 3) continue;
        const auto row = std::dynamic_pointer_cast<getiteminfocell>(list->Addcom());
        if (!row) continue;
        row->setinfo(rt::parseIntLenient(p[1], 10), rt::parseIntLenient(p[2], 10), p[0]);
        row->setX(2);
    }
    rem_time = now();
}

void treasuredialog::freshmytinfo() {
    if (selectedPage() != 0) return;
    const auto& all = treasureData::getme()->getLst();
    const size_t n = all.size();
    // The entries with n - i < kOwnRows, newest first.
    std::vector<std::string> shown;
    // Walks back from the newest entry and stops after kOwnRows - 1 of them; with 3 entries stored
    // and room enough it takes elements 2, 1 and 0. The test on i comes before the decrement takes
    // effect, so an empty storage ends the loop at once.
    for (size_t i = n; i-- > 0 && n - i < static_cast<size_t>(kOwnRows);) shown.push_back(all[i]);
    if (rem_mytime >= 1 && now() - rem_mytime < myfreshstep) return;
    const auto list = getListBox(kOwnList);
    if (!list) return;
    list->Clear();
    for (const auto& entry : shown) {
        const auto item = pairOf(entry);
        const auto row = std::dynamic_pointer_cast<mygetiteminfocell>(list->Addcom());
        if (!row) continue;
        row->setinfo(item ? rt::parseIntLenient(item->first, 10) : 0, item ? rt::parseIntLenient(item->second, 10) : 0);
        row->setX(3);
    }
    rem_mytime = now();
}

// ---- the storage grid ----

int treasuredialog::gridCells(int n) {
    // Above the minimum the grid is filled up to the end of a row, and a full last row brings one
    // empty row more: with 5 columns, 42 items would give 45 cells and 45 items 50, up to
    // kGridMaxCells.
    if (n <= kGridMinCells - 1) return kGridMinCells;
    return std::min(n + (kGridColumns - n % kGridColumns), kGridMaxCells);
}

std::shared_ptr<item::itembox> treasuredialog::takeCell() {
    if (!itempool.empty()) {
        auto cell = std::move(itempool.front());
        itempool.pop_front();
        return cell;
    }
    rt::trail::note(kGridTrail, kCellMade);
    auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
    // A cell from the pool still carries this listener, so it is added only here.
    cell->addEventListener(Event::TRIGGERED, rt::fn(this, &treasuredialog::onCellTap));
    return cell;
}

std::shared_ptr<K3Panel> treasuredialog::takePanel() {
    if (!itempanelpool.empty()) {
        auto panel = std::move(itempanelpool.front());
        itempanelpool.pop_front();
        return panel;
    }
    rt::trail::note(kGridTrail, kPanelMade);
    return std::make_shared<K3Panel>();
}

void treasuredialog::poolGrid() {
    // The caller must have tested that the grid exists, as showmytreasure does. The name given to
    // each child when it was placed decides its pool, so both kinds have to be named on every use.
    const auto sheet = getTouchSheet(kGrid);
    // The grid's cells and panels into their pools; Clear puts the content back.
    for (const auto& child : takeSheetChildren(*sheet)) {
        if (child->name() == kEmptyCellName) {
            if (auto p = std::dynamic_pointer_cast<K3Panel>(child)) itempanelpool.push_back(p);
        } else if (child->name() == kItemCellName) {
            if (auto c = std::dynamic_pointer_cast<item::itembox>(child)) itempool.push_back(c);
        }
    }
    sheet->Clear(true);
}

void treasuredialog::showmytreasure() {
    const auto sheet = getTouchSheet(kGrid);
    if (selectedPage() != 1 || !sheet) return;
    // Everything on the grid goes back to the pools before anything is taken from them, so a
    // redraw makes new cells only when the pools run out.
    poolGrid();
    const auto& all = treasureData::getme()->getLst();
    const int n = static_cast<int>(all.size());
    const auto place = [](starling::display::DisplayObject& o, int i) {
        o.setPosition((i % kGridColumns) * kGridStep, (i / kGridColumns) * kGridStep);
    };
    for (int i = 0; i < n; ++i) {
        const auto item = pairOf(all[static_cast<size_t>(i)]);
        auto cell = takeCell();
        // Blank, its marks off.
        cell->ClearImage();
        cell->setName(kItemCellName);
        // An entry without "=" is still drawn, as item 0 with count 0, so the positions after it
        // keep matching the storage.
        cell->setItemIdandCount(item ? rt::parseIntLenient(item->first, 10) : 0,
                                item ? rt::parseIntLenient(item->second, 10) : 0);
        cell->isShowOpera = false;
        // The 1-based position, as onCellTap stores it and the server receives it.
        cell->data = rt::Value(i + 1);
        // A position still chosen keeps its mark when the grid is drawn again.
        cell->setisSelect(std::find(cur_selectlst.begin(), cur_selectlst.end(), i + 1) != cur_selectlst.end());
        cell->setBgImage(kCellPicture, "1");
        place(*cell, i);
        sheet->addChild(cell);
        const auto& record = cell->getStitem();
        if (record->ItemBase && record->ItemBase->type == item::itemboxContainerPanel::ITEMTYPE_EQUIP)
            StrongEqManager::Instance()->markCell(*cell, record, false);
    }
    // With more items than kGridMaxCells, gridCells is below n and no empty panel is added, while
    // the items above are all still placed.
    for (int j = n; j < gridCells(n); ++j) {
        auto panel = takePanel();
        panel->setName(kEmptyCellName);
        panel->setBgImage(kCellPicture, "1");
        panel->setSize(kCellSide, kCellSide);
        place(*panel, j);
        sheet->addChild(panel);
    }
}

void treasuredialog::onCellTap(rt::Event& e) {
    const auto cell = e.currentTargetAs<item::itembox>();
    if (!cell) return;
    const int pos = cell->data.toInt();
    // The mark on the cell and the entry in cur_selectlst change together: the list is what
    // requests use and what restores the marks when the grid is redrawn.
    if (cell->isSelected) {
        cell->setisSelect(false);
        std::erase(cur_selectlst, pos);
    } else {
        cell->setisSelect(true);
        if (std::find(cur_selectlst.begin(), cur_selectlst.end(), pos) == cur_selectlst.end())
            cur_selectlst.push_back(pos);
    }
}

void treasuredialog::onTakeSelected(rt::Event&) {
    std::string positions;
    // Positions go out in the order they were tapped: 3 then 1 gives "1,3+1,treasuredialog`5". The
    // selection stays until command 5 arrives.
    for (size_t i = 0; i < cur_selectlst.size(); ++i) {
        if (i > 0) positions += "+";
        positions += std::to_string(cur_selectlst[i]);
    }
    ask("cangbaoge_lingqu", "1," + positions + "," + route(5));
}

// Shares its answer with onTakeSelected, so command 5 has to name the positions to remove here
// too.
void treasuredialog::onTakeAll(rt::Event&) { ask("cangbaoge_lingqu", "0,0," + route(5)); }

// ---- drawing ----

void treasuredialog::onDraw(rt::Event& e) {
    // Without consent the tap only brings up the question. Accepting it sets m_check and ticks the
    // box but draws nothing, so the player has to tap a draw button again.
    if (!m_check) {
        alertdialogmanager::setAlertDialog(
            nullptr, BdfManager::globalText("treasure", 3), BdfManager::globalText("system", 8),
            rt::fn(this, [this] {
                m_check = true;
                if (auto box = getCheckbox(kNoConfirmBox)) box->setSelected(true);
            }),
            BdfManager::globalText("system", 9), {}, 1, 0, "", true);
        return;
    }
    const double t = now();
    // Taps within cd_time of the last accepted one are dropped; they do not lengthen the pause,
    // since rem_getTime is written only past this line.
    if (rem_getTime > 0 && t - rem_getTime < cd_time) return;
    const auto b = e.currentTargetAs<component::K3Button>();
    const int id = b ? b->ID() : 0;
    if (id == kDraw1Btn) ask("cangbaoge_choujiang", "1," + route(4));
    if (id == kDraw5Btn) ask("cangbaoge_choujiang", "5," + route(4));
    if (id == kDraw10Btn) ask("cangbaoge_choujiang", "10," + route(4));
    rem_getTime = t;
}

void treasuredialog::onNoConfirm(rt::Event&) {
    if (auto box = getCheckbox(kNoConfirmBox)) m_check = box->selected();
}

// ---- tabs, wallet and points ----

void treasuredialog::onTabComponentCreated(rt::Event& e) {
    const auto page = std::dynamic_pointer_cast<K3Panel>(e.data.sharedObject());
    // The take buttons are looked up here because they come with page 1. If the tab does not yet
    // report that page as selected, showmytreasure does nothing and onTabSelected draws the grid.
    if (!page || page->tabidx() != 1) return;
    if (auto b = getButton(kTakeSelectedBtn)) b->addActionListener(rt::fn(this, &treasuredialog::onTakeSelected));
    if (auto b = getButton(kTakeAllBtn)) b->addActionListener(rt::fn(this, &treasuredialog::onTakeAll));
    showmytreasure();
}

void treasuredialog::onTabSelected(rt::Event&) {
    const int page = selectedPage();
    // Both draw functions return when their page is not selected, so changes made meanwhile are
    // caught up here.
    if (page == 0) freshmytinfo();
    if (page == 1) showmytreasure();
}

void treasuredialog::RefMoneyShow() {
    const auto& player = Game::mainPlayer();
    if (!player) return;
    if (auto l = getLabel(kMoneyLabel)) l->setText(std::to_string(player->m_dwMoney()));
}

void treasuredialog::onRefGolds(rt::Event&) {
    if (instance() && getLabel(kMoneyLabel)) RefMoneyShow();
}

void treasuredialog::showPoints() {
    if (auto l = getLabel(kPointsLabel)) l->setText(std::to_string(treasureData::myjf));
}

// ---- leaving ----

void treasuredialog::restoreFps() {
    // CloseWin, onCharge and onExchange each call this before they close the window. The rate
    // stays as it is when boFps is set.
    if (!setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boFps())
        if (const auto& main = Kelb_Main::getme()) main->setFps(Kelb_Main::FRAMERATEMAX);
}

void treasuredialog::CloseWin(rt::Event&) {
    restoreFps();
    control::getme()->ClosethisDialog(std::static_pointer_cast<K3Dialog>(shared_from_this()));
}

void treasuredialog::onCharge(rt::Event&) {
    const auto hud = control::getme();
    // Closing and opening both happen inside the callback, so if guardedOpen does not run it, the
    // lottery stays open.
    hud->guardedOpen([&hud] {
        restoreFps();
        if (auto self = instance()) hud->ClosethisDialog(self);
        lua::LuaScript::script("opendialog`ChongZhiDialog");
    });
}

void treasuredialog::onExchange(rt::Event&) {
    // When the exchange may not open, nothing else happens and the lottery stays;
    // treasure2dialog::onBack works the same way in the other direction.
    if (!treasure2dialog::checkOpen()) return;
    restoreFps();
    const auto hud = control::getme();
    if (auto self = instance()) hud->ClosethisDialog(self);
    hud->setBGpanelVisible(true, 1);
}

}  // namespace ui::treasure
