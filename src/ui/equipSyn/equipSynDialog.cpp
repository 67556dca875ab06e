/*
 * Turns recipe rows and the contents of the bag into a synthesis request. A tab tap fills the
 * group list, whose chosen row calls back with its products; a tapped product then has its needs
 * checked against the bag by one of three rules. The check leaves its result in shared fields: the
 * wanted product, the unique ids to spend and whether something is lacking. The synthesise button
 * sends those ids, or the player's picks, and clears the fields, so a check has to come before
 * each request. A successful reply runs the check again for the same recipe.
 */
#include "ui/equipSyn/equipSynDialog.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "rt/Convert.h"
#include "rt/Function.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/equipSyn/equipsyn1cell.h"
#include "ui/equipSyn/equipsyn2cell.h"
#include "ui/equipSyn/equipsyn3cell.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::equipSyn {

using starling::events::Event;
using starling::utils::BdfManager;
using StructDefines::stItem;
using C = item::itemboxContainerPanel;

namespace {

std::string cell(const mydb_gamecfg::Row& row, const char* column) {
    return row ? row->get(column).toString() : std::string();
}

int intOf(std::string_view text) { return starling::utils::ReplyFields::read32(text, starling::utils::ReplyFields::Rule::Leading); }

std::shared_ptr<StructDefines::stItemBase> baseOf(const mydb_gamecfg::Row& row) {
    return row ? row->get("itemBase").instanceAs<StructDefines::stItemBase>() : nullptr;
}

void tip(int n) { tipmsg::setServerGlobalStringMsg(BdfManager::globalText("system", n), 6, nullptr); }

// Joins at most limit ids: {"a", "b", "c"} with limit 2 gives "a+b". No ids, or a limit of 0, give
// an empty string, which onSYNSure takes as nothing collected.
std::string join(const std::vector<std::string>& ids, size_t limit = SIZE_MAX) {
    std::string out;
    for (size_t i = 0; i < ids.size() && i < limit; ++i) out += (i ? "+" : "") + ids[i];
    return out;
}

void addOnce(std::vector<std::string>& set, const std::string& id) {
    if (std::find(set.begin(), set.end(), id) == set.end()) set.push_back(id);
}

}  // namespace

equipSynDialog::equipSynDialog() : SingletonDialog("ui_equipSyndialog", kFromLayout) {}

void equipSynDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    if (auto list = getListBox(kGroupList)) {
        // The template class has to be set before showleftlst adds rows, because that method casts
        // what Addcom returns to equipsyn1cell and skips anything else.
        list->setTemplateClass<equipsyn1cell>(getPanel(kGroupRow));
        list->setRowHeight(kGroupRowHeight);
    }
    for (int id : {kTab1, kTab2, kTab3})
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, &equipSynDialog::ontabbtn));
    for (int id : {kDetail, kMaterial})
        if (auto p = getPanel(id)) p->setVisible(false);
    if (auto b = getButton(kBackBtn)) b->addActionListener(rt::fn(this, &equipSynDialog::onBack));
    if (auto p = getPanel(kBackPanel)) p->addEventListener(Event::TRIGGERED, rt::fn(this, &equipSynDialog::onBack));
    if (auto b = getButton(kAutoBtn)) b->addActionListener(rt::fn(this, &equipSynDialog::autoselect));
    if (auto b = getButton(kSynBtn)) b->addActionListener(rt::fn(this, &equipSynDialog::onSYNSure));
    if (auto a = getAnimation(kEffect)) {
        a->setVisible(false);
        a->playOnce(true);
    }
    initTabBtn({kTab1, kTab2, kTab3}, 6, 0);
    initNativeLabels({kDescription, kGroupName, kProductName});
    setselect();
}

void equipSynDialog::setselect() { rt::setTimeout(rt::fn(this, &equipSynDialog::clickTab3), kOpenDelayMs); }

