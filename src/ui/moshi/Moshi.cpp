/*
 * Runs a two-page window for composing items from recipes and for identifying ornaments. On the
 * compose page Change fills the recipe grid for a category, Composite works out one recipe's
 * materials and leaves its result in bool_, compositeID, clickID and data_ID, and onSend builds
 * the request from them. The identify page is set up only once the tab has created it; its grid
 * shows either worn or carried ornaments, and a picked one goes into m_cJianDing and is sent at
 * once. Server answers for both pages arrive in OnScriptMsg. tmp_bagEqLocals must stay in step
 * with the grid, entry for cell.
 */
#include "ui/moshi/Moshi.h"

#include <algorithm>
#include <limits>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "rt/Convert.h"
#include "rt/Function.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "StructDefines/stItem.h"
#include "starling/text/TextFormat.h"
#include "starling/text/TextOptions.h"
#include "starling/utils/ReplyFields.h"
#include "ui/PracticeBody/PracticeBodyDialog.h"
#include "ui/character/characterDialog.h"
#include "component/K3TouchSheet.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/moshi/MoshiCell.h"
#include "ui/moshi/MoshiCell2.h"
#include "ui/moshi/MoshiCell3.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::moshi {

using component::K3Component;
using starling::events::Event;
using starling::utils::BdfManager;

namespace {

// The labels of both pages that get the name glow.
const std::vector<int>& nativeLabels() {
    static const std::vector<int> ids{11, 22, 37, 41, 40, 39, 60, 62, 45, 46, 47, 48, 59, 61, 74, 65, 23, 27, 78};
    return ids;
}

// A null row reads as an empty string, so callers need no check of their own.
std::string rowText(const mydb_gamecfg::Row& row, const char* column) {
    return row ? row->get(column).toString() : std::string();
}

// Whether the tap came from the button: the touch's target or the event's own target.
bool fromButton(rt::Event& e, const std::shared_ptr<component::K3Button>& btn) {
    if (!btn) return false;
    if (e.targetPtr() == btn.get()) return true;
    const auto touch = std::dynamic_pointer_cast<starling::events::Touch>(e.data.sharedObject());
    return touch && touch->target().get() == btn.get();
}

}  // namespace

// Sorting gives a property key the rank of its text line. The keys 4, 6, 8, 10 and 12 have no rank
// because propertyText folds them into the line of the key before them. m_cJianDing is created
// here, not with its page, so resetIdentify and dispose can use it even if the identify page was
// never built.
Moshi::Moshi()
    : SingletonDialog("ui_moshi", kFromLayout),
      m_cJianDing(std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE)),
      Sorting{{"1", 0},  {"3", 1},  {"5", 2},  {"7", 3},   {"9", 4},   {"11", 5},  {"22", 6},
              {"24", 7}, {"23", 8}, {"25", 9}, {"27", 10}, {"36", 11}, {"15", 12}, {"38", 13}} {}

void Moshi::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    if (auto tab = getTab(kTab)) {
        tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &Moshi::onTabComponentCreated));
        tab->addEventListener(Event::TABSELECTED, rt::fn(this, &Moshi::onTab));
    }
    m_lab = getLabel(22);
    m_pan = getPanel(56);
    initMoShi();
    initTabBtn({2, 3}, 6, 0);
    initTabBtn({66, 67}, 0, 5);
}

// ---- the frame ----

void Moshi::initTabBtn(const std::vector<int>& ids, int x, int y) {
    for (int id : ids) {
        if (auto btn = getTabButton(id)) {
            btn->setTextFieldXY(x, y);
            btn->readjustSize(true);
        }
    }
}

// The event carries the page just created. Page 1 gets its setup here because initIdentify looks
// up controls that belong to that page, while the compose page is set up directly from LoadokInit.
void Moshi::onTabComponentCreated(rt::Event& e) {
    const auto page = std::dynamic_pointer_cast<component::K3Panel>(e.data.sharedObject());
    if (!page) return;
    if (page->tabidx() == 1) {
        initIdentify();
        type_c = 1;
    } else if (page->tabidx() == 0) {
        type_c = 0;
    }
}

void Moshi::onTab(rt::Event&) {
    const auto tab = getTab(kTab);
    if (tab && tab->selectindex() == 1) resetIdentify();
}

void Moshi::initNativeLabels(const std::vector<int>& ids) {
    for (int id : ids)
        if (auto label = getLabel(id)) label->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
}