void equipSynDialog::clickTab3() {
    if (auto b = getButton(kTab3)) b->onClick();
}

void equipSynDialog::initTabBtn(const std::vector<int>& ids, int x, int y) {
    for (int id : ids)
        if (auto b = getButton(id)) {
            b->setTextFieldXY(x, y);
            b->readjustSize(true);
        }
}

void equipSynDialog::initNativeLabels(const std::vector<int>& ids) {
    for (int id : ids)
        if (auto l = getLabel(id)) l->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
}

// ---- tabs, groups and products ----

void equipSynDialog::ontabbtn(rt::Event& e) {
    const auto btn = e.currentTargetAs<component::K3Button>();
    if (!btn) return;
    // Selected before the comparison, so a tap on the current tab leaves it selected and ends here
    // without refilling the list.
    btn->setSelected(true);
    if (btn == m_cCurTabBtn) return;
    if (m_cCurTabBtn) m_cCurTabBtn->setSelected(false);
    m_cCurTabBtn = btn;
    const int id = btn->ID();
    // Control ids become the table's types: 5 gives 1, 6 gives 2, 41 gives 3. Any other id gives
    // 0, which lists nothing.
    const int type = id == kTab1 ? 1 : id == kTab2 ? 2 : id == kTab3 ? 3 : 0;
    if (type) showleftlst(type);
}

// Fills the list from a cache per type, so a type that has recipes is read from the table once,
// while a type without any is queried again on each visit. Choosing the first row at the end also
// loads its products into the grid, through equipsyn1cell.
void equipSynDialog::showleftlst(int inv) {
    auto& entry = leftListCache[inv];
    if (entry.length == 0 && entry.indexsort.empty()) {
        for (const auto& row : mydb_gamecfg::mydb_eqsyn_get_fftype(std::to_string(inv))) {
            // Groups by number: the group's key is its number's text.
            const int group = intOf(cell(row, "ftype"));
            auto& rows = entry.lss[std::to_string(group)];
            // rows is empty only at the group's first recipe, so each number enters indexsort
            // once, however the table mixes the groups. The ftypes 12, 3, 12 give {12, 3}, which
            // is then sorted as numbers to {3, 12}.
            if (rows.empty()) entry.indexsort.push_back(group);
            rows.push_back(row);
            ++entry.length;
        }
        std::sort(entry.indexsort.begin(), entry.indexsort.end());
    }
    const auto list = getListBox(kGroupList);
    if (!list) return;
    list->Clear(false);
    std::shared_ptr<equipsyn1cell> first;
    for (size_t k = 0; k < entry.indexsort.size(); ++k) {
        const auto row = std::dynamic_pointer_cast<equipsyn1cell>(list->Addcom());
        if (!row) continue;
        // The index joins type and position, so the first group of type 3 is "3_0". Rows compare
        // it to tell their own selection event from another row's, so it must differ between rows.
        row->setinfo(entry.lss[std::to_string(entry.indexsort[k])], std::to_string(inv) + "_" + std::to_string(k));
        row->setX(0);
        row->disselect();
        if (!first) first = row;
    }
    if (!first) return;
    first->valueselect();
    // showequiplst returns before it sets this label when the grid already shows the group, so the
    // name is written here too.
    if (auto l = getLabel(kGroupName)) l->setText(first->nametext);
}

// An unchanged group resets nonees but leaves the detail view open. A caller that wants it closed
// in that case has to call onbackMain first, as equipsyn1cell::valueselect does.
void equipSynDialog::showequiplst(const mydb_gamecfg::Rows& lst, const std::string& des, const std::string& _ftype,
                                  const std::string& names) {
    nonees = true;
    if (s_ftype && *s_ftype == _ftype) return;
    onbackMain(nullptr);
    const auto grid = getPanel(kGrid);
    if (!grid) return;
    // Removing at index 1 shifts the rest down, so the loop ends with the background alone. The
    // false keeps a removed cell undisposed, since it goes to the pool.
    while (grid->numChildren() > 1) {
        auto child = grid->removeChildAt(1, false);
        if (auto c = std::dynamic_pointer_cast<equipsyn2cell>(child)) {
            equipsyn2cells.push_back(c);
        } else if (child) {
            child->dispose();
        }
    }
    // Recorded only after the grid was found, so a call that found none can be repeated for the
    // same group.
    s_ftype = _ftype;
    if (auto l = getLabel(kDescription)) {
        l->setWordWrap(true);
        l->setHVAlign("topleft");
        l->setAutoSize("vertical");
        l->setHtmlText(des);
    }
    if (auto l = getLabel(kGroupName)) l->setText(names);
    const auto tpl = getPanel(kProductCell);
    for (size_t i = 0; i < lst.size(); ++i) {
        std::shared_ptr<equipsyn2cell> c;
        if (!equipsyn2cells.empty()) {
            c = equipsyn2cells.front();
            equipsyn2cells.erase(equipsyn2cells.begin());
        } else {
            c = std::make_shared<equipsyn2cell>(tpl);
        }
        c->setinfo(lst[i]);
        const int n = static_cast<int>(i);
        // Column is n % 3 and row is n / 3: the fifth product (n = 4) sits in column 1, row 1, at
        // (59 + 236, 66 + 184) = (295, 250).
        c->setPosition(LEFT_MARGIN + (n % 3) * (CELL_WIDTH + GAP_HORIZONTAL),
                       TOP_MARGIN + (n / 3) * (CELL_HEIGH + GAP_VERTICAL));
        c->setVisible(true);
        grid->addChild(c);
    }
}

void equipSynDialog::showselectonceEQ(const mydb_gamecfg::Row& obj) {
    if (!obj) return;
    if (auto holder = getPanel(kProductIcon))
        while (holder->numChildren() > 0) holder->removeChildAt(0, true);
    if (auto p = getPanel(kDetail)) p->setVisible(true);
    if (cell(obj, "needbag") == "1")
        if (auto p = getPanel(kMaterial)) p->setVisible(true);
    showneedequiplst(obj);
    auto icon = std::make_shared<item::itembox>(C::TYPE_RAPE);
    icon->isShowOpera = false;
    icon->setItemIdandCount(intOf(cell(obj, "sid")), 1);
    if (auto holder = getPanel(kProductIcon)) holder->addChild(icon);
    if (auto l = getLabel(kProductName)) {
        const auto base = baseOf(obj);
        l->setTextColor(base ? base->namecolor : 0xFFFFFF);
        l->setText(base ? base->showname() : std::string());
    }
}

void equipSynDialog::onBack(rt::Event& e) { onbackMain(&e); }

// Leaves the detail view and drops the collected ids and the wanted product. With wantitmid empty,
// the synthesise button sends nothing until a product is opened again. The event is not used, so
// callers may pass null.
void equipSynDialog::onbackMain(rt::Event*) {
    for (int id : {kDetail, kMaterial})
        if (auto p = getPanel(id)) p->setVisible(false);
    needonlyids.clear();
    wantitmid.clear();
}

// Works only from what the last check left behind. Before any check, or once a request has gone
// out, wantitmid is empty and the method stops.
void equipSynDialog::onSYNSure(rt::Event&) {
    if (!nonees) tip(94);
    if (wantitmid.empty()) return;
    // The automatic rules fill needonlyids. It stays empty for recipes picked from the grid, whose
    // ids are then read from the need cells.
    std::string ids = needonlyids.empty() ? getbagstring() : needonlyids;
    if (!ids.empty())
        lua::LuaScript::sendLuaPack(kFunction, "equipSynDialog`1," + wantitmid + "," + s_ftype.value_or("") + "," + ids,
                                    1, false, false);
    needonlyids.clear();
    wantitmid.clear();
}

void equipSynDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    const auto parts = rt::split(arr[0], ",");
    if (parts.empty() || intOf(parts[0]) != 1) return;
    if (auto a = getAnimation(kEffect)) {
        a->setVisible(true);
        a->start();
    }
    // The request cleared wantitmid and the ids, so this check also readies the button for another
    // request if the bag still suffices.
    if (cur_obj) showneedequiplst(cur_obj);
    if (setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boEfMusic())
        starling::utils::AssetManager::getme()->PlayEffectSound(kSound, 0, std::nullopt, false);
}

void equipSynDialog::onClose() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
}

void equipSynDialog::dispose() {
    K3Dialog::dispose();
    // The pool is emptied before its cells are disposed of, so nothing that runs during a disposal
    // finds a disposed cell in it. Pooled cells were taken off their panels undisposed, which is
    // why they are handled here.
    const auto products = std::move(equipsyn2cells);
    equipsyn2cells.clear();
    for (const auto& c : products) c->dispose();
    const auto needs = std::move(equipsyn3cells);
    equipsyn3cells.clear();
    for (const auto& c : needs) c->dispose();
    bagselecshow.clear();
    cur_obj.reset();
    movp.reset();
}

// ---- needs ----

starling::geom::Point equipSynDialog::geticonlocal(int total, int cur) {
    struct P {
        int x, y;
    };
    // Indexed by total - 1, then by cur: total 3 and cur 2 read places[2][2], which is (78, 167).
    static const std::vector<std::vector<P>> places = {
        {{0, 0}},
        {{-16, 80}, {197, 80}},
        {{-17, 2}, {176, 2}, {78, 167}},
        {{-10, -6}, {178, -6}, {-10, 166}, {178, 166}},
    };
    if (total == 1) return {0, 0};
    if (total >= 2 && total <= 4 && cur >= 0 && cur < total) {
        const P p = places[size_t(total - 1)][size_t(cur)];
        return {double(p.x), double(p.y)};
    }
    // Totals below 1 or above 4, and a cur outside its range, all get this one point.
    return {71, 83};
}

// The wear level is cut down to tens before the comparison, so 47 becomes 40 and matches tier 40,
// not 50. The tier has to be a multiple of ten, or no item matches. An item without base data
// never qualifies.
bool equipSynDialog::qualifies(const stItem& item, int tier) {
    const auto& base = item.ItemBase;
    if (!base || base->type != C::ITEMTYPE_EQUIP) return false;
    if (item.btStrengCount != 0 || item.btSoulCount != 0) return false;
    return static_cast<int>(std::floor(base->wearlvl / 10.0)) * 10 == tier;
}

// Takes a cell from the pool or builds one, places it and adds it to the need panel. It returns
// null from k = 16 on, so a caller must cap its loop, as levelFixed does, or test the result, as
// idFixed does.
std::shared_ptr<equipsyn3cell> equipSynDialog::needCell(int total, int k) {
    if (k >= kMaxNeedCells) return nullptr;
    std::shared_ptr<equipsyn3cell> c;
    if (!equipsyn3cells.empty()) {
        c = equipsyn3cells.front();
        equipsyn3cells.erase(equipsyn3cells.begin());
        c->blank();
    } else {
        c = std::make_shared<equipsyn3cell>(getPanel(kNeedCell));
    }
    const auto at = geticonlocal(total, k);
    c->setPosition(at.x, at.y);
    c->setVisible(true);
    if (auto holder = getPanel(kNeeds)) holder->addChild(c);
    return c;
}