// Serves the help buttons of both pages; the current target tells which one was tapped, and a
// second tap hides the panel again.
void Moshi::onDown(rt::Event& e) {
    const auto btn = e.currentTargetAs<component::K3Button>();
    if (!btn) return;
    if (btn->ID() == kIdentifyHelpBtn) {
        if (auto help = getPanel(kIdentifyHelp)) help->setVisible(!help->visible());
    } else if (btn->ID() == kComposeHelpBtn) {
        const auto help = getPanel(kComposeHelp);
        if (!help) return;
        auto* parent = help->parent();
        // Adding a child its parent already holds moves it to the end of the child list, so the
        // help text is drawn over its siblings. It is skipped when the panel is already last.
        if (parent && parent->getChildIndex(help.get()) != parent->numChildren() - 1) parent->addChild(help);
        help->setVisible(!help->visible());
    }
}

// Listens on the whole dialog, so a tap elsewhere closes the help. A tap on the help button must
// be left out: onDown toggles the panel for the same tap, and both acting on it would cancel each
// other.
void Moshi::closePan(rt::Event& e) {
    const auto help = getPanel(kComposeHelp);
    if (help && help->visible() && !fromButton(e, getButton(kComposeHelpBtn))) help->setVisible(false);
}

void Moshi::closePan1(rt::Event& e) {
    const auto help = getPanel(kIdentifyHelp);
    if (help && help->visible() && !fromButton(e, getButton(kIdentifyHelpBtn))) help->setVisible(false);
}

// The first argument is split at "+", and its first field picks the answer. "1+1" is a compose
// success, and any other second field a failure. "2+501-10-3+502-5-0+3=10-4=25+22=150+1" gives two
// materials (id, then two counts), two property lists with "-" between entries, and a last "1"
// that plays the identify animation.
void Moshi::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    const auto res = rt::split(args[0], "+");
    switch (rt::parseIntLenient(res[0], 10)) {
        case 1:
            showResult(res.size() > 1 && rt::parseIntLenient(res[1], 10) == 1);
            break;
        case 2: {
            for (int id : {kPropList1, kPropList2})
                if (auto label = getLabel(id)) label->setHtmlText("");
            showMaterial(res.size() > 1 ? res[1] : std::string(), kMat1Cost, kMat1Have, kMat1Count1, kMat1Count2);
            showMaterial(res.size() > 2 ? res[2] : std::string(), kMat2Cost, kMat2Have, kMat2Count1, kMat2Count2);
            // Without a first property list the answer only updates the materials: both lists stay
            // empty, as cleared above, and the animation is not played.
            if (res.size() < 4 || res[3].empty()) break;
            DisplayDate(rt::split(res[3], "-"), true);
            DisplayDate(rt::split(res.size() > 4 ? res[4] : std::string(), "-"), false);
            if (res.size() > 5 && res[5] == "1") {
                if (auto anim = getAnimation(kIdentifyAnim)) {
                    anim->setVisible(true);
                    anim->start();
                }
            }
            break;
        }
        default:
            break;
    }
}

void Moshi::onClose() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
}

void Moshi::dispose() {
    K3Dialog::dispose();
    // Change took these cells off the grid, so they are no longer in the display tree and have to
    // be disposed here. Moving the pool to a local and clearing the member means a second call
    // finds nothing left to dispose.
    const auto pool = std::move(cellpool);
    cellpool.clear();
    for (const auto& cell : pool) cell->dispose();
    // The grid cells held aside while the worn list shows, and a slot never put on a page.
    const auto aside = std::move(m_removeItems);
    m_removeItems.clear();
    for (const auto& cell : aside) cell->dispose();
    // Once the identify page is built this slot sits in the tree and may already have gone with
    // it, hence the check for an earlier dispose.
    if (m_cJianDing && !m_cJianDing->isDisposed()) m_cJianDing->dispose();
}

// ---- the compose page ----