// Checks a recipe against the bag as it is now and rebuilds the need cells. This is the one place
// that sets wantitmid to a product; the rule chosen below then settles nonees and either
// needonlyids or the cells open for picks.
void equipSynDialog::showneedequiplst(const mydb_gamecfg::Row& obj) {
    if (!obj) return;
    cur_obj = obj;
    if (auto holder = getPanel(kNeeds)) {
        // The old cells return to the pool before a rule asks needCell for new ones, so checking
        // the same recipe again reuses them.
        while (holder->numChildren() > 0) {
            auto child = holder->removeChildAt(0, false);
            if (auto c = std::dynamic_pointer_cast<equipsyn3cell>(child)) {
                equipsyn3cells.push_back(c);
            } else if (child) {
                child->dispose();
            }
        }
    }
    wantitmid = cell(obj, "sid");
    // Each evaluation stands alone: nothing lacking yet, no ids and no picked cells of another
    // recipe.
    nonees = true;
    needonlyids.clear();
    bagselecshow.clear();
    // An unknown needtype draws no cells and collects no ids, so the button finds nothing to send.
    const std::string type = cell(obj, "needtype");
    if (type == "level_fixed") {
        levelFixed(obj);
    } else if (type == "id_fixed") {
        idFixed(obj);
    } else if (type == "id_rmb_fixed") {
        idRmbFixed(obj);
    }
}

void equipSynDialog::levelFixed(const mydb_gamecfg::Row& obj) {
    const int n = intOf(cell(obj, "needcount"));
    const std::string shown = cell(obj, "showneeditem");
    // "0" draws one open cell per needed piece. Otherwise the column lists what to draw, so
    // "1001=2+1002=1" makes two cells with counts 2 and 1, while the automatic pick below still
    // requires needcount.
    if (shown == "0") {
        for (int k = 0; k < std::min(n, int(kMaxNeedCells)); ++k) {
            auto c = needCell(n, k);
            c->showinput(true);
            bagselecshow.push_back(c);
        }
    } else {
        const auto entries = rt::split(shown, "+");
        const int m = static_cast<int>(entries.size());
        for (int k = 0; k < std::min(m, int(kMaxNeedCells)); ++k) {
            const auto pair = rt::split(entries[size_t(k)], "=");
            auto c = needCell(m, k);
            c->setinfo(pair[0], intOf(pair.size() > 1 ? pair[1] : std::string()), "");
            c->showinput(false);
            bagselecshow.push_back(c);
        }
    }
    const int tier = intOf(cell(obj, "needs"));
    // With picking by hand nothing is judged here: nonees stays true and needonlyids empty, which
    // makes onSYNSure read the picks from the cells.
    if (cell(obj, "needbag") == "1") {
        showbageqbylvl(tier);
        return;
    }
    // The automatic pick: the firsttest ids first, then the rest; one entry per unit. X is kept
    // as runs of one item and its units (a stack of any size is one run), and ids are written
    // only for the runs walked.
    const auto first = rt::split(cell(obj, "firsttest"), "#");
    const auto isFirst = [&](const stItem& it) {
        const std::string base = std::to_string(it.dwBaseID);
        return std::find(first.begin(), first.end(), base) != first.end();
    };
    std::vector<std::pair<stItem*, bool>> candidates;
    for (const auto& it : bag::m_cAllItemMap->items())
        if (it && it->count() >= 1 && qualifies(*it, tier)) candidates.emplace_back(it.get(), isFirst(*it));
    std::vector<stItem*> x;
    int64_t units = 0;
    // The two passes put the firsttest items in front and keep the bag's order within both parts.
    for (const bool pass : {true, false})
        for (const auto& [it, isFirstId] : candidates)
            if (isFirstId == pass) {
                x.push_back(it);
                units += it->count();
            }
    const auto head = bagselecshow.empty() ? nullptr : bagselecshow.front();
    // needonlyids was cleared by showneedequiplst and stays empty on this path, so too small a
    // stock collects no ids.
    if (units < n) {
        if (head) head->shownoHave(true);
        nonees = false;
    } else {
        if (head) head->shownoHave(false);
        std::vector<std::string> ids;
        int64_t walked = 0;
        // Walks the runs until they cover n. With n = 5 and stacks of 3, 4 and 2, walked goes from
        // 0 to 3 to 7, so the first two ids are taken and the third stack is left alone.
        for (stItem* it : x) {
            if (walked >= n) break;
            addOnce(ids, it->getItemId2());
            walked += it->count();
        }
        needonlyids = join(ids);
    }
    if (head) head->setcount(std::to_string(units) + "/" + std::to_string(n));
}