void Moshi::initMoShi() {
    if (auto list = getListBox(kCategoryList)) {
        list->setTemplateClass<MoshiCell>(getPanel(kCategoryRow));
        list->setRowHeight(78);
    }
    if (auto help = getButton(kComposeHelpBtn)) help->addActionListener(rt::fn(this, &Moshi::onDown), 0);
    addEventListener(Event::TRIGGERED, rt::fn(this, &Moshi::closePan));
    if (auto text = getLabel(kComposeHelpText)) {
        text->setHVAlign("topleft");
        text->setWordWrap(true);
        text->setAutoSize("vertical");
        text->setHtmlText(BdfManager::globalText("moshi_text", 4));
    }
    m_Prelab = getLabel(kProbability);
    m_prepan = getPanel(kProduct);
    if (auto send = getButton(kComposeBtn)) send->addActionListener(rt::fn(this, &Moshi::onSend), 1000);
    if (auto result = getAnimation(kResult)) {
        // As a child of the detail panel the result animation disappears with it when Change hides
        // that panel. It stays hidden until showResult starts it.
        if (auto detail = getPanel(kDetail)) detail->addChild(result);
        result->setVisible(false);
        result->playOnce(true);
    }
    initNativeLabels(nativeLabels());

    const auto list = getListBox(kCategoryList);
    if (!list) return;
    for (const std::string& name : rt::split(BdfManager::globalText("moshi_str", 1), "+")) {
        const auto row = std::dynamic_pointer_cast<MoshiCell>(list->Addcom());
        if (!row) continue;
        row->disselect();
        row->setX(0);
        row->setinfo(name);
    }
    // The zero delay puts the first choice after this method and the rest of LoadokInit, once the
    // rows exist and the dialog's members are set. onFirstChoice looks the list up again and does
    // nothing if it is empty.
    rt::setTimeout(rt::fn(this, &Moshi::onFirstChoice), 0);
}

void Moshi::onFirstChoice() {
    const auto list = getListBox(kCategoryList);
    if (!list || list->getAllChild().empty()) return;
    if (auto first = std::dynamic_pointer_cast<MoshiCell>(list->getAllChild().front())) first->valueselect();
}

// Rebuilds the grid for one category. The text table is a comma-separated list of entries, each a
// category name followed by its recipes with "+" between them; entries of other categories are
// skipped.
void Moshi::Change(const std::string& category) {
    if (auto detail = getPanel(kDetail)) detail->setVisible(false);
    if (auto label = getLabel(kCategoryLabel)) label->setText(category);
    const auto grid = getPanel(kGrid);
    if (!grid) return;
    // Child 0 of the grid stays; the rest is taken from index 1 until one child is left. Recipe
    // cells are removed undisposed and pooled for the next category, anything else is disposed.
    while (grid->numChildren() >= 2) {
        auto child = grid->removeChildAt(1, false);
        if (auto cell = std::dynamic_pointer_cast<MoshiCell2>(child)) {
            cellpool.push_back(cell);
        } else if (child) {
            child->dispose();
        }
    }
    const auto tpl = getPanel(kRecipeCell);
    for (const std::string& entry : rt::split(BdfManager::globalText("moshi_str", 2), ",")) {
        const auto pieces = rt::split(entry, "+");
        if (pieces[0] != category) continue;
        for (size_t k = 1; k < pieces.size(); ++k) {
            std::shared_ptr<MoshiCell2> cell;
            if (!cellpool.empty()) {
                cell = cellpool.front();
                cellpool.erase(cellpool.begin());
            } else {
                cell = std::make_shared<MoshiCell2>(tpl);
            }
            cell->setinfo(pieces[k]);
            const int j = static_cast<int>(k - 1);
            // Three cells to a row: in "A+11+12+13+14" the piece "14" has k = 4 and j = 3, so it
            // starts the second row in column 0.
            cell->setPosition(LEFT_MARGIN + (j % 3) * (CELL_WIDTH + GAP_HORIZONTAL),
                              TOP_MARGIN + (j / 3) * (CELL_HEIGH + GAP_VERTICAL));
            grid->addChild(cell);
        }
    }
}

// Left edge of material i out of n. Three materials use fixed places, at 76, 294.5 and 513. Other
// counts get equal gaps before, between and after the cells: if the row were 400 wide and
// CELL_WIDTH 80, two cells would have gaps of (400 - 160) / 3 = 80 and stand at 80 and 240. When
// the cells are wider than the row the gap is held at 0 and they stand edge to edge from 0.
double Moshi::materialX(int n, int i) const {
    if (n == 3) return 76 + 218.5 * i;
    const auto row = getPanel(kMaterials);
    const double width = row ? row->width() : 0;
    const double gap = std::max(0.0, (width - n * CELL_WIDTH) / (n + 1));
    return gap + i * (gap + CELL_WIDTH);
}

// Shows the first of the given rows and prepares what onSend needs. The rows are taken by value,
// which lets showResult pass cur_obj itself: the argument is a copy, so moving it back into
// cur_obj loses nothing.
void Moshi::Composite(std::optional<mydb_gamecfg::Rows> rows) {
    data_ID.clear();
    cur_obj = std::move(rows);
    if (!cur_obj || cur_obj->empty()) return;
    const mydb_gamecfg::Row row = cur_obj->front();
    clickID = rowText(row, "id");
    material_ID = 0;
    // Starts as true and is turned off by the first material that is short; nothing in the loop
    // turns it back on.
    bool_ = true;
    // Owned counts by item id, and the specific unique ids in the order they were found.
    std::vector<std::pair<std::string, int>> have;
    std::vector<std::string> need;
    std::vector<std::string> ids;

    const auto materials = getPanel(kMaterials);
    if (materials)
        while (materials->numChildren() > 1) materials->removeChildAt(1, true);

    if (m_Prelab) m_Prelab->setText(rowText(row, "probability"));

    const std::string acquisition = rowText(row, "acquisition");
    compositeID = rt::parseIntLenient(acquisition, 10);
    if (m_prepan) {
        // The product box is made once and reused. Adding it again on later calls does not
        // duplicate it, since a child is held only once by its parent.
        if (!m_productBox) {
            m_productBox = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
            m_productBox->isShowOpera = false;
        }
        m_productBox->setItemIdandCount(compositeID, 1, 0, 0, 0);
        m_prepan->addChild(m_productBox);
    }

    // The cost column lists materials with "#" between them, each as id=count: "101=5#102=2" makes
    // two cells, needing 5 and 2.
    const auto costs = rt::split(rowText(row, "cost"), "#");
    const int n = static_cast<int>(costs.size());
    material_ID = n;
    const auto tpl = getPanel(kMaterialCell);
    for (int i = 0; i < n; ++i) {
        const auto pair = rt::split(costs[i], "=");
        const std::string& id = pair[0];
        const std::string needed = pair.size() > 1 ? pair[1] : std::string();
        const auto cell = std::make_shared<MoshiCell3>(tpl);
        ids.push_back(id);
        // Each item id is counted in the bag once, even if the recipe names it twice. The current
        // id was just added to ids, so after this loop have holds an entry for it, and the search
        // below can be dereferenced without a check.
        for (const std::string& known : ids) {
            const bool counted = std::any_of(have.begin(), have.end(), [&](const auto& h) { return h.first == known; });
            if (!counted) have.emplace_back(known, bag::getItemCount(rt::parseIntLenient(known, 10), false));
        }
        const int owned = std::find_if(have.begin(), have.end(), [&](const auto& h) { return h.first == id; })->second;
        if (owned < rt::parseIntLenient(needed, 10)) bool_ = false;
        cell->setInfo(id, std::to_string(owned), needed);
        cell->setPosition(0, 0);
        cell->setX(materialX(n, i));
        if (materials) materials->addChild(cell);
    }

    // From the third material on, the request also names a specific carried item. The first unique
    // id found for each is taken, one already listed is not added again, and a material with none
    // carried is passed over. If the third and fourth give "u1" and "u2", data_ID becomes "u1+u2";
    // a recipe of one or two materials leaves it empty.
    for (int i = 2; i < n; ++i) {
        const auto carried = bag::getitemOnlyids(rt::parseIntLenient(rt::split(costs[i], "=")[0], 10), false);
        if (!carried.empty() && std::find(need.begin(), need.end(), carried.front()) == need.end())
            need.push_back(carried.front());
    }
    std::string joined;
    for (const std::string& id : need) joined += (joined.empty() ? "" : "+") + id;
    data_ID = joined;
}

// Works only with what the last Composite left behind and does not count the bag again. With
// product 2001, recipe "7" and data_ID "u1+u2" the payload is "Moshi`1,2001,7,u1+u2"; when a
// material was short, a message is shown and nothing is sent.
void Moshi::onSend(rt::Event&) {
    if (bool_) {
        lua::LuaScript::sendLuaPack("MoShiZhuangBeiHeCheng",
                                    "Moshi`1," + std::to_string(compositeID) + "," + clickID + "," + data_ID, 1,
                                    false, false);
    } else {
        tipmsg::setServerGlobalStringMsg("材料不足", 6, nullptr);
    }
}

void Moshi::CompositePan(int id) {
    if (!m_pan) return;
    auto icon = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
    icon->isShowOpera = false;
    icon->setItemIdandCount(id, 1, 0, 0, 0);
    m_pan->addChild(icon);
}