void equipSynDialog::idFixed(const mydb_gamecfg::Row& obj) {
    const auto ids = rt::split(cell(obj, "needs"), "#");
    const std::string shown = cell(obj, "showneeditem");
    const bool hasS = shown != "0";
    // "1001=2#1002=1" becomes {1001: 2, 1002: 1}. With "0" the map stays empty and each cell needs
    // 1.
    std::unordered_map<std::string, int> s;
    if (hasS)
        for (const auto& entry : rt::split(shown, "#")) {
            const auto pair = rt::split(entry, "=");
            s[pair[0]] = intOf(pair.size() > 1 ? pair[1] : std::string());
        }
    // Stock is read once per id and reduced as cells claim it, so repeated ids share it. For needs
    // "1001#1001" with one piece held and showneeditem "0", the first cell is met and leaves 0,
    // and the second is lacking.
    std::unordered_map<std::string, int64_t> have;
    for (const auto& id : ids)
        if (!have.count(id)) have[id] = bag::getItemCount(intOf(id), false);
    std::vector<std::string> y;
    bool lacking = false;
    int b = 1;
    const int t = static_cast<int>(ids.size());
    // c is null past the last drawable cell, yet the need is still checked and can make the recipe
    // lacking.
    for (int k = 0; k < t; ++k) {
        const std::string& id = ids[size_t(k)];
        auto c = needCell(t, k);
        if (c) c->setinfo(id, 0, "");
        b = hasS ? (s.count(id) ? s[id] : 0) : 1;
        const std::string count = std::to_string(have[id]) + "/" + std::to_string(b);
        if (have[id] >= b) {
            if (c) c->setcount(count);
            have[id] -= b;
            for (const auto& unique : bag::getitemOnlyids(intOf(id), false)) addOnce(y, unique);
        } else {
            if (c && hasS) c->setcount(count);
            if (c) c->shownoHave(true);
            lacking = true;
            nonees = false;
        }
    }
    // One lacking need cancels the whole recipe: with wantitmid empty, onSYNSure shows its tip and
    // returns before sending.
    if (lacking) {
        needonlyids.clear();
        wantitmid.clear();
    } else {
        needonlyids = join(y, static_cast<size_t>(std::max(b, 0)));
    }
}

void equipSynDialog::idRmbFixed(const mydb_gamecfg::Row& obj) {
    const auto pair = rt::split(cell(obj, "needs"), "=");
    const std::string& id = pair[0];
    const int amount = intOf(pair.size() > 1 ? pair[1] : std::string());
    auto itemCell = needCell(2, 0);
    itemCell->setinfo(id, 0, "");  // the first two cells always exist
    const auto carried = bag::getitemOnlyids(intOf(id), false);
    if (!carried.empty()) needonlyids = carried.front();
    if (bag::getItemCount(intOf(id), false) < 1) {
        itemCell->shownoHave(true);
        nonees = false;
    }
    auto money = needCell(2, 1);
    money->setinfo("20", amount, "");
    const auto& player = Game::_mainPlayer();
    // Without a main player nothing counts as held, so any positive amount is lacking.
    const int64_t held = player ? int64_t(player->m_dwMoney()) : 0;
    if (held < amount) {
        money->shownoHave(true);
        nonees = false;
    }
}

// ---- the material grid ----