void Moshi::showResult(bool success) {
    if (auto result = getAnimation(kResult)) {
        result->setVisible(true);
        if (success) {
            result->setBgImage("moshi_CG", "1,2,3,4,5,6,7,8,9,10", false);
        } else {
            result->setBgImage("moshi_BA", "1,2,3,4,5,6,7,8", false);
        }
        result->start();
    }
    // Builds the same recipe again after a success or a failure, so the owned counts, bool_ and
    // the unique ids in data_ID are read afresh from the bag before the next request.
    Composite(cur_obj);
}

// ---- the identify page ----

void Moshi::initIdentify() {
    addEventListener(Event::TRIGGERED, rt::fn(this, &Moshi::closePan1));
    if (auto help = getButton(kIdentifyHelpBtn)) help->addActionListener(rt::fn(this, &Moshi::onDown), 0);
    if (auto send = getButton(kIdentifyBtn)) send->addActionListener(rt::fn(this, &Moshi::onJianding), kPickPauseMs);
    if (auto text = getLabel(kIdentifyHelpText)) {
        text->setHVAlign("topleft");
        text->setWordWrap(true);
        text->setAutoSize("vertical");
        text->setHtmlText(BdfManager::globalText("moshi_text", 5));
    }
    for (int id : {kPropList1, kPropList2}) {
        const auto label = getLabel(id);
        if (!label) continue;
        label->setHVAlign("topleft");
        label->setAutoSize(starling::text::AutoSize::BOTH_DIRECTIONS);
        label->m_TextField()->format().setLeading(4);
    }
    if (auto anim = getAnimation(kIdentifyAnim)) {
        anim->setVisible(false);
        anim->playOnce(true);
    }
    for (int id : {kWornTab, kCarriedTab})
        if (auto tab = getTabButton(id)) tab->addEventListener(Event::TRIGGERED, rt::fn(this, &Moshi::__onRefItem));
    m_Pan = getPanel(kSlotPanel);
    if (m_Pan) m_Pan->addChild(m_cJianDing);
    initNativeLabels(nativeLabels());
    m_cTouchSheet = getTouchSheet(kItemSheet);
    // initbag has to come first, because the two fills only write into boxes that the grid already
    // has. RefHeroEquip runs last, so the page starts on the worn list and tmp_bagEqLocals holds
    // the worn items.
    initbag();
    RefBagEquip();
    RefHeroEquip();
}

// Builds the cells row by row, so the cell at a row and column has the index row * kGridColumns +
// column. Each is a background panel with one itembox inside, the nesting that gridBox searches.
void Moshi::initbag() {
    if (!m_cTouchSheet) return;
    for (int row = 0; row < kGridRows; ++row) {
        for (int col = 0; col < kGridColumns; ++col) {
            auto cell = std::make_shared<component::K3Panel>();
            cell->setBgImage("moshi_itemiconMc5", "1", false);
            cell->setSize(item::itembox::ITEM_WIDTH, item::itembox::ITEM_HEIGHT);
            cell->setPosition(col * (item::itembox::ITEM_WIDTH + ITEM_H_GAP),
                              row * (item::itembox::ITEM_HEIGHT + ITEM_V_GAP));
            cell->addChild(std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_MOSHI));
            m_cTouchSheet->addChild(cell);
        }
    }
}

// Gives 0 without a sheet, so loops bounded by it never reach a null m_cTouchSheet.
int Moshi::gridCount() const { return m_cTouchSheet ? m_cTouchSheet->getContentNumChild() : 0; }

std::shared_ptr<item::itembox> Moshi::gridBox(int i) const {
    if (!m_cTouchSheet) return nullptr;
    const auto cell = std::dynamic_pointer_cast<component::K3Panel>(m_cTouchSheet->getContentChild(i));
    if (!cell) return nullptr;
    for (int k = 0; k < cell->numChildren(); ++k)
        if (auto box = std::dynamic_pointer_cast<item::itembox>(cell->getChildAt(k))) return box;
    return nullptr;
}

namespace {

// Both ends of the subtype range count as ornaments; an item without base data does not.
bool isOrnament(const StructDefines::stItem& item) {
    if (!item.ItemBase) return false;
    const int sub = item.ItemBase->subtype;
    return sub >= StructDefines::stItem::EQUIP_DOULI && sub <= StructDefines::stItem::EQUIP_ZHANGU;
}

}  // namespace

// Fills the grid with worn ornaments and returns how many cells it used, which is where Clearitem
// starts. The cells from HERO_COUNT on are put aside in m_removeItems; if that list is not empty
// they are aside already, and a second call leaves it alone.
int Moshi::RefHeroEquip() {
    if (m_removeItems.empty() && m_cTouchSheet) {
        // The cells are collected first and detached in a second loop, because removing one during
        // the count would shift the indexes of those after it. They are detached without being
        // disposed, as RefBagEquip puts them back.
        for (int i = HERO_COUNT; i < gridCount(); ++i)
            if (auto cell = std::dynamic_pointer_cast<component::K3Panel>(m_cTouchSheet->getContentChild(i)))
                m_removeItems.push_back(cell);
        for (const auto& cell : m_removeItems) cell->removeFromParent(false);
    }
    // Starts a new list with every fill. An id is added only when its box was filled, so position
    // i in it is grid cell i; RefbagItem_single finds its box that way.
    tmp_bagEqLocals.emplace();
    int n = 0;
    for (const auto& item : character::characterDialog::getEquipArr()->items()) {
        if (!item || !isOrnament(*item) || (item->location && item->location->btIndex == 15)) continue;
        const auto box = gridBox(n);
        if (!box) continue;
        box->clearSelectImage();
        box->setitem(item);
        tmp_bagEqLocals->push_back(item->getItemId2());
        ++n;
    }
    return n;
}

// Fills the grid with carried ornaments and returns the number of cells used. The cells put aside
// by RefHeroEquip have to come back first, or the bag list would have only the first HERO_COUNT
// cells to fill.
int Moshi::RefBagEquip() {
    if (!m_removeItems.empty()) {
        const auto back = std::move(m_removeItems);
        m_removeItems.clear();
        if (m_cTouchSheet) {
            // A cell that left with the sheet's atlas comes back at the end of the content as it
            // left, its pictures drawn again but its tree not renamed (the sheet's own way in
            // renames it and draws it twice).
            const auto& contents = m_cTouchSheet->getContents();
            for (const auto& cell : back) {
                if (cell->m_AtlasName != m_cTouchSheet->m_AtlasName) {
                    m_cTouchSheet->addChild(cell);
                    continue;
                }
                contents->addChild(cell);
                cell->addtexture();
            }
        }
    }
    for (int i = 0; i < gridCount(); ++i)
        if (auto cell = m_cTouchSheet->getContentChild(i)) cell->setVisible(true);
    tmp_bagEqLocals.emplace();
    int n = 0;
    for (const auto& item : bag::m_cAllItemMap->items()) {
        if (!item || !item->ItemBase || item->ItemBase->type != item::itemboxContainerPanel::ITEMTYPE_EQUIP ||
            !isOrnament(*item))
            continue;
        const auto box = gridBox(n);
        // An item without a box is left out of tmp_bagEqLocals as well, so the list and the cells
        // keep the same numbering.
        if (!box) continue;
        if (auto cell = m_cTouchSheet->getContentChild(n); cell && !cell->visible()) cell->setVisible(true);
        box->clearSelectImage();
        box->setitem(item);
        tmp_bagEqLocals->push_back(item->getItemId2());
        ++n;
    }
    return n;
}

void Moshi::Clearitem(int first) {
    for (int i = first; i < gridCount(); ++i)
        if (auto box = gridBox(i)) box->ClearImage();
}

// Only adds marks and removes none. It is needed after a refill because both fills clear the mark
// of each box they use; comparing unique ids finds the picked item again wherever the new list has
// put it.
void Moshi::showSelectedItem() {
    if (m_cCurSelectedItemID2.empty()) return;
    for (int i = 0; i < gridCount(); ++i) {
        const auto box = gridBox(i);
        if (box && box->hasItem() && box->getStitem()->getItemId2() == m_cCurSelectedItemID2) box->setSelectImage();
    }
}

void Moshi::__onRefItem(rt::Event& e) {
    const auto* pressed = dynamic_cast<const component::K3Component*>(e.targetPtr());
    if (!pressed) return;
    // A cell that takes an item of the new list is not emptied first: it keeps its item record and
    // its place on the icon tick. Only the cells past the list are emptied.
    int filled = 0;
    const auto worn = getTabButton(kWornTab);
    const auto carried = getTabButton(kCarriedTab);
    if (pressed->ID() == kWornTab) {
        filled = RefHeroEquip();
        bagtmptype = 0;
        if (m_cTouchSheet) m_cTouchSheet->freshLocal();
        if (worn) worn->setSelected(true);
        if (carried) carried->setSelected(false);
    } else if (pressed->ID() == kCarriedTab) {
        filled = RefBagEquip();
        bagtmptype = 1;
        if (m_cTouchSheet) m_cTouchSheet->freshLocal();
        if (worn) worn->setSelected(false);
        if (carried) carried->setSelected(true);
    }
    // Runs after the fill: if the new list has 5 items, cells 0 to 4 already hold them and only
    // those from 5 on are emptied. Marking comes last, since it looks at the items now in the
    // cells.
    Clearitem(filled);
    showSelectedItem();
}