void equipSynDialog::showbageqbylvl(int param0) {
    const auto sheet = getTouchSheet(kMaterialSheet);
    if (!sheet) return;
    sheet->Clear(true);
    // Each filling gets a new parent, kept in movp because autoselect walks its children in the
    // order they are added here.
    movp = std::make_shared<component::K3Component>();
    int i = 0;
    for (const auto& it : bag::m_cAllItemMap->items()) {
        if (!it || !qualifies(*it, param0)) continue;
        auto box = std::make_shared<item::itembox>(C::TYPE_RAPE);
        box->isShowTip = false;
        box->setBgImage(kPlaceImage, "1", false);
        box->setitem(it);
        // Three across in steps of 90: i = 4 lands in column 1, row 1, at (90, 90).
        box->setPosition((i % kGridColumns) * kGridStep, (i / kGridColumns) * kGridStep);
        box->addEventListener(Event::TRIGGERED, rt::fn(this, &equipSynDialog::onselectbagitem));
        movp->addChild(box);
        ++i;
    }
    // i carries on from the items, so 5 items are followed by 16 empty places to make 21. With 21
    // items or more no place is added and the grid grows downwards.
    for (; i < kGridPlaces; ++i) {
        auto place = std::make_shared<component::K3Panel>();
        place->setBgImage(kPlaceImage, "1", false);
        place->setPosition((i % kGridColumns) * kGridStep, (i / kGridColumns) * kGridStep);
        movp->addChild(place);
    }
    sheet->addChild(movp);
}

// Ties a bag box to a need cell. The caller must make sure that the box holds an item and that the
// cell is free. The unique id given to setinfo is the one onCancelselectBag later looks for in
// sperda and getbagstring sends.
void equipSynDialog::pick(const std::shared_ptr<item::itembox>& box, const std::shared_ptr<equipsyn3cell>& c) {
    const auto& it = box->getStitem();
    c->setinfo(std::to_string(it->dwBaseID), 1, it->getItemId2());
    c->showinput(false);
    box->setisSelect(true);
}

void equipSynDialog::onselectbagitem(rt::Event& e) {
    const auto box = e.currentTargetAs<item::itembox>();
    if (!box || !box->hasItem()) return;
    if (box->isSelected) {
        box->setisSelect(false);
        onCancelselectBag(*box);
        return;
    }
    // The first free cell takes the pick, so a gap left by a cancelled pick is filled before later
    // cells.
    for (const auto& c : bagselecshow)
        if (!c->hasinfo) {
            pick(box, c);
            return;
        }
    tip(95);
}

void equipSynDialog::autoselect(rt::Event&) {
    if (!movp) return;
    // next runs on from cell to cell, so the grid is walked once and no box is offered twice. The
    // player's own picks survive, because filled cells and selected boxes are both passed over.
    size_t next = 0;
    for (const auto& c : bagselecshow) {
        if (c->hasinfo) continue;
        std::shared_ptr<item::itembox> found;
        for (; next < size_t(movp->numChildren()) && !found; ++next) {
            auto box = std::dynamic_pointer_cast<item::itembox>(movp->getChildAt(int(next)));
            if (box && box->hasItem() && !box->isSelected) found = box;
        }
        // No boxes are left, so the remaining cells stay open.
        if (!found) return;
        pick(found, c);
    }
}

// Finds the cell by the item's unique id, since pick stores no link from the box to the cell. The
// cell is opened for input again, so a later pick can use it.
void equipSynDialog::onCancelselectBag(item::itembox& itb) {
    const std::string id = itb.getStitem()->getItemId2();
    for (const auto& c : bagselecshow)
        if (c->sperda == id) {
            c->cleaninfo();
            c->showinput(true);
        }
}

// Follows the order of the cells, not of the taps.
std::string equipSynDialog::getbagstring() const {
    std::string out;
    for (size_t i = 0; i < bagselecshow.size(); ++i) out += (i ? "+" : "") + bagselecshow[i]->sperda;
    return out;
}

}  // namespace ui::equipSyn