// Brings the page back to its starting state each time its tab is selected. The stored selection
// is emptied before the worn tab is clicked, so a refill set off by that click finds no old item
// to mark.
void Moshi::resetIdentify() {
    m_cJianDing->ClearImage();
    m_cCurSelectedItemID2.clear();
    for (int id : {kPropList1, kPropList2})
        if (auto label = getLabel(id)) label->setHtmlText("");
    for (int id : {kMat1Count1, kMat2Count1, kMat1Count2, kMat2Count2})
        if (auto label = getLabel(id)) label->setText("0");
    if (auto worn = getTabButton(kWornTab)) worn->onClick();
}

// The slot must hold an item, because its record is read without a check: setItemBaseMsg fills the
// slot just before calling, and onJianding tests hasItem first. Option 0 goes out when an item is
// picked and 1 when the identify button is pressed, as in "Moshi`2,u1,1".
void Moshi::sendIdentify(int option) {
    lua::LuaScript::sendLuaPack("MoShiZhuangBeiJianDing",
                                "Moshi`2," + m_cJianDing->getStitem()->getItemId2() + "," + std::to_string(option), 1,
                                false, false);
}

void Moshi::setItemBaseMsg(const std::shared_ptr<StructDefines::stItem>& item) {
    if (!item) return;
    // While Selected is set, another pick only shows a message: the slot and the marks stay as
    // they are and nothing is sent. The timer below calls endPickPause after kPickPauseMs.
    if (Selected) {
        tipmsg::setServerGlobalStringMsg(BdfManager::globalText("xilian_str", 4), 6, nullptr);
        return;
    }
    Selected = true;
    rt::setTimeout(rt::fn(this, &Moshi::endPickPause), kPickPauseMs);
    // The slot is filled before the request goes out, because sendIdentify reads the unique id
    // from the slot and not from this argument.
    m_cJianDing->setitem(item);
    sendIdentify(0);
    setItemboxSelect(item);
}

void Moshi::setItemboxSelect(const std::shared_ptr<StructDefines::stItem>& item) {
    m_cCurSelectedItemID2 = item->getItemId2();
    const std::string id = item->getItemId();
    for (int i = 0; i < gridCount(); ++i) {
        const auto box = gridBox(i);
        if (!box || !box->hasItem()) continue;
        if (box->getStitem()->getItemId() == id) {
            box->setSelectImage();
        } else {
            box->clearSelectImage();
        }
    }
}

void Moshi::onJianding(rt::Event&) {
    if (m_cJianDing->hasItem()) sendIdentify(1);
}

void Moshi::RefbagItem_single(const std::shared_ptr<StructDefines::stItem>& item) {
    // The item handler calls this for worn items whatever page was built.
    if (!item || !tmp_bagEqLocals) return;
    const std::string id = item->getItemId2();
    // The id's position in the list is its cell index, so an id found at position 3 belongs to box
    // 3. The box's own item is compared once more, so a cell that has since been emptied or given
    // another item is not overwritten.
    const auto at = std::find(tmp_bagEqLocals->begin(), tmp_bagEqLocals->end(), id);
    if (at == tmp_bagEqLocals->end()) return;
    const auto box = gridBox(static_cast<int>(at - tmp_bagEqLocals->begin()));
    if (!box || !box->hasItem() || box->getStitem()->getItemId2() != id) return;
    box->setitem(item);
    m_cJianDing->setitem(item);
}

// ---- reply 2 and the property text ----

void Moshi::showMaterial(const std::string& piece, int costLabel, int haveLabel, int count1Label, int count2Label) {
    const auto parts = rt::split(piece, "-");
    // This box is never put on the page; it serves only to turn the item id into its display name
    // and is disposed straight after.
    auto probe = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
    probe->setItemIdandCount(rt::parseIntLenient(parts[0], 10), 1, 0, 0, 0);
    const std::string name = probe->showname();
    probe->dispose();
    if (auto l = getLabel(costLabel)) l->setText("消耗" + name + ":");
    if (auto l = getLabel(haveLabel)) l->setText("拥有" + name + ":");
    if (auto l = getLabel(count1Label)) l->setText(parts.size() > 1 ? parts[1] : std::string());
    if (auto l = getLabel(count2Label)) l->setText(parts.size() > 2 ? parts[2] : std::string());
}

std::optional<int> Moshi::rankOf(int key) const {
    const auto it = Sorting.find(std::to_string(key));
    if (it == Sorting.end()) return std::nullopt;
    return it->second;
}

int Moshi::portpSortFun(int keyA, int keyB) const {
    const auto a = rankOf(keyA);
    const auto b = rankOf(keyB);
    return a && b && *b < *a ? 1 : -1;
}

// Turns key=value entries into coloured lines, sorted by rank. For "22=150", "3=10" and "4=25",
// key 3 takes the value of key 4 as its partner and shows "25-10", the partner first; key 22 is a
// percentage in hundredths and shows "1.5%". Key 3 has rank 1 and key 22 rank 6, so the pair comes
// out on top. An entry with value 0 shows its name alone.
std::string Moshi::propertyText(const std::vector<std::string>& entries) const {
    struct Entry {
        int key;
        int value;
    };
    const auto read = [](const std::string& text) {
        const auto kv = rt::split(text, "=");
        return Entry{rt::parseIntLenient(kv[0], 10), kv.size() > 1 ? rt::parseIntLenient(kv[1], 10) : 0};
    };
    std::vector<Entry> parsed;
    parsed.reserve(entries.size());
    for (const auto& e : entries) parsed.push_back(read(e));
    // The pairs' second values still unclaimed, in the entries' order.
    std::vector<Entry> copy = parsed;
    const auto isPairFirst = [](int k) { return k == 3 || k == 5 || k == 7 || k == 9 || k == 11; };
    const auto isPairSecond = [](int k) { return k == 4 || k == 6 || k == 8 || k == 10 || k == 12; };
    const auto isPercent = [](int k) { return k == 22 || k == 25 || k == 27; };

    struct Line {
        int rank;
        std::string text;
    };
    std::vector<Line> lines;
    for (Entry e : parsed) {
        // The second key of a pair makes no line of its own; its value appears only through the
        // first key, so a 4 without a 3 is not shown.
        if (isPairSecond(e.key)) continue;
        std::optional<int> partner;
        std::string name;
        if (e.key == 38) {
            // For key 38 the value selects the name instead of being printed: "38=2" looks up text
            // 10 * 38 + 2 = 382, and the value is then set to 0 so that no number follows. The sum
            // is done in 64 bits and clamped, because a large value from the server could overflow
            // an int.
            name = BdfManager::globalText("moshi_type", starling::utils::clampToInt32(10 * int64_t{e.key} + e.value));
            e.value = 0;
        } else {
            name = BdfManager::globalText("moshi_type", e.key);
            if (isPairFirst(e.key)) {
                const auto it = std::find_if(copy.begin(), copy.end(), [&](const Entry& c) { return c.key == e.key + 1; });
                if (it != copy.end()) {
                    partner = it->value;
                    // A partner is removed once used, so a repeated pair gets its own: "3=1",
                    // "4=5", "3=2", "4=6" gives "5-1" and "6-2", not 5 twice.
                    copy.erase(it);
                }
            }
        }
        std::string line = "<font size='22' color='#ffffcc'>" + name;
        if (e.value != 0) {
            line += ": <font size='22' color='#74e60e'>";
            if (partner) line += std::to_string(*partner) + "-";
            line += isPercent(e.key) ? rt::numberToString(e.value / 100.0) + "%" : std::to_string(e.value);
            line += "</font>";
        }
        line += "</font>";
        lines.push_back({rankOf(e.key).value_or(std::numeric_limits<int>::max()), std::move(line)});
    }
    // Ascending rank; lines of keys without a rank keep their order after the ranked ones.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.rank < b.rank; });
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += "<br>";
        out += lines[i].text;
    }
    return out;
}

void Moshi::DisplayDate(const std::vector<std::string>& entries, bool first) {
    const auto label = getLabel(first ? kPropList1 : kPropList2);
    if (!label) return;
    // The limit counts entries before they are paired, not finished lines: a pair uses up two
    // entries but shows as one line, and a second key beyond the limit is missing from its pair.
    if (entries.size() > kMaxPropertyLines)
        label->setHtmlText(propertyText({entries.begin(), entries.begin() + kMaxPropertyLines}));
    else
        label->setHtmlText(propertyText(entries));
    PracticeBody::PracticeBodyDialog::adjustPropLabel(label.get());
}

}  // namespace ui::moshi
